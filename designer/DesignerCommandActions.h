#pragma once

#include "designer/DesignerCommands.h"

#include <QList>

#include <array>

class QAction;
class QWidget;
struct DesignerState;

// The window's QAction of every command of the table, made once and shared
// by the menus, the toolbar and the popups.
class DesignerCommandActions
{
public:
    // The actions belong to the window, so their window shortcuts act there.
    explicit DesignerCommandActions(QWidget &window);

    QAction *Action(DesignerCommandId id) const { return m_actions.at(int(id)); }
    // The commands whose keys act only where the action tree adds them.
    QList<QAction *> TreeShortcutActions() const;
    // Enables each command by its rule and shows the breakpoint switch.
    void Update(const DesignerState &state) const;

private:
    static QAction *create(const DesignerCommand &command, QWidget &window);

    std::array<QAction *, DesignerCommandCount> m_actions{};
};
