#pragma once

#include <QString>

#include <functional>

class QMetaObject;
class QObject;
class QWidget;

// What the property editors ask of the designer that owns the edited
// objects. A designer that has no event handlers of its own (no methods)
// answers the method operations with nothing.
class IPropEditorDesigner
{
public:
    using TGetStrProc = std::function<void(const QString &S)>;

    virtual ~IPropEditorDesigner() = default;

    // The design changed.
    virtual void Modified() = 0;
    // Proc(name) for every method of the design that fits EventType.
    virtual void GetMethods(const QByteArray &EventType, const TGetStrProc &Proc) = 0;
    virtual void ShowMethod(const QString &Name) = 0;
    virtual void SelectComponent(QObject *Instance) = 0;
    // Proc(name) for every component of the design of that class.
    virtual void GetComponentNames(const QMetaObject *ClassType, const TGetStrProc &Proc) = 0;
    // Components were added to the design.
    virtual void ComponentsChanged() = 0;
    virtual void EditorOpened(QWidget *Window) = 0;
    virtual void EditorClosed() = 0;
    // Shows an object that is not a component (a collection item).
    virtual void SelectPersistent(QObject *Instance) = 0;
    virtual bool MethodExists(const QString &Name) = 0;
    virtual void CreateMethod(const QString &Name, const QByteArray &EventType) = 0;
    // The component's name; empty for none.
    virtual QString GetComponentName(QObject *Component) = 0;
    // The design's component of that name; nullptr when absent.
    virtual QObject *GetComponent(const QString &Name) = 0;
    // BaseName followed by the smallest number from 1 up that no component
    // of the design bears.
    virtual QString UniqueName(const QString &BaseName) = 0;
};
