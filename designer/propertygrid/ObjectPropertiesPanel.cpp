/*
 * Ties a list of components to a property grid. SetSelection fills the grid and remembers the
 * first object, and ShowCurrent moves the list to that object. In the other direction, a line
 * picked by the user goes out as ComponentChosen and an edited value as ValueChanged. The pick
 * alone does not change the grid; that takes a call to SetSelection.
 */
#include "designer/propertygrid/ObjectPropertiesPanel.h"

#include "designer/formdesign/TDesignerSelectionList.h"
#include "designer/propertygrid/TPropertyGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

TObjectInspector::TObjectInspector(QWidget *Parent, bool AlwaysVisible)
    : QWidget(Parent, Parent ? Qt::Widget : Qt::Tool)
    , FAlwaysVisible(AlwaysVisible)
{
    setObjectName(QStringLiteral("TObjectInspector"));
    auto *layout = new QVBoxLayout(this);
    // The list's width follows the panel's, 1 pixel inside each edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(1, 1, 1, 1);
    ComboBox1 = new QComboBox(top);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    topLayout->addWidget(ComboBox1);
    layout->addWidget(top);
    PropList = new TPropertyGrid(this);
    layout->addWidget(PropList, 1);
    // activated fires for a user's pick only, so code that moves the list's current line does not
    // loop back into ComponentChosen.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
        if (QObject *component = ComponentAt(index))
            emit ComponentChosen(component);
    });
    PropList->OnValueChanged = [this](const QString &name) { emit ValueChanged(name); };
}

IPropEditorDesigner *TObjectInspector::Designer() const
{
    return PropList->Designer();
}

void TObjectInspector::SetDesigner(IPropEditorDesigner *Value)
{
    // The grid is emptied while the old designer is still attached.
    if (!Value)
        PropList->SetSelection({});
    PropList->SetDesigner(Value);
}

QString TObjectInspector::ComponentText(const QObject *Component)
{
    return Component->objectName() + QStringLiteral(": ") + QString::fromLatin1(Component->metaObject()->className());
}

void TObjectInspector::SetComponents(const QList<QObject *> &Components)
{
    QList<QObject *> sorted = Components;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QObject *a, const QObject *b) {
        return ComponentText(a).compare(ComponentText(b), Qt::CaseInsensitive) < 0;
    });
    // Clearing and filling move the current line, which is no choice by the user; ShowCurrent puts
    // the line back afterwards.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->clear();
    // The stored QPointer turns null when its component is deleted, so ComponentAt then returns
    // nullptr for that line.
    for (QObject *component : std::as_const(sorted))
        ComboBox1->addItem(ComponentText(component), QVariant::fromValue(QPointer<QObject>(component)));
    ShowCurrent(FCurrent);
}

QObject *TObjectInspector::ComponentAt(int Index) const
{
    return ComboBox1->itemData(Index).value<QPointer<QObject>>().data();
}

void TObjectInspector::SetSelection(const QList<QObject *> &Selection)
{
    PropList->SetSelection(TDesignerSelectionList(Selection));
    FCurrent = Selection.isEmpty() ? nullptr : Selection.first();
    ShowCurrent(FCurrent);
}

void TObjectInspector::ShowCurrent(const QObject *Component)
{
    const QSignalBlocker quiet(ComboBox1);
    for (int i = 0; i < ComboBox1->count(); ++i) {
        if (Component && ComponentAt(i) == Component) {
            ComboBox1->setCurrentIndex(i);
            return;
        }
    }
    // Index -1 leaves the list blank when nothing is selected or the object is not listed.
    ComboBox1->setCurrentIndex(-1);
}

void TObjectInspector::RefreshValues()
{
    PropList->RefreshValues();
}

void TObjectInspector::CommitPendingEdit()
{
    PropList->CommitPendingEdit();
}

void TObjectInspector::closeEvent(QCloseEvent *event)
{
    // Closing the floating window only hides it.
    event->ignore();
    hide();
}
