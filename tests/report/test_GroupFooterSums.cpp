#include "ReportRunFixture.h"

#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/TQueryDataSet.h"
#include "report/TqzrDBdataset.h"

#include <QSqlQuery>

namespace {

// The rows N = 1..5 in the groups A A B C C.
const QList<QVariantMap> groupedRows = NumberedRows(5, {"A", "A", "B", "C", "C"});

// A group base over Rows with a group band and a footer that prints the
// five aggregates of N, each starting again after its print.
QString GroupedLayout()
{
    QString totals;
    const char *expressions[] = {"SUM", "COUNT", "MAX", "MIN", "AVERAGE"};
    for (int i = 0; i < 5; ++i) {
        totals += QStringLiteral("object Total%1: TqzrExprLabel\nLeft = %2\nMMLeft = %3\n"
                                 "Expression = '%4([Rows.N])'\nResetAfterPrint = True\nend\n")
                      .arg(i)
                      .arg(i * 100)
                      .arg(i * 300)
                      .arg(QLatin1String(expressions[i]));
    }
    return QStringLiteral("object Base: TqzrBand\nTop = 0\nBandType = btGroupBase\nDataset = 'Rows'\n"
                          "object Group1: TqzrBand\nTop = 10\nBandType = btGroup\nDataset = 'Rows'\n"
                          "GroupExpr = '[Rows.Grp]'\nMMHeight = 50\nend\n"
                          "object Foot: TqzrBand\nTop = 20\nBandType = btFooter\nMMHeight = 50\n%1end\n"
                          "end\n")
        .arg(totals);
}

// The footers' lines of the report's PDF, blanks simplified, one "|"
// between lines.
QString FooterLines(const QString &file)
{
    QStringList lines;
    for (const QString &line : RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"})
                                   .split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified());
    }
    return lines.join(u'|');
}

const QString expectedFooters = QStringLiteral("3 2 2 1 1.5|3 1 3 3 3|9 2 5 4 4.5");

class GroupFooterSums : public ReportRunTest
{
protected:
    QString Print(bool direct = false)
    {
        report.SetPage(PageLayout(GroupedLayout()));
        const QString file = dir.filePath(QStringLiteral("groups.pdf"));
        if (direct)
            report.Pdf(file);
        else
            report.ExportPdf(file);
        return FooterLines(file);
    }
};

} // namespace

// The last group's footer prints while the dataset stands past its last
// row, where a field gives nothing: the totals were gathered row by row and
// need no value of a row there.
TEST_F(GroupFooterSums, TheLastGroupsFooterPrintsItsTotalsPastTheLastRow)
{
    AddRows(QStringLiteral("Rows"), groupedRows);
    EXPECT_EQ(Print(), expectedFooters);
    EXPECT_EQ(Print(true), expectedFooters);
}

TEST_F(GroupFooterSums, FootersOverAnSqliteQueryPrintEveryGroupsTotals)
{
    SqlDatabaseHandle handle(QStringLiteral("QSQLITE"));
    const QString path = dir.filePath(QStringLiteral("rows.db"));
    handle.open([&path](QSqlDatabase &database) { database.setDatabaseName(path); });
    QSqlQuery insert(handle.database());
    ASSERT_TRUE(insert.exec("CREATE TABLE rows (N INTEGER, Grp TEXT)"));
    ASSERT_TRUE(insert.exec("INSERT INTO rows VALUES (1, 'A'), (2, 'A'), (3, 'B'), (4, 'C'), (5, 'C')"));
    {
        TQueryDataSet query(&handle);
        query.SetSQL(QStringLiteral("SELECT N, Grp FROM rows ORDER BY N"));
        query.Open();
        AddDBDataset(QStringLiteral("Rows"), &query, &report);
        EXPECT_EQ(Print(), expectedFooters);
        query.Close();
    }
    handle.close();
}
