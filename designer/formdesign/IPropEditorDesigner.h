#pragma once

#include <QString>

class QObject;
class QWidget;

// What a property editor asks of the designer that owns the edited
// objects. Only the operations the string-list and menu editors use are
// declared so far; the object inspector adds the rest when it adopts this.
class IPropEditorDesigner
{
public:
    virtual ~IPropEditorDesigner() = default;

    // The design changed.
    virtual void Modified() = 0;
    virtual void SelectComponent(QObject *Instance) = 0;
    // BaseName followed by the smallest number from 1 up that no component
    // of the design bears.
    virtual QString UniqueName(const QString &BaseName) = 0;
    // Components were added to the design.
    virtual void ComponentsChanged() = 0;
    virtual void EditorOpened(QWidget *Window) = 0;
    virtual void EditorClosed() = 0;
};
