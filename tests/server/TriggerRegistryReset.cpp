#include "server/TriggerRegistry.h"

#include <QList>

#include <gtest/gtest.h>

// Every test of this program leaves the registry of trigger kinds as it
// found it: a kind a test registers for itself is forgotten when the test
// ends, so the tests pass alike run all in one process or one by one.

namespace {

QList<const QMetaObject *> registeredClasses()
{
    QList<const QMetaObject *> classes;
    for (const TRegisteredJuxScriptTrigger &entry : TriggerRegistry::entries())
        classes.append(entry.TriggerClass);
    return classes;
}

class TriggerRegistryReset : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override { m_before = registeredClasses(); }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        for (const QMetaObject *added : registeredClasses()) {
            if (!m_before.contains(added))
                TriggerRegistry::remove(added);
        }
    }

private:
    QList<const QMetaObject *> m_before;
};

// The listener list owns what it is given.
const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TriggerRegistryReset);
    return true;
}();

} // namespace
