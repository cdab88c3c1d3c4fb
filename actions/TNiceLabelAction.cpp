/*
 * Starts a label engine, opens the label file, fills the label's variables and then either writes
 * a preview or prints. Execute owns the engine and the label as locals and lends them by reference
 * to the helper methods. Failures surface as exceptions, and the scope guard then ends the engine
 * on the way out.
 */
#include "actions/TNiceLabelAction.h"

#include "actions/NiceLabelSupport.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include <QFileInfo>

namespace {

// Ends the engine however the run leaves.
class EngineRelease
{
public:
    // Keeps a reference to the caller's pointer, so the guard has to be declared after that
    // pointer and destroyed before it.
    explicit EngineRelease(std::unique_ptr<NiceLabelEngine> &engine) : m_engine(engine) {}
    ~EngineRelease() { NiceRelease(m_engine); }
    // A copy would release the same engine a second time.
    EngineRelease(const EngineRelease &) = delete;
    EngineRelease &operator=(const EngineRelease &) = delete;

private:
    std::unique_ptr<NiceLabelEngine> &m_engine;
};

} // namespace

void TNiceLabelAction::Execute()
{
    TJuxtornScript *project = GetProject();
    std::unique_ptr<NiceLabelEngine> engine = NiceCreateEngine(Version);
    // In place before the file name is expanded, so a template or file error still ends the
    // engine.
    EngineRelease release(engine);
    const QString labelFile = StoredPath(project->GetVarText(FileName, nfaException));
    if (!QFileInfo::exists(labelFile))
        throw Exception(ActionTexts::LabelDoesNotExist.arg(labelFile));
    // Declared after the guard, so the label goes before the engine ends.
    const std::unique_ptr<NiceLabelDocument> label = NiceCall(*engine, labelFile);
    if (!label)
        throw Exception(ActionTexts::CannotOpenLabel.arg(labelFile));
    AssignVariables(*label);
    if (Preview)
        WritePreview(*engine, *label, labelFile);
    else
        PrintLabel(*engine, *label, labelFile);
}

void TNiceLabelAction::AssignVariables(NiceLabelDocument &label)
{
    for (const QString &line : std::as_const(NVarsToVar)) {
        // Splits at the first "=", so "Title=a=b" gives the name "Title" and the template "a=b". A
        // line without "=" or with nothing before it is skipped without a message.
        const qsizetype equals = line.indexOf(u'=');
        const QString name = equals < 0 ? QString() : line.left(equals);
        if (name.isEmpty())
            continue;
        const QString valueTemplate = line.mid(equals + 1);
        const std::unique_ptr<NiceLabelVariable> variable = label.Variable(name);
        // Tested before the template is expanded, so the template of a variable the label lacks
        // cannot fail the run; the line is logged and the next one follows.
        if (!variable || valueTemplate.isEmpty()) {
            LogExecuted(ActionTexts::NiceVariableMissing.arg(name));
            continue;
        }
        const QString value = GetProject()->GetVarText(valueTemplate, nfaException);
        variable->SetValue(value);
        LogExecuted(ActionTexts::AssignNiceVariable.arg(value, name));
    }
}

void TNiceLabelAction::WritePreview(NiceLabelEngine &engine, NiceLabelDocument &label,
                                    const QString &labelFile)
{
    const QString previewFile = StoredPath(GetProject()->GetVarText(PreviewFileName, nfaException));
    // Both sides are divided by the same 10, which keeps the label's proportions: 1000 by 500
    // gives 100 by 50.
    if (!label.WritePreview(previewFile, label.Width() / 10, label.Height() / 10))
        throw Exception(engine.ErrorText());
    LogExecuted(ActionTexts::PreviewLabel.arg(labelFile, previewFile));
}

void TNiceLabelAction::PrintLabel(NiceLabelEngine &engine, NiceLabelDocument &label,
                                  const QString &labelFile)
{
    TJuxtornScript *project = GetProject();
    // Only the text for the log; without a PrinterName the label's printer is not touched.
    QString printer = ActionTexts::DefaultPrinter;
    if (!PrinterName.isEmpty()) {
        printer = project->GetVarText(PrinterName, nfaException);
        label.SetPrinterName(printer);
    }
    if (!Port.isEmpty())
        label.SetPort(project->GetVarText(Port, nfaException));
    const QString copies = project->GetVarText(Copies, nfaException);
    if (!label.Print(copies))
        throw Exception(engine.ErrorText());
    // The port is read back from the label, so the message also names one when Port is empty.
    LogExecuted(ActionTexts::PrintNiceLabel.arg(labelFile, printer, label.Port(), copies));
}
