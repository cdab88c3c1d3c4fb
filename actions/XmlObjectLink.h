#pragma once

#include <QPointer>
#include <QString>

class QObject;
class TXmlObjectAction;
class XmlDocument;

// The link of an XML read, iterator or write action to the XML object action
// whose document it works on. The link empties itself when the object action
// is freed.
class XmlObjectLink
{
public:
    TXmlObjectAction *Get() const { return m_action.data(); }
    void Set(TXmlObjectAction *action) { m_action = action; }

    // The linked action's document. Raises "Action ... has no XML document",
    // naming the object action, or the holder when nothing is linked.
    XmlDocument &RequireDocument(const QObject &holder) const;
    // Whether the linked action has exactly this name (letter case counting).
    bool IsNamed(const QString &name) const;

private:
    QPointer<TXmlObjectAction> m_action;
};
