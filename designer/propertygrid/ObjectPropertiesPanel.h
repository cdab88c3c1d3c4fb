#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class IPropEditorDesigner;
class QComboBox;
class TPropertyGrid;

// The object inspector: above, the sorted list of the design's components
// ("Name: ClassName", ComboBox1); below, the property grid (PropList) of
// the selected objects. It lists every property kind but methods. Without
// a parent it is a floating tool window that closing hides.
class TObjectInspector : public QWidget
{
    Q_OBJECT

public:
    explicit TObjectInspector(QWidget *Parent = nullptr, bool AlwaysVisible = false);

    TPropertyGrid *PropList;
    QComboBox *ComboBox1;

    IPropEditorDesigner *Designer() const;
    // Detaching (nullptr) also empties the grid.
    void SetDesigner(IPropEditorDesigner *Value);
    bool AlwaysVisible() const { return FAlwaysVisible; }

    // Refills the component list; each line's data is the component.
    void SetComponents(const QList<QObject *> &Components);
    // Shows the objects' properties; the component list shows the first.
    void SetSelection(const QList<QObject *> &Selection);
    // Reads the values again (after moves and resizes).
    void RefreshValues();
    // Applies the value being typed.
    void CommitPendingEdit();
    // The component of the list's line; nullptr for none.
    QObject *ComponentAt(int Index) const;

    // The text a component is listed by.
    static QString ComponentText(const QObject *Component);

signals:
    // A line of the component list was chosen.
    void ComponentChosen(QObject *Component);
    // A row changed a value (its property path, "Font.Size").
    void ValueChanged(const QString &PropertyName);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowCurrent(const QObject *Component);

    bool FAlwaysVisible;
    // The object the component list shows.
    QPointer<QObject> FCurrent;
};
