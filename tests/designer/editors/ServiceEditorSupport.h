#pragma once

// Set-up shared by the tests of the outside-service editors. The actions
// are reached by class and property name only, as the editors reach them.

#include "tests/designer/editors/EditorTestSupport.h"

#include <QComboBox>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QProcess>
#include <QTest>

// The value of a named value of the enumeration behind an action property.
inline int EnumValue(const QObject *action, const char *property, const char *valueName)
{
    const QMetaObject *meta = action->metaObject();
    const QMetaProperty found = meta->property(meta->indexOfProperty(property));
    bool known = false;
    const int value = found.enumerator().keyToValue(valueName, &known);
    if (!known)
        qFatal("%s.%s has no value %s", meta->className(), property, valueName);
    return value;
}

// Whether the action's property holds the named value of its enumeration.
inline bool HoldsValue(const QObject *action, const char *property, const char *valueName)
{
    return action->property(property).toInt() == EnumValue(action, property, valueName);
}

// The texts of a list's items, in order.
inline QStringList Items(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// What a program writes when the text is its standard input; its exit code
// goes to exitCode.
inline QByteArray RunWithInput(const QString &program, const QStringList &arguments, const QString &input,
                               int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}
