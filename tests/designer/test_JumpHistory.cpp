/*
 * Exercises the list of visited names behind Back and Forward. The names are kept newest first
 * with a current place in them: Back moves towards older ones, Forward towards newer ones, and a
 * new visit returns to the front. The caller passes a function telling whether a name still
 * exists, and names it denies are dropped as a step walks over them.
 */
#include "designer/JumpHistory.h"

#include <QSet>
#include <QTest>

// Back and Forward through the visited actions, without any widget: a row
// visits names, then runs steps ("back", "forward", "visit X", "gone X" for
// an action that is deleted) and lists what Back and Forward answered.
class TestJumpHistory : public QObject
{
    Q_OBJECT

private slots:
    void stepsThroughTheVisits_data()
    {
        QTest::addColumn<QStringList>("visits");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("names");
        const QStringList abc{"A", "B", "C"};
        const QStringList abcde{"A", "B", "C", "D", "E"};
        QTest::newRow("nothing visited")
            << QStringList() << QStringList{"back", "forward"} << QStringList{"", ""}
            << QStringList();
        // The two ends differ: Back at the oldest name answers it again, here "A", while Forward
        // at the newest answers an empty string.
        QTest::newRow("back to the oldest, which stays, and forward again")
            << abc << QStringList{"back", "back", "back", "forward", "forward", "forward"}
            << QStringList{"B", "A", "A", "B", "C", ""} << QStringList{"C", "B", "A"};
        // After two steps back the place is at "A". Visiting "D" keeps all older names and moves
        // to the front, so Back gives "C", not a name older than "A".
        QTest::newRow("a new visit starts at the front")
            << abc << QStringList{"back", "back", "visit D", "back"} << QStringList{"B", "A", "C"}
            << QStringList{"D", "C", "B", "A"};
        QTest::newRow("back drops gone names")
            << QStringList{"A", "B", "C", "D"} << QStringList{"gone C", "gone B", "back"}
            << QStringList{"A"} << QStringList{"D", "A"};
        // Back from "B" finds only the deleted "A", drops it and answers "B" again.
        QTest::newRow("back with every older name gone stays at the end")
            << abc << QStringList{"back", "gone A", "back"} << QStringList{"B", "B"}
            << QStringList{"C", "B"};
        // Three steps back lead from "E" to "B". Forward drops "C" and answers "D"; the place must
        // move up with the removal, or the next Back would miss "B".
        QTest::newRow("forward drops gone names and finds a newer one")
            << abcde << QStringList{"back", "back", "back", "gone C", "forward", "back"}
            << QStringList{"D", "C", "B", "D", "B"} << QStringList{"E", "D", "B", "A"};
        // From "C" both newer names are gone, so Forward answers an empty string and "C" becomes
        // the front. Back then gives "B".
        QTest::newRow("forward past gone names keeps its place for back")
            << abcde << QStringList{"back", "back", "gone D", "gone E", "forward", "back"}
            << QStringList{"D", "C", "", "B"} << QStringList{"C", "B", "A"};
        // Forward from "B" drops "C" and "D" in one step and reaches "E", the front, so a second
        // Forward has nothing to answer.
        QTest::newRow("forward past one gone name keeps its place for forward")
            << abcde << QStringList{"back", "back", "back", "gone C", "gone D", "forward",
                                    "forward", "back"}
            << QStringList{"D", "C", "B", "E", "", "B"} << QStringList{"E", "B", "A"};
    }

    void stepsThroughTheVisits()
    {
        QFETCH(QStringList, visits);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, names);
        JumpHistory jumps;
        QSet<QString> gone;
        // The set is captured by reference, so a "gone" step counts for every later step. The
        // history itself is not told of the deletion.
        const JumpHistory::Exists exists = [&](const QString &name) { return !gone.contains(name); };
        for (const QString &name : std::as_const(visits))
            jumps.Record(name);
        QStringList answered;
        for (const QString &step : std::as_const(steps)) {
            if (step == QLatin1String("back"))
                answered.append(jumps.Back(exists));
            else if (step == QLatin1String("forward"))
                answered.append(jumps.Forward(exists));
            else if (step.startsWith(QLatin1String("visit ")))
                jumps.Record(step.mid(6));
            else if (step.startsWith(QLatin1String("gone ")))
                gone.insert(step.mid(5));
        }
        QCOMPARE(answered, answers);
        QCOMPARE(jumps.Names(), names);
    }

    void clearForgetsEverything()
    {
        JumpHistory jumps;
        jumps.Record("A");
        jumps.Record("B");
        QCOMPARE(jumps.Back([](const QString &) { return true; }), QStringLiteral("A"));
        jumps.Clear();
        QVERIFY(jumps.Names().isEmpty());
        QCOMPARE(jumps.Forward([](const QString &) { return true; }), QString());
        jumps.Record("C");
        // "C" is both the newest and the oldest visit, so Back stays on it. The place left by the
        // earlier Back is forgotten too.
        QCOMPARE(jumps.Back([](const QString &) { return true; }), QStringLiteral("C"));
    }
};

QTEST_MAIN(TestJumpHistory)
#include "test_JumpHistory.moc"
