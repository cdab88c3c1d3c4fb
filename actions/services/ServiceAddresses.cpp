/*
 * Loads the service addresses from an ini file over built-in defaults and keeps one set for the
 * whole program. The first request for that set supplies the reader that fills it, while an
 * installed set takes its place. Callers pass the value they need through a check that turns an
 * empty one into an error naming its key.
 */
#include "actions/services/ServiceAddresses.h"

#include "actions/services/ServiceTexts.h"
#include "core/files/IniUtils.h"
#include "core/script/SharedSettings.h"
#include "core/support/Exception.h"
#include "core/support/ProgramInstance.h"

namespace {

const QString Section = QStringLiteral("Services");

ProgramInstance<ServiceAddresses> &programInstance()
{
    // Built at the first call, so it does not depend on the order in which the statics of
    // different source files are initialised.
    static ProgramInstance<ServiceAddresses> instance;
    return instance;
}

void readKey(const QString &iniFileName, const QString &key, QString &value)
{
    // Trimming comes before the test, so a value of spaces alone counts as empty and leaves the
    // caller's default in place.
    const QString read = IniReadString(iniFileName, Section, key, QString()).trimmed();
    if (!read.isEmpty())
        value = read;
}

} // namespace

ServiceAddresses ServiceAddresses::Read(const QString &iniFileName)
{
    // Starts with the two default namespaces filled in; the other fields are empty until a key
    // sets them.
    ServiceAddresses addresses;
    readKey(iniFileName, QStringLiteral("FortnoxUrl"), addresses.FortnoxUrl);
    readKey(iniFileName, QStringLiteral("ProductCatalogueUrl"), addresses.ProductCatalogueUrl);
    readKey(iniFileName, QStringLiteral("OpenSolutionDataUrl"), addresses.OpenSolutionDataUrl);
    readKey(iniFileName, QStringLiteral("OpenSolutionDataNamespace"), addresses.OpenSolutionDataNamespace);
    readKey(iniFileName, QStringLiteral("OpenSolutionInventoryUrl"), addresses.OpenSolutionInventoryUrl);
    readKey(iniFileName, QStringLiteral("OpenSolutionInventoryNamespace"), addresses.OpenSolutionInventoryNamespace);
    readKey(iniFileName, QStringLiteral("GatewayHost"), addresses.GatewayHost);
    readKey(iniFileName, QStringLiteral("ECommerceHost"), addresses.ECommerceHost);
    readKey(iniFileName, QStringLiteral("ECommerceNamespaceHost"), addresses.ECommerceNamespaceHost);
    readKey(iniFileName, QStringLiteral("ECommerceSchemaHost"), addresses.ECommerceSchemaHost);
    readKey(iniFileName, QStringLiteral("ECommerceWsdlUrl"), addresses.ECommerceWsdlUrl);
    readKey(iniFileName, QStringLiteral("FlexForceHost"), addresses.FlexForceHost);
    return addresses;
}

ServiceAddresses ServiceAddresses::program()
{
    return programInstance().Get([] { return Read(SharedSettings::FileName()); });
}

void ServiceAddresses::Install() const
{
    programInstance().Install(*this);
}

QString ServiceAddresses::Required(const QString &value, const QString &key)
{
    if (value.isEmpty())
        throw Exception(ServiceTexts::AddressNotSet.arg(key));
    return value;
}
