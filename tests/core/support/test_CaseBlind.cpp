/*
 * Compares CaseBlind with Qt's own case-insensitive comparison, which serves as the reference here
 * instead of a table of expected results. Every text in one list is paired with every text, itself
 * included, so both orders of a pair are checked. Compare and Same must agree with Qt for each
 * pair.
 */
#include "core/support/CaseBlind.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

// Comparisons promise only a negative, zero or positive result, so the amounts may differ between
// Qt and CaseBlind; reducing both to -1, 0 or 1 makes them comparable.
int sign(int value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

// Look-ups by name keep lists sorted by Qt's comparison: ours must order
// every pair of texts as Qt does, also texts beyond ASCII.
TEST(CaseBlind, OrdersEveryPairAsQtDoes)
{
    const QStringList texts{
        "", "a", "A", "b", "_", "Z", "z", "[", "`", "{", "@", "0", "9", "ab", "aB", "Ab", "a_b", "a b",
        "Customers", "customers", "CUSTOMERS", "Customer", "Customers2", "Database", "DatabaseName",
        "Connection.Database", "Params", "params", "Request", "Script", "System",
        QString::fromUtf8("Straße"), QString::fromUtf8("STRASSE"), QString::fromUtf8("Ärger"), QString::fromUtf8("ärger"),
        QString::fromUtf8("Éclair"), QString::fromUtf8("éclair"), QString::fromUtf8("Ωmega"), QString::fromUtf8("ωmega")};
    for (const QString &a : texts) {
        for (const QString &b : texts) {
            const int qt = sign(a.compare(b, Qt::CaseInsensitive));
            EXPECT_EQ(sign(CaseBlind::Compare(a, QStringView(b))), qt) << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(CaseBlind::Same(a, QStringView(b)), qt == 0) << a.toStdString() << " / " << b.toStdString();
            const QByteArray latin1 = b.toLatin1();
            // toLatin1() cannot hold letters such as "Ω", so the Latin-1 overload is tried only
            // where the text survives the round trip.
            if (QString::fromLatin1(latin1) == b) {
                EXPECT_EQ(sign(CaseBlind::Compare(a, QLatin1StringView(latin1))), qt)
                    << a.toStdString() << " / " << b.toStdString();
            }
        }
    }
}

} // namespace
