/*
 * Walks the children of one node and runs the script's child actions once for each. Execute finds
 * the parent node, either from the top of the linked document or below an enclosing iterator's
 * current node, and RunPasses then publishes each child through SetCurrent before its pass.
 * GetValue starts from that published node, so it works only once a pass has begun. The current
 * node is guarded by a mutex and is registered with the object action that owns the document,
 * which lets a write or a rebuild invalidate it.
 */
#include "actions/TXmlIteratorAction.h"

#include "actions/FindXmlNode.h"
#include "actions/XmlItemValue.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

namespace {

// Cuts "/" and name off the front of path when the path names that node
// there (as a whole name, letter case aside).
bool CutNodeName(QString &path, const QString &name)
{
    // With name "b", "/b/c" becomes "/c" and "/b" becomes empty, while "/bc" stays whole because
    // the character after the head is "c", not "/".
    const QString head = u'/' + name;
    if (!path.startsWith(head, Qt::CaseInsensitive))
        return false;
    if (path.size() > head.size() && path.at(head.size()) != u'/')
        return false;
    path.remove(0, head.size());
    return true;
}

} // namespace

void TXmlIteratorAction::RequireLive(const HeldNode &held) const
{
    // Owner is a QPointer and turns null when the object action is destroyed; OwnerName is a
    // stored copy so that the message can still name it.
    if (!held.Owner || held.Owner->DocumentGeneration() != held.Generation)
        throw Exception(ActionTexts::XmlNodeGone.arg(objectName(), held.OwnerName));
}

TXmlIteratorAction::HeldNode TXmlIteratorAction::CurrentNode() const
{
    QMutexLocker lock(&m_mutex);
    if (m_current.Node.IsNull())
        throw Exception(ActionTexts::XmlNoCurrentNode.arg(objectName()));
    RequireLive(m_current);
    // The copy is made under the lock, so the caller gets a node, owner and generation that belong
    // together.
    return m_current;
}

void TXmlIteratorAction::SetCurrent(const HeldNode &node)
{
    // HoldNode and ReleaseNode take the object action's own mutex while this one is held. Code
    // that holds that other mutex must therefore not call back into the iterator, or the two could
    // deadlock.
    QMutexLocker lock(&m_mutex);
    // Only a change of owner needs a release: with the same owner, HoldNode overwrites the entry
    // stored for this iterator.
    if (m_current.Owner && m_current.Owner != node.Owner)
        m_current.Owner->ReleaseNode(this);
    m_current = node;
    if (m_current.Owner)
        m_current.Owner->HoldNode(this, m_current.Node);
}

TXmlIteratorAction::~TXmlIteratorAction()
{
    // The owner's table is keyed by this object's address, so the entry must go before the address
    // becomes invalid.
    if (m_current.Owner)
        m_current.Owner->ReleaseNode(this);
}

TXmlIteratorAction::HeldNode TXmlIteratorAction::FindInDocument(const QString &path) const
{
    const XmlDocument &doc = m_link.RequireDocument(*this);
    TXmlObjectAction *owner = m_link.Get();
    return {FindXmlNode(doc.Top(), path), owner, owner->objectName(), owner->DocumentGeneration()};
}

// The nearest enclosing XML iterator whose path starts this one's gives its
// current node; the rest of the path is looked up below it.
TXmlIteratorAction::HeldNode TXmlIteratorAction::FindInParent(const QString &path) const
{
    TJuxtornScript *project = GetProject();
    // Searches outwards; iterators whose expanded path is not a prefix of this one are passed
    // over.
    for (TJuxScriptAction *action = ParentAction(); action; action = action->ParentAction()) {
        const auto *parent = qobject_cast<const TXmlIteratorAction *>(action);
        if (!parent)
            continue;
        const QString parentPath = project->GetVarText(parent->Path, nfaException);
        if (!path.startsWith(parentPath, Qt::CaseInsensitive))
            continue;
        HeldNode held = parent->CurrentNode();
        // With a parent path of "/list" standing on an "item" node, "/list/item/parts" leaves
        // "/item/parts", and cutting the node's name leaves "/parts" to look up below it. For
        // "/list/item" nothing is left, so the parent's node itself is the answer.
        QString rest = path.mid(parentPath.size());
        if (CutNodeName(rest, held.Node.Name()) && rest.isEmpty())
            return held;
        held.Node = FindXmlNode(held.Node, rest);
        return held;
    }
    throw Exception(ActionTexts::XmlNoParentIterator.arg(objectName(), path));
}

TXmlIteratorAction::HeldNode TXmlIteratorAction::FindNode(const QString &path) const
{
    return SubIterator ? FindInParent(path) : FindInDocument(path);
}

void TXmlIteratorAction::Execute()
{
    const HeldNode parent = FindNode(GetProject()->GetVarText(Path, nfaException));
    LogExecuted(ActionTexts::LoopStart);
    ClearBreakLoop();
    // Lives outside the try block and is passed by reference, so the number of passes is logged
    // whether the loop ends normally or by an exception.
    int counter = 0;
    try {
        RunPasses(parent, counter);
    } catch (...) {
        LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
        throw;
    }
    LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
}

// Follows the sibling links, up to the number of children there were at
// the start: looking each child up by its index would make the loop
// quadratic.
void TXmlIteratorAction::RunPasses(const HeldNode &parent, int &counter)
{
    TJuxtornScript *project = GetProject();
    const int count = parent.Node.ChildCount();
    HeldNode current = parent;
    current.Node = parent.Node.FirstChild();
    // The fixed count keeps children appended during the passes from extending the loop; the null
    // test ends it early when fewer siblings remain.
    for (int i = 0; i < count && !current.Node.IsNull(); ++i) {
        // Cancelling unwinds with an exception, whereas leaving the script just ends the loop.
        // Both are tested before the pass is counted.
        if (project->Cancel())
            throw EAbort();
        if (project->ExitScript())
            return;
        SetCurrent(current);
        // Counted before the children run, so a pass that raises is included in the logged number.
        ++counter;
        if (!ExecuteIteration())
            return;
        // A child may have run the object action again, which freed the
        // nodes.
        RequireLive(current);
        current.Node = current.Node.NextSibling();
    }
}

XmlNode TXmlIteratorAction::NodeOfItem(const HeldNode &current, const QString &itemPath) const
{
    const QString iteratorPath = GetProject()->GetVarText(Path, nfaException);
    if (!itemPath.startsWith(iteratorPath, Qt::CaseInsensitive))
        return FindXmlNode(m_link.RequireDocument(*this).Top(), itemPath);
    QString rest = itemPath.mid(iteratorPath.size());
    // The result is ignored on purpose of the path forms accepted: with iterator path "/list" on
    // an "item" node, "/list/item/id" and "/list/id" both end up looking for "/id" below the
    // current node.
    CutNodeName(rest, current.Node.Name());
    return rest.isEmpty() ? current.Node : FindXmlNode(current.Node, rest);
}

Variant TXmlIteratorAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(canReturnNull);
    // Tested before the items, so an item with this same value name cannot be reached here.
    if (s == QLatin1String("CurrentNodeName"))
        return Variant(CurrentNode().Node.Name());
    const TXMLValue *item = m_values->FindPath(s);
    const HeldNode current = CurrentNode();
    TJuxtornScript *project = GetProject();
    const XmlNode node = NodeOfItem(current, project->GetVarText(item->Path, nfaException));
    return Variant(XmlItemValue(node, project->GetVarText(item->Attribute, nfaException)));
}

void TXmlIteratorAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".CurrentNodeName"));
    for (int i = 0; i < m_values->count(); ++i)
        sl.append(objectName() + u'.' + XmlValueVarName(*m_values->GetItem(i)));
}

const NameRules &TXmlIteratorAction::GetNameRules() const
{
    static const NameRules rules{
        {"Path", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}

void TXmlIteratorAction::RenameAction(const QString &oldName, const QString &newName)
{
    TJuxIteratorBase::RenameAction(oldName, newName);
    m_values->RenameAction(TXMLValues::PathRules(), oldName, newName);
}

void TXmlIteratorAction::RenameParameter(const QString &oldName, const QString &newName)
{
    TJuxIteratorBase::RenameParameter(oldName, newName);
    m_values->RenameParameter(TXMLValues::PathRules(), oldName, newName);
}

bool TXmlIteratorAction::References(const QString &name)
{
    return m_link.IsNamed(name) || m_values->References(TXMLValues::PathRules(), name)
           || TJuxIteratorBase::References(name);
}
