#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "actions/TXMLValues.h"
#include "actions/TXmlObjectAction.h"
#include "actions/XmlObjectLink.h"

#include <QMutex>
#include <QPointer>

// Runs its children once for every child node of the node at its Path; the
// items' paths below the iterator's own are read from the node of the pass
// (FCurrentNode). A sub-iterator finds its node below the current node of
// the nearest enclosing XML iterator whose path starts its own.
//
// Nodes belong to the document of the object action they came from. Each
// node is held with that document's generation: once the object action has
// built its document again (or is gone), or a write has freed the node,
// reading the node raises instead of touching freed memory.
class TXmlIteratorAction : public TJuxIteratorBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "SubIterator")
    Q_PROPERTY(TXmlObjectAction *XmlObject READ XmlObject WRITE SetXmlObject)
    Q_PROPERTY(QString Path MEMBER Path)
    Q_PROPERTY(TXMLValues *Values READ Values CONSTANT)
    Q_PROPERTY(bool SubIterator MEMBER SubIterator)

public:
    using TJuxIteratorBase::TJuxIteratorBase;
    ~TXmlIteratorAction() override;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpXmlIterator; }
    static int GetImageIndex() { return 54; }

    TXmlObjectAction *XmlObject() const { return m_link.Get(); }
    void SetXmlObject(TXmlObjectAction *Value) { m_link.Set(Value); }
    TXMLValues *Values() const { return m_values; }
    // A template.
    QString Path;
    bool SubIterator = false;

    void Execute() override;
    // "CurrentNodeName" (exactly): the name of the node of the pass; any
    // other name is an item's value name.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    const NameRules &GetNameRules() const override;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;

private:
    // A node with the object action whose document holds it.
    struct HeldNode
    {
        XmlNode Node;
        QPointer<TXmlObjectAction> Owner;
        QString OwnerName;
        quint64 Generation = 0;
    };
    // The node of the current (or last) pass; raises before the first pass
    // and once the node's document is gone.
    HeldNode CurrentNode() const;
    void SetCurrent(const HeldNode &node);
    void RequireLive(const HeldNode &held) const;

    HeldNode FindNode(const QString &path) const;
    HeldNode FindInDocument(const QString &path) const;
    HeldNode FindInParent(const QString &path) const;
    void RunPasses(const HeldNode &parent, int &counter);
    XmlNode NodeOfItem(const HeldNode &current, const QString &itemPath) const;

    XmlObjectLink m_link;
    TXMLValues *m_values = new TXMLValues(this);
    mutable QMutex m_mutex;
    HeldNode m_current;
};
