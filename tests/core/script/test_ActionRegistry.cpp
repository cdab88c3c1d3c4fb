/*
 * Verifies the registry that links script action classes to a caption and an optional editor
 * class. The small classes here form the inheritance chains that the lookups walk, and some are
 * left unregistered on purpose. Registration is shared by the whole process, so every test first
 * calls registerOnce and then compares lookups with the listed entries.
 */
#include "core/script/ActionRegistry.h"

#include <QObject>

#include <gtest/gtest.h>

// Stand-ins for action classes: the registry needs only their meta-objects,
// a default constructor and the palette caption.
class TRegistryActionA : public QObject
{
    Q_OBJECT
public:
    static QString GetActionDescription() { return QStringLiteral("Same caption"); }
};

class TRegistryActionB : public QObject
{
    Q_OBJECT
public:
    static QString GetActionDescription() { return QStringLiteral("Same caption"); }
};

// Not registered, so a lookup has to fall back to its parent class.
class TRegistryActionADescendant : public TRegistryActionA
{
    Q_OBJECT
};

class TRegistryBase : public QObject
{
    Q_OBJECT
public:
    static QString GetActionDescription() { return QStringLiteral("Base"); }
};

class TRegistryMiddle : public TRegistryBase
{
    Q_OBJECT
public:
    static QString GetActionDescription() { return QStringLiteral("Middle"); }
};

// Two registered ancestors stand above this unregistered class, which shows whether the nearest
// one is chosen.
class TRegistryLeaf : public TRegistryMiddle
{
    Q_OBJECT
};

class TRegistryEditor : public QObject
{
    Q_OBJECT
};

class TRegistryOutsider : public QObject
{
    Q_OBJECT
};

namespace {

// The static initialiser runs on the first call only, so the tests can run alone or in any order
// without registering a class twice.
void registerOnce()
{
    static const bool done = [] {
        // Only this action gets an editor; the others leave EditorClass null.
        RegisterJuxScriptAction<TRegistryActionA>(&TRegistryEditor::staticMetaObject);
        RegisterJuxScriptAction<TRegistryActionB>();
        RegisterJuxScriptAction<TRegistryBase>();
        RegisterJuxScriptAction<TRegistryMiddle>();
        return true;
    }();
    Q_UNUSED(done);
}

// Gives the position in the list, or -1 for a class that is not listed. Callers use the result as
// an index, so registerOnce has to come first.
qsizetype indexOf(const QMetaObject *actionClass)
{
    const auto &lines = RegisteredJuxScriptActions();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Each class has a single static meta-object, so comparing addresses is enough.
        if (lines[i].Entry->ActionClass == actionClass)
            return i;
    }
    return -1;
}

} // namespace

TEST(ActionRegistry, SameCaptionTwiceKeepsBothEntriesInOrder)
{
    registerOnce();
    const qsizetype a = indexOf(&TRegistryActionA::staticMetaObject);
    const qsizetype b = indexOf(&TRegistryActionB::staticMetaObject);
    ASSERT_GE(a, 0);
    // Registered one after the other, the two must stay neighbours; a list keyed by caption would
    // have kept only one of them.
    EXPECT_EQ(b, a + 1);
    const auto &lines = RegisteredJuxScriptActions();
    EXPECT_EQ(lines[a].Description, "Same caption");
    EXPECT_EQ(lines[b].Description, "Same caption");
    EXPECT_EQ(lines[a].Entry->EditorClass, &TRegistryEditor::staticMetaObject);
    EXPECT_EQ(lines[b].Entry->EditorClass, nullptr);

    TRegistryActionA actionA;
    TRegistryActionB actionB;
    // The lookup goes by the object's class, so the shared caption cannot mix up the two entries.
    EXPECT_EQ(FindRegisteredAction(&actionA), lines[a].Entry);
    EXPECT_EQ(FindRegisteredAction(&actionB), lines[b].Entry);
}

TEST(ActionRegistry, UnregisteredDescendantFindsItsNearestRegisteredAncestor)
{
    registerOnce();
    const auto &lines = RegisteredJuxScriptActions();
    TRegistryLeaf leaf;
    TRegistryBase base;
    TRegistryActionADescendant descendant;
    // TRegistryBase is registered too but lies further up, so it must not be the answer.
    EXPECT_EQ(FindRegisteredAction(&leaf), lines[indexOf(&TRegistryMiddle::staticMetaObject)].Entry);
    EXPECT_EQ(FindRegisteredAction(&base), lines[indexOf(&TRegistryBase::staticMetaObject)].Entry);
    EXPECT_EQ(FindRegisteredAction(&descendant), lines[indexOf(&TRegistryActionA::staticMetaObject)].Entry);
}

TEST(ActionRegistry, ClassOutsideTheRegistryFindsNothing)
{
    registerOnce();
    TRegistryOutsider outsider;
    // None of its base classes is registered here, so the walk up the chain ends without a result.
    EXPECT_EQ(FindRegisteredAction(&outsider), nullptr);
    EXPECT_EQ(FindRegisteredAction(nullptr), nullptr);
}

TEST(ActionRegistry, RegisteredClassesAreKnownToTheClassRegistry)
{
    registerOnce();
    const ClassRegistry::Entry *entry = ClassRegistry::getClass(QStringLiteral("TRegistryMiddle"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->metaObject, &TRegistryMiddle::staticMetaObject);
    // The caller owns the created object, hence the unique_ptr.
    const std::unique_ptr<QObject> made(entry->create());
    EXPECT_EQ(made->metaObject(), &TRegistryMiddle::staticMetaObject);
    // Registering a class does not make its descendants known by name.
    EXPECT_EQ(ClassRegistry::getClass(QStringLiteral("TRegistryLeaf")), nullptr);
}

#include "test_ActionRegistry.moc"
