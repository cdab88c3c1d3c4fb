/*
 * Shows the script's watches as tree rows and writes additions and deletions back to its Watches
 * list. The script is asked for through a callback at each use and not stored, so the view follows
 * whichever one is open; without one, values are empty and watches cannot be changed. Rows arrive
 * from ShowWatches without values, and Refresh computes them. Menu, key and double-click actions
 * go through RunCommand, and the popup also offers the tables of local connections, which open in
 * a modal window.
 */
#include "designer/WatchesView.h"

#include "connections/TConnectionLocal.h"
#include "core/gui/CommandGuard.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "designer/DebugValueText.h"
#include "designer/DesignerTexts.h"
#include "designer/TLocalTableForm.h"
#include "designer/TLocalTableMenuItem.h"
#include "designer/TWatchValueForm.h"
#include "designer/WaitCursor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

WatchesView::WatchesView(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("vstWatches"));
    setHeaderLabels({DesignerTexts::WatchNameColumn, DesignerTexts::WatchValueColumn});
    setColumnWidth(0, 250);
    setColumnWidth(1, 500);
    setRootIsDecorated(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WatchesView::showPopup);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this] { RunCommand([this] { ShowValue(); }); });
}

WatchesView::~WatchesView() = default;

void WatchesView::ShowWatches(const QStringList &watches)
{
    clear();
    for (const QString &watch : watches)
        new QTreeWidgetItem(this, {watch.left(LongestName)});
}

void WatchesView::Refresh()
{
    TJuxtornScript *script = Script ? Script() : nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        // Without a script the cell is blanked, so no stale value stays in view.
        item->setText(1, script ? DebugValueText::WatchCell(*script, item->text(0)) : QString());
    }
}

void WatchesView::AddWatch()
{
    const QString name = ChooseVariable ? ChooseVariable() : QString();
    TJuxtornScript *script = Script ? Script() : nullptr;
    if (name.isEmpty() || !script)
        return;
    auto *item = new QTreeWidgetItem(this, {name.left(LongestName)});
    item->setText(1, DebugValueText::WatchCell(*script, item->text(0)));
    script->Watches.append(name);
    script->Changed = true;
    if (OnChanged)
        OnChanged();
}

void WatchesView::DeleteWatch()
{
    QTreeWidgetItem *item = currentItem();
    TJuxtornScript *script = Script ? Script() : nullptr;
    if (!item || !script)
        return;
    const int index = indexOfTopLevelItem(item);
    // Chosen before the deletion shifts the rows: the next row, or the previous one when the last
    // is deleted. With a single row it stays null, and nothing is selected at the end.
    QTreeWidgetItem *neighbour = topLevelItem(index + 1);
    if (!neighbour && index > 0)
        neighbour = topLevelItem(index - 1);
    const QString name = item->text(0);
    for (qsizetype i = 0; i < script->Watches.size(); ++i) {
        // Letter case is ignored and the search stops at the first match, so a name listed twice
        // loses one entry per deletion.
        if (script->Watches.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            script->Watches.removeAt(i);
            break;
        }
    }
    delete item;
    script->Changed = true;
    if (OnChanged)
        OnChanged();
    setCurrentItem(neighbour);
}

QString WatchesView::selectedValueText() const
{
    QTreeWidgetItem *item = currentItem();
    TJuxtornScript *script = Script ? Script() : nullptr;
    if (!item || !script)
        return QString();
    return DebugValueText::ValueText(*script, item->text(0));
}

void WatchesView::CopyValue()
{
    if (!currentItem())
        return;
    // The value is computed before setText runs, so an evaluation that raises leaves the clipboard
    // as it was.
    QGuiApplication::clipboard()->setText(selectedValueText());
}

void WatchesView::ShowValue()
{
    if (!currentItem())
        return;
    const QString text = selectedValueText();
    // Made on first use and then reused, so a size the user gave it lasts; the main window owns it
    // as its parent.
    if (!m_valueForm)
        m_valueForm = new TWatchValueForm(window());
    m_valueForm->SetValueText(text);
    // Centred on the main window.
    const QRect area = window()->frameGeometry();
    // move() takes the top left corner, hence the subtraction: a 500 by 300 form has its centre at
    // (249, 149), so for an area centred at (960, 540) the corner goes to (711, 391).
    m_valueForm->move(area.center() - m_valueForm->rect().center());
    m_valueForm->exec();
}

void WatchesView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        RunCommand([this] { DeleteWatch(); });
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void WatchesView::showPopup(const QPoint &position)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmWatches"));
    connect(menu.addAction(DesignerTexts::MenuAddWatch), &QAction::triggered, this,
            [this] { RunCommand([this] { AddWatch(); }); });
    connect(menu.addAction(DesignerTexts::MenuDeleteWatch), &QAction::triggered, this,
            [this] { RunCommand([this] { DeleteWatch(); }); });
    menu.addSeparator();
    connect(menu.addAction(DesignerTexts::MenuCopyWatch), &QAction::triggered, this,
            [this] { RunCommand([this] { CopyValue(); }); });
    menu.addSeparator();
    QMenu *localTables = menu.addMenu(DesignerTexts::MenuLocalTables);
    localTables->setObjectName(QStringLiteral("mnuLocalTables"));
    // Filled anew for each popup before it is shown, so the tables match the script at that
    // moment.
    RunCommand([this, localTables] { FillLocalTablesMenu(*localTables); });
    menu.exec(mapToGlobal(position));
}

void WatchesView::FillLocalTablesMenu(QMenu &menu)
{
    const WaitCursor wait;
    menu.clear();
    TJuxtornScript *script = Script ? Script() : nullptr;
    if (!script)
        return;
    const TJuxScriptDatabases &databases = *script->Databases();
    for (int i = 0; i < databases.count(); ++i) {
        const TJuxScriptDatabase *database = databases.GetItem(i);
        const auto *local = qobject_cast<const TConnectionLocal *>(database->Connection());
        if (!local)
            continue;
        for (int t = 0; t < local->Tables()->count(); ++t) {
            const QString table = local->Tables()->GetItem(t)->TableName;
            // The menu owns the item, so the pointer the lambda captures lasts as long as the item
            // can be clicked.
            auto *item = new TLocalTableMenuItem(table, &menu);
            // The item carries names, not pointers; OpenLocalTable looks the database up again on
            // the click.
            item->Database = database->DatabaseName();
            item->TableName = table;
            connect(item, &QAction::triggered, this,
                    [this, item] { RunCommand([this, item] { OpenLocalTable(*item); }); });
            menu.addAction(item);
        }
    }
}

void WatchesView::OpenLocalTable(const TLocalTableMenuItem &item)
{
    TJuxtornScript *script = Script ? Script() : nullptr;
    if (!script)
        return;
    TJuxScriptDatabase *database = script->Databases()->FindDatabase(item.Database, true);
    TLocalTableForm view(window());
    {
        // The hourglass ends with this block, before the modal window runs; otherwise it would
        // stay up while the user works in that window.
        const WaitCursor wait;
        database->Open();
        view.OpenTable(*database, item.TableName);
    }
    view.exec();
}
