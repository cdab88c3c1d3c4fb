/*
 * Adds a check box and a text field, on a page of their own, to the document editor it derives
 * from. The constructor builds the widgets and Bindings pairs each with a property by name. The
 * first string of a binding repeats the object name given to the widget, so a rename has to be
 * made in both places.
 */
#include "designer/editors/TEditorFormXmlObject.h"

#include "designer/editors/EditorTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TEditorFormXmlObject::TEditorFormXmlObject(QWidget *parent)
    : TEditorFormDocumentObject(EditorTexts::XmlFilesFilter, CodeEditor::Xml, parent)
{
    QWidget *page = AddPage(QStringLiteral("tbOptions"), EditorTexts::TabOptions);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionOptions), page));
    cbAutoIndent = new QCheckBox(EditorTexts::CaptionAutoIndent, page);
    cbAutoIndent->setObjectName(QStringLiteral("cbAutoIndent"));
    layout->addWidget(cbAutoIndent);
    auto *fields = new QFormLayout;
    eEncoding = new QLineEdit(page);
    eEncoding->setObjectName(QStringLiteral("eEncoding"));
    fields->addRow(EditorTexts::LabelEncoding, eEncoding);
    layout->addLayout(fields);
    layout->addStretch();
}

EditorBindings TEditorFormXmlObject::Bindings() const
{
    // The base class's bindings stay at the front of the sum; returning the two new ones alone
    // would drop its settings from this editor.
    return TEditorFormDocumentObject::Bindings()
           + EditorBindings{
               {QStringLiteral("cbAutoIndent"), QStringLiteral("AutoIndent"), EditorBinding::Check},
               {QStringLiteral("eEncoding"), QStringLiteral("Encoding"), EditorBinding::Text},
           };
}
