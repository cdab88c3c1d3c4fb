/*
 * Prints small label layouts to PDF and checks where the words land, what they say and how dark
 * the page is. Block and OnceBand put the layout text together, Run loads it into the fixture's
 * report and writes a numbered PDF, and WordsOf, Find and Texts read the words back through
 * pdftotext. Positions in the layouts are tenths of a millimetre while pdftotext answers in
 * points, so expected places go through Points and add the page's 10 mm margin. The fixture swaps
 * in a recording notifier for the length of a test, so that messages can be checked. TableDataset
 * supplies rows whose reads can be null or can fail.
 */
#include "ReportRunFixture.h"

#include "core/support/CodePage.h"
#include "core/support/RecordingNotifier.h"
#include "report/ReportUnits.h"
#include "report/TqzrBand.h"
#include "report/TqzrDBText.h"
#include "report/TqzrLabel.h"

#include <QImage>
#include <QRegularExpression>

#include <thread>

namespace {

// A word pdftotext finds, with its box in points.
struct Word
{
    // Measured from the page's top left corner with y growing downwards, so yMax is a word's
    // bottom edge and a lower line has the larger yMin.
    double xMin, yMin, xMax, yMax;
    QString text;
};

// Pages count from 1. The same number goes to -f and -l, which limits pdftotext to that one page,
// and the last "-" sends its output to standard output instead of a file.
QList<Word> WordsOf(const QString &file, int page = 1)
{
    const QString html
        = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                               QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
    // Static, so the pattern is compiled once for the many calls. Captures 1 to 4 are the box and
    // 5 is the text as it stands in the HTML, with entities such as &amp; left undecoded.
    static const QRegularExpression word(QString::fromLatin1(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

// Takes the first exact match in pdftotext's order. The word is returned as a copy, so callers may
// pass a temporary list and keep the result after the list is gone.
std::optional<Word> Find(const QList<Word> &words, const QString &text)
{
    for (const Word &word : words) {
        if (word.text == text)
            return word;
    }
    return std::nullopt;
}

QStringList Texts(const QList<Word> &words)
{
    QStringList texts;
    for (const Word &word : words)
        texts.append(word.text);
    return texts;
}

// The darkest gray value in a rectangle (millimetres) of page 1 of a PDF
// rendered at 150 pixels per inch.
int DarkestIn(const QString &file, double left, double top, double right, double bottom)
{
    // The PDF's own name serves as the output root. With -singlefile pdftoppm adds no page number
    // to it, so the picture is found at the file name plus ".png".
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), "150", "-gray", "-png", "-f", "1", "-l", "1",
                                         "-singlefile", file, file});
    const QImage page(file + QStringLiteral(".png"));
    // About 5.9 pixels a millimetre: a rectangle from 10 to 16 mm covers the pixel rows 59 to 93.
    const double perMM = 150 / 25.4;
    // Starts at white, so a rectangle without ink, or one that covers no pixel, answers 255. The
    // rectangle has to lie on the page, since QImage::pixel gives no meaningful value outside the
    // picture.
    int darkest = 255;
    for (int y = int(top * perMM); y < int(bottom * perMM); ++y) {
        for (int x = int(left * perMM); x < int(right * perMM); ++x)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
    }
    return darkest;
}

// An inch is 254 tenths of a millimetre or 72 points, so 50 tenths come to 14.17 points.
double Points(int tenths)
{
    return tenths * 72.0 / 254.0;
}

// A block of layout text: class, name and one "Name = value" a line.
QString Block(const QString &cls, const QString &name, const QStringList &properties, const QString &inner = {})
{
    // Both arguments are filled in by one call, so a percent sign in the name is not taken for a
    // place marker.
    QString text = QStringLiteral("object %1: %2\n").arg(name, cls);
    for (const QString &property : properties)
        text += property + u'\n';
    // Nested objects follow the properties. The inner text must consist of whole blocks ending in
    // a line break, as Block itself returns them, or "end" would run into its last line.
    return text + inner + QStringLiteral("end\n");
}

// Sets no BandType and so prints as the band's default type. The height is in tenths of a
// millimetre, 40 mm unless the caller needs more room for its labels.
QString OnceBand(const QString &inner, int height = 400)
{
    return Block("TqzrBand", "Band1", {"Top = 0", QStringLiteral("MMHeight = %1").arg(height)}, inner);
}

class Labels : public ReportRunTest
{
protected:
    void SetUp() override
    {
        ReportRunTest::SetUp();
        // InstallNotifier hands back the notifier it replaces. TearDown reinstalls that one, so
        // messages of later tests do not end up in this recorder.
        previous = InstallNotifier(notifier);
    }
    void TearDown() override { InstallNotifier(previous); }

    // Runs the page body through the recorded pages (or the direct PDF)
    // and answers the PDF's file name.
    QString Run(const QString &body, bool direct = false)
    {
        report.SetPage(PageLayout(body));
        // The counter gives each run of a test its own file, labels-1.pdf, then labels-2.pdf, so a
        // second run does not overwrite a PDF that is still to be read.
        const QString file = dir.filePath(QStringLiteral("labels-%1.pdf").arg(++runs));
        if (direct)
            report.Pdf(file);
        else
            report.ExportPdf(file);
        return file;
    }

    // Held here as well as by InstallNotifier, so a test can read the recorded messages while the
    // notifier is in use.
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::shared_ptr<Notifier> previous;
    int runs = 0;
};

} // namespace

// The box is only 10 mm wide, and the linked label stores a left of 15 mm, which the longer
// caption would cover. Both the growth and the push must therefore happen while printing, not come
// from the stored numbers.
TEST_F(Labels, AnAutoSizeLabelGrowsToItsTextAndPushesItsLinkLabelRight)
{
    const QString file = Run(OnceBand(
        Block("TqzrLabel", "Long", {"MMLeft = 0", "MMWidth = 100", "Caption = 'A caption far wider than its box'",
                                    "LinkLabel = Next", "LinkDistanceMM = 50"})
        + Block("TqzrLabel", "Next", {"Left = 300", "MMLeft = 150", "Caption = 'NEXT'"})));
    const QList<Word> words = WordsOf(file);
    const auto box = Find(words, "box");
    const auto next = Find(words, "NEXT");
    ASSERT_TRUE(box && next) << Texts(words).join(u' ').toStdString();
    // The link label starts 5 mm right of the printed text's end.
    EXPECT_NEAR(next->xMin - box->xMax, Points(50), 1.5);
    // The caption's first word still starts at the 10 mm margin, so the label has grown to the
    // right only.
    EXPECT_NEAR(Find(words, "A")->xMin, Points(100), 1.0);
}

TEST_F(Labels, ARightAlignedAutoSizeLabelKeepsItsRightEdge)
{
    const QString file = Run(OnceBand(Block(
        "TqzrLabel", "Right", {"MMLeft = 500", "MMWidth = 500", "Alignment = taRightJustify", "Caption = 'ends here'"})));
    const auto here = Find(WordsOf(file), "here");
    ASSERT_TRUE(here);
    // Margin 10 mm, left 50 mm and width 50 mm put the right edge at 110 mm, or 311.8 points.
    // Sizing the box to its text from the left would end the words well before that.
    EXPECT_NEAR(here->xMax, Points(100 + 500 + 500), 1.0);
}

TEST_F(Labels, WrappedTextSitsOnTheBoxBottomOrIsClippedThere)
{
    const QString file = Run(OnceBand(
        Block("TqzrLabel", "Low", {"MMLeft = 0", "MMTop = 0", "MMWidth = 300", "MMHeight = 300", "AutoSize = False",
                                   "WordWrap = True", "Layout = tlBottom", "Caption = 'alpha beta gamma delta'"})
            + Block("TqzrLabel", "Tight",
                    {"Left = 200", "MMLeft = 1000", "MMTop = 0", "MMWidth = 250", "MMHeight = 60", "AutoSize = False",
                     "WordWrap = True", "Caption = 'first second third fourth fifth'"}),
        600));
    const QList<Word> words = WordsOf(file);
    const auto alpha = Find(words, "alpha");
    const auto delta = Find(words, "delta");
    ASSERT_TRUE(alpha && delta) << Texts(words).join(u' ').toStdString();
    // Two lines whose last ends at the box's bottom (10 mm margin + 30 mm).
    EXPECT_GT(delta->yMin, alpha->yMax - 1);
    EXPECT_NEAR(delta->yMax, Points(100 + 300), 1.5);
    // The tight box (110 to 135 mm across, 10 to 16 mm down) shows its
    // first line; what wraps below it is cut off.
    EXPECT_LT(DarkestIn(file, 110, 10, 135, 16), 100);
    // Looks from half a millimetre below the tight box, so that smoothed edges of its first line
    // do not count, and 5 mm wider on both sides. The other label ends at 40 mm across and cannot
    // darken this area.
    EXPECT_GT(DarkestIn(file, 105, 16.5, 140, 40), 240);
}

namespace {

// Rows of named values read like a database table: past the last row the
// last row's values stay readable, null fields are told apart, and the
// field "Broken" fails to read.
class TableDataset : public TqzrDataset
{
public:
    TableDataset(QObject *owner, const QString &name, QList<QVariantMap> rows)
        : TqzrDataset(owner), m_rows(std::move(rows))
    {
        setObjectName(name);
    }
    void Open() override { m_at = 0; }
    void Close() override {}
    void DoFirst() override { m_at = 0; }
    void DoNext() override { ++m_at; }
    // An empty table is at its end right after Open, as 0 >= 0.
    bool GetEof() override { return m_at >= m_rows.size(); }
    bool GetBof() override { return m_at == 0; }
    Variant GetValue(const QString &FieldName) override
    {
        return Variant::fromQVariant(Row().value(FieldName));
    }
    // A field the row does not have counts as null too, because the map answers an invalid
    // QVariant for it.
    bool GetNullValue(const QString &FieldName) override { return Row().value(FieldName).isNull(); }
    // Only the display text of "Broken" throws. GetValue and GetNullValue still read that field
    // normally, so the failure reaches a label through its text alone.
    QString GetDisplayText(const QString &FieldName, const QString &) override
    {
        if (FieldName == QLatin1String("Broken"))
            throw Exception(QStringLiteral("Field Broken cannot be read"));
        return Row().value(FieldName).toString();
    }

private:
    // Holds the index at the last row: with 5 rows and m_at at 5 it reads row 4. An empty table
    // gives index -1, for which QList::value returns an empty map, so the fields read as null
    // instead of going out of bounds.
    QVariantMap Row() const { return m_rows.value(qMin(m_at, m_rows.size() - 1)); }

    QList<QVariantMap> m_rows;
    qsizetype m_at = 0;
};

} // namespace

TEST_F(Labels, DataFieldLabelsPrintEmptyValuesAndTheirFailuresText)
{
    // The word's two UTF-8 bytes for "é" are stored as two Latin-1 characters, which is the damage
    // that Encoding = enUTF8 has to undo.
    report.AddDataset(new TableDataset(&report, QStringLiteral("Rows"),
                                             {{{"Name", QVariant()}, {"Broken", 1}, {"Word", QString::fromLatin1("caf\xc3\xa9")}}}));
    // Sets the four labels side by side at 0, 20, 100 and 150 mm, the tenths being ten times the
    // given left. The order across the line is what the expected text relies on.
    auto field = [](const char *name, int left, const QStringList &extra) {
        return Block("TqzrDBText", name,
                     QStringList{QStringLiteral("Left = %1").arg(left), QStringLiteral("MMLeft = %1").arg(left * 10)}
                         + extra);
    };
    const QString file = Run(OnceBand(field("Empty", 0, {"Dataset = 'Rows'", "DataField = 'Name'", "EmptyValue = '-'"})
                                      + field("Fails", 20, {"Dataset = 'Rows'", "DataField = 'Broken'"})
                                      + field("NoTable", 100, {"Dataset = 'Nope'", "DataField = 'Name'"})
                                      + field("Repaired", 150, {"Dataset = 'Rows'", "DataField = 'Word'", "Encoding = enUTF8"})));
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"}).simplified();
    // Read from left to right: the EmptyValue in place of a null, the message of the exception
    // thrown by the dataset, the text for a dataset name the report does not know, and the
    // repaired word. A failing field prints its message and the other labels still print.
    EXPECT_EQ(text, QStringLiteral("- Field Broken cannot be read Dataset not assigned caf\u00e9"));
}

TEST_F(Labels, LegacyBytesOfUtf8TextAreRepaired)
{
    // "é" in UTF-8 is C3 A9, read in the legacy code page as "Ã©".
    const QString misread = CodePage::toUnicode(QByteArray("caf\xc3\xa9 \xe2\x82\xac"), CodePage::legacy());
    EXPECT_EQ(RepairUtf8(misread), QStringLiteral("caf\u00e9 \u20ac"));
    // Plain ASCII reads the same in both encodings and must come back unchanged.
    EXPECT_EQ(RepairUtf8(QStringLiteral("plain")), "plain");
}

// Groups A, B and C hold 1+2, 3 and 4+5. Without ResetAfterPrint the footers would run on as 3, 6
// and 15. The dataset keeps its last row readable past the end, so a footer that added the current
// value once more when printing would show 14 instead of 9.
TEST_F(Labels, GroupSumsStartAgainAfterEachPrintedFooter)
{
    report.AddDataset(new TableDataset(&report, QStringLiteral("Rows"), NumberedRows(5, {"A", "A", "B", "C", "C"})));
    const QString group
        = Block("TqzrBand", "Group1",
                {"Top = 10", "BandType = btGroup", "Dataset = 'Rows'", "GroupExpr = '[Rows.Grp]'", "MMHeight = 50"});
    const QString footer = Block(
        "TqzrBand", "Foot", {"Top = 20", "BandType = btFooter", "MMHeight = 50"},
        Block("TqzrExprLabel", "Total", {"Expression = 'SUM([Rows.N])'", "ResetAfterPrint = True"}));
    const QString file
        = Run(Block("TqzrBand", "Base", {"Top = 0", "BandType = btGroupBase", "Dataset = 'Rows'"}, group + footer));
    EXPECT_EQ(Texts(WordsOf(file)), (QStringList{"3", "3", "9"}));
}

TEST_F(Labels, PageCountDetailNumbersAndTheDirectPdfCorner)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(60));
    const QString body
        = Block("TqzrBand", "Rows1", {"Top = 0", "BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 100"},
                Block("TqzrSysLabel", "Number", {"SysData = qzDetailNumber"}))
          + Block("TqzrBand", "Foot", {"Top = 20", "BandType = btFooter", "PrintOnEveryPage = True", "MMHeight = 100"},
                  Block("TqzrSysLabel", "Count",
                        {"MMLeft = 1000", "Alignment = taRightJustify", "SysData = sdPageCount"}));
    const QString recorded = Run(body);
    QStringList numbers;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        QList<Word> words = WordsOf(recorded, page);
        ASSERT_FALSE(words.isEmpty());
        // The footer is the last word on the page. It must show the total of 3 on page 1 already,
        // which is known only once the whole report has been laid out. Taking it off leaves just
        // the detail numbers for the list below.
        EXPECT_EQ(words.takeLast().text, "3");
        numbers += Texts(words);
    }
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected.append(QString::number(i));
    // The detail numbers run on from 1 to 60 over the page breaks and do not start again on a new
    // page.
    EXPECT_EQ(numbers, expected);

    // The direct PDF writes at the label's corner, unaligned, and knows no
    // page count.
    const QList<Word> direct = WordsOf(Run(body, true), 1);
    // The direct path writes a page before the total exists, so the placeholder itself is printed.
    const auto count = Find(direct, "[PageCount]");
    ASSERT_TRUE(count) << Texts(direct).join(u' ').toStdString();
    EXPECT_NEAR(count->xMin, Points(100 + 1000), 1.0);
}

// The direct path writes its pages without the page printer; its page
// numbers count its own pages.
TEST_F(Labels, PageNumbersCountThePagesOfEitherPath)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(60));
    const QString body
        = Block("TqzrBand", "Rows1", {"Top = 0", "BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 100"},
                Block("TqzrDBText", "N", {"Dataset = 'Rows'", "DataField = 'N'"}))
          + Block("TqzrBand", "Foot", {"Top = 20", "BandType = btFooter", "PrintOnEveryPage = True", "MMHeight = 100"},
                  Block("TqzrSysLabel", "Number", {"MMLeft = 1000", "SysData = sdPageNumber"}));
    // The same body goes through both paths, and the footer, last word of a page, has to show that
    // page's own number in either.
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct PDF" : "recorded pages");
        const QString file = Run(body, direct);
        for (int page = 1; page <= 3; ++page) {
            QList<Word> words = WordsOf(file, page);
            ASSERT_FALSE(words.isEmpty()) << page;
            EXPECT_EQ(words.takeLast().text, QString::number(page));
        }
    }
}

TEST_F(Labels, AVariableLabelNamingNoVariableStopsTheRun)
{
    report.SetPage(PageLayout(OnceBand(Block("TqzrVarLabel", "V", {"Variable = 'Nowhere'"}))));
    // RaisedBy answers the text of the exception the run ends with. The second call belongs to the
    // failure message and is evaluated only when the check fails, so normally the report runs
    // once.
    EXPECT_TRUE(RaisedBy([&] { report.PrintReport(); }).contains("Can't find variable with name Nowhere."))
        << RaisedBy([&] { report.PrintReport(); }).toStdString();
}

TEST_F(Labels, LinksThatCloseACircleOrTakeALinkedLabelAreRefused)
{
    TqzrBand band;
    auto *a = new TqzrLabel(&band);
    auto *b = new TqzrLabel(&band);
    auto *c = new TqzrLabel(&band);
    a->setObjectName(QStringLiteral("A"));
    b->setObjectName(QStringLiteral("B"));
    c->setObjectName(QStringLiteral("C"));
    a->SetMMWidth(200);
    a->SetLinkDistanceMM(30);
    a->SetLinkLabel(b);
    // Linking places the label at once: 0 + 200 + 30 = 230 tenths, the parent's left, its width
    // and the distance.
    EXPECT_EQ(b->MMLeft(), a->MMLeft() + 200 + 30);
    EXPECT_EQ(b->LinkParent(), a);
    // With A linked to B, this link would lead from B back to A, and moving either would push the
    // other without end. It is refused with a message to the notifier, not an exception, and B's
    // link stays null.
    b->SetLinkLabel(a);
    EXPECT_EQ(b->LinkLabel(), nullptr);
    EXPECT_EQ(notifier->Messages().value(0).Text, "Circural references.");
    // A linked label moves only with its parent.
    b->SetLeft(b->Left() + 50);
    EXPECT_EQ(b->MMLeft(), 230);
    // Moving the parent takes the linked label along: 100 + 200 + 30 = 330.
    a->SetMMLeft(100);
    EXPECT_EQ(b->MMLeft(), 330);
}

TEST_F(Labels, EightReportsOnEightThreadsPrintTheSameText)
{
    const QString body
        = Block("TqzrBand", "Rows1", {"Top = 0", "BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 100"},
                Block("TqzrDBText", "N", {"Dataset = 'Rows'", "DataField = 'N'"})
                    + Block("TqzrExprLabel", "Twice", {"Left = 200", "MMLeft = 1000", "Expression = '[Rows.N] * 2'"}));
    // Given its eight entries before the threads start and not copied while they run, so a thread
    // writes only its own element and the list neither grows nor detaches.
    QStringList texts(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value, because the loop changes its own copy while the threads
        // run. The body is shared but only read; report, dataset and file belong to one thread.
        threads.emplace_back([&, i] {
            TqzrReport run;
            run.AddDataset(new TableDataset(&run, QStringLiteral("Rows"), NumberedRows(40)));
            run.SetPage(PageLayout(body));
            const QString file = dir.filePath(QStringLiteral("thread-%1.pdf").arg(i));
            run.ExportPdf(file);
            QProcess tool;
            tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"});
            tool.waitForFinished(60000);
            texts[i] = QString::fromUtf8(tool.readAllStandardOutput());
        });
    }
    // The texts may be read only after the joins, which also keep the captured locals alive until
    // the last thread is done.
    for (std::thread &thread : threads)
        thread.join();
    // Checks the last row, 40 and its double, first. Otherwise eight equally empty outputs would
    // pass the comparison below.
    EXPECT_TRUE(texts[0].contains(QRegularExpression(QStringLiteral("40\\s+80")))) << texts[0].toStdString();
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(texts[i], texts[0]) << i;
}

TEST_F(Labels, DataMemosPrintTheirFieldsLinesOrTheFailure)
{
    report.AddDataset(new TableDataset(
        &report, QStringLiteral("Rows"),
        {{{"Text", QStringLiteral("first line\r\nsecond line")}, {"Broken", 1},
          {"Word", QString::fromLatin1("caf\xc3\xa9")}}}));
    // Boxes 50 mm wide at 0, 60 and 120 mm leave 10 mm between neighbours, so words of different
    // memos do not run together.
    auto memo = [](const char *name, int left, const QStringList &extra) {
        return Block("TqzrDBMemo", name,
                     QStringList{QStringLiteral("Left = %1").arg(left), QStringLiteral("MMLeft = %1").arg(left * 10),
                                 "MMWidth = 500", "MMHeight = 300", "Dataset = 'Rows'"}
                         + extra);
    };
    const QString file = Run(OnceBand(memo("Two", 0, {"DataField = 'Text'"})
                                      + memo("Fails", 60, {"DataField = 'Broken'"})
                                      + memo("Repaired", 120, {"DataField = 'Word'", "Encoding = enUTF8"})));
    const QList<Word> words = WordsOf(file);
    const auto first = Find(words, "first");
    const auto second = Find(words, "second");
    ASSERT_TRUE(first && second) << Texts(words).join(u' ').toStdString();
    // The line break stored in the field must start a new line: the second line's top lies at or
    // below the first one's bottom, give or take a point.
    EXPECT_GT(second->yMin, first->yMax - 1);
    // One word of the message is enough, as the memo may wrap the whole sentence over several
    // lines.
    EXPECT_TRUE(Find(words, "Broken"));
    EXPECT_TRUE(Find(words, QStringLiteral("caf\u00e9")));
}
