#pragma once

// Shared set-up of the editor frame tests: the real action classes
// registered with the editor lookup, a script to hold actions, and a frame
// driven through the cycle the editor panel uses.

#include "actions/IValueAction.h"
#include "core/script/ActionRegistry.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "designer/RegisterDesignerClasses.h"
#include "designer/editors/RegisterActionEditors.h"
#include "designer/editors/TActionEditFrame.h"
#include "platform/streaming/ClassRegistry.h"

#include <QMetaProperty>

#include <memory>

inline void RegisterEditorsOnce()
{
    RegisterActionEditors();
    RegisterDesignerClasses();
}

inline TJuxScriptAction *AddAction(TJuxtornScript &script, const QString &className, const QString &name)
{
    auto *action = qobject_cast<TJuxScriptAction *>(ClassRegistry::create(className));
    action->setParent(&script);
    action->setObjectName(name);
    script.Add(action);
    return action;
}

// The registered editor of the action, through its cycle up to Load.
inline std::unique_ptr<TActionEditFrame> OpenEditor(TJuxScriptAction *action, bool newAction = false)
{
    const TRegisteredJuxScriptAction *entry = FindRegisteredAction(action);
    std::unique_ptr<TActionEditFrame> frame(
        qobject_cast<TActionEditFrame *>(entry->EditorClass->newInstance()));
    frame->SetAction(action);
    frame->EditAction();
    frame->SetIsNewAction(newAction);
    frame->Init();
    frame->Load();
    return frame;
}

// Links every published property that holds a component (an object action
// of a read or write action, a database ...) to the first component of the
// script of that class, as the editors' lists offer them.
inline void LinkComponents(QObject *object, const QObject *script)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        QMetaProperty property = meta->property(i);
        const QMetaObject *wanted = property.metaType().metaObject();
        if (!property.isWritable() || !(property.metaType().flags() & QMetaType::PointerToQObject) || !wanted)
            continue;
        for (QObject *child : script->children()) {
            if (child != object && child->metaObject()->inherits(wanted)) {
                property.write(object, QVariant::fromValue(child));
                break;
            }
        }
    }
}

// Puts a value other than a fresh object's into every published property
// of a kind the filler knows (text, numbers, flags, lists, enumerations).
inline void FillNonDefaults(QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        QMetaProperty property = meta->property(i);
        if (!property.isWritable() || !property.isStored())
            continue;
        const QVariant current = property.read(object);
        QVariant value;
        if (property.isEnumType()) {
            const QMetaEnum values = property.enumerator();
            if (values.isFlag() || values.keyCount() < 2)
                continue;
            const int other = values.value(0) == current.toInt() ? values.value(1) : values.value(0);
            value = other;
        } else {
            switch (property.metaType().id()) {
            case QMetaType::Bool:
                value = !current.toBool();
                break;
            case QMetaType::Int:
                value = current.toInt() + 7;
                break;
            case QMetaType::Double:
                value = current.toDouble() + 2.5;
                break;
            case QMetaType::QString:
                value = current.toString() + QStringLiteral("Text%1").arg(i);
                break;
            case QMetaType::QStringList:
                value = current.toStringList() + QStringList{QStringLiteral("Name%1=Value").arg(i)};
                break;
            default:
                continue;
            }
        }
        property.write(object, value);
    }
}

// Settings that name other actions of the script take names the script
// holds, as the editors' lists offer them: a result target names the first
// other action that takes a value, and a function call passes an expression
// for each parameter of its function (whose parameters are made plain
// names first).
inline void NameOtherActions(QObject *action, const QObject *script)
{
    if (action->metaObject()->indexOfProperty("AssignResultTo") >= 0) {
        for (QObject *child : script->children()) {
            if (child != action && dynamic_cast<IValueAction *>(child)) {
                action->setProperty("AssignResultTo", child->objectName());
                break;
            }
        }
    }
    auto *function = action->property("FunctionAction").value<QObject *>();
    if (function) {
        function->setProperty("Parameters", QStringList{QStringLiteral("Qty"), QStringLiteral("Price")});
        action->setProperty("Parameters", QStringList{QStringLiteral("Qty=1"), QStringLiteral("Price=%Price%")});
    }
}
