#pragma once

#include <QPointer>
#include <QString>

class QObject;
class TJsonObjectAction;
class TqzJSONDocument;

// The link of a JSON read, iterator or write action to the JSON object action
// whose document it works on. The link empties itself when the object
// action is freed.
class JsonObjectLink
{
public:
    TJsonObjectAction *Get() const { return m_action.data(); }
    void Set(TJsonObjectAction *action) { m_action = action; }

    // The linked action's document. Raises "Action ... has no JSON
    // document", naming the object action, or the holder when nothing is
    // linked.
    TqzJSONDocument &RequireDocument(const QObject &holder) const;
    // Whether the linked action has exactly this name (letter case counting).
    bool IsNamed(const QString &name) const;

private:
    QPointer<TJsonObjectAction> m_action;
};
