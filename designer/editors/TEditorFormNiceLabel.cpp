/*
 * Builds the label action's pages and fills the variable mapping from a label file on request.
 * Button2Click works out the file, asks for one if that does not exist, and passes it with the
 * engine version to LoadNiceLabelVariables. That call gets two callbacks, one that empties the
 * grid and one that adds a row for a variable name.
 */
#include "designer/editors/TEditorFormNiceLabel.h"

#include "core/gui/CommandGuard.h"
#include "core/gui/FileDialogs.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/WaitCursor.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/KeyedValueList.h"
#include "designer/editors/NiceLabelVariableLoader.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

using namespace EditorTexts::Transfer;

TEditorFormNiceLabel::TEditorFormNiceLabel(QWidget *parent)
    : LabelEditFrame(parent)
{
    AddSection(SectionParameters);
    AddLabelFileBox(NiceLabelFilter);
    AddPrinterList();
    AddTextBox(QStringLiteral("ePort"), LabelPort, QStringLiteral("Port"));
    AddTextBox(QStringLiteral("eCopies"), LabelCopies, QStringLiteral("Copies"));
    eVersion = AddTextBox(QStringLiteral("eVersion"), LabelEngineVersion, QStringLiteral("Version"), false);
    EndPage();

    AddVariablesPage(ColumnNiceVariable, QStringLiteral("NVarsToVar"));
    Button2 = new QPushButton(CaptionLoadVariables, Page());
    Button2->setObjectName(QStringLiteral("Button2"));
    AddRow(QString(), Button2);
    // Button2Click passes EAbort on, along with whatever is thrown before its try block, so the
    // click runs inside RunCommand.
    connect(Button2, &QPushButton::clicked, this, [this] { RunCommand([this] { Button2Click(); }); });

    AddSection(SectionPreview, QStringLiteral("tbPreview"), TabPreview);
    AddCheck(QStringLiteral("cbPreview"), CaptionPreview, QStringLiteral("Preview"));
    AddNamedFileBox(QStringLiteral("ePreviewFileName"), LabelFileName, QStringLiteral("PreviewFileName"),
                    PreviewFilter, QStringLiteral("Button1"));
    EndPage();
}

void TEditorFormNiceLabel::Button2Click()
{
    QString file = eFileName->text();
    // The file name may be written with script variables, so it is resolved before the disk is
    // checked; without a script the text is used as typed.
    if (TJuxtornScript *script = Script())
        file = script->GetVarText(file, nfaException);
    if (!QFileInfo::exists(file)) {
        // "Caption (*.x)|*.x": the dialogs read the patterns from the caption.
        const QString chosen =
            CurrentFileDialogs().OpenFileName(this, QString(), QString(), NiceLabelFilter.section(u'|', 0, 0));
        // The chosen file serves this load only; eFileName keeps its text.
        if (!chosen.isEmpty())
            file = chosen;
    }
    // Still missing after a cancelled dialog: ends without a message and leaves the mapping alone.
    if (!QFileInfo::exists(file))
        return;
    const WaitCursor wait;
    try {
        // The rows go only once an engine runs: where none is installed the
        // mapping typed so far stays.
        LoadNiceLabelVariables(eVersion->text(), file, [this] { eVariables->setRowCount(0); }, [this](const QString &name) {
            // Each name starts with an empty value, to be mapped by the user.
            eVariables->SetValue(name, QString());
            eVariables->EnableKeyEditing();
        });
    } catch (const EAbort &) {
        // Caught ahead of the general handler so that an abort is not shown as an error.
        throw;
    } catch (const Exception &e) {
        ErrorMsg(e.message());
    }
}
