/*
 * Carries out the edits of the action tree: selection, moves, deletion, clipboard, search and
 * bookmarks. Structural changes go through m_model and are refused while the script runs; the
 * model in turn calls back here for bookmarks and drops. An edit usually checks its preconditions,
 * changes the model, selects the action concerned and marks the script as changed. Views follow
 * along through OnSelect, OnExpand and OnRemoving, each of which may be left unset.
 */
#include "designer/ActionTreeController.h"

#include "core/script/ActionRegistry.h"
#include "core/script/ScriptFile.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Notifier.h"
#include "designer/ActionRenames.h"
#include "designer/DesignerTexts.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentReader.h"

#include <QRegularExpression>

#include <memory>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// Appends all descendants depth first, a parent before its children, which is the order of the
// rows from top to bottom. The node itself is left out.
void collect(const TJuxScriptObject *node, QList<TJuxScriptAction *> &out)
{
    for (TJuxScriptAction *child : node->Actions()) {
        out.append(child);
        collect(child, out);
    }
}

// The component of the script with that name; a pasted reference names it
// with the clipboard owner's suffix.
TComponent *pastedReference(TJuxtornScript *script, QString name)
{
    const int suffix = name.indexOf(DesignerTexts::PastedReferenceSuffix);
    if (suffix >= 0)
        name.remove(suffix, DesignerTexts::PastedReferenceSuffix.size());
    // The direct children are enough, since nested actions are owned by the script too.
    for (QObject *child : script->children()) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            if (auto *component = qobject_cast<TComponent *>(child))
                return component;
    }
    return nullptr;
}

} // namespace

// Finds the line by the address of the registry entry; an action without an entry gets an empty
// text.
QString ActionKindDescription(const TJuxScriptAction *action)
{
    const TRegisteredJuxScriptAction *entry = FindRegisteredAction(action);
    for (const RegisteredJuxScriptActionLine &line : RegisteredJuxScriptActions()) {
        if (entry && line.Entry == entry)
            return line.Description;
    }
    return {};
}

// Climbs from the node through its parents, so a root counts as part of its own subtree and a null
// node belongs to none.
bool IsInSubtree(const TJuxScriptObject *node, const TJuxScriptObject *root)
{
    for (; node; node = node->Parent()) {
        if (node == root)
            return true;
    }
    return false;
}

ActionTreeController::ActionTreeController(JumpHistory &jumps)
    : m_jumps(jumps)
{
    // The callbacks capture this, so the controller must stay at one address for as long as the
    // model may call them.
    m_model.BookmarksOf = [this](const TJuxScriptAction *action) { return BookmarksOf(action); };
    m_model.CanDrop = [this](TJuxScriptAction *dragged, TJuxScriptAction *target,
                             ActionTreeModel::DropPlace place) { return CanDrop(dragged, target, place); };
    m_model.Drop = [this](TJuxScriptAction *dragged, TJuxScriptAction *target,
                          ActionTreeModel::DropPlace place) { Drop(dragged, target, place); };
}

void ActionTreeController::SetScript(TJuxtornScript *script)
{
    // Selection and bookmarks refer to actions of the old script, so they are dropped before the
    // model switches. OnSelect is not called, and the jump history is left alone.
    m_selected = nullptr;
    for (auto &bookmark : m_bookmarks)
        bookmark = nullptr;
    m_model.SetScript(script);
}

// Also false without a script, so code past this check may use Script() without testing it.
bool ActionTreeController::mayChangeStructure() const
{
    return Script() && !Script()->Running();
}

void ActionTreeController::markChanged()
{
    Script()->Changed = true;
}

// A null action skips the flag but still reaches OnExpand; AddNewAction passes one when nothing
// was selected.
void ActionTreeController::expand(TJuxScriptAction *action, bool withSubtree)
{
    if (action)
        action->SetExpanded(true);
    if (OnExpand)
        OnExpand(action, withSubtree);
}

// --- Selection and jumps ----------------------------------------------------------

void ActionTreeController::Select(TJuxScriptAction *action, bool remember)
{
    // Stored before OnSelect runs, so a handler finds the new selection in place. Null clears the
    // selection and is never recorded as a jump.
    m_selected = action;
    if (action && remember)
        m_jumps.Record(action->objectName());
    if (OnSelect)
        OnSelect(action);
}

bool ActionTreeController::GoToAction(const QString &name, bool remember)
{
    TJuxScriptAction *action = Script() ? Script()->ActionByName(name) : nullptr;
    if (!action)
        return false;
    if (remember)
        m_jumps.Record(name);
    // The jump was recorded above where wanted; passing true here would record it a second time.
    Select(action, false);
    return true;
}

// The returned test looks the script up at each call, so it also holds after SetScript.
JumpHistory::Exists ActionTreeController::actionExists() const
{
    return [this](const QString &name) { return Script() && Script()->ActionByName(name); };
}

bool ActionTreeController::showJump(const QString &name)
{
    // The history answers only names of actions that exist.
    if (name.isEmpty())
        return false;
    // Passes false because a step through the history must not add an entry to it.
    Select(Script()->ActionByName(name), false);
    return true;
}

bool ActionTreeController::Back()
{
    return showJump(m_jumps.Back(actionExists()));
}

bool ActionTreeController::Forward()
{
    return showJump(m_jumps.Forward(actionExists()));
}

// --- Structure ------------------------------------------------------------------------

bool ActionTreeController::AddNewAction(TJuxScriptAction *action)
{
    // Nothing has been taken over yet: on false the action stays with the caller.
    if (!action || !mayChangeStructure())
        return false;
    action->SetEnabled(true);
    TJuxScriptAction *previous = Selected();
    // The new action goes right behind the selected one in the same list, or to the end of the top
    // level without a selection.
    if (previous) {
        TJuxScriptObject *list = previous->Parent();
        m_model.InsertAction(list, list->Actions().indexOf(previous) + 1, action);
    } else {
        m_model.InsertAction(Script(), Script()->ActionsCount(), action);
    }
    expand(previous, true);
    Select(action, true);
    markChanged();
    return true;
}

// Chooses what to select once the action is gone: the next sibling, else the previous one, else
// the containing action. In A, B, C removing B selects C, and removing C selects B. It reads the
// action's place in the list, so it must run before the removal.
TJuxScriptAction *ActionTreeController::neighbourOf(const TJuxScriptAction *action)
{
    const QList<TJuxScriptAction *> &list = action->Parent()->Actions();
    const int index = list.indexOf(action);
    if (index + 1 < list.size())
        return list.at(index + 1);
    if (index > 0)
        return list.at(index - 1);
    return action->ParentAction();
}

void ActionTreeController::removeAction(TJuxScriptAction *action)
{
    TJuxScriptAction *next = neighbourOf(action);
    // Runs while the action still exists, so that a listener can let go of it before it is
    // deleted.
    if (OnRemoving)
        OnRemoving(action);
    m_selected = nullptr;
    // Bookmarks into the subtree clear themselves as their actions go.
    m_model.DeleteAction(action);
    markChanged();
    // Without a neighbour this clears the selection; otherwise the neighbour is recorded as a
    // jump.
    Select(next, next != nullptr);
}

QStringList ActionTreeController::ReferencesTo(const QString &name) const
{
    QStringList names;
    if (!Script())
        return names;
    // Goes over the children rather than Actions(), which would give only the top level. An
    // action's references to itself do not count, and its own name is compared without regard to
    // case.
    for (QObject *child : Script()->children()) {
        auto *action = qobject_cast<TJuxScriptAction *>(child);
        if (action && action->objectName().compare(name, Qt::CaseInsensitive) != 0
            && action->References(name))
            names.append(action->objectName());
    }
    return names;
}

bool ActionTreeController::DeleteSelected()
{
    TJuxScriptAction *action = Selected();
    if (!action || !mayChangeStructure())
        return false;
    const QString name = action->objectName();
    const QStringList users = ReferencesTo(name);
    QString question;
    if (users.isEmpty()) {
        // replace works in place, so it needs a copy of the shared text.
        question = QString(DesignerTexts::DeleteActionQuestion).replace(QStringLiteral("%s"), name);
    } else {
        question = DesignerTexts::ActionUsedInStart + name + DesignerTexts::ActionUsedInEnd;
        for (const QString &user : users)
            question += LineBreak + user;
        question += LineBreak + DesignerTexts::DeleteAnyway;
    }
    if (!YesNoMsg(question))
        return false;
    removeAction(action);
    return true;
}

bool ActionTreeController::MoveUp()
{
    return moveAmongSiblings(-1);
}

bool ActionTreeController::MoveDown()
{
    return moveAmongSiblings(1);
}

bool ActionTreeController::MoveLeft()
{
    TJuxScriptAction *action = Selected();
    if (!action || !mayChangeStructure())
        return false;
    TJuxScriptAction *container = action->ParentAction();
    if (!container || !container->CanHaveChildren())
        return false;
    TJuxScriptObject *outer = container->Parent();
    // The action takes the index of its former container, which moves down by one: out of C in the
    // list A, C it gives A, action, C.
    m_model.MoveAction(action, outer, outer->Actions().indexOf(container));
    Select(action, false);
    markChanged();
    return true;
}

// Moves the action into the next sibling below that can have children, passing over those that
// cannot, and makes it the first child there. With A, B, C where only C can have children, A goes
// into C. False when no such sibling follows.
bool ActionTreeController::MoveRight()
{
    TJuxScriptAction *action = Selected();
    if (!action || !mayChangeStructure())
        return false;
    const QList<TJuxScriptAction *> &list = action->Parent()->Actions();
    for (int i = list.indexOf(action) + 1; i < list.size(); ++i) {
        TJuxScriptAction *container = list.at(i);
        if (!container->CanHaveChildren())
            continue;
        m_model.MoveAction(action, container, 0);
        expand(container, false);
        Select(action, false);
        markChanged();
        return true;
    }
    return false;
}

bool ActionTreeController::moveAmongSiblings(int step)
{
    TJuxScriptAction *action = Selected();
    if (!action || !mayChangeStructure())
        return false;
    TJuxScriptObject *list = action->Parent();
    // An index outside the list means the action is already first or last, and nothing changes.
    // For B in A, B, C a step up gives target 0 and row 0, a step down target 2 and row 3.
    const int target = list->Actions().indexOf(action) + step;
    if (target < 0 || target >= list->Actions().size())
        return false;
    // The model counts the destination row before the move: a step down
    // goes past the sibling that the action leaves behind.
    m_model.MoveAction(action, list, step < 0 ? target : target + 1);
    markChanged();
    return true;
}

bool ActionTreeController::CanDrop(TJuxScriptAction *dragged, TJuxScriptAction *target,
                                   ActionTreeModel::DropPlace place) const
{
    if (!dragged || !target || dragged == target || !mayChangeStructure())
        return false;
    // Only nodes of this tree move, and only among its nodes.
    if (!m_model.IndexOf(dragged).isValid() || !m_model.IndexOf(target).isValid())
        return false;
    // Applies to all three places: even a drop beside a descendant would put the action inside
    // itself and cut the subtree off from the tree.
    if (IsInSubtree(target, dragged))
        return false;
    // A drop above or below goes into the list of the target's parent, so only a drop on the
    // target needs it to accept children.
    return place != ActionTreeModel::DropOn || target->CanHaveChildren();
}

bool ActionTreeController::Drop(TJuxScriptAction *dragged, TJuxScriptAction *target,
                                ActionTreeModel::DropPlace place)
{
    // Tested again here, so a direct call with an impossible place changes nothing.
    if (!CanDrop(dragged, target, place))
        return false;
    switch (place) {
    case ActionTreeModel::DropOn:
        // Appends behind the children already there, whereas MoveRight inserts in front of them.
        m_model.MoveAction(dragged, target, target->ActionsCount());
        expand(target, false);
        break;
    case ActionTreeModel::DropAbove:
        m_model.MoveAction(dragged, target->Parent(), target->Parent()->Actions().indexOf(target));
        break;
    case ActionTreeModel::DropBelow:
        // The row is counted before the move, as in moveAmongSiblings: dropping A below B in A, B,
        // C gives row 2 and the order B, A, C.
        m_model.MoveAction(dragged, target->Parent(),
                           target->Parent()->Actions().indexOf(target) + 1);
        break;
    }
    Select(dragged, false);
    markChanged();
    return true;
}

// --- Clipboard -------------------------------------------------------------------------

QString ActionTreeController::CopyText() const
{
    return Selected() ? ActionComponentText(Selected()) : QString();
}

QString ActionTreeController::Cut()
{
    TJuxScriptAction *action = Selected();
    if (!action || !mayChangeStructure())
        return {};
    // Must come first, as removeAction deletes the action. Unlike DeleteSelected, cutting asks no
    // question.
    const QString text = CopyText();
    removeAction(action);
    return text;
}

// Keeps a name that is free in the script; otherwise counts up from its trailing number until a
// free one is found. If Calc7 is taken, Calc8 is the next candidate; Calc without a number goes on
// with Calc1. The pair is appended even when the name stays, as RenameAtOnce skips equal pairs.
QString ActionTreeController::UniquePasteName(TJuxScriptAction *action,
                                              QList<std::pair<QString, QString>> &renames) const
{
    const QString oldName = action->objectName();
    QString newName = oldName;
    if (Script()->ActionByName(oldName)) {
        // The lazy first group leaves the whole run of digits to the second, so Calc12 splits into
        // Calc and 12, not Calc1 and 2.
        static const QRegularExpression trailingDigits(QStringLiteral("^(.*?)(\\d+)$"));
        const QRegularExpressionMatch match = trailingDigits.match(oldName);
        QString base = oldName;
        qlonglong counter = 1;
        if (match.hasMatch()) {
            base = match.captured(1);
            // Leading zeros are lost, so Calc07 goes on as Calc7; a number too large for qlonglong
            // reads as 0 and the count starts there.
            counter = match.captured(2).toLongLong();
        }
        do {
            newName = base + QString::number(counter++);
        } while (Script()->ActionByName(newName));
    }
    renames.append({oldName, newName});
    return newName;
}

// Reads the text into an action apart from the script, then names and inserts it, and last adapts
// the references among the pasted actions. Gives nullptr and leaves the script alone when it may
// not change, the text cannot be read, or its class is unknown or no action.
TJuxScriptAction *ActionTreeController::Paste(const QString &text)
{
    if (!mayChangeStructure())
        return nullptr;
    TJuxtornScript *script = Script();
    std::unique_ptr<TJuxScriptAction> pasted;
    try {
        // The two-character line break stands first among the alternatives; otherwise each one
        // would split twice and add an empty line.
        const StreamObject tree
            = ParseScriptText(text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
        const ClassRegistry::Entry *entry = ClassRegistry::getClass(tree.className);
        if (tree.kind != StreamObject::Object || !entry)
            return nullptr;
        std::unique_ptr<QObject> created(entry->create());
        auto *action = qobject_cast<TJuxScriptAction *>(created.get());
        if (!action)
            return nullptr;
        // Ownership moves from the QObject pointer to the typed one; without the release both
        // would delete the same object.
        created.release();
        pasted.reset(action);
        // Read apart from the script: a failure leaves the script as it was.
        ComponentReader reader;
        reader.setReferenceResolver(
            [script](const QString &name) { return pastedReference(script, name); });
        reader.readRoot(action, tree);
    } catch (const std::exception &) {
        // Leaving the function destroys the partly read action through pasted.
        return nullptr;
    }

    TJuxScriptAction *action = pasted.get();
    QList<TJuxScriptAction *> nested;
    collect(action, nested);
    QList<std::pair<QString, QString>> renames;
    // Named while still apart from the script, so the lookup meets only actions that were there
    // before.
    action->setObjectName(UniquePasteName(action, renames));
    TJuxScriptAction *previous = Selected();
    TJuxScriptObject *list = previous ? previous->Parent() : script;
    const int row = previous ? list->Actions().indexOf(previous) + 1 : list->ActionsCount();
    // The script owns every action read, whatever its depth.
    action->setParent(script);
    for (TJuxScriptAction *child : std::as_const(nested))
        child->setParent(script);
    // The script owns the action since setParent, so the smart pointer has to let go of it here.
    m_model.InsertAction(list, row, pasted.release());
    for (TJuxScriptAction *child : std::as_const(nested))
        child->setObjectName(UniquePasteName(child, renames));
    QList<TJuxScriptAction *> read{action};
    read += nested;
    // Waits until all pairs are known and changes only the pasted actions, so references elsewhere
    // in the script stay with the originals.
    RenameAtOnce(read, renames);
    showSavedExpanding(read);
    Select(action, true);
    markChanged();
    return action;
}

// The Expanded flags are already set on the pasted actions, so only the view has to be told. The
// list holds parents before their children, so an outer row opens before those inside it.
void ActionTreeController::showSavedExpanding(const QList<TJuxScriptAction *> &actions)
{
    if (!OnExpand)
        return;
    for (TJuxScriptAction *action : actions) {
        if (action->Expanded() && action->ActionsCount() > 0)
            OnExpand(action, false);
    }
}

// --- Search and bookmarks ----------------------------------------------------------------

QList<TJuxScriptAction *> ActionTreeController::ActionsInTreeOrder() const
{
    QList<TJuxScriptAction *> actions;
    if (Script())
        collect(Script(), actions);
    return actions;
}

// For the name and the kind's description a part in any case is enough; whereUsed adds the actions
// whose References accepts the text.
bool ActionTreeController::matches(TJuxScriptAction *action, const QString &text, bool whereUsed) const
{
    return action->objectName().contains(text, Qt::CaseInsensitive)
        || ActionKindDescription(action).contains(text, Qt::CaseInsensitive)
        || (whereUsed && action->References(text));
}

// Searches from the selection to the end, then from the top down to the selection. A match is
// selected and recorded as a jump; without one the selection stays and the result is nullptr.
TJuxScriptAction *ActionTreeController::FindNext(const QString &text, bool whereUsed)
{
    if (text.isEmpty())
        return nullptr;
    const QList<TJuxScriptAction *> actions = ActionsInTreeOrder();
    if (actions.isEmpty())
        return nullptr;
    // Without a selection, or with one that is not in the tree, the search starts at the top.
    int start = Selected() ? actions.indexOf(Selected()) : 0;
    if (start < 0)
        start = 0;
    // Skipping a selected match lets repeated calls step on through the matches. With five actions
    // and a match selected at index 2, the order is 3, 4, 0, 1; if it is the only match, nothing
    // is found.
    int first = start;
    if (Selected() && matches(Selected(), text, whereUsed))
        ++first;
    auto found = [&](int from, int to) -> TJuxScriptAction * {
        for (int i = from; i < to; ++i) {
            if (matches(actions.at(i), text, whereUsed))
                return actions.at(i);
        }
        return nullptr;
    };
    TJuxScriptAction *match = found(first, actions.size());
    if (!match)
        match = found(0, start);
    if (match)
        Select(match, true);
    return match;
}

void ActionTreeController::ToggleBookmark(int number)
{
    TJuxScriptAction *action = Selected();
    if (number < 1 || number > 9 || !action)
        return;
    QPointer<TJuxScriptAction> &bookmark = m_bookmarks[number];
    // Kept because the row that loses the bookmark has to be refreshed after the slot has changed;
    // null when the slot was empty or its action is gone.
    TJuxScriptAction *before = bookmark.data();
    // The same number on the same action clears it, on another action moves it there. One action
    // may bear several numbers.
    bookmark = before == action ? nullptr : action;
    if (before)
        m_model.RefreshAction(before);
    m_model.RefreshAction(action);
}

bool ActionTreeController::GotoBookmark(int number)
{
    TJuxScriptAction *action = Bookmark(number);
    if (!action)
        return false;
    Select(action, true);
    return true;
}

TJuxScriptAction *ActionTreeController::Bookmark(int number) const
{
    // Also nullptr once the bookmarked action has been deleted, since the slot is a QPointer.
    return number >= 1 && number <= 9 ? m_bookmarks[number].data() : nullptr;
}

QList<int> ActionTreeController::BookmarksOf(const TJuxScriptAction *action) const
{
    QList<int> numbers;
    for (int number = 1; number <= 9; ++number) {
        // Without the null test a null action would match every empty slot.
        if (action && m_bookmarks[number] == action)
            numbers.append(number);
    }
    return numbers;
}

// --- Clicks ---------------------------------------------------------------------------------

void ActionTreeController::ToggleEnabled(TJuxScriptAction *action)
{
    // There is no check for a running script, as the structure of the tree stays the same. The
    // action must not be null.
    action->SetEnabled(!action->Enabled());
    markChanged();
    m_model.RefreshAction(action);
}

void ActionTreeController::ToggleBreakPoint(TJuxScriptAction *action)
{
    action->SetBreakPoint(!action->BreakPoint());
    markChanged();
    m_model.RefreshAction(action);
}

void ActionTreeController::SetExpanded(TJuxScriptAction *action, bool expanded)
{
    // expand sets the flag before it calls OnExpand, so a view that reports the expansion back
    // ends here and does not mark the script as changed.
    if (action->Expanded() == expanded)
        return;
    action->SetExpanded(expanded);
    markChanged();
}
