/*
 * Fetches the names for the editors' lists in one blocking request: the settings are expanded,
 * CdsRequest forms the address, and one attribute is read from each child element of the checked
 * answer. Tables are named by "table-name" and fields by "id". An unknown variable, a bad status
 * or an "Error" element leaves these functions as an exception; only an empty answer becomes a
 * message.
 */
#include "actions/CdsListing.h"

#include "actions/ActionTexts.h"
#include "actions/CdsAnswer.h"
#include "actions/CdsRequest.h"
#include "actions/WaitCursorHook.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Notifier.h"

namespace {

// The attribute of every element of the answer, in document order; an
// empty answer is told with the information text once the busy cursor is
// gone.
QStringList AttributeOfElements(const QString &url, const char *attribute, const QString &whenEmpty)
{
    QStringList names;
    {
        const WaitCursorScope wait;
        const CdsXmlAnswer answer(CdsRequest::Get(url));
        for (const XmlNode &element : answer.Elements())
            names.append(element.Attribute(QLatin1String(attribute)));
    }
    if (names.isEmpty())
        InfoMsg(whenEmpty);
    return names;
}

} // namespace

void GetCdsTableNames(TJuxtornScript *Script, const QString &Server, const QString &UserName,
                      const QString &Password, QStringList &Tables)
{
    // Cleared before anything can raise, so after a failure the caller holds an empty list and not
    // the names of an earlier call.
    Tables.clear();
    // DatabaseId stays empty, as the address for the table list does not carry it.
    CdsSettings settings;
    settings.Server = Script->GetVarText(Server, nfaException);
    settings.UserName = Script->GetVarText(UserName, nfaException);
    settings.Password = Script->GetVarText(Password, nfaException);
    Tables = AttributeOfElements(CdsRequest::Tables(settings), "table-name", ActionTexts::CdsCannotGetTables);
}

void GetCdsFieldNames(TJuxtornScript *Script, const QString &Server, const QString &DatabaseId,
                      const QString &UserName, const QString &Password, QStringList &Fields,
                      bool AddUniqueId)
{
    Fields.clear();
    CdsSettings settings;
    settings.Server = Script->GetVarText(Server, nfaException);
    settings.DatabaseId = Script->GetVarText(DatabaseId, nfaException);
    settings.UserName = Script->GetVarText(UserName, nfaException);
    settings.Password = Script->GetVarText(Password, nfaException);
    const QStringList names = AttributeOfElements(CdsRequest::Fields(settings), "id", ActionTexts::CdsCannotGetFields);
    // Without this return an empty answer would give a list holding just "unique_id", which looks
    // like a table with one field.
    if (names.isEmpty())
        return;
    // The names "a" and "b" become "unique_id", "a", "b".
    if (AddUniqueId)
        Fields.append(QStringLiteral("unique_id"));
    Fields += names;
}
