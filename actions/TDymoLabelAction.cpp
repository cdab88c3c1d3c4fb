/*
 * Drives the label SDK through one print job, expanding each template just before it is needed. A
 * wrong copy count is therefore noticed only after the label has been opened and filled, but still
 * before anything is printed.
 */
#include "actions/TDymoLabelAction.h"

#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "platform/labels/LabelEngine.h"

#include <QFileInfo>

namespace {

// Accepts a whole decimal number only: "2" gives 2, while "", "2.5" and a number too large for int
// throw.
int CopiesCount(const QString &text)
{
    bool ok = false;
    const int copies = text.toInt(&ok);
    if (!ok)
        throw EConvertError(ActionTexts::NotAValidInteger.arg(text));
    return copies;
}

} // namespace

void TDymoLabelAction::Execute()
{
    TJuxtornScript *project = GetProject();
    // Disconnected when it goes, also after an error.
    const std::unique_ptr<DymoLabelSdk> sdk = LabelEngine::Installed().CreateDymoSdk(SdkClassId);
    const QString labelFile = StoredPath(project->GetVarText(FileName, nfaException));
    if (!QFileInfo::exists(labelFile))
        throw Exception(ActionTexts::LabelDoesNotExist.arg(labelFile));
    sdk->OpenLabel(labelFile);
    for (const QString &line : std::as_const(Fields)) {
        // Only the first "=" splits the line, so "Text=a=b" sets Text to "a=b". A line without "="
        // or with nothing before it is skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            sdk->SetField(line.left(equals), line.mid(equals + 1));
    }
    const QString printer = PrinterName.isEmpty() ? QString() : project->GetVarText(PrinterName, nfaException);
    if (!PrinterName.isEmpty())
        sdk->SelectPrinter(printer);
    const int copies = CopiesCount(project->GetVarText(Copies, nfaException));
    sdk->Print(copies);
    LogExecuted(ActionTexts::PrintDymoLabel.arg(labelFile, printer, QString::number(copies)));
}
