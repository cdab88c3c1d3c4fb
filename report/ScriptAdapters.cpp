/*
 * Wraps a printer's canvas, a string-list property and a progress window as objects that scripts
 * can hold. The Of functions return the host's existing adapter or create one as its child, so
 * repeated reads yield the same object and the host deletes it. These adapters keep no copy of the
 * canvas or lines but ask the host at each call, whereas TDelamDialog owns its window.
 */
#include "report/ScriptAdapters.h"

#include "report/TqzPrinter.h"

#include <QVariant>

namespace ReportScript {

namespace {

// The adapters are children of their host, found again by this name.
QString adapterName(const char *Kind, const char *Property = "")
{
    // TStrings and Lines give ScriptAdapter:TStrings:Lines; the property in the name keeps two
    // lists of one host apart.
    return QStringLiteral("ScriptAdapter:%1:%2").arg(QLatin1String(Kind), QLatin1String(Property));
}

} // namespace

TCanvas::TCanvas(TqzPrinter *Printer)
    : QObject(Printer)
    , m_printer(Printer)
{
    setObjectName(adapterName("TCanvas"));
}

TCanvas *TCanvas::Of(TqzPrinter *Printer)
{
    if (auto *canvas = Printer->findChild<TCanvas *>(adapterName("TCanvas"), Qt::FindDirectChildrenOnly))
        return canvas;
    return new TCanvas(Printer);
}

::TCanvas *TCanvas::Canvas() const
{
    return m_printer->Canvas();
}

TStrings::TStrings(QObject *Host, const char *Property)
    : QObject(Host)
    , m_property(Property)
{
    setObjectName(adapterName("TStrings", Property));
}

TStrings *TStrings::Of(QObject *Host, const char *Property)
{
    if (auto *strings = Host->findChild<TStrings *>(adapterName("TStrings", Property), Qt::FindDirectChildrenOnly))
        return strings;
    return new TStrings(Host, Property);
}

QStringList TStrings::Lines() const
{
    return parent()->property(m_property.constData()).toStringList();
}

void TStrings::SetLines(const QStringList &Value)
{
    parent()->setProperty(m_property.constData(), Value);
}

TDelamDialog::TDelamDialog(std::unique_ptr<ProgressWindow> Window)
    : m_window(std::move(Window))
{
}

TDelamDialog::~TDelamDialog() = default;

} // namespace ReportScript
