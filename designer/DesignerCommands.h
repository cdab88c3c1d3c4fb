#pragma once

#include "designer/DesignerState.h"

#include <QString>
#include <QStyle>

#include <optional>
#include <span>

// The commands of the designer's main window, in the order of the menus.
// Code names a command by its identifier, so a misspelt one does not build.
enum class DesignerCommandId {
    New,
    Open,
    Save,
    SaveAs,
    Exit,
    NewAction,
    EditAction,
    DeleteAction,
    MoveUp,
    MoveDown,
    MoveLeft,
    MoveRight,
    Cut,
    Copy,
    Paste,
    Search,
    ViewActionProperties,
    ProjectNotes,
    Messages,
    CallStack,
    Watches,
    DebugInfo,
    Databases,
    Options,
    CheckForErrors,
    Run,
    Stop,
    StepOver,
    TraceInto,
    SkipAction,
    Breakpoints,
    Debug,
    Back,
    Forward,
    Info, // the last one: it sets the count below
};

constexpr int DesignerCommandCount = int(DesignerCommandId::Info) + 1;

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
    DesignerCommandId Id = DesignerCommandId::New;
    // The action object's name, e.g. "acNew": other code may look it up.
    QString ObjectName = {};
    QString Caption = {};
    QString Hint = {};     // empty: the caption without its "&"
    QString Shortcut = {}; // key sequence in portable text, or empty
    // The shortcut acts only while the action tree has the focus.
    bool TreeShortcut = false;
    bool Checkable = false;
    EnabledWhen Rule = EnabledWhen::Always;
    // The platform style's picture, where it has one that fits.
    std::optional<QStyle::StandardPixmap> Icon = {};

    // The text of the tooltip and the status bar.
    QString ToolTip() const;
};

// Every command, each at the place of its identifier.
std::span<const DesignerCommand> DesignerCommands();
const DesignerCommand &DesignerCommandOf(DesignerCommandId id);
