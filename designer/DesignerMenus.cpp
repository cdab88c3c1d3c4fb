/*
 * Lays out the main window's menus and toolbar from two tables of command ids. The constructor
 * builds the menu bar and then the toolbar, and addEntries turns the ids of both into actions
 * fetched from the same DesignerCommandActions. A command is placed or moved by editing a table;
 * its action is made elsewhere.
 */
#include "designer/DesignerMenus.h"

#include "designer/DesignerCommandActions.h"
#include "designer/DesignerTexts.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <optional>

namespace {

// A command's place in a menu or the toolbar, or a separator.
using Entry = std::optional<DesignerCommandId>;
// An empty optional stands for a separator, so no command id has to be set aside for it.
constexpr Entry Separator = std::nullopt;

struct MenuLayout
{
    QString Caption;
    QString ObjectName;
    QList<Entry> Entries;
};

// Rows and entries appear on screen in this order. File has to stay the first row, since
// buildMenuBar keeps the first menu as m_fileMenu.
QList<MenuLayout> menuBarLayout()
{
    using enum DesignerCommandId;
    return {
        {DesignerTexts::MenuFile, "mnuFile", {New, Open, Separator, Save, SaveAs, Separator, Exit}},
        {DesignerTexts::MenuEdit,
         "mnuEdit",
         {NewAction, EditAction, DeleteAction, Separator, MoveUp, MoveDown, MoveLeft, MoveRight,
          Separator, Search}},
        {DesignerTexts::MenuView,
         "mnuView",
         {ViewActionProperties, ProjectNotes, Messages, CallStack, Watches, DebugInfo}},
        {DesignerTexts::MenuProject, "mnuProject", {Databases, Options, Separator, CheckForErrors}},
        {DesignerTexts::MenuRun,
         "mnuRun",
         {Run, Stop, Separator, StepOver, TraceInto, SkipAction, Separator, Breakpoints}},
        {DesignerTexts::MenuHelp, "mnuHelp", {Info}},
    };
}

// Debug, Back and Forward are in this table but in none of the menus.
QList<Entry> toolBarLayout()
{
    using enum DesignerCommandId;
    return {New, Open, Save, Separator,
            Databases, Options, Separator,
            NewAction, EditAction, DeleteAction, Separator,
            MoveUp, MoveDown, MoveLeft, MoveRight, Run, Separator,
            Stop, Debug, Separator,
            StepOver, TraceInto, SkipAction, Separator,
            Back, Forward, Separator,
            Info};
}

// Menus and toolbars both take actions and separators this way.
template <typename Bar>
void addEntries(Bar *bar, const QList<Entry> &entries, const DesignerCommandActions &commands)
{
    for (const Entry &entry : entries) {
        // Tests whether an id is present, not its value, so an id equal to zero still gives an
        // action.
        if (entry)
            bar->addAction(commands.Action(*entry));
        else
            bar->addSeparator();
    }
}

} // namespace

DesignerMenus::DesignerMenus(QMainWindow &window, const DesignerCommandActions &commands)
{
    buildMenuBar(window, commands);
    buildToolBar(window, commands);
}

void DesignerMenus::buildMenuBar(QMainWindow &window, const DesignerCommandActions &commands)
{
    for (const MenuLayout &layout : menuBarLayout()) {
        // The menu bar owns the menu it returns, so m_fileMenu is valid only while that menu
        // lives.
        QMenu *menu = window.menuBar()->addMenu(layout.Caption);
        menu->setObjectName(layout.ObjectName);
        addEntries(menu, layout.Entries, commands);
        // File comes first.
        if (!m_fileMenu)
            m_fileMenu = menu;
    }
}

void DesignerMenus::buildToolBar(QMainWindow &window, const DesignerCommandActions &commands)
{
    QToolBar *toolBar = window.addToolBar(QStringLiteral("Toolbar"));
    // QMainWindow's saveState and restoreState know a toolbar by its object name, so a renamed one
    // no longer matches a stored layout.
    toolBar->setObjectName("ToolBar");
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setMovable(false);
    addEntries(toolBar, toolBarLayout(), commands);
}
