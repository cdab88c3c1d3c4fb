/*
 * Shows the XML of an action in the shared path tree, with a node's text and whether it has
 * attributes. It keeps the base's CheckFocused, so any focused node can be accepted.
 */
#include "designer/editors/TSelectXmlPathForm.h"

#include "actions/TXmlObjectAction.h"
#include "designer/editors/EditorTexts.h"

#include <QTreeWidgetItem>

TSelectXmlPathForm::TSelectXmlPathForm(QWidget *parent)
    : TSelectDocumentPathForm(EditorTexts::SelectXmlPathCaption,
                              {EditorTexts::ColumnNode, EditorTexts::ColumnValue, EditorTexts::ColumnAttributes},
                              {250, 100, 100}, parent)
{
}

bool TSelectXmlPathForm::Prepare()
{
    // Without an action the text is empty, which ShowDocument reports with NoDocumentText before
    // any parsing.
    return ShowDocument(Action ? Action->GetXml() : QString());
}

int TSelectXmlPathForm::Execute()
{
    Prepare();
    // Runs whatever Prepare answered, so after a message the dialog still opens, with an empty
    // tree.
    return exec();
}

QString TSelectXmlPathForm::NoDocumentText() const
{
    return EditorTexts::NoXml;
}

QString TSelectXmlPathForm::InvalidDocumentText() const
{
    return EditorTexts::InvalidXml;
}

QList<DocumentPathNode> TSelectXmlPathForm::ParseDocument(const QString &Text) const
{
    return XmlPathTree(Text);
}

void TSelectXmlPathForm::FillItem(QTreeWidgetItem *item, const DocumentPathNode &node) const
{
    item->setText(1, node.Text);
    item->setText(2, node.HasAttributes ? EditorTexts::Yes : EditorTexts::No);
    item->setData(0, PathNodeImageRole, node.HasText ? 1 : 0);
}
