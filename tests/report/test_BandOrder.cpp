/*
 * Checks how the controls of a band or page are picked out and ordered before printing. The tests
 * build small trees of TestBand and TestElement children under a plain QObject, run one of the
 * ordering templates on them and compare the resulting names as a single string. Children are
 * allocated with new and belong to their parent object, which deletes them when it goes out of
 * scope.
 */
#include "TestControls.h"

#include "core/support/Exception.h"
#include "report/BandOrder.h"

#include <gtest/gtest.h>

namespace {

template<class T>
QString names(const QList<T *> &list)
{
    QStringList result;
    for (const T *item : list)
        result += item->objectName();
    return result.join(u' ');
}

TEST(BandOrder, HasBandsLooksAtChildControlsOnly)
{
    QObject leaf;
    new TestElement(&leaf, "E", 0, 0, 0);
    // An element alone does not count; a band beside it does.
    EXPECT_FALSE(HasBands<TestBand>(&leaf));
    QObject container;
    new TestElement(&container, "E", 0, 0, 0);
    new TestBand(&container, "B", 0);
    EXPECT_TRUE(HasBands<TestBand>(&container));
}

TEST(BandOrder, CollectBandsByTopKeepingControlOrderOnTies)
{
    struct Case { std::vector<std::pair<const char *, int>> bands; const char *order; };
    const Case cases[] = {
        {{{"A", 10}, {"B", 5}, {"C", 5}}, "B C A"},
        {{{"A", 5}, {"B", 5}, {"C", 5}}, "A B C"},
        {{{"A", 30}, {"B", 20}, {"C", 10}}, "C B A"},
        {{{"A", -1}, {"B", 0}}, "A B"},
        {{}, ""},
    };
    for (const Case &c : cases) {
        QObject parent;
        for (const auto &[name, top] : c.bands)
            new TestBand(&parent, name, top);
        new TestElement(&parent, "NotABand", 0, 0, 0);
        // The list starts with a band that is no child of the parent, to show that collecting
        // replaces old contents instead of adding to them. With no bands at all the list ends up
        // empty.
        TestBand stale(nullptr, "Stale", 0);
        QList<TestBand *> list{&stale};
        CollectBands(&parent, list);
        EXPECT_EQ(names(list), QString::fromLatin1(c.order));
    }
}

TEST(BandOrder, CollectPrintablesBySortOrder)
{
    QObject band;
    // name, top, left, tab order
    new TestElement(&band, "A", 10, 50, 2);
    // B and E share top 10 and left 20, so they can only be told apart by the order they were
    // created in, which both position orders must keep. B and D tie in the same way on tab order
    // 1.
    new TestElement(&band, "B", 10, 20, 1);
    new TestElement(&band, "C", 5, 90, 0);
    new TestElement(&band, "D", 5, 20, 1);
    new TestElement(&band, "E", 10, 20, 3);
    new TestBand(&band, "NotAnElement", 0);
    QList<TestElement *> list;
    // By top, then left: D (5, 20), C (5, 90), B and E (10, 20), A (10, 50).
    CollectPrintables(&band, list, ReportTypes::soTopLeft);
    EXPECT_EQ(names(list), QStringLiteral("D C B E A"));
    CollectPrintables(&band, list, ReportTypes::soLeftTop);
    EXPECT_EQ(names(list), QStringLiteral("D B E A C"));
    CollectPrintables(&band, list, ReportTypes::soTabOrder);
    EXPECT_EQ(names(list), QStringLiteral("C B D A E"));
}

TEST(BandOrder, ExtractHeaderFooter)
{
    QObject parent;
    auto *a = new TestBand(&parent, "A", 0);
    auto *header = new TestBand(&parent, "H", 1, TestBand::btHeader);
    auto *b = new TestBand(&parent, "B", 2, TestBand::btLoop);
    auto *footer = new TestBand(&parent, "F", 3, TestBand::btFooter);
    QList<TestBand *> list{a, header, b, footer};
    // Both results start out non-null so that the second call, which finds no header or footer
    // left in the list, proves that they are reset to null.
    TestBand *foundHeader = a;
    TestBand *foundFooter = a;
    ExtractHeaderFooter(list, foundHeader, foundFooter);
    EXPECT_EQ(foundHeader, header);
    EXPECT_EQ(foundFooter, footer);
    EXPECT_EQ(names(list), QStringLiteral("A B"));

    ExtractHeaderFooter(list, foundHeader, foundFooter);
    EXPECT_EQ(foundHeader, nullptr);
    EXPECT_EQ(foundFooter, nullptr);
}

TEST(BandOrder, SecondHeaderOrFooterRaises)
{
    struct Case { TestBand::TBandType type; QString message; };
    const Case cases[] = {
        {TestBand::btHeader, QStringLiteral("More than one header on the same band.")},
        {TestBand::btFooter, QStringLiteral("More than one footer on the same band.")},
    };
    for (const Case &c : cases) {
        QObject parent;
        QList<TestBand *> list{new TestBand(&parent, "X", 0, c.type), new TestBand(&parent, "Y", 1, c.type)};
        TestBand *header = nullptr;
        TestBand *footer = nullptr;
        try {
            ExtractHeaderFooter(list, header, footer);
            // This records a failure without throwing, so the handler below sees only what the
            // call itself raised.
            ADD_FAILURE() << "no exception";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

} // namespace
