/*
 * Lets the user pick one of three sources for a document and maps the choice to the action's
 * Source number. The three boxes are bound to their properties by the table in Bindings, while the
 * radio buttons are handled by hand in LoadFromAction and SaveToAction, after the base class has
 * moved the bound values. Text in the boxes that are not chosen is still bound, so switching the
 * source does not discard it.
 */
#include "designer/editors/TEditorFormDocumentObject.h"

#include "core/gui/FileDialogs.h"
#include "core/script/TJuxScriptAction.h"
#include "designer/editors/EditorTexts.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The ordinals the XML and JSON object sources share: automatic, inline
// document, file, variable.
enum DocumentSource { SourceAuto, SourceDocument, SourceFile, SourceVariable };

// Shared by load and save, so both sides use the same property.
const char *const SourceProperty = "Source";

} // namespace

TEditorFormDocumentObject::TEditorFormDocumentObject(const QString &FileFilter, CodeEditor::Language Highlighting,
                                                     QWidget *parent)
    : TActionEditFrame(parent)
    , m_fileFilter(FileFilter)
{
    QWidget *page = AddPage(QStringLiteral("tbDetails"), EditorTexts::TabDetails);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionSource), page));
    rbFileName = new QRadioButton(EditorTexts::CaptionFileName, page);
    rbFileName->setObjectName(QStringLiteral("rbFileName"));
    // The three buttons have the same parent widget, so Qt makes them exclusive: checking one
    // clears the others.
    rbFileName->setChecked(true);
    rbVariable = new QRadioButton(EditorTexts::CaptionVariable, page);
    rbVariable->setObjectName(QStringLiteral("rbVariable"));
    rbTemplate = new QRadioButton(EditorTexts::CaptionTemplate, page);
    rbTemplate->setObjectName(QStringLiteral("rbTemplate"));
    eFileName = new QLineEdit(page);
    eFileName->setObjectName(QStringLiteral("eFileName"));
    btnBrowse = new QPushButton(EditorTexts::Browse, page);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    eVariable = new QLineEdit(page);
    eVariable->setObjectName(QStringLiteral("eVariable"));
    eTemplate = new CodeEditor(page);
    eTemplate->setObjectName(QStringLiteral("eTemplate"));
    eTemplate->SetHighlighting(Highlighting);

    auto *grid = new QGridLayout;
    grid->addWidget(rbFileName, 0, 0);
    grid->addWidget(eFileName, 0, 1);
    grid->addWidget(btnBrowse, 0, 2);
    grid->addWidget(rbVariable, 1, 0);
    grid->addWidget(eVariable, 1, 1, 1, 2);
    grid->addWidget(rbTemplate, 2, 0, Qt::AlignTop);
    grid->addWidget(eTemplate, 2, 1, 1, 2);
    grid->setRowStretch(2, 1);
    layout->addLayout(grid, 1);
    connect(btnBrowse, &QPushButton::clicked, this, &TEditorFormDocumentObject::BrowseClick);
}

// Extends the base list rather than replacing it, so the controls of the base class stay bound as
// well.
EditorBindings TEditorFormDocumentObject::Bindings() const
{
    return TActionEditFrame::Bindings()
           + EditorBindings{
               {QStringLiteral("eFileName"), QStringLiteral("FileName"), EditorBinding::Text, true},
               {QStringLiteral("eVariable"), QStringLiteral("Variable"), EditorBinding::Text, true},
               {QStringLiteral("eTemplate"), QStringLiteral("Template"), EditorBinding::Lines, true},
           };
}

void TEditorFormDocumentObject::LoadFromAction()
{
    TActionEditFrame::LoadFromAction();
    switch (Action->property(SourceProperty).toInt()) {
    case SourceDocument:
        rbTemplate->setChecked(true);
        break;
    case SourceFile:
        rbFileName->setChecked(true);
        break;
    case SourceVariable:
        rbVariable->setChecked(true);
        break;
    // Reached for SourceAuto and for a number outside the enum. The order sets the priority: with
    // both FileName and Variable filled, the file name wins; with both empty, the template is
    // chosen.
    default:
        if (!Action->property("FileName").toString().isEmpty())
            rbFileName->setChecked(true);
        else if (!Action->property("Variable").toString().isEmpty())
            rbVariable->setChecked(true);
        else
            rbTemplate->setChecked(true);
    }
}

void TEditorFormDocumentObject::SaveToAction()
{
    TActionEditFrame::SaveToAction();
    // The template is the fallback when neither of the other buttons is checked. An action loaded
    // with 0 and a file name is thus saved with 2, and the automatic value is not written back.
    const int source = rbFileName->isChecked() ? SourceFile : rbVariable->isChecked() ? SourceVariable : SourceDocument;
    Action->setProperty(SourceProperty, source);
}

void TEditorFormDocumentObject::BrowseClick()
{
    // The dialog starts in the folder of the current name: "/data/in/a.xml" opens "/data/in". A
    // cancelled dialog returns an empty name, which leaves the box as it was.
    const QString file = CurrentFileDialogs().OpenFileName(this, QString(), QFileInfo(eFileName->text()).path(),
                                                           m_fileFilter);
    if (!file.isEmpty())
        eFileName->setText(QFileInfo(file).absoluteFilePath());
}
