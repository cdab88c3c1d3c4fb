#pragma once

#include "designer/editors/DocumentPathTree.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

// What the XML and JSON path dialogs share: the document's tree in `vst`,
// expanded with its first node selected; `Path` of a node; "OK" (and a
// double click) closing with OK only when a node is focused and the
// family's own checks pass; multiple selection for "Multi add".
class TSelectDocumentPathForm : public QDialog
{
    Q_OBJECT

public:
    QTreeWidget *vst = nullptr;

    // "/" and the name of every named node from the top down to node.
    QString Path(const QTreeWidgetItem *node) const;
    void SetMultiSelect(bool on);
    // The selected nodes in tree order.
    QList<QTreeWidgetItem *> SelectedNodes() const;
    // Fills the tree from the document text; tells the user (information
    // box) when there is no document or it does not parse, leaving the tree
    // empty. Answers whether a tree was built.
    bool ShowDocument(const QString &Text);
    // "OK": closes with OK when a node is focused and CheckFocused agrees.
    void OkClick();

protected:
    TSelectDocumentPathForm(const QString &Caption, const QStringList &Columns, const QList<int> &Widths,
                            QWidget *parent);

    virtual QString NoDocumentText() const = 0;
    virtual QString InvalidDocumentText() const = 0;
    virtual QList<DocumentPathNode> ParseDocument(const QString &Text) const = 0;
    // The columns after the name and the image index of a node.
    virtual void FillItem(QTreeWidgetItem *item, const DocumentPathNode &node) const = 0;
    // The family's checks on the focused node; a refusal tells the user
    // and answers false.
    virtual bool CheckFocused(const QTreeWidgetItem *) { return true; }

private:
    void AddNodes(QTreeWidgetItem *parent, const QList<DocumentPathNode> &nodes);
};

// The image index a tree node shows (Qt::UserRole of column 0).
constexpr int PathNodeImageRole = Qt::UserRole;
// The node's kind (DocumentPathNode::Kind), for the JSON checks.
constexpr int PathNodeKindRole = Qt::UserRole + 1;
