/*
 * Turns the rows of the command table into QActions owned by the window and keeps their state in
 * step with the designer. The constructor makes each action once, at the index of its identifier;
 * Update then applies the rules each time it is called. The breakpoint switch is not part of
 * DesignerState but is read from the global BreakpointsEnabled.
 */
#include "designer/DesignerCommandActions.h"

#include "core/script/ScriptDebug.h"
#include "designer/DesignerState.h"

#include <QAction>
#include <QWidget>

DesignerCommandActions::DesignerCommandActions(QWidget &window)
{
    for (const DesignerCommand &command : DesignerCommands())
        m_actions.at(int(command.Id)) = create(command, window);
    Action(DesignerCommandId::Breakpoints)->setChecked(BreakpointsEnabled.load());
}

QAction *DesignerCommandActions::create(const DesignerCommand &command, QWidget &window)
{
    auto *action = new QAction(command.Caption, &window);
    action->setObjectName(command.ObjectName);
    action->setToolTip(command.ToolTip());
    action->setStatusTip(command.ToolTip());
    if (!command.Shortcut.isEmpty()) {
        // PortableText reads key names such as "Ctrl+Up" the same way whatever the user's
        // language.
        action->setShortcut(QKeySequence(command.Shortcut, QKeySequence::PortableText));
        // Tree keys act only where the action tree adds the command.
        action->setShortcutContext(command.TreeShortcut ? Qt::WidgetShortcut : Qt::WindowShortcut);
    }
    action->setCheckable(command.Checkable);
    if (command.Icon)
        action->setIcon(window.style()->standardIcon(*command.Icon));
    // A shortcut works only for an action attached to a widget, so this makes the keys act even
    // for a command shown in no menu.
    window.addAction(action);
    return action;
}

QList<QAction *> DesignerCommandActions::TreeShortcutActions() const
{
    QList<QAction *> actions;
    for (const DesignerCommand &command : DesignerCommands()) {
        if (command.TreeShortcut)
            actions.append(Action(command.Id));
    }
    return actions;
}

void DesignerCommandActions::Update(const DesignerState &state) const
{
    for (const DesignerCommand &command : DesignerCommands())
        Action(command.Id)->setEnabled(IsEnabled(command.Rule, state));
    Action(DesignerCommandId::Breakpoints)->setChecked(BreakpointsEnabled.load());
}
