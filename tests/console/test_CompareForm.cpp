/*
 * Drives the comparison window with small made-up logs and reads the result back from three
 * places: the cells of the grid model, the background colours of its rows and the four status
 * panels. The Open helper fills both sides and then compares, since opening a side lists the lines
 * but does not align them. The last two tests show the window, because keys, scrolling and column
 * widths depend on a real viewport.
 */
#include "console/CompareGridModel.h"
#include "console/TCompareForm.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTest>

namespace {

const QColor White(Qt::white);
const QColor LightBlue(0xAA, 0xAA, 0xFF);
const QColor LightRed(0xFF, 0xAA, 0xAA);
const QColor LightGreen(0xAA, 0xFF, 0xAA);

// Puts CR LF behind the last line too. An empty list therefore gives one line end and not an empty
// text.
QString Log(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The numbers make the lines distinct, so a line can pair with just one line of the other log.
QStringList Numbered(int count, const QString &prefix = QStringLiteral("[Info]     line "))
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines += prefix + QString::number(i);
    return lines;
}

// A cell without a background gives an invalid QColor, which equals none of the colours above, so
// a missing colour fails and does not pass as white.
QList<QColor> LineColours(const CompareGridModel &model, int column)
{
    QList<QColor> colours;
    for (int row = 0; row < model.rowCount(); ++row)
        colours += model.index(row, column).data(Qt::BackgroundRole).value<QColor>();
    return colours;
}

QStringList Cells(const CompareGridModel &model, int row)
{
    QStringList cells;
    for (int column = 0; column < CompareGridModel::ColumnCount; ++column)
        cells += model.index(row, column).data().toString();
    return cells;
}

QStringList Panels(const TCompareForm &form)
{
    return {form.StatusPanel(0), form.StatusPanel(1), form.StatusPanel(2), form.StatusPanel(3)};
}

void Open(TCompareForm &form, const QStringList &lines1, const QStringList &lines2)
{
    form.OpenHistory1(Log(lines1));
    form.OpenHistory2(Log(lines2));
    form.Compare();
}

} // namespace

// The log comparison window: two logs aligned by the difference engine,
// coloured by kind, counted, and walked from change to change.
class TestCompareForm : public QObject
{
    Q_OBJECT

private slots:
    void identicalLogsAreAllWhite()
    {
        TCompareForm form;
        const QStringList lines = Numbered(5);
        Open(form, lines, lines);
        const CompareGridModel &model = *form.Model();
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(LineColours(model, CompareGridModel::ColLine1), QList<QColor>(5, White));
        QCOMPARE(LineColours(model, CompareGridModel::ColLine2), QList<QColor>(5, White));
        QCOMPARE(Cells(model, 4), QStringList({"5", lines[4], "5", lines[4]}));
        QCOMPARE(Panels(form), QStringList({" Matches: 5", " Modifies: 0", " Adds: 0", " Deletes: 0"}));
        QCOMPARE(form.windowTitle(), QString("Compare"));
    }

    void oneMoreLineAtTheEndIsLightBlue()
    {
        TCompareForm form;
        const QStringList older = Numbered(3);
        const QStringList newer = older + QStringList{"[Finished] 10:00"};
        Open(form, older, newer);
        const CompareGridModel &model = *form.Model();
        QCOMPARE(model.rowCount(), 4);
        // The left line column is coloured as well, although it has no text in that row.
        QCOMPARE(LineColours(model, CompareGridModel::ColLine1), QList<QColor>({White, White, White, LightBlue}));
        QCOMPARE(LineColours(model, CompareGridModel::ColLine2), QList<QColor>({White, White, White, LightBlue}));
        // The left columns of the added line stay empty.
        QCOMPARE(Cells(model, 3), QStringList({"", "", "4", "[Finished] 10:00"}));
        QCOMPARE(Panels(form), QStringList({" Matches: 3", " Modifies: 0", " Adds: 1", " Deletes: 0"}));
    }

    void aChangedLineIsLightGreenWithBothVersions()
    {
        TCompareForm form;
        Open(form, {"[Started]  a", "[Info]     3 rows", "[Finished] a"},
             {"[Started]  a", "[Info]     4 rows", "[Finished] a"});
        const CompareGridModel &model = *form.Model();
        // The second lines pair up although their text differs, so they take one row together:
        // three rows, two matches, one modify.
        QCOMPARE(LineColours(model, CompareGridModel::ColLine1), QList<QColor>({White, LightGreen, White}));
        QCOMPARE(Cells(model, 1), QStringList({"2", "[Info]     3 rows", "2", "[Info]     4 rows"}));
        QCOMPARE(Panels(form), QStringList({" Matches: 2", " Modifies: 1", " Adds: 0", " Deletes: 0"}));
        // The number columns take the button face once records are shown.
        QCOMPARE(model.index(1, CompareGridModel::ColNumber1).data(Qt::BackgroundRole).value<QColor>(),
                 CompareGridModel::RecordsBackground());
    }

    void aMissingLineIsLightRed()
    {
        TCompareForm form;
        Open(form, {"a", "b", "c"}, {"a", "c"});
        QCOMPARE(LineColours(*form.Model(), CompareGridModel::ColLine1), QList<QColor>({White, LightRed, White}));
        QCOMPARE(Cells(*form.Model(), 1), QStringList({"2", "b", "", ""}));
    }

    void linesDifferingInLetterCaseAreDifferent()
    {
        TCompareForm form;
        Open(form, {"[Info]     Done", "x"}, {"[info]     done", "x"});
        QCOMPARE(Panels(form), QStringList({" Matches: 1", " Modifies: 1", " Adds: 0", " Deletes: 0"}));
    }

    // With one side empty Compare builds no records: the rows stay as opened, white, and the
    // panels hold empty texts and not zero counts.
    void anEmptyLogLeavesThePlainListing()
    {
        TCompareForm form;
        form.OpenHistory1(Log({"one", "two"}));
        form.OpenHistory2(QString());
        form.Compare();
        const CompareGridModel &model = *form.Model();
        QVERIFY(!model.HasRecords());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(Cells(model, 1), QStringList({"2", "two", "", ""}));
        QCOMPARE(LineColours(model, CompareGridModel::ColLine1), QList<QColor>(2, White));
        QCOMPARE(Panels(form), QStringList(4, QString()));
    }

    // Without a comparison lines are paired by position alone. The longer log sets the row count,
    // here 3 against 1, and the shorter side is blank from row 1 on.
    void openingASideListsBothLogsBeforeComparing()
    {
        TCompareForm form;
        form.OpenHistory1(Log({"a", "b", "c"}));
        QCOMPARE(form.Model()->rowCount(), 3);
        form.OpenHistory2(Log({"x"}));
        QCOMPARE(Cells(*form.Model(), 0), QStringList({"1", "a", "1", "x"}));
        QCOMPARE(Cells(*form.Model(), 2), QStringList({"3", "c", "", ""}));
    }

    void ctrlNAndCtrlPGoFromBlockToBlock()
    {
        // Changes at lines 40 to 42 (modified) and 150 (one added line).
        QStringList older = Numbered(300);
        QStringList newer = older;
        // The three changed lines are neighbours and form one block. A modified pair takes one
        // row, so row numbers equal line indexes up to the insert at 150; the insert makes 301
        // rows.
        for (int i = 40; i <= 42; ++i)
            newer[i] = QStringLiteral("[Error]    changed ") + QString::number(i);
        newer.insert(150, QStringLiteral("[Info]     extra"));
        TCompareForm form;
        Open(form, older, newer);
        form.resize(600, 400);
        form.show();
        // Qt matches a window's shortcuts just while it is active, and the keys go to the grid, so
        // both are settled before the first key.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTableView *grid = form.ResultGrid();
        grid->setFocus();
        grid->setCurrentIndex(form.Model()->index(0, 0));

        auto selectedRow = [grid] { return grid->currentIndex().row(); };
        QTest::keyClick(grid, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(selectedRow(), 40);
        // The row out of sight became the top visible row.
        QCOMPARE(grid->rowAt(0), 40);
        // Within the block: past it to the next one.
        grid->setCurrentIndex(form.Model()->index(41, 0));
        QTest::keyClick(grid, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(selectedRow(), 150);
        QCOMPARE(form.Model()->Kind(150), TChangeKind::ckAdd);
        // No change after it: the last row.
        QTest::keyClick(grid, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(selectedRow(), form.Model()->rowCount() - 1);

        // Back: to the nearest earlier change, the view's bottom row when
        // it was out of sight; from the first change to row 0.
        QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(selectedRow(), 150);
        // Row 42 is now far above the viewport, so the jump back has to scroll.
        grid->scrollToBottom();
        QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(selectedRow(), 42);
        // The last whole row in sight.
        const int height = grid->viewport()->height();
        // visualRect is in viewport coordinates: row 42 ends inside the height, row 43 at or below
        // it.
        QVERIFY(grid->visualRect(form.Model()->index(42, 0)).bottom() < height);
        QVERIFY(grid->visualRect(form.Model()->index(43, 0)).bottom() >= height);
        grid->setCurrentIndex(form.Model()->index(40, 0));
        QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(selectedRow(), 0);
        // Pressing again at row 0 stays there and does not wrap round to the end.
        QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(selectedRow(), 0);
    }

    void theLineColumnsShareTheWidth()
    {
        TCompareForm form;
        form.resize(700, 300);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTableView *grid = form.ResultGrid();
        const int width = grid->viewport()->width();
        QCOMPARE(grid->columnWidth(CompareGridModel::ColNumber1), 40);
        // The two number columns take 40 pixels each, hence 80. The rest is halved as an integer:
        // a viewport of 685 gives 605 / 2 = 302 for each line column.
        QCOMPARE(grid->columnWidth(CompareGridModel::ColLine1), (width - 80) / 2);
        form.resize(1000, 300);
        // The new size may arrive in a later event, so the check repeats and reads the viewport
        // width anew each time.
        QTRY_COMPARE(grid->columnWidth(CompareGridModel::ColLine2), (grid->viewport()->width() - 80) / 2);
    }
};

QTEST_MAIN(TestCompareForm)
#include "test_CompareForm.moc"
