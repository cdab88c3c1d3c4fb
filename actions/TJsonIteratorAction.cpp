/*
 * Walks the elements of a JSON array, runs the children once for each and answers value requests
 * from the current element. Execute finds the array through FindArray, in the linked document or,
 * for a sub-iterator, in an enclosing iterator's element; RunPasses then publishes each element
 * through SetCurrent, and GetValue reads it back through CurrentElement. m_current is shared by
 * these calls under m_mutex. A raw item pointer must be used only after RequireLive has compared
 * the document generation noted with it, since the object action may have freed the tree
 * meanwhile.
 */
#include "actions/TJsonIteratorAction.h"

#include "actions/JsonPairValue.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

void TJsonIteratorAction::RequireLive(const QPointer<TJsonObjectAction> &owner, const QString &ownerName,
                                      quint64 generation) const
{
    // The QPointer turns null when the action is deleted, so it is tested before it is
    // dereferenced. The name travels separately as text because the message may be needed when the
    // owner no longer exists.
    if (!owner || owner->DocumentGeneration() != generation)
        throw Exception(ActionTexts::JsonElementGone.arg(objectName(), ownerName));
}

TJsonIteratorAction::Element TJsonIteratorAction::CurrentElement() const
{
    QMutexLocker lock(&m_mutex);
    // Both pointers are null until the first pass has set one of them.
    if (!m_current.FCurrentNode && !m_current.FCurrentValue)
        throw Exception(ActionTexts::JsonNoCurrentElement.arg(objectName()));
    RequireLive(m_current.Owner, m_current.OwnerName, m_current.Generation);
    // Returned as a copy, so the caller works on one consistent element after the lock is
    // released.
    return m_current;
}

void TJsonIteratorAction::SetCurrent(const Source &source, TqzJSONItem *element)
{
    QMutexLocker lock(&m_mutex);
    m_current.FCurrentNode = dynamic_cast<TqzJSONObject *>(element);
    // The object cast is tried first and the pair cast just when it fails, so at most one of the
    // two pointers is set. GetValue relies on this to choose its branch.
    m_current.FCurrentValue = m_current.FCurrentNode ? nullptr : dynamic_cast<TqzJSONPair *>(element);
    m_current.Owner = source.Owner;
    m_current.OwnerName = source.OwnerName;
    m_current.Generation = source.Generation;
}

TJsonIteratorAction::Source TJsonIteratorAction::FindInDocument(const QString &path) const
{
    const TqzJSONDocument &doc = m_link.RequireDocument(*this);
    TJsonObjectAction *owner = m_link.Get();
    // The generation is noted together with the owner before the lookup, and each pass is checked
    // against it.
    Source source{nullptr, owner, owner->objectName(), owner->DocumentGeneration()};
    TqzJSONItem *found = doc.FindItem(path);
    if (!found)
        throw Exception(ActionTexts::JsonCannotFindNode + path);
    // Stays null when the path leads to something other than an array; FindArray raises for that.
    source.Array = dynamic_cast<TqzJSONArray *>(found);
    return source;
}

// The nearest enclosing JSON iterator whose path starts this one's gives its
// current element; the rest of the path is looked up there.
TJsonIteratorAction::Source TJsonIteratorAction::FindInParent(const QString &path) const
{
    TJuxtornScript *project = GetProject();
    // Goes outwards from the direct parent. Actions of other kinds and iterators with an unrelated
    // path are skipped, so the innermost match wins.
    for (TJuxScriptAction *action = ParentAction(); action; action = action->ParentAction()) {
        const auto *parent = qobject_cast<const TJsonIteratorAction *>(action);
        if (!parent)
            continue;
        // The parent's path is a template and is expanded anew, as both paths must be compared in
        // expanded form.
        const QString parentPath = project->GetVarText(parent->Path, nfaException);
        if (!path.startsWith(parentPath, Qt::CaseInsensitive))
            continue;
        // With a parent path of "/orders" and an own path of "/orders/lines", the rest is
        // "/lines", which is looked up inside the parent's current order.
        const QString rest = path.mid(parentPath.size());
        const Element element = parent->CurrentElement();
        // A plain value has no members to look up.
        TqzJSONItem *found = element.FCurrentNode ? element.FCurrentNode->FindItem(rest) : nullptr;
        if (!found)
            throw Exception(ActionTexts::JsonCannotFindNode + rest);
        // The owner and generation come from the parent's element, not from m_link, so the nested
        // loop is tied to the document that really holds its array.
        return {dynamic_cast<TqzJSONArray *>(found), element.Owner, element.OwnerName, element.Generation};
    }
    throw Exception(ActionTexts::JsonCannotFindNode + path);
}

TJsonIteratorAction::Source TJsonIteratorAction::FindArray(const QString &path) const
{
    const Source source = SubIterator ? FindInParent(path) : FindInDocument(path);
    if (!source.Array)
        throw Exception(CoreTexts::InvalidClassTypecast);
    return source;
}

void TJsonIteratorAction::Execute()
{
    const Source source = FindArray(GetProject()->GetVarText(Path, nfaException));
    LogExecuted(ActionTexts::LoopStart);
    ClearBreakLoop();
    // Passed by reference so that the count survives an exception and the log line is written on
    // both ways out.
    int counter = 0;
    try {
        RunPasses(source, counter);
    } catch (...) {
        LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
        throw;
    }
    LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
}

void TJsonIteratorAction::RunPasses(const Source &source, int &counter)
{
    TJuxtornScript *project = GetProject();
    // The count is fixed before the first pass, so elements that children append to the array are
    // not visited in this run.
    const size_t count = source.Array->Items.size();
    for (size_t i = 0; i < count; ++i) {
        // Cancelling leaves by EAbort, which Execute logs and passes on, whereas ExitScript ends
        // the loop as a normal return.
        if (project->Cancel())
            throw EAbort();
        if (project->ExitScript())
            return;
        // A child may have run the object action again, which freed the
        // array.
        RequireLive(source.Owner, source.OwnerName, source.Generation);
        // Set before the children run, since they ask GetValue for values of this element.
        SetCurrent(source, source.Array->Items[i].get());
        // Counted before the children run: a failure in the third pass is logged as 3 passes.
        ++counter;
        if (!ExecuteIteration())
            return;
    }
}

Variant TJsonIteratorAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(canReturnNull);
    // An unknown name raises here, before the current element is examined.
    const TJSONPath *item = m_values->FindPath(s);
    const Element element = CurrentElement();
    TJuxtornScript *project = GetProject();
    const QString iteratorPath = project->GetVarText(Path, nfaException);
    const QString itemPath = project->GetVarText(item->Path, nfaException);
    // An item whose path does not start with the iterator's yields an empty text instead of an
    // error.
    if (!itemPath.startsWith(iteratorPath, Qt::CaseInsensitive))
        return Variant(QString());
    // A plain value has nothing below it, so it answers each matching item, whatever follows the
    // iterator's path.
    if (element.FCurrentValue)
        return JsonPairValue(*element.FCurrentValue);
    // For the iterator path "/orders" and the item path "/orders/id" this leaves "/id", relative
    // to the current element.
    const QStringView rest = QStringView(itemPath).sliced(iteratorPath.size());
    // The cast gives null both for a path that is not found and for an item that is not a pair, so
    // the two cases raise the same message. That message shows the path as written, not expanded.
    const auto *pair = dynamic_cast<const TqzJSONPair *>(element.FCurrentNode->FindItem(rest));
    if (!pair)
        throw Exception(item->Path + ActionTexts::JsonIsNotAPair);
    return JsonPairValue(*pair);
}

void TJsonIteratorAction::GetVariables(QStringList &sl)
{
    for (int i = 0; i < m_values->count(); ++i)
        sl.append(objectName() + u'.' + JsonPathVarName(*m_values->GetItem(i)));
}

const NameRules &TJsonIteratorAction::GetNameRules() const
{
    static const NameRules rules{
        {"Path", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}

void TJsonIteratorAction::RenameAction(const QString &oldName, const QString &newName)
{
    // The base call handles the action's own properties; the item paths live in the collection and
    // need a call of their own.
    TJuxIteratorBase::RenameAction(oldName, newName);
    m_values->RenameAction(TJSONValues::PathRules(), oldName, newName);
}

void TJsonIteratorAction::RenameParameter(const QString &oldName, const QString &newName)
{
    TJuxIteratorBase::RenameParameter(oldName, newName);
    m_values->RenameParameter(TJSONValues::PathRules(), oldName, newName);
}

bool TJsonIteratorAction::References(const QString &name)
{
    // A name can be used in three places: the object link, the item paths and the properties the
    // base class checks.
    return m_link.IsNamed(name) || m_values->References(TJSONValues::PathRules(), name)
           || TJuxIteratorBase::References(name);
}
