#include "TestClasses.h"

#include "platform/streaming/PublishedProperties.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Every published property of a class is found by its name in any case;
// a name that is only close to one is not.
TEST(PublishedProperties, FindsEveryPropertyByItsNameInAnyCase)
{
    const QMetaObject *meta = &TTestNode::staticMetaObject;
    const QList<QMetaProperty> properties = PublishedProperties::of(meta);
    ASSERT_GT(properties.size(), 10);
    for (const QMetaProperty &property : properties) {
        const QString name = QString::fromLatin1(property.name());
        for (const QString &asked : {name, name.toLower(), name.toUpper()}) {
            SCOPED_TRACE(asked.toStdString());
            const std::optional<QMetaProperty> found = PublishedProperties::find(meta, asked);
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(found->propertyIndex(), property.propertyIndex());
        }
    }
    for (const char *asked : {"", "Captio", "Captions", "Caption ", "objectName", "Font.Name", "Z", "_"}) {
        SCOPED_TRACE(asked);
        EXPECT_FALSE(PublishedProperties::find(meta, QString::fromLatin1(asked)).has_value());
    }
}

// Threads that ask at the same time about classes not asked about before
// all get the same answers.
TEST(PublishedProperties, ThreadsAskingAtOnceGetTheSameAnswers)
{
    const QMetaObject *classes[] = {&TTestItem::staticMetaObject, &TTestFont::staticMetaObject,
                                    &TTestMargins::staticMetaObject};
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (const QMetaObject *meta : classes) {
                for (const QMetaProperty &property : PublishedProperties::of(meta)) {
                    const auto found = PublishedProperties::find(meta, QString::fromLatin1(property.name()).toLower());
                    if (!found || found->propertyIndex() != property.propertyIndex())
                        ++wrong;
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
