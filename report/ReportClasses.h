#pragma once

#include <QList>
#include <QMetaObject>
#include <QString>

class QObject;

// One class of the report class registry: its name, whether the report
// designer offers it on its element palette, and the name of its palette
// picture (a resource of the designer side).
struct TqzrClass
{
    QString Name;
    bool IsControl = false;
    QString ResourceName;
    const QMetaObject *MetaObject = nullptr;
};

// Enters a class into the class registry (so layouts can name it) and at
// the end of the report's class list. A control class (one the designer
// places on bands) names its palette picture. Registering a class again
// does nothing. Programs register at start; afterwards the list is only
// read, from any thread.
void RegisterReportClass(const QMetaObject *MetaObject, QObject *(*Create)(), bool IsControl,
                         const QString &ResourceName = QString());
template<class T>
void RegisterReportClass(bool IsControl, const QString &ResourceName = QString())
{
    RegisterReportClass(&T::staticMetaObject, []() -> QObject * { return new T; }, IsControl, ResourceName);
}

// The report's class list in registration order.
QList<TqzrClass> ReportClasses();

// Registers the layout's own classes: the form (class registry only), the
// page and the band, and the text-form types of colours and fonts. Calling
// it again does nothing.
void RegisterReportClasses();
