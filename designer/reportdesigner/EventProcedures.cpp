/*
 * Compares the event references of a layout with the procedures of its script.
 * ReportScriptProcedures supplies the list of names, and the two other functions walk the layout's
 * components with it and act on references that match no name. Both share one search and differ in
 * what they do with a find: one asks the user, the other clears two kinds of event without asking.
 */
#include "designer/reportdesigner/EventProcedures.h"

#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "platform/streaming/Component.h"

#include <QMetaProperty>

namespace T = ReportDesignerTexts;

namespace {

bool Declared(const QStringList &Procedures, const QString &Name)
{
    return Procedures.contains(Name, Qt::CaseInsensitive);
}

// The components of the layout, in creation order (a holder before what it
// holds).
QList<TComponent *> LayoutComponents(QObject *DesignForm)
{
    // Without a form the list is empty, so the callers do nothing.
    return DesignForm ? DesignForm->findChildren<TComponent *>() : QList<TComponent *>();
}

// Calls Visit for each published text property of Component whose name
// begins with "On" and whose value names no procedure.
template<typename Visit>
void ForEachDanglingEvent(TComponent *Component, const QStringList &Procedures, Visit visit)
{
    const QMetaObject *meta = Component->metaObject();
    // Starting at 0 takes in the properties inherited from base classes as well.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (property.metaType().id() != QMetaType::QString || !name.startsWith(T::EventPrefix)
            || !property.isWritable())
            continue;
        const QString value = property.read(Component).toString();
        // An empty value means that no handler is assigned and is not dangling. Names are compared
        // without regard to case.
        if (!value.isEmpty() && !Declared(Procedures, value))
            visit(property, name, value);
    }
}

} // namespace

QStringList ReportScriptProcedures(const QStringList &Code)
{
    QStringList names;
    for (const QString &line : Code) {
        const QString trimmed = line.trimmed();
        if (!trimmed.toUpper().startsWith(T::ProcedurePrefix))
            continue;
        const QString rest = trimmed.mid(T::ProcedurePrefix.size());
        // Without a semicolon indexOf gives -1, and left(-1) returns the whole rest, so the name
        // then runs to the line end. For "procedure Print(Sender);" the part before the semicolon
        // still holds the bracket and is dropped below.
        const QString name = rest.left(rest.indexOf(u';'));
        if (!name.contains(u'('))
            names.append(name);
    }
    return names;
}

void CheckMissingEventProcedures(QObject *DesignForm, const QStringList &Procedures)
{
    for (TComponent *component : LayoutComponents(DesignForm)) {
        ForEachDanglingEvent(component, Procedures,
                             [&](const QMetaProperty &property, const QString &name, const QString &value) {
                                 // Asked once per reference, so a missing procedure used by three
                                 // elements brings up three questions.
                                 const int answer = YesNoCancelMsg(
                                     T::MissingMethodThe + value + T::MissingMethodReferencedBy
                                     + component->objectName() + u'.' + name + T::MissingMethodRemove);
                                 // The exception leaves both loops at once, so later references
                                 // are neither asked about nor changed.
                                 if (answer == mrCancel)
                                     throw EAbort();
                                 if (answer == mrYes)
                                     property.write(component, QString());
                             });
    }
}

void RemoveUnassignedEvents(QObject *DesignForm, const QStringList &Procedures)
{
    for (TComponent *component : LayoutComponents(DesignForm)) {
        ForEachDanglingEvent(component, Procedures,
                             [&](const QMetaProperty &property, const QString &name, const QString &) {
                                 // Other events keep their dangling names.
                                 if (name == T::OnPrint || name == T::OnBeforePrint)
                                     property.write(component, QString());
                             });
    }
}
