#pragma once

class TJuxScriptAction;

// What the editor panel asks of the editor frame of an action, whatever its
// kind: the calling cycle create, EditAction, Init, Load ... Save. Save may
// raise; the panel then keeps the frame and its values.
class IActionEditFrame
{
public:
    virtual ~IActionEditFrame() = default;

    virtual void SetAction(TJuxScriptAction *Action) = 0;
    virtual void SetIsNewAction(bool Value) = 0;
    virtual void EditAction() = 0;
    virtual void Init() = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
    // After the cycle for a new action: the first tab, the name box focused
    // with all of its text selected.
    virtual void FocusNewAction() = 0;
};
