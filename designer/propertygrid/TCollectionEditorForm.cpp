/*
 * Shows a collection as rows and turns toolbar and key commands into changes to it. Open makes or
 * reuses a window and keeps it in a shared list that Find searches. The commands on an existing
 * item take the current row as the collection index, check it, change the collection and then the
 * list, and report through Changed. Clicking a row selects its item in the designer, and closing
 * the window selects the component again. The designer is held as a plain pointer, so it must
 * outlive the window.
 */
#include "designer/propertygrid/TCollectionEditorForm.h"

#include "core/gui/FormPlacement.h"
#include "designer/formdesign/IPropEditorDesigner.h"
#include "designer/propertygrid/PropertyGridTexts.h"
#include "platform/streaming/Collection.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace T = PropertyGridTexts;

namespace {

// Entries turn null by themselves when a window is freed, so readers must test them; Open drops
// the null ones before it adds another.
QList<QPointer<TCollectionEditorForm>> &openEditors()
{
    static QList<QPointer<TCollectionEditorForm>> editors;
    return editors;
}

} // namespace

TCollectionEditorForm *TCollectionEditorForm::Find(const QObject *Component)
{
    for (const QPointer<TCollectionEditorForm> &editor : std::as_const(openEditors()))
        if (editor && editor->FComponent == Component)
            return editor;
    return nullptr;
}

TCollectionEditorForm *TCollectionEditorForm::Open(QObject *Component, const QString &PropertyName,
                                                   IPropEditorDesigner *Designer, TCollection *Collection)
{
    // The lookup compares the component only, so the property name and collection matter just for
    // a new window.
    if (TCollectionEditorForm *open = Find(Component)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *editor = new TCollectionEditorForm(Component, PropertyName, Designer, Collection);
    openEditors().removeAll(nullptr);
    openEditors().append(editor);
    if (Designer)
        Designer->EditorOpened(editor);
    editor->show();
    return editor;
}

TCollectionEditorForm::TCollectionEditorForm(QObject *Component, const QString &PropertyName,
                                             IPropEditorDesigner *Designer, TCollection *Collection)
    : FComponent(Component)
    , FProperty(PropertyName)
    , FDesigner(Designer)
    , FCollection(Collection)
{
    setObjectName(QStringLiteral("TCollectionEditorForm"));
    // Closing frees the window, which also nulls its entry in the list of open editors.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    ToolBar = new QToolBar(this);
    acAdd = ToolBar->addAction(T::Add, this, &TCollectionEditorForm::Add);
    acDelete = ToolBar->addAction(T::Delete, this, &TCollectionEditorForm::Delete);
    acUp = ToolBar->addAction(T::Up, this, &TCollectionEditorForm::Up);
    acDown = ToolBar->addAction(T::Down, this, &TCollectionEditorForm::Down);
    eItems = new QListWidget(this);
    eItems->setObjectName(QStringLiteral("eItems"));
    eItems->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(eItems);
    connect(eItems, &QListWidget::itemClicked, this, [this] { SelectCurrentItem(); });
    // The window goes with its component.
    connect(Component, &QObject::destroyed, this, &QWidget::close);
    // The collection may be destroyed on its own; the window then closes too, and FCollection is
    // already null by that time.
    connect(Collection, &QObject::destroyed, this, &QWidget::close);
    FillItems();
}

QString TCollectionEditorForm::DisplayName(const TCollectionItem *Item)
{
    // An item without a Name property yields an invalid variant and so an empty string, the same
    // as an empty Name.
    const QString name = Item->property("Name").toString();
    return name.isEmpty() ? QString::fromLatin1(Item->metaObject()->className()) : name;
}

void TCollectionEditorForm::FillItems()
{
    eItems->clear();
    if (FCollection)
        for (const TCollectionItem *item : FCollection->items())
            eItems->addItem(DisplayName(item));
    UpdateCommands();
}

void TCollectionEditorForm::UpdateCommands()
{
    // Only an empty or missing collection disables these commands; Up and Down check the ends of
    // the list themselves.
    const bool any = FCollection && FCollection->count() > 0;
    acDelete->setEnabled(any);
    acUp->setEnabled(any);
    acDown->setEnabled(any);
}

void TCollectionEditorForm::Changed()
{
    if (FDesigner)
        FDesigner->Modified();
}

void TCollectionEditorForm::SelectCurrentItem()
{
    const int index = eItems->currentRow();
    if (FDesigner && FCollection && index >= 0 && index < FCollection->count())
        FDesigner->SelectPersistent(FCollection->item(index));
}

void TCollectionEditorForm::Add()
{
    if (!FCollection)
        return;
    const TCollectionItem *item = FCollection->add();
    eItems->addItem(DisplayName(item));
    UpdateCommands();
    Changed();
}

void TCollectionEditorForm::Delete()
{
    const int index = eItems->currentRow();
    if (!FCollection || index < 0 || index >= FCollection->count())
        return;
    FCollection->remove(index);
    // takeItem hands the row over to the caller, so it has to be deleted here.
    delete eItems->takeItem(index);
    UpdateCommands();
    Changed();
}

void TCollectionEditorForm::Up()
{
    const int index = eItems->currentRow();
    if (!FCollection || index < 1 || index >= FCollection->count())
        return;
    FCollection->move(index, index - 1);
    eItems->setCurrentRow(index - 1);
    Changed();
}

void TCollectionEditorForm::Down()
{
    const int index = eItems->currentRow();
    // With three items the last row is 2, which equals count() - 1 and stops here.
    if (!FCollection || index < 0 || index >= FCollection->count() - 1)
        return;
    FCollection->move(index, index + 1);
    eItems->setCurrentRow(index + 1);
    Changed();
}

void TCollectionEditorForm::showEvent(QShowEvent *event)
{
    LoadFormPlacement(this);
    const QString component = FComponent ? FComponent->objectName() : QString();
    // Built on each show, so it uses the component's name at that time: Table1 and Columns give
    // "Editing Table1.Columns".
    setWindowTitle(T::Editing + component + u'.' + FProperty);
    TqzEditorForm::showEvent(event);
}

void TCollectionEditorForm::closeEvent(QCloseEvent *event)
{
    SaveFormPlacement(this);
    // FComponent is null when the window closes because its component was destroyed, and the
    // designer's selection is then left alone.
    if (FDesigner && FComponent)
        FDesigner->SelectComponent(FComponent);
    TqzEditorForm::closeEvent(event);
}

bool TCollectionEditorForm::event(QEvent *event)
{
    // Another object may have been selected while the window was in the background, so activation
    // selects the current item again.
    if (event->type() == QEvent::WindowActivate && eItems->currentRow() >= 0)
        SelectCurrentItem();
    return TqzEditorForm::event(event);
}

bool TCollectionEditorForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == eItems && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Insert:
            Add();
            // Returning true keeps the key from reaching the list widget.
            return true;
        case Qt::Key_Delete:
            Delete();
            return true;
        default:
            break;
        }
    }
    return TqzEditorForm::eventFilter(watched, event);
}
