#pragma once

#include "designer/editors/TSelectDocumentPathForm.h"

class TJsonObjectAction;

// The design-time document of a JSON object action as a tree: "Node" (a
// key; empty for array elements) and "Value" (a scalar as written); image
// 0 for an object, 1 for an array, 2 for a value. "OK" checks the focused
// node against SelectArray, CanSelectArray and RequiredPath.
class TSelectJsonPathForm : public TSelectDocumentPathForm
{
    Q_OBJECT

public:
    explicit TSelectJsonPathForm(QWidget *parent = nullptr);

    TJsonObjectAction *Action = nullptr;
    // Only an array node may be chosen.
    bool SelectArray = false;
    // An array node may be chosen when SelectArray is false.
    bool CanSelectArray = false;
    // When not empty, the chosen path must begin with it.
    QString RequiredPath;

    bool Prepare();
    int Execute();

protected:
    QString NoDocumentText() const override;
    QString InvalidDocumentText() const override;
    QList<DocumentPathNode> ParseDocument(const QString &Text) const override;
    void FillItem(QTreeWidgetItem *item, const DocumentPathNode &node) const override;
    bool CheckFocused(const QTreeWidgetItem *node) override;
};
