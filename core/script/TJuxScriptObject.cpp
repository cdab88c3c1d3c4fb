/*
 * Keeps the two ends of each tree link in step: an action's parent pointer and its parent's
 * ordered list change together in Insert and Remove, and the other methods alter links by way of
 * these two. Name lookup walks the same lists, and the streaming hooks store the tree from them
 * and rebuild it through Add.
 */
#include "core/script/TJuxScriptObject.h"

#include "core/script/TJuxScriptAction.h"
#include "core/support/CaseBlind.h"

TJuxScriptObject::TJuxScriptObject(QObject *owner)
    : TComponent(owner)
{
}

TJuxScriptObject::~TJuxScriptObject()
{
    FreeChildren();
}

void TJuxScriptObject::LeaveParent(TJuxScriptAction *self)
{
    if (m_parent)
        m_parent->Remove(self);
}

void TJuxScriptObject::FreeChildren()
{
    // Each child leaves this list as it goes.
    while (!m_actions.isEmpty())
        delete m_actions.constLast();
}

bool TJuxScriptObject::CanHaveChildren() const
{
    return false;
}

int TJuxScriptObject::ActionsCount() const
{
    return CanHaveChildren() ? int(m_actions.size()) : 0;
}

TJuxScriptAction *TJuxScriptObject::GetAction(int index) const
{
    return m_actions.at(index);
}

TJuxScriptAction *TJuxScriptObject::ActionByName(QStringView Name) const
{
    for (TJuxScriptAction *child : m_actions) {
        // A child's own name is tested before its subtree, so among duplicate names the first in
        // tree order wins.
        if (CaseBlind::Same(child->objectName(), Name))
            return child;
        if (child->CanHaveChildren()) {
            if (TJuxScriptAction *found = child->ActionByName(Name))
                return found;
        }
    }
    return nullptr;
}

void TJuxScriptObject::Add(TJuxScriptAction *Item)
{
    Insert(int(m_actions.size()), Item);
}

void TJuxScriptObject::Insert(int Index, TJuxScriptAction *Item)
{
    // The old parent lets go first, so Index counts positions after that removal: with A, B, C in
    // this node, Insert(2, A) gives B, C, A.
    if (Item->Parent())
        Item->Parent()->Remove(Item);
    m_actions.insert(Index, Item);
    Item->SetParentNode(this);
}

void TJuxScriptObject::Remove(TJuxScriptAction *Item)
{
    Item->SetParentNode(nullptr);
    m_actions.removeOne(Item);
}

QList<TComponent *> TJuxScriptObject::streamedChildren() const
{
    QList<TComponent *> children = TComponent::streamedChildren();
    for (TJuxScriptAction *child : m_actions)
        children.append(child);
    return children;
}

void TJuxScriptObject::readChild(TComponent *child)
{
    auto *action = qobject_cast<TJuxScriptAction *>(child);
    if (!action) {
        TComponent::readChild(child);
        return;
    }
    // An action already linked to this node keeps its place.
    if (action->Parent() != this)
        Add(action);
}
