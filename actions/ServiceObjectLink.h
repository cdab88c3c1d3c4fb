#pragma once

#include "core/support/Exception.h"

#include <QPointer>
#include <QString>

// The link of a save action to the connector object action whose document
// it sends. The link empties itself when the object action is freed.
template <class ObjectAction>
class ServiceObjectLink
{
public:
    ObjectAction *Get() const { return m_action.data(); }
    void Set(ObjectAction *action) { m_action = action; }

    // The linked action; raises the text missing when nothing is linked.
    ObjectAction &Require(const QString &missing) const
    {
        ObjectAction *action = m_action.data();
        if (!action)
            throw Exception(missing);
        return *action;
    }

    // Whether an action is linked and has exactly this name.
    bool IsNamed(const QString &name) const { return m_action && m_action->objectName() == name; }

private:
    QPointer<ObjectAction> m_action;
};

// The document of the last run of an object action; raises noDocument with
// the action's name when it has none.
template <class ObjectAction>
auto &RequireDocumentOf(ObjectAction &action, const QString &noDocument)
{
    auto *document = action.Document();
    if (!document)
        throw Exception(noDocument.arg(action.objectName()));
    return *document;
}
