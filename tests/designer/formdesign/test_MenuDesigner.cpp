/*
 * Tests the menu designer window on a small menu kept in memory. A form object owns the menu and
 * its items, and a RecordingDesigner works on that form. Most tests fill the menu first and then
 * call edit, which opens the window through the property editor; the checks compare the menu's
 * items, the nodes of the window's tree and what the designer recorded. The window is a single
 * instance reached through TMenuDesignerForm::Instance, so cleanup deletes it before the form and
 * the designer it works with.
 */
#include "FormDesignTestSupport.h"

#include "core/files/IniUtils.h"
#include "designer/formdesign/MenuComponent.h"
#include "designer/formdesign/TMenuDesignerForm.h"
#include "designer/formdesign/TMenuItemsProperty.h"
#include "tests/support/DataFolderGuard.h"

#include <QAction>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// An item has two relations: its QObject owner, here the form, and its place in the menu, which is
// the list of the item it was added to. Destroying an item frees the items below it as well.
class TestMenuItem : public MenuItemComponent
{
    Q_OBJECT

public:
    explicit TestMenuItem(QObject *owner, const QString &caption = QString())
        : MenuItemComponent(owner)
        , m_caption(caption)
    {
    }
    ~TestMenuItem() override
    {
        // The sub-items belong to the form as QObjects, so they would outlive this item without
        // the loop. An entry whose item is already gone is null, and deleting null does nothing.
        for (const QPointer<MenuItemComponent> &item : std::as_const(m_items))
            delete item.data();
    }

    QString Caption() const override { return m_caption; }
    void SetCaption(const QString &Value) override { m_caption = Value; }
    QList<MenuItemComponent *> Items() const override
    {
        // A deleted item leaves a null entry in the list. Skipping it here makes the item vanish
        // from the menu without a call to remove it.
        QList<MenuItemComponent *> items;
        for (const QPointer<MenuItemComponent> &item : m_items)
            if (item)
                items.append(item);
        return items;
    }
    // Appends at the end and leaves the QObject owner as it is.
    void Add(MenuItemComponent *Item) override { m_items.append(Item); }

private:
    QString m_caption;
    QList<QPointer<MenuItemComponent>> m_items;
};

class TestMenu : public MenuComponent
{
    Q_OBJECT
    Q_PROPERTY(MenuItemComponent *Items READ RootItem)

public:
    // The root item is owned by the menu, so deleting the menu frees the root and, through its
    // destructor, the whole item tree.
    explicit TestMenu(QObject *owner)
        : MenuComponent(owner)
        , m_root(new TestMenuItem(this))
    {
    }
    MenuItemComponent *RootItem() const override { return m_root; }
    // The new item has no caption or name and is in no menu yet; Owner only becomes its QObject
    // parent.
    MenuItemComponent *CreateMenuItem(QObject *Owner) const override { return new TestMenuItem(Owner); }

private:
    TestMenuItem *m_root;
};

QString nodeText(QTreeWidgetItem *node)
{
    // A missing node gives a text that makes the comparison fail readably, where reading from null
    // would crash.
    return node ? node->text(0) : QStringLiteral("<none>");
}

} // namespace

class MenuDesignerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DataFolderGuard> dataFolder;
    std::unique_ptr<QObject> form;
    TestMenu *menu = nullptr;
    std::unique_ptr<RecordingDesigner> designer;

    TMenuDesignerForm *edit()
    {
        // The editor lives only for this call, while the window it opens stays and is fetched
        // through Instance.
        TMenuItemsProperty editor(designer.get(), 1);
        editor.SetPropEntry(0, menu, menu->metaObject()->property(menu->metaObject()->indexOfProperty("Items")));
        editor.Edit();
        return TMenuDesignerForm::Instance();
    }

    // Puts an item into the menu before the window opens. The form owns it, so UniqueName sees its
    // name when the designer picks new ones.
    MenuItemComponent *addItem(MenuItemComponent *parent, const QString &caption, const QString &name)
    {
        auto *item = new TestMenuItem(form.get(), caption);
        item->setObjectName(name);
        parent->Add(item);
        return item;
    }

private slots:
    void init()
    {
        dataFolder = std::make_unique<DataFolderGuard>();
        form = std::make_unique<QObject>();
        form->setObjectName(QStringLiteral("Form1"));
        menu = new TestMenu(form.get());
        menu->setObjectName(QStringLiteral("PopupMenu1"));
        designer = std::make_unique<RecordingDesigner>(form.get());
    }
    void cleanup()
    {
        // Without an open window Instance is null, and the delete does nothing.
        delete TMenuDesignerForm::Instance();
        form.reset();
        designer.reset();
        // Released last, because the window writes its placement to the program's ini file when it
        // closes.
        dataFolder.reset();
    }

    void propertyEditorOpensTheDesignerOnTheMenu()
    {
        TMenuItemsProperty editor(designer.get(), 1);
        editor.SetPropEntry(0, menu, menu->metaObject()->property(menu->metaObject()->indexOfProperty("Items")));
        QCOMPARE(editor.GetAttributes(), TPropertyAttributes(paDialog));
        // The text names the property's declared class, although the object behind it is a
        // TestMenuItem.
        QCOMPARE(editor.GetValue(), QStringLiteral("(MenuItemComponent)"));
        editor.Edit();
        TMenuDesignerForm *window = TMenuDesignerForm::Instance();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // The window is not modal, so Edit returns while it is open and the checks can run.
        QVERIFY(!window->isModal());
        QCOMPARE(designer->opened.data(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Form1.PopupMenu1"));
        QCOMPARE(window->Menu(), menu);
    }

    void insWithNothingSelectedAddsATopLevelMenuItem()
    {
        TMenuDesignerForm *window = edit();
        // Qt does not match window shortcuts in an inactive window, so the key waits for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(window->Tree->topLevelItemCount(), 0);
        QTest::keyClick(window->Tree, Qt::Key_Insert);

        const QList<MenuItemComponent *> items = menu->RootItem()->Items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0)->Caption(), QStringLiteral("Menu item"));
        QCOMPARE(items.at(0)->objectName(), QStringLiteral("MenuItem1"));
        // The item is added to the menu's root but owned by the form, like other components of the
        // design.
        QCOMPARE(items.at(0)->parent(), form.get());
        QCOMPARE(designer->componentsChanged, 1);
        QCOMPARE(window->Tree->topLevelItemCount(), 1);
        // A new node reads MenuItem, which is neither the caption, Menu item, nor the name,
        // MenuItem1.
        QCOMPARE(nodeText(window->Tree->topLevelItem(0)), QStringLiteral("MenuItem"));
        QCOMPARE(window->ItemOf(window->Tree->topLevelItem(0)), items.at(0));

        QTest::keyClick(window->Tree, Qt::Key_Insert);
        QCOMPARE(menu->RootItem()->Items().size(), 2);
        QCOMPARE(menu->RootItem()->Items().at(1)->objectName(), QStringLiteral("MenuItem2"));
    }

    void newItemsGoBesideOrUnderTheSelectedOne()
    {
        MenuItemComponent *file = addItem(menu->RootItem(), QStringLiteral("&File"), QStringLiteral("MenuItem1"));
        TMenuDesignerForm *window = edit();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Showing selects the first node and its item.
        QCOMPARE(window->Tree->currentItem(), window->Tree->topLevelItem(0));
        QCOMPARE(designer->selected, QList<QObject *>{file});

        // Shift+Ins adds under the selected item, where Ins alone adds beside it. The File item
        // already has the name MenuItem1, so the new one gets MenuItem2.
        QTest::keyClick(window->Tree, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(file->Items().size(), 1);
        MenuItemComponent *sub = file->Items().at(0);
        QCOMPARE(sub->objectName(), QStringLiteral("MenuItem2"));
        QTreeWidgetItem *subNode = window->Tree->topLevelItem(0)->child(0);
        QCOMPARE(nodeText(subNode), QStringLiteral("MenuItem"));

        // With the sub-item selected, a new menu goes beside it.
        window->Tree->setCurrentItem(subNode);
        window->actNewMenu->trigger();
        QCOMPARE(file->Items().size(), 2);
        QCOMPARE(window->Tree->topLevelItem(0)->childCount(), 2);
        // Beside means under the same parent: File now has two sub-items, and the top level still
        // has one item.
        QCOMPARE(menu->RootItem()->Items().size(), 1);
        QCOMPARE(designer->componentsChanged, 2);
    }

    void nodesShowCaptionsWithoutAcceleratorsAndFollowChanges()
    {
        MenuItemComponent *file = addItem(menu->RootItem(), QStringLiteral("&File"), QStringLiteral("mnuFile"));
        // A doubled ampersand stands for a literal one, while a single one marks the accelerator
        // and is left out of the node's text.
        addItem(file, QStringLiteral("Save && close"), QStringLiteral("mnuSave"));
        MenuItemComponent *exit = addItem(file, QStringLiteral("E&xit"), QStringLiteral("mnuExit"));
        TMenuDesignerForm *window = edit();
        QTreeWidgetItem *fileNode = window->Tree->topLevelItem(0);
        QCOMPARE(nodeText(fileNode), QStringLiteral("File"));
        QCOMPARE(nodeText(fileNode->child(0)), QStringLiteral("Save & close"));
        QCOMPARE(nodeText(fileNode->child(1)), QStringLiteral("Exit"));

        exit->SetCaption(QStringLiteral("&Quit"));
        // Setting the caption does not tell the window; Change makes it read the captions again.
        // The node pointer fetched earlier is used afterwards, so the nodes have to be updated in
        // place.
        window->Change();
        QCOMPARE(nodeText(fileNode->child(1)), QStringLiteral("Quit"));
    }

    void clickingANodeSelectsItsItem()
    {
        addItem(menu->RootItem(), QStringLiteral("One"), QStringLiteral("mnuOne"));
        MenuItemComponent *two = addItem(menu->RootItem(), QStringLiteral("Two"), QStringLiteral("mnuTwo"));
        TMenuDesignerForm *window = edit();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTreeWidgetItem *node = window->Tree->topLevelItem(1);
        // A tree widget takes its mouse input on the viewport, and visualItemRect is in the
        // viewport's coordinates too.
        QTest::mouseClick(window->Tree->viewport(), Qt::LeftButton, {},
                          window->Tree->visualItemRect(node).center());
        // Opening the window has already selected the first item, so the click is judged by the
        // last entry.
        QCOMPARE(designer->selected.last(), two);
    }

    void deleteFreesTheSelectedItemAndItsNode()
    {
        MenuItemComponent *file = addItem(menu->RootItem(), QStringLiteral("File"), QStringLiteral("mnuFile"));
        QPointer<MenuItemComponent> open = addItem(file, QStringLiteral("Open"), QStringLiteral("mnuOpen"));
        QPointer<MenuItemComponent> editItem = addItem(menu->RootItem(), QStringLiteral("Edit"), QStringLiteral("mnuEdit"));
        TMenuDesignerForm *window = edit();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->Tree->setCurrentItem(window->Tree->topLevelItem(0));
        // Only File is selected, but its destructor frees Open too. The menu then skips the null
        // entry that File leaves, and Edit remains.
        QTest::keyClick(window->Tree, Qt::Key_Delete);
        QVERIFY(open.isNull());
        QCOMPARE(menu->RootItem()->Items(), QList<MenuItemComponent *>{editItem.data()});
        QCOMPARE(window->Tree->topLevelItemCount(), 1);
        QCOMPARE(nodeText(window->Tree->topLevelItem(0)), QStringLiteral("Edit"));
    }

    void closingSavesThePlacementAndTellsTheDesigner()
    {
        TMenuDesignerForm *window = edit();
        window->move(40, 50);
        window->close();
        QCOMPARE(designer->closed, 1);
        // Closing only schedules the deletion of the window, so it has to be carried out before
        // Instance can be expected to be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(TMenuDesignerForm::Instance(), nullptr);
        const QString placement =
            IniReadString(AppIniFileName(), QStringLiteral("FormPlacement"), QStringLiteral("TMenuDesignerForm"), {});
        // The stored text begins with x and y, each followed by a bar. What comes after them is
        // left unchecked.
        QVERIFY2(placement.startsWith(QStringLiteral("40|50|")), qPrintable(placement));
    }

    void thereIsAtMostOneMenuDesignerAndItClosesWithItsMenu()
    {
        QPointer<TMenuDesignerForm> first = edit();
        TMenuDesignerForm *second = edit();
        // The replaced window is gone at once, with no pending deletion to send, unlike one that
        // was closed.
        QVERIFY(first.isNull());
        QCOMPARE(TMenuDesignerForm::Instance(), second);
        // Deleting the menu also takes it off the form's children, so cleanup does not free it
        // again.
        delete menu;
        QVERIFY(!second->isVisible());
        // One call in all: the window that was replaced did not report a close, the one that lost
        // its menu did.
        QCOMPARE(designer->closed, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(TMenuDesignerForm::Instance(), nullptr);
    }
};

QTEST_MAIN(MenuDesignerTest)
#include "test_MenuDesigner.moc"
