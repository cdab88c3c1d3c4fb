/*
 * Checks how actions are linked into a tree, searched and destroyed. Two relations run side by
 * side: Parent() with the action lists gives a node's place in the script's tree, while Qt's
 * parent() names the object that owns it, here the script even for nested actions. The tests work
 * on one fixed tree and compare pointers, so that actions with equal names can be told apart.
 */
#include "tests/support/ScriptTestActions.h"

#include "core/script/TJuxtornScript.h"

#include <gtest/gtest.h>

namespace {

// Script: A, G1 { B, G2 { Dup, C } }, G3 { DUP }, Last
struct Tree
{
    TJuxtornScript script;
    // These pointers do not own anything: the script frees the actions, and a pointer is invalid
    // once its node is deleted.
    TRunTestLog *a, *b, *c, *dupDeep, *dupLater, *last;
    TRunTestGroup *g1, *g2, *g3;

    Tree()
    {
        a = AddAction<TRunTestLog>(script, script, "A");
        g1 = AddAction<TRunTestGroup>(script, script, "G1");
        b = AddAction<TRunTestLog>(script, *g1, "B");
        g2 = AddAction<TRunTestGroup>(script, *g1, "G2");
        dupDeep = AddAction<TRunTestLog>(script, *g2, "Dup");
        c = AddAction<TRunTestLog>(script, *g2, "C");
        g3 = AddAction<TRunTestGroup>(script, script, "G3");
        dupLater = AddAction<TRunTestLog>(script, *g3, "DUP");
        last = AddAction<TRunTestLog>(script, script, "Last");
    }
};

} // namespace

TEST(TJuxScriptObject, ActionByNameWalksDepthFirstIgnoringCase)
{
    Tree tree;
    // Dup and DUP both match dup; the one under G1 wins, because that branch is walked before G3.
    const std::pair<const char *, TJuxScriptAction *> cases[] = {
        {"a", tree.a}, {"c", tree.c}, {"G2", tree.g2}, {"dup", tree.dupDeep}, {"LAST", tree.last},
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(tree.script.ActionByName(name), expected);
    }
    EXPECT_EQ(tree.script.ActionByName("Missing"), nullptr);
    // A search from a node looks only below it.
    EXPECT_EQ(tree.g3->ActionByName("dup"), tree.dupLater);
    EXPECT_EQ(tree.g1->ActionByName("A"), nullptr);
}

TEST(TJuxScriptObject, NeighboursParentsAndCounts)
{
    Tree tree;
    EXPECT_EQ(tree.a->NextAction(), tree.g1);
    EXPECT_EQ(tree.last->NextAction(), nullptr);
    EXPECT_EQ(tree.a->PreviousAction(), nullptr);
    EXPECT_EQ(tree.c->PreviousAction(), tree.dupDeep);
    EXPECT_EQ(tree.c->ParentAction(), tree.g2);
    // The parent of a top-level action is the script, which is not an action, hence null here.
    EXPECT_EQ(tree.a->ParentAction(), nullptr);
    EXPECT_EQ(tree.a->Parent(), &tree.script);
    EXPECT_EQ(tree.c->GetProject(), &tree.script);
    EXPECT_EQ(tree.script.ActionsCount(), 4);

    // A plain action reports no children even when its list holds one.
    tree.a->Add(AddAction<TRunTestLog>(tree.script, tree.script, "Stray"));
    EXPECT_EQ(tree.a->Actions().size(), 1);
    EXPECT_EQ(tree.a->ActionsCount(), 0);
}

TEST(TJuxScriptObject, TreeLinksLeaveOwnershipAlone)
{
    Tree tree;
    tree.g1->Remove(tree.b);
    EXPECT_EQ(tree.b->Parent(), nullptr);
    EXPECT_EQ(tree.b->parent(), &tree.script);
    // G2 remains after B is taken out.
    EXPECT_EQ(tree.g1->ActionsCount(), 1);

    tree.g3->Insert(0, tree.b);
    EXPECT_EQ(tree.b->Parent(), tree.g3);
    EXPECT_EQ(tree.g3->GetAction(0), tree.b);
    // Adding to another parent takes the action out of its old list.
    tree.script.Add(tree.b);
    EXPECT_EQ(tree.g3->ActionsCount(), 1);
    EXPECT_EQ(tree.script.GetAction(tree.script.ActionsCount() - 1), tree.b);
}

TEST(TJuxScriptObject, DestroyingANodeLeavesItsParentAndFreesItsSubtree)
{
    Tree tree;
    // findChildren goes through Qt ownership, not the action lists, so it would still count an
    // action that had only been unlinked.
    const qsizetype owned = tree.script.findChildren<TJuxScriptAction *>().size();
    delete tree.g1; // with B, G2, Dup and C
    EXPECT_EQ(tree.script.findChildren<TJuxScriptAction *>().size(), owned - 5);
    // A, G3 and Last are left of the four top-level actions.
    EXPECT_EQ(tree.script.ActionsCount(), 3);
    EXPECT_EQ(tree.a->NextAction(), tree.g3);
}
