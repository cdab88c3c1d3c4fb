#pragma once

#include "platform/streaming/Component.h"

#include <QList>
#include <QString>

class TJuxScriptAction;

// A node of the script tree: the script document or an action. Every node of
// a script is owned by the script document whatever its depth; the tree
// links (Parent, the list of child actions) are kept apart from ownership.
class TJuxScriptObject : public TComponent
{
    Q_OBJECT

public:
    explicit TJuxScriptObject(QObject *owner = nullptr);
    // Frees the children last to first (an action has left its parent's
    // list before).
    ~TJuxScriptObject() override;

    // Whether the node holds child actions: the script and the containers.
    virtual bool CanHaveChildren() const;

    // The tree parent; nullptr for the root and for a detached node.
    TJuxScriptObject *Parent() const { return m_parent; }
    // The child actions in order (a plain action keeps an empty list).
    const QList<TJuxScriptAction *> &Actions() const { return m_actions; }

    // The children's count when the node can have children, else 0.
    int ActionsCount() const;
    TJuxScriptAction *GetAction(int index) const;
    // Depth-first, in list order, names compared without regard to case;
    // nullptr when no node below this one has that name.
    TJuxScriptAction *ActionByName(QStringView Name) const;
    TJuxScriptAction *ActionByName(const QString &Name) const { return ActionByName(QStringView(Name)); }

    // These change the tree links only, never ownership.
    void Add(TJuxScriptAction *Item);
    void Insert(int Index, TJuxScriptAction *Item);
    void Remove(TJuxScriptAction *Item);

    // What the designer attaches to the node (its tree node); not owned.
    void *Data = nullptr;

    // The stored form nests each action's block in its parent's, in tree
    // order; reading appends each child to the node whose block holds it.
    QList<TComponent *> streamedChildren() const override;
    void readChild(TComponent *child) override;

protected:
    // Takes the node out of its parent's list; an action does it first thing
    // when it is destroyed.
    void LeaveParent(TJuxScriptAction *self);
    // Frees the children last to first; a node whose children must be gone
    // before its own members calls it from its destructor.
    void FreeChildren();

private:
    void SetParentNode(TJuxScriptObject *parent) { m_parent = parent; }

    TJuxScriptObject *m_parent = nullptr;
    QList<TJuxScriptAction *> m_actions;
};
