#pragma once

#include "designer/formdesign/PropertyTypes.h"
#include "designer/formdesign/TDesignerSelectionList.h"

#include <QSet>
#include <QTreeWidget>

#include <functional>
#include <optional>

class IPropEditorDesigner;
class TPropertyEditor;

// The property grid of the object inspector: one row per editor that the
// selection's properties get, with the editor's name and value; child
// rows for editors with sub-properties (made when the row opens); in-place
// editing of the value as the editor's attributes say: a drop-down of its
// values, an edit button that calls Edit, a read-only text, the editor's
// text limit. A double-click on a row calls Edit. Invalid input is
// reported and the property keeps its value.
class TPropertyGrid : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TPropertyGrid(QWidget *Parent = nullptr);
    ~TPropertyGrid() override;

    IPropEditorDesigner *Designer() const { return FDesigner; }
    void SetDesigner(IPropEditorDesigner *Value) { FDesigner = Value; }
    TTypeKinds Filter() const { return FFilter; }
    void SetFilter(TTypeKinds Value) { FFilter = Value; }

    // Rebuilds the rows for the objects; rows that were open stay open.
    void SetSelection(const TDesignerSelectionList &Selection);
    // Reads every row's value again.
    void RefreshValues();
    // Applies the value being typed into the open in-place editor.
    void CommitPendingEdit();

    // The row of a property path ("Font.Size"); nullptr when not shown.
    // Opening the path's parent rows makes their child rows.
    QTreeWidgetItem *FindRow(const QString &Path);
    TPropertyEditor *EditorOf(const QTreeWidgetItem *Row) const;
    // Sets the row's value as typing it does; false when the editor
    // refused it (the error was shown).
    bool ApplyValue(QTreeWidgetItem *Row, const QString &Value);
    // The double-click and the edit button.
    void EditRow(QTreeWidgetItem *Row);

    // After every change a row made.
    std::function<void(const QString &PropertyName)> OnValueChanged;

private:
    void AddRow(QTreeWidgetItem *Parent, std::unique_ptr<TPropertyEditor> Editor);
    void FillChildren(QTreeWidgetItem *Row);
    void ShowValue(QTreeWidgetItem *Row);
    QString PathOf(const QTreeWidgetItem *Row) const;
    void RememberOpenRows();
    // Runs a change of the row's editor: reports its error, reads the
    // values again (or rebuilds the rows for a selection made meanwhile).
    bool Run(QTreeWidgetItem *Row, const std::function<void()> &Change);
    void SelectedObjectGone();

    IPropEditorDesigner *FDesigner = nullptr;
    TTypeKinds FFilter = tkProperties;
    QSet<QString> FOpenPaths;
    QList<QMetaObject::Connection> FWatches;
    int FBusy = 0;
    std::optional<TDesignerSelectionList> FPendingSelection;
};
