#include "designer/DesignerCommands.h"

#include "core/support/Exception.h"

bool IsEnabled(EnabledWhen rule, const DesignerState &s)
{
    switch (rule) {
    case EnabledWhen::Always:
        return true;
    case EnabledWhen::NotRunning:
        return !s.Running;
    case EnabledWhen::Selected:
        return s.Selected;
    case EnabledWhen::SelectedNotRunning:
        return s.Selected && !s.Running;
    case EnabledWhen::CanMoveUp:
        return !s.Running && s.Selected && s.HasPreviousSibling;
    case EnabledWhen::CanMoveDown:
        return !s.Running && s.Selected && s.HasNextSibling;
    case EnabledWhen::CanMoveLeft:
        return !s.Running && s.Selected && s.ParentCanHaveChildren;
    case EnabledWhen::CanMoveRight:
        return !s.Running && s.Selected && s.LaterSiblingCanHaveChildren;
    case EnabledWhen::HasActions:
        return s.HasActions;
    case EnabledWhen::Running:
        return s.Running;
    case EnabledWhen::RunningSelected:
        return s.Running && s.Selected;
    }
    return false;
}

const QList<DesignerCommand> &DesignerCommands()
{
    using E = EnabledWhen;
    static const QList<DesignerCommand> commands = {
        {"acNew", "&New", {}, "Ctrl+N"},
        {"acOpen", "&Open", {}, "Ctrl+O"},
        {"acSave", "&Save", {}, "Ctrl+S"},
        {"acSaveAs", "Save &As...", {}, {}},
        {"acExit", "E&xit", {}, {}},
        {"acNewAction", "New action", "New action (Ins)", "Ins", true, false, E::NotRunning},
        {"acEditAction", "Edit action", {}, "Return", true, false, E::Selected},
        {"acDeleteAction", "Delete action", "Delete action (Del)", "Del", true, false,
         E::SelectedNotRunning},
        {"acMoveUp", "Move up", {}, "Ctrl+Up", false, false, E::CanMoveUp},
        {"acMoveDown", "Move down", {}, "Ctrl+Down", false, false, E::CanMoveDown},
        {"acMoveLeft", "Move left", "Level up", "Ctrl+Left", false, false, E::CanMoveLeft},
        {"acMoveRight", "Move right", "Level down", "Ctrl+Right", false, false, E::CanMoveRight},
        {"acCut", "Cut", "Cut (Ctrl+X)", "Ctrl+X", true, false, E::NotRunning},
        {"acCopy", "Copy", "Copy (Ctrl+C)", "Ctrl+C", true},
        {"acPaste", "Paste", "Paste (Ctrl+V)", "Ctrl+V", true, false, E::NotRunning},
        {"acSearch", "Search", {}, "Ctrl+F"},
        {"acViewActionProperties", "Action properties", {}, "F11"},
        {"acProjectNotes", "Project notes", {}, "Ctrl+Alt+N"},
        {"acMessages", "Messages", {}, "Ctrl+Alt+M"},
        {"acCallStack", "Call stack", {}, "Ctrl+Alt+S"},
        {"acWatches", "Watches", {}, "Ctrl+Alt+W"},
        {"acDebugInfo", "Debug info", {}, "Ctrl+Alt+D"},
        {"acDatabases", "Databases", {}, {}},
        {"acOptions", "Options", {}, {}},
        {"acCheckForErrors", "Check for errors", {}, {}},
        {"acRun", "Run", {}, "F9", false, false, E::HasActions},
        {"acStop", "Stop", {}, "Ctrl+F2", false, false, E::Running},
        {"acStepOver", "Step over", "Step over selected action", "F8", false, false,
         E::RunningSelected},
        {"acTraceInto", "Trace into", {}, "F7", false, false, E::RunningSelected},
        {"acSkipAction", "Skip action", {}, "F6", false, false, E::RunningSelected},
        {"acBreakpoints", "Breakpoints enabled", {}, {}, false, true},
        {"acDebug", "Debug", {}, {}, false, true},
        {"acBack", "Back", {}, {}},
        {"acForward", "Forward", {}, {}},
        {"acInfo", "About", {}, {}},
    };
    return commands;
}

const DesignerCommand &DesignerCommandNamed(const QString &name)
{
    for (const DesignerCommand &command : DesignerCommands()) {
        if (command.Name == name)
            return command;
    }
    throw Exception(QStringLiteral("Unknown command %1.").arg(name));
}
