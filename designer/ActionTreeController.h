#pragma once

#include "designer/ActionTreeModel.h"
#include "designer/JumpHistory.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>

class TJuxScriptAction;
class TJuxScriptObject;
class TJuxtornScript;

// The operations of the designer's action tree, apart from any widget: the
// structure commands, dragging, cut, copy and paste as component text,
// search, the nine bookmarks and Back and Forward through the jumps
// recorded on each visit. Each operation changes the script's child lists
// through the tree model, so the lists and every view of them stay one
// order. The window adapts the view to it.
class ActionTreeController
{
public:
    // The jumps belong to the window that shows the tree.
    explicit ActionTreeController(JumpHistory &jumps);

    ActionTreeModel *Model() { return &m_model; }
    const ActionTreeModel *Model() const { return &m_model; }
    TJuxtornScript *Script() const { return m_model.Script(); }
    // Shows a script (Open, New): the tree is read again, nothing is
    // selected and the bookmarks are cleared.
    void SetScript(TJuxtornScript *script);

    // The view follows these: select a node (nullptr: none), expand a node
    // (with its subtree when asked; nullptr: the whole tree).
    std::function<void(TJuxScriptAction *action)> OnSelect;
    std::function<void(TJuxScriptAction *action, bool withSubtree)> OnExpand;
    // Called before an action is removed and freed (the editor showing it
    // closes).
    std::function<void(TJuxScriptAction *action)> OnRemoving;

    TJuxScriptAction *Selected() const { return m_selected.data(); }
    // Selects the action; remember records it at the front of the jumps.
    void Select(TJuxScriptAction *action, bool remember);
    // Selects the first action of that name (ignoring case); remember
    // records the name as given. False when there is none.
    bool GoToAction(const QString &name, bool remember);

    // Structure commands; each does nothing (and answers false or nullptr)
    // while a run is active or without what it needs.
    // Takes a new action owned by the script, enabled, and puts it after
    // the selected one (or last at the top level), selected.
    bool AddNewAction(TJuxScriptAction *action);
    // Asks first, listing the actions that refer to the selected one.
    bool DeleteSelected();
    bool MoveUp();
    bool MoveDown();
    bool MoveLeft();
    bool MoveRight();
    bool CanDrop(TJuxScriptAction *dragged, TJuxScriptAction *target,
                 ActionTreeModel::DropPlace place) const;
    bool Drop(TJuxScriptAction *dragged, TJuxScriptAction *target, ActionTreeModel::DropPlace place);

    // The selected action with its nested actions as component text; empty
    // without a selection.
    QString CopyText() const;
    // The same, then the action is removed and freed.
    QString Cut();
    // Inserts the action that the component text describes after the
    // selected one, names clashing with the script renamed (the references
    // among the pasted actions follow, all renames at once) and nodes open
    // as they were saved; nullptr (and nothing changed) for any text that is
    // no action's component text.
    TJuxScriptAction *Paste(const QString &text);
    // The name the action keeps or gets so that no action of the script
    // bears it; the old and the new name are recorded in renames.
    QString UniquePasteName(TJuxScriptAction *action,
                            QList<std::pair<QString, QString>> &renames) const;

    // Selects the next action after the selected one that matches text:
    // in its name or its kind's caption, or, with whereUsed, by reference.
    TJuxScriptAction *FindNext(const QString &text, bool whereUsed);

    // Bookmarks 1 to 9.
    void ToggleBookmark(int number);
    bool GotoBookmark(int number);
    TJuxScriptAction *Bookmark(int number) const;
    QList<int> BookmarksOf(const TJuxScriptAction *action) const;

    // The jumps: each shows an earlier (Back) or later (Forward) action
    // without recording it, dropping names of actions that are gone.
    bool Back();
    bool Forward();

    // Actions of the script, in the order of its components, that refer to
    // the named action.
    QStringList ReferencesTo(const QString &name) const;
    // Every action in tree order, depth first.
    QList<TJuxScriptAction *> ActionsInTreeOrder() const;

    // Clicks in the Enabled and gutter columns; the node's expanded state.
    void ToggleEnabled(TJuxScriptAction *action);
    void ToggleBreakPoint(TJuxScriptAction *action);
    void SetExpanded(TJuxScriptAction *action, bool expanded);

private:
    bool mayChangeStructure() const;
    void markChanged();
    void removeAction(TJuxScriptAction *action);
    // The node that takes the selection when the action goes.
    static TJuxScriptAction *neighbourOf(const TJuxScriptAction *action);
    bool matches(TJuxScriptAction *action, const QString &text, bool whereUsed) const;
    JumpHistory::Exists actionExists() const;
    // Selects the action the jumps answered; false for none.
    bool showJump(const QString &name);
    bool moveAmongSiblings(int step);
    void expand(TJuxScriptAction *action, bool withSubtree);
    // Opens the nodes of pasted actions that were saved open.
    void showSavedExpanding(const QList<TJuxScriptAction *> &actions);

    ActionTreeModel m_model;
    QPointer<TJuxScriptAction> m_selected;
    std::array<QPointer<TJuxScriptAction>, 10> m_bookmarks;
    JumpHistory &m_jumps;
};

// The caption under which the action's kind is registered; empty for an
// unregistered kind.
QString ActionKindDescription(const TJuxScriptAction *action);
// True when node lies in the subtree of root (root itself included).
bool IsInSubtree(const TJuxScriptObject *node, const TJuxScriptObject *root);
