#pragma once

#include "designer/DesignerState.h"

#include <QList>
#include <QString>

// When a command of the designer's main window is enabled.
enum class EnabledWhen {
    Always,
    NotRunning,
    Selected,
    SelectedNotRunning,
    CanMoveUp,
    CanMoveDown,
    CanMoveLeft,
    CanMoveRight,
    HasActions,
    Running,
    RunningSelected,
};

bool IsEnabled(EnabledWhen rule, const DesignerState &state);

// One command of the main window: shared by menus, toolbar and popups.
struct DesignerCommand
{
    QString Name;     // the action object's name, e.g. "acNew"
    QString Caption;
    QString Hint;     // empty: the caption without its "&"
    QString Shortcut; // key sequence in portable text, or empty
    // The shortcut acts only while the action tree has the focus.
    bool TreeShortcut = false;
    bool Checkable = false;
    EnabledWhen Rule = EnabledWhen::Always;
};

// Every command of the main window, in the order of the menus.
const QList<DesignerCommand> &DesignerCommands();
// The command of that name; raises for an unknown name.
const DesignerCommand &DesignerCommandNamed(const QString &name);
