#pragma once

#include "designer/editors/TActionEditFrame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the editors of the XML and JSON read, iterator and write actions
// share: page "Source" with the list of the script's object actions of the
// family, page "Values" with the value list (one row per value, in the
// action's order) and its buttons "Add" (with "Multi add" in its menu),
// "Edit", "Delete", Down and Up. The family says how a row maps to a value
// and which dialogs define one; GetBasePath is the path every value must
// begin with (the iterator's own path).
class TEditorFormDocumentValues : public TActionEditFrame
{
    Q_OBJECT

public:
    // True in the write editors.
    bool ForWrite = false;

    QWidget *tbSource = nullptr;
    QComboBox *eObject = nullptr;
    QTreeWidget *eValues = nullptr;
    QToolButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnDown = nullptr;
    QPushButton *btnUp = nullptr;
    // Only in the iterator editors.
    QLineEdit *ePath = nullptr;
    QPushButton *btnPath = nullptr;
    QCheckBox *cbSubIterator = nullptr;

    virtual QString GetBasePath() const;

    void AddClick();
    void MultiAddClick();
    void EditClick();
    void DeleteClick();

protected:
    struct Family
    {
        QString ObjectLabel;       // "XML Object:"
        QString ObjectControl;     // "eXmlObject"
        const char *ObjectProperty; // "XmlObject"
        const QMetaObject *ObjectClass;
        QString DefineObjectText;  // "Define XML object."
    };
    TEditorFormDocumentValues(const Family &family, const QStringList &Columns, const QList<int> &Widths,
                              QWidget *parent);

    // The section "Path" of the iterator editors on the "Source" page.
    void AddIteratorPath();
    virtual void PathClick() {}

    // The object action the list names, or null (no such component, or not
    // one of the family).
    QObject *SelectedObject() const;

    // A row as the family lays it out from a value of the action's list,
    // and back.
    virtual QTreeWidgetItem *RowFromValue(QObject *value) const = 0;
    virtual void ValueFromRow(const QTreeWidgetItem *row, QObject *value) const = 0;
    // The define dialog for a new row (row null) or preloaded with a row;
    // on OK the row's texts are set and true is answered.
    virtual bool DefineRow(QTreeWidgetItem *row, QObject *object) = 0;
    // The rows Multi add makes from the path dialog, none when cancelled.
    virtual QList<QTreeWidgetItem *> MultiAddRows(QObject *object) = 0;

    EditorBindings Bindings() const override;
    void InitControls() override;
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    QObject *ObjectOrInform() const;
    QObject *ValuesCollection() const;

    Family m_family;
};
