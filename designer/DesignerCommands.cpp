/*
 * Holds the fixed table of the designer's commands and decides when each may be used. A row names
 * a rule, and IsEnabled evaluates that rule against a snapshot of the designer's state. A
 * command's identifier is also its index in the table, so the rows must stand in the order of the
 * enumeration.
 */
#include "designer/DesignerCommands.h"

#include <type_traits>

// Depends only on its arguments, so it can be called again after any change of state. A new rule
// needs a case here, or its commands stay disabled.
bool IsEnabled(EnabledWhen rule, const DesignerState &s)
{
    switch (rule) {
    case EnabledWhen::Always:
        return true;
    case EnabledWhen::NotRunning:
        return !s.Running;
    // Does not look at Running: Edit action uses this rule and so stays enabled during a run,
    // while Delete action uses SelectedNotRunning and does not.
    case EnabledWhen::Selected:
        return s.Selected;
    case EnabledWhen::SelectedNotRunning:
        return s.Selected && !s.Running;
    case EnabledWhen::CanMoveUp:
        return !s.Running && s.Selected && s.HasPreviousSibling;
    case EnabledWhen::CanMoveDown:
        return !s.Running && s.Selected && s.HasNextSibling;
    // Left goes up a level, so it is the parent that counts here; moving right looks at a later
    // sibling that can take the action as a child.
    case EnabledWhen::CanMoveLeft:
        return !s.Running && s.Selected && s.ParentCanHaveChildren;
    case EnabledWhen::CanMoveRight:
        return !s.Running && s.Selected && s.LaterSiblingCanHaveChildren;
    // True during a run as well, so Run stays enabled while a script runs as long as there are
    // actions.
    case EnabledWhen::HasActions:
        return s.HasActions;
    case EnabledWhen::Running:
        return s.Running;
    case EnabledWhen::RunningSelected:
        return s.Running && s.Selected;
    }
    // Reached only by a value without a case above; its command is then disabled.
    return false;
}

QString DesignerCommand::ToolTip() const
{
    // The caption is copied first because remove changes the string in place. "Save &As..." gives
    // "Save As...". Every "&" goes, so a caption meant to show one needs a Hint.
    return Hint.isEmpty() ? QString(Caption).remove(u'&') : Hint;
}

// Gives a view of a table that is built at the first call and lives until the program ends, so the
// span and references into it stay valid.
std::span<const DesignerCommand> DesignerCommands()
{
    using enum DesignerCommandId;
    using E = EnabledWhen;
    using S = QStyle;
    // Members left out of a row take their defaults: no hint, no shortcut, no icon and the rule
    // Always. Copy names no rule and so works during a run, unlike Cut and Paste, which are
    // NotRunning. The members of a row must follow the order in which DesignerCommand declares
    // them, or it does not build.
    static const DesignerCommand commands[] = {
        {.Id = New, .ObjectName = "acNew", .Caption = "&New", .Shortcut = "Ctrl+N",
         .Icon = S::SP_FileIcon},
        {.Id = Open, .ObjectName = "acOpen", .Caption = "&Open", .Shortcut = "Ctrl+O",
         .Icon = S::SP_DialogOpenButton},
        {.Id = Save, .ObjectName = "acSave", .Caption = "&Save", .Shortcut = "Ctrl+S",
         .Icon = S::SP_DialogSaveButton},
        {.Id = SaveAs, .ObjectName = "acSaveAs", .Caption = "Save &As..."},
        {.Id = Exit, .ObjectName = "acExit", .Caption = "E&xit"},
        {.Id = NewAction, .ObjectName = "acNewAction", .Caption = "New action",
         .Hint = "New action (Ins)", .Shortcut = "Ins", .TreeShortcut = true, .Rule = E::NotRunning},
        {.Id = EditAction, .ObjectName = "acEditAction", .Caption = "Edit action",
         .Shortcut = "Return", .TreeShortcut = true, .Rule = E::Selected},
        {.Id = DeleteAction, .ObjectName = "acDeleteAction", .Caption = "Delete action",
         .Hint = "Delete action (Del)", .Shortcut = "Del", .TreeShortcut = true,
         .Rule = E::SelectedNotRunning, .Icon = S::SP_TrashIcon},
        {.Id = MoveUp, .ObjectName = "acMoveUp", .Caption = "Move up", .Shortcut = "Ctrl+Up",
         .Rule = E::CanMoveUp, .Icon = S::SP_ArrowUp},
        {.Id = MoveDown, .ObjectName = "acMoveDown", .Caption = "Move down",
         .Shortcut = "Ctrl+Down", .Rule = E::CanMoveDown, .Icon = S::SP_ArrowDown},
        {.Id = MoveLeft, .ObjectName = "acMoveLeft", .Caption = "Move left", .Hint = "Level up",
         .Shortcut = "Ctrl+Left", .Rule = E::CanMoveLeft, .Icon = S::SP_ArrowLeft},
        {.Id = MoveRight, .ObjectName = "acMoveRight", .Caption = "Move right",
         .Hint = "Level down", .Shortcut = "Ctrl+Right", .Rule = E::CanMoveRight,
         .Icon = S::SP_ArrowRight},
        {.Id = Cut, .ObjectName = "acCut", .Caption = "Cut", .Hint = "Cut (Ctrl+X)",
         .Shortcut = "Ctrl+X", .TreeShortcut = true, .Rule = E::NotRunning},
        {.Id = Copy, .ObjectName = "acCopy", .Caption = "Copy", .Hint = "Copy (Ctrl+C)",
         .Shortcut = "Ctrl+C", .TreeShortcut = true},
        {.Id = Paste, .ObjectName = "acPaste", .Caption = "Paste", .Hint = "Paste (Ctrl+V)",
         .Shortcut = "Ctrl+V", .TreeShortcut = true, .Rule = E::NotRunning},
        {.Id = Search, .ObjectName = "acSearch", .Caption = "Search", .Shortcut = "Ctrl+F"},
        {.Id = ViewActionProperties, .ObjectName = "acViewActionProperties",
         .Caption = "Action properties", .Shortcut = "F11"},
        {.Id = ProjectNotes, .ObjectName = "acProjectNotes", .Caption = "Project notes",
         .Shortcut = "Ctrl+Alt+N"},
        {.Id = Messages, .ObjectName = "acMessages", .Caption = "Messages",
         .Shortcut = "Ctrl+Alt+M"},
        {.Id = CallStack, .ObjectName = "acCallStack", .Caption = "Call stack",
         .Shortcut = "Ctrl+Alt+S"},
        {.Id = Watches, .ObjectName = "acWatches", .Caption = "Watches", .Shortcut = "Ctrl+Alt+W"},
        {.Id = DebugInfo, .ObjectName = "acDebugInfo", .Caption = "Debug info",
         .Shortcut = "Ctrl+Alt+D"},
        {.Id = Databases, .ObjectName = "acDatabases", .Caption = "Databases"},
        {.Id = Options, .ObjectName = "acOptions", .Caption = "Options"},
        {.Id = CheckForErrors, .ObjectName = "acCheckForErrors", .Caption = "Check for errors"},
        {.Id = Run, .ObjectName = "acRun", .Caption = "Run", .Shortcut = "F9",
         .Rule = E::HasActions, .Icon = S::SP_MediaPlay},
        {.Id = Stop, .ObjectName = "acStop", .Caption = "Stop", .Shortcut = "Ctrl+F2",
         .Rule = E::Running, .Icon = S::SP_MediaStop},
        {.Id = StepOver, .ObjectName = "acStepOver", .Caption = "Step over",
         .Hint = "Step over selected action", .Shortcut = "F8", .Rule = E::RunningSelected},
        {.Id = TraceInto, .ObjectName = "acTraceInto", .Caption = "Trace into", .Shortcut = "F7",
         .Rule = E::RunningSelected},
        {.Id = SkipAction, .ObjectName = "acSkipAction", .Caption = "Skip action",
         .Shortcut = "F6", .Rule = E::RunningSelected},
        {.Id = Breakpoints, .ObjectName = "acBreakpoints", .Caption = "Breakpoints enabled",
         .Checkable = true},
        {.Id = Debug, .ObjectName = "acDebug", .Caption = "Debug", .Checkable = true},
        {.Id = Back, .ObjectName = "acBack", .Caption = "Back", .Icon = S::SP_ArrowBack},
        {.Id = Forward, .ObjectName = "acForward", .Caption = "Forward", .Icon = S::SP_ArrowForward},
        {.Id = Info, .ObjectName = "acInfo", .Caption = "About",
         .Icon = S::SP_MessageBoxInformation},
    };
    // Compares only the number of rows, now 35, with the count taken from Info. Two swapped rows
    // would still build, and each command would then get the other's caption, shortcut and rule,
    // so the order has to be kept by hand.
    static_assert(std::extent_v<decltype(commands)> == DesignerCommandCount,
                  "one row for every command");
    return commands;
}

const DesignerCommand &DesignerCommandOf(DesignerCommandId id)
{
    // Save has the value 2 and so gets the third row. The index is not checked, so the identifier
    // must be one of the enumeration.
    return DesignerCommands()[static_cast<std::size_t>(id)];
}
