#pragma once

#include "designer/editors/TSelectDocumentPathForm.h"

class TXmlObjectAction;

// The design-time document of an XML object action as a tree of its
// elements: "Node", "Value" (the text of a text element) and "Attributes"
// ("Yes" or "No"); image 1 for a node with a text, 0 otherwise.
class TSelectXmlPathForm : public TSelectDocumentPathForm
{
    Q_OBJECT

public:
    explicit TSelectXmlPathForm(QWidget *parent = nullptr);

    TXmlObjectAction *Action = nullptr;

    // Shows the action's document (a failure to get it reaches the caller)
    // and answers whether the tree was built.
    bool Prepare();
    // Prepare, then the dialog: its modal result.
    int Execute();

protected:
    QString NoDocumentText() const override;
    QString InvalidDocumentText() const override;
    QList<DocumentPathNode> ParseDocument(const QString &Text) const override;
    void FillItem(QTreeWidgetItem *item, const DocumentPathNode &node) const override;
};
