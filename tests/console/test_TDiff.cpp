/*
 * Compares the difference engine with hand-written records, with a brute-force shortest length and
 * with the system's diff program, and the line hash with a known CRC value. Run feeds two arrays
 * to Execute, Records turns the outcome into readable text, and CheckedScriptLength validates the
 * outcome and reduces it to one number to set against BruteForceDistance. Fixed seeds make the
 * random rounds repeatable. The message pump lets tests act in the middle of a run, to nest,
 * cancel or clear it.
 */
#include "console/HashLine.h"
#include "console/TDiff.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

using Ints = std::vector<qint32>;

QString KindLetter(TChangeKind kind)
{
    switch (kind) {
    case TChangeKind::ckNone: return QStringLiteral("N");
    case TChangeKind::ckAdd: return QStringLiteral("A");
    case TChangeKind::ckDelete: return QStringLiteral("D");
    case TChangeKind::ckModify: return QStringLiteral("M");
    }
    // Reached only by a value outside the four kinds, which then shows up as a mismatch in the
    // compared text.
    return QStringLiteral("?");
}

// The records as "kind index1,index2:item1,item2", one per record.
QStringList Records(const TDiff &diff)
{
    QStringList records;
    for (qint32 i = 0; i < diff.Count(); ++i) {
        const TCompareRec rec = diff.GetCompare(i);
        // For example "M1,1:2,9" says that at index 1 of both arrays the item 2 became 9.
        records << QStringLiteral("%1%2,%3:%4,%5")
                       .arg(KindLetter(rec.Kind))
                       .arg(rec.oldIndex1)
                       .arg(rec.oldIndex2)
                       .arg(rec.int1)
                       .arg(rec.int2);
    }
    return records;
}

// The result is Execute's own: false for a run that was cancelled, cleared or started inside
// another. For an empty array the pointer may be null, with a length of 0.
bool Run(TDiff &diff, const Ints &a, const Ints &b)
{
    return diff.Execute(a.data(), b.data(), qint32(a.size()), qint32(b.size()));
}

// The shortest script's length by dynamic programming: every item that is
// not part of a longest common subsequence is deleted or added.
qint32 BruteForceDistance(const Ints &a, const Ints &b)
{
    // lcs[i][j] is the longest common subsequence of the first i items of a and the first j of b.
    // Row 0 and column 0 stay 0, so the loops need no special case at the edges.
    std::vector<std::vector<qint32>> lcs(a.size() + 1, std::vector<qint32>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            lcs[i][j] = a[i - 1] == b[j - 1] ? lcs[i - 1][j - 1] + 1 : std::max(lcs[i - 1][j], lcs[i][j - 1]);
    // For 1,2,3 and 1,9,3 the common part is 2 long, so 3 + 3 - 2 * 2 = 2: one deletion and one
    // addition.
    return qint32(a.size() + b.size()) - 2 * lcs[a.size()][b.size()];
}

// Checks that the records walk both arrays once, in order, with the right
// items, that statistics match them, and returns the script's length
// (a modification counts as a deletion and an addition).
qint32 CheckedScriptLength(const TDiff &diff, const Ints &a, const Ints &b)
{
    // The next item expected from each array. A record that skips, repeats or reorders an item no
    // longer matches them, and the function returns -1, which no real length can equal.
    qint32 next1 = 0;
    qint32 next2 = 0;
    TDiffStats counted;
    for (qint32 i = 0; i < diff.Count(); ++i) {
        const TCompareRec rec = diff.GetCompare(i);
        // Everything but an addition uses up an item of the first array; an addition must leave
        // that side's item at 0. The second array is handled the same way, with deletions as the
        // exception.
        if (rec.Kind != TChangeKind::ckAdd) {
            if (rec.oldIndex1 != next1 || rec.int1 != a[std::size_t(next1)])
                return -1;
            ++next1;
        } else if (rec.int1 != 0) {
            return -1;
        }
        if (rec.Kind != TChangeKind::ckDelete) {
            if (rec.oldIndex2 != next2 || rec.int2 != b[std::size_t(next2)])
                return -1;
            ++next2;
        } else if (rec.int2 != 0) {
            return -1;
        }
        switch (rec.Kind) {
        case TChangeKind::ckNone: ++counted.matches; break;
        case TChangeKind::ckAdd: ++counted.adds; break;
        case TChangeKind::ckDelete: ++counted.deletes; break;
        case TChangeKind::ckModify: ++counted.modifies; break;
        }
    }
    // Records that stop early leave a counter short of its array's size, and the engine's own
    // statistics must agree with the recount.
    if (next1 != qint32(a.size()) || next2 != qint32(b.size()) || !(counted == diff.DiffStats()))
        return -1;
    // With 1 addition, no deletions and 2 modifications this is 1 + 0 + 2 * 2 = 5, the same as the
    // brute-force length for 1,2,3,4 and 1,7,8,9,4.
    return counted.adds + counted.deletes + 2 * counted.modifies;
}

} // namespace

// Lets Ints be a column type in the data tables. It has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Ints)

// The line difference engine and the line hash.
class TestTDiff : public QObject
{
    Q_OBJECT

private slots:
    void edgeCases_data()
    {
        QTest::addColumn<Ints>("first");
        QTest::addColumn<Ints>("second");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QList<qint32>>("stats"); // matches, adds, deletes, modifies

        QTest::newRow("identical") << Ints{5, 6, 7} << Ints{5, 6, 7}
                                   << QStringList{"N0,0:5,5", "N1,1:6,6", "N2,2:7,7"} << QList<qint32>{3, 0, 0, 0};
        // An addition has no item in the first array, so its first index is that of the item
        // before it, and -1 when there is none.
        QTest::newRow("first empty") << Ints{} << Ints{4, 5, 6}
                                     << QStringList{"A-1,0:0,4", "A-1,1:0,5", "A-1,2:0,6"} << QList<qint32>{0, 3, 0, 0};
        QTest::newRow("second empty") << Ints{4, 5} << Ints{} << QStringList{"D0,-1:4,0", "D1,-1:5,0"}
                                      << QList<qint32>{0, 0, 2, 0};
        QTest::newRow("both empty") << Ints{} << Ints{} << QStringList{} << QList<qint32>{0, 0, 0, 0};
        // A deletion and an addition at the same place are merged into one modification.
        QTest::newRow("one changed") << Ints{1, 2, 3} << Ints{1, 9, 3}
                                     << QStringList{"N0,0:1,1", "M1,1:2,9", "N2,2:3,3"} << QList<qint32>{2, 0, 0, 1};
        QTest::newRow("one deleted") << Ints{1, 2, 3} << Ints{1, 3}
                                     << QStringList{"N0,0:1,1", "D1,0:2,0", "N2,1:3,3"} << QList<qint32>{2, 0, 1, 0};
        // Two deletions pair up with two of the additions; the third is left over and carries
        // index 2, the last item used from the first array.
        QTest::newRow("two deleted, three added")
            << Ints{1, 2, 3, 4} << Ints{1, 7, 8, 9, 4}
            << QStringList{"N0,0:1,1", "M1,1:2,7", "M2,2:3,8", "A2,3:0,9", "N3,4:4,4"} << QList<qint32>{2, 1, 0, 2};
        // The leftover deletions keep -1 as their second index, the position before the whole
        // block, although the 9 paired with the first of them is at index 0.
        QTest::newRow("three deleted, one added")
            << Ints{1, 2, 3, 4} << Ints{9} << QStringList{"M0,0:1,9", "D1,-1:2,0", "D2,-1:3,0", "D3,-1:4,0"}
            << QList<qint32>{0, 0, 3, 1};
    }

    void edgeCases()
    {
        QFETCH(Ints, first);
        QFETCH(Ints, second);
        QFETCH(QStringList, records);
        QFETCH(QList<qint32>, stats);
        TDiff diff;
        QVERIFY(Run(diff, first, second));
        QCOMPARE(Records(diff), records);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(diff.DiffStats(), (TDiffStats{stats[0], stats[1], stats[2], stats[3]}));
    }

    void characterFormFillsTheCharacters()
    {
        const std::u16string first = u"kitten";
        const std::u16string second = u"sitting";
        TDiff diff;
        QVERIFY(diff.Execute(first.data(), second.data(), qint32(first.size()), qint32(second.size())));
        // The four matches are i, t, t and n; k becomes s, e becomes i, and the final g is added.
        QCOMPARE(diff.DiffStats(), (TDiffStats{4, 1, 0, 2}));
        const TCompareRec rec = diff.GetCompare(0);
        QCOMPARE(rec.Kind, TChangeKind::ckModify);
        QCOMPARE(rec.chr1, u'k');
        QCOMPARE(rec.chr2, u's');
        // The character form fills chr1 and chr2 and leaves the number fields at 0.
        QCOMPARE(rec.int1, 0);
    }

    // Random small arrays over a small alphabet, so that many items repeat:
    // every script must be valid and as short as the brute-force one.
    void randomArraysGiveAShortestScript()
    {
        QRandomGenerator random(73105);
        // One object serves all rounds, so each run must also forget the records of the one
        // before.
        TDiff diff;
        for (int round = 0; round < 3000; ++round) {
            // Lengths run from 0 to 13, so empty arrays come up too.
            Ints a(random.bounded(14));
            Ints b(random.bounded(14));
            // Between 1 and 4 different values; with 1, all items are equal.
            const int alphabet = 1 + random.bounded(4);
            for (auto &item : a)
                item = random.bounded(alphabet);
            for (auto &item : b)
                item = random.bounded(alphabet);
            QVERIFY(Run(diff, a, b));
            const qint32 length = CheckedScriptLength(diff, a, b);
            // An invalid script gives -1 and fails here as well. The message names the round and
            // its records, so that the case can be repeated by hand.
            if (length != BruteForceDistance(a, b))
                QFAIL(qPrintable(QStringLiteral("round %1: %2").arg(round).arg(Records(diff).join(' '))));
        }
    }

    // Longer arrays, so that the search runs past D = 200 and the message
    // queue step between those values runs too.
    void longRandomArraysGiveAShortestScript()
    {
        QRandomGenerator random(2468);
        TDiff diff;
        int pumped = 0;
        diff.SetMessagePump([&] { ++pumped; });
        for (int round = 0; round < 12; ++round) {
            Ints a(300 + random.bounded(300));
            Ints b(300 + random.bounded(300));
            const int alphabet = 2 + random.bounded(40);
            for (auto &item : a)
                item = random.bounded(alphabet);
            for (auto &item : b)
                item = random.bounded(alphabet);
            QVERIFY(Run(diff, a, b));
            QCOMPARE(CheckedScriptLength(diff, a, b), BruteForceDistance(a, b));
        }
        // Counted over all rounds together, so this only shows that the pump was called at some
        // point.
        QVERIFY(pumped > 0);
    }

    // Generated logs compared line by line: the totals of deleted and added
    // lines equal those of the system's minimal diff on the same files.
    void totalsMatchTheMinimalDiffTool()
    {
        QRandomGenerator random(2026);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (int round = 0; round < 4; ++round) {
            QStringList oldLog;
            // The seconds repeat every 60 lines and there are only 40 step numbers, so equal lines
            // can occur far apart and the engine has to choose among them.
            for (int i = 0; i < 1500; ++i)
                oldLog << QStringLiteral("12:00:%1 [Info]    step %2 done").arg(i % 60).arg(random.bounded(40));
            QStringList newLog = oldLog;
            for (int edit = 0; edit < 60; ++edit) {
                // Always an existing line: 60 edits can remove at most 60 of the 1500 lines, so
                // the list never runs empty.
                const int at = random.bounded(newLog.size());
                switch (random.bounded(3)) {
                case 0: newLog[at] = QStringLiteral("12:00:00 [Error]   failed %1").arg(random.bounded(5)); break;
                case 1: newLog.removeAt(at); break;
                default: newLog.insert(at, QStringLiteral("12:00:01 [Info]    retry")); break;
                }
            }
            const QString oldPath = dir.filePath(QStringLiteral("old.log"));
            const QString newPath = dir.filePath(QStringLiteral("new.log"));
            QVERIFY(WriteLines(oldPath, oldLog));
            QVERIFY(WriteLines(newPath, newLog));

            Ints a;
            Ints b;
            // Neither case nor blanks are ignored, so that lines count as equal just as they do
            // for the diff program.
            for (const QString &line : oldLog)
                a.push_back(HashLine(line, false, false));
            for (const QString &line : newLog)
                b.push_back(HashLine(line, false, false));
            TDiff diff;
            QVERIFY(Run(diff, a, b));
            QVERIFY(CheckedScriptLength(diff, a, b) >= 0);

            QProcess tool;
            // diff exits with 1 when the files differ, so the exit code is not taken as a failure.
            tool.start(QStringLiteral("diff"), {QStringLiteral("--minimal"), oldPath, newPath});
            QVERIFY(tool.waitForFinished(60000));
            const QString output = QString::fromUtf8(tool.readAllStandardOutput());
            // diff marks removed lines with "< " and added ones with "> ". The multiline option
            // lets ^ match at the start of every line of the output.
            const qint32 removed = qint32(output.count(QRegularExpression(QStringLiteral("^< "),
                                                                          QRegularExpression::MultilineOption)));
            const qint32 added = qint32(output.count(QRegularExpression(QStringLiteral("^> "),
                                                                        QRegularExpression::MultilineOption)));
            const TDiffStats stats = diff.DiffStats();
            // Without this, missing output could pass unnoticed against an empty result.
            QVERIFY(removed > 0 && added > 0);
            // diff prints a changed line as one removed and one added, so modifications count on
            // both sides.
            QCOMPARE(stats.deletes + stats.modifies, removed);
            QCOMPARE(stats.adds + stats.modifies, added);
            // Each old line is either matched or removed: 1500 lines with 40 removed leave 1460
            // matches.
            QCOMPARE(stats.matches, qint32(oldLog.size()) - removed);
        }
    }

    void executeDuringARunReturnsFalse()
    {
        const Ints a{1, 2, 3, 4, 5, 6, 7, 8};
        const Ints b{1, 9, 3, 4, 7, 6, 5, 8, 0};
        // A separate, undisturbed run gives the records that the disturbed one has to equal.
        TDiff reference;
        QVERIFY(Run(reference, a, b));

        TDiff diff;
        int nestedCalls = 0;
        bool nestedResult = true;
        diff.SetMessagePump([&] {
            ++nestedCalls;
            // The arrays are swapped, so a nested run that got through would change the records.
            // After the first refusal && no longer calls Run, and the flag stays false.
            nestedResult = nestedResult && Run(diff, b, a);
        });
        QVERIFY(Run(diff, a, b));
        QVERIFY(nestedCalls > 0);
        QVERIFY(!nestedResult);
        QCOMPARE(Records(diff), Records(reference));
        QCOMPARE(diff.DiffStats(), reference.DiffStats());
    }

    void cancelFromTheMessageQueueEndsTheRunEmpty()
    {
        TDiff diff;
        // Captured by reference: the pump cancels the very run that calls it.
        diff.SetMessagePump([&] { diff.Cancel(); });
        QVERIFY(!Run(diff, Ints{1, 2, 3}, Ints{1, 5, 3}));
        QVERIFY(diff.Cancelled());
        QCOMPARE(diff.Count(), 0);
        QCOMPARE(diff.DiffStats(), TDiffStats{});

        // Takes the pump off; otherwise it would cancel the next run as well.
        diff.SetMessagePump({});
        QVERIFY(Run(diff, Ints{1, 2, 3}, Ints{1, 5, 3}));
        // A new run must reset the cancelled state left by the last one.
        QVERIFY(!diff.Cancelled());
        QCOMPARE(diff.Count(), 3);
    }

    // Clearing from a message handled during a run would leave the run
    // without its arrays: it stops the run instead, which ends empty.
    void clearDuringARunStopsIt()
    {
        TDiff diff;
        diff.SetMessagePump([&] { diff.Clear(); });
        QVERIFY(!Run(diff, Ints{1, 2, 3, 4}, Ints{4, 3, 2, 1}));
        QCOMPARE(diff.Count(), 0);
        QCOMPARE(diff.DiffStats(), TDiffStats{});
    }

    void clearForgetsTheRun()
    {
        TDiff diff;
        QVERIFY(Run(diff, Ints{1, 2}, Ints{2}));
        diff.Clear();
        QCOMPARE(diff.Count(), 0);
        QCOMPARE(diff.DiffStats(), TDiffStats{});
        // After Clear even index 0 is out of range, and asking for it must throw.
        QVERIFY_THROWS_EXCEPTION(std::exception, diff.GetCompare(0));
    }

    void hashLine_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<bool>("ignoreBlanks");
        QTest::addColumn<bool>("equal");

        QTest::newRow("case counts") << "Step done" << "step done" << false << false << false;
        QTest::newRow("case ignored") << "Step DONE" << "step done" << true << false << true;
        QTest::newRow("blanks count") << "step done" << "step\tdone " << false << false << false;
        // Once spaces and tabs are dropped, both lines read "stepdone".
        QTest::newRow("blanks and tabs ignored") << "step done" << " step\tdone " << false << true << true;
        // Only the low byte of each character counts: U+0141 has 0x41, which is A, so the two
        // lines hash alike. U+0142 in the next row has 0x42 and differs.
        QTest::newRow("same low byte above U+00FF") << QStringLiteral("\u0141x") << "Ax" << false << false << true;
        QTest::newRow("different low byte") << QStringLiteral("\u0142x") << "Ax" << false << false << false;
    }

    void hashLine()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, ignoreCase);
        QFETCH(bool, ignoreBlanks);
        QFETCH(bool, equal);
        QCOMPARE(HashLine(first, ignoreCase, ignoreBlanks) == HashLine(second, ignoreCase, ignoreBlanks), equal);
    }

    void hashLineIsTheStandardCrc()
    {
        // 0xCBF43926 is the well-known check value of CRC-32 for these nine digits. The cast is
        // needed because HashLine's result is signed and this value would be negative.
        QCOMPARE(quint32(HashLine(QStringLiteral("123456789"), false, false)), 0xCBF43926u);
        QCOMPARE(HashLine(QString(), true, true), 0);
        // With blanks ignored no characters are left, so the line hashes like an empty one.
        QCOMPARE(HashLine(QStringLiteral(" \t "), false, true), 0);
    }

private:
    // A plain private function and not a slot, so Qt Test does not run it as a test.
    static bool WriteLines(const QString &path, const QStringList &lines)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // The last line gets a line break too, so both files end alike for the diff program. write
        // returns -1 on an error.
        return file.write((lines.join('\n') + '\n').toUtf8()) >= 0;
    }
};

QTEST_MAIN(TestTDiff)
#include "test_TDiff.moc"
