#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>

class QObject;

class ScriptLibrary;
class TCompletionList;

// The script side of a report class: the compile-time callback declares the
// class to the compiler (no completion list) or writes its completion lines
// into a list; the run-time callback binds what the declarations need.
using TScriptRegisterC = void (*)(ScriptLibrary *Compiler, TCompletionList *List);
using TScriptRegisterR = void (*)(ScriptLibrary &Exec);

// One class of the report class registry: its name, whether the report
// designer offers it on its element palette, the name of its palette
// picture (a resource of the designer side) and its script callbacks.
struct TqzrClass
{
    QString Name;
    bool IsControl = false;
    QString ResourceName;
    const QMetaObject *MetaObject = nullptr;
    TScriptRegisterC ScriptRegisterC = nullptr;
    TScriptRegisterR ScriptRegisterR = nullptr;
};

// Enters a class into the class registry (so layouts can name it) and at
// the end of the report's class list, with its script callbacks. A control
// class (one the designer places on bands) names its palette picture.
// Registering a class again does nothing. Programs register at start;
// afterwards the list is only read, from any thread.
void RegisterReportClass(const QMetaObject *MetaObject, QObject *(*Create)(), bool IsControl,
                         const QString &ResourceName = QString(), TScriptRegisterR RunTimeCallback = nullptr,
                         TScriptRegisterC CompileTimeCallback = nullptr);
template<class T>
void RegisterReportClass(bool IsControl, const QString &ResourceName = QString(),
                         TScriptRegisterR RunTimeCallback = nullptr, TScriptRegisterC CompileTimeCallback = nullptr)
{
    RegisterReportClass(&T::staticMetaObject, []() -> QObject * { return new T; }, IsControl, ResourceName,
                        RunTimeCallback, CompileTimeCallback);
}

// The report's class list in registration order.
QList<TqzrClass> ReportClasses();

// The report's imports: every class's compile-time callback (no completion
// list), or every run-time callback, in registration order.
void CompImportReportClasses(ScriptLibrary &Compiler);
void ExecImportReportClasses(ScriptLibrary &Exec);
// The code window's completion list: every class's compile-time callback
// with the list, in registration order.
void FillReportCompletionList(TCompletionList &List);

// Registers the layout's own classes: the form (class registry only), the
// page, the band and the elements in the order scripts declare them (a
// parent before its children), and the text-form types of colours and
// fonts. Calling it again does nothing.
void RegisterReportClasses();
