/*
 * Prints rich text elements to PDF files, then reads the words, their places, the fonts, the
 * images and the pixels back to compare them with the source text. Helpers build the layout from
 * the inside out: RTF lines go into an element, the element into a band, and the bands into a page
 * that the fixture exports. A probe element on a following band records where the band before it
 * ended. The database fixture adds a query over an SQLite table, so that data-bound elements take
 * their text from a blob. Layout lengths are tenths of a millimetre while PDF positions are
 * points, with PointsOf converting between them.
 */
#include "PdfWords.h"

#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/TQueryDataSet.h"
#include "platform/richtext/RtfReader.h"
#include "report/PrintTarget.h"
#include "report/TqzrCustomRich.h"
#include "report/TqzrDBdataset.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTextDocument>

namespace {

// A document as the rich-edit control writes one: one paragraph a line.
QStringList RtfLines(const QStringList &Paragraphs)
{
    // Paragraphs go in as raw RTF: control words in them take effect, and literal braces or
    // backslashes must be escaped by the caller. RTF counts font sizes in half points, so \fs20 is
    // 10-point type.
    QStringList lines{QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"),
                      QStringLiteral("\\viewkind4\\uc1\\pard\\f0\\fs20 ")};
    for (const QString &paragraph : Paragraphs)
        lines.append(paragraph + QStringLiteral("\\par"));
    lines.append(QStringLiteral("}"));
    return lines;
}

// Paragraphs "Paragraph N ..."; every seventh one long enough to wrap over
// several lines of a wide element.
QStringList NumberedParagraphs(int Count)
{
    QStringList paragraphs;
    for (int i = 1; i <= Count; ++i) {
        // Of the two spaces after \b0 the first ends the control word and the second is text. With
        // one space "bold" and "and" would run together as one word.
        QString text = QStringLiteral("Paragraph %1 \\b bold\\b0  and plain").arg(i);
        // For 110 paragraphs this lengthens 15 of them, 7 to 105. Words such as w7x1 occur once in
        // the document, so a lost or repeated line changes the word list.
        if (i % 7 == 0) {
            for (int word = 1; word <= 60; ++word)
                text += QStringLiteral(" w%1x%2").arg(i).arg(word);
        }
        paragraphs.append(text);
    }
    return paragraphs;
}

QStringList WordsOfText(const QString &Text)
{
    // Splitting at any run of white space makes a wrapped line, a paragraph break and a space
    // equal, so printed text compares with its source however it was broken.
    return Text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The words of the document the rich-text reader makes of Lines.
QStringList DocumentWords(const QStringList &Lines)
{
    // The expected words come from the RTF reader itself, so a comparison with them judges the
    // printing and not the parsing. Characters outside Latin-1 do not survive toLatin1 and must be
    // written as RTF escapes.
    QTextDocument document;
    ReadRtf(Lines.join(QStringLiteral("\r\n")).toLatin1(), document);
    return WordsOfText(document.toPlainText());
}

QString Rich(const QString &Name, const QStringList &Lines, const QStringList &Properties,
             const QString &Class = QStringLiteral("TqzrRich"))
{
    return ObjectBlock(Class, Name, Properties + QStringList{LinesProperty(Lines)});
}

QString OnceBand(const QString &Name, int Top, int Height, const QString &Inner)
{
    return ObjectBlock(QStringLiteral("TqzrBand"), Name,
                       {QStringLiteral("Top = %1").arg(Top), QStringLiteral("MMHeight = %1").arg(Height)}, Inner);
}

// A probe on a band after the element's band tells where that band ended.
QString After()
{
    // Top = 500 merely places this band after one at 0. It prints where the previous band ended:
    // at 200 after a band that starts at 100 and stays 100 high.
    return OnceBand(QStringLiteral("After"), 500, 100,
                    ObjectBlock(QStringLiteral("ProbeElement"), QStringLiteral("P"), {"Caption = 'after'"}));
}

class RichText : public ReportRunTest
{
protected:
    // Replaces the report's layout, prints it and returns the path of the PDF. The running number
    // gives each run its own file, so a test cannot read the output of an earlier one. Direct
    // selects Pdf instead of ExportPdf, a route on which rich text does not print.
    QString Run(const QString &Body, bool Direct = false)
    {
        report.SetPage(PageLayout(Body));
        const QString file = dir.filePath(QStringLiteral("rich-%1.pdf").arg(++runs));
        if (Direct)
            report.Pdf(file);
        else
            report.ExportPdf(file);
        return file;
    }

    QStringList PrintedWords(const QString &File, int Page)
    {
        return WordTexts(PdfWordsOf(File, Page));
    }

    QStringList AllPrintedWords(const QString &File)
    {
        QStringList words;
        // PDF pages are numbered from 1. Joining them in page order lets a test check text that
        // continues across page breaks as one sequence.
        for (int page = 1; page <= PdfPageCount(File); ++page)
            words += PrintedWords(File, page);
        return words;
    }

    // Gives the position of the first recorded probe named P, or -1 if none printed, which fails
    // both comparisons made with it. The records outlive a single report, so whoever prints
    // several must clear them in between.
    int AfterYPos() const
    {
        for (const ProbePrint &print : ProbePrints()) {
            if (print.Probe == QStringLiteral("P"))
                return print.YPos;
        }
        return -1;
    }

    int runs = 0;
};

} // namespace

TEST_F(RichText, AnAutoSizeElementContinuesOverThreePagesWithEveryLineOnce)
{
    const QStringList lines = RtfLines(NumberedParagraphs(110));
    // The band is 10 mm high and the text far longer, so the element has to stretch the band and
    // then break it across pages.
    const QString file = Run(OnceBand("Band1", 0, 100, Rich("R", lines, {"MMWidth = 1800", "AutoSizeBand = True"})));
    ASSERT_EQ(PdfPageCount(file), 3);
    // Comparing the whole text in order catches lines that are lost, repeated at a page break or
    // moved.
    EXPECT_EQ(AllPrintedWords(file).join(u' ').toStdString(), DocumentWords(lines).join(u' ').toStdString());
    // Each continuation starts at the band's place on the new page: the
    // top margin of 10 mm.
    for (int page = 2; page <= 3; ++page) {
        const QList<PdfWord> words = PdfWordsOf(file, page);
        ASSERT_FALSE(words.isEmpty());
        // 100 tenths of a millimetre are about 28.3 points. The tolerance leaves room for the gap
        // between the top of a line and the box of its words.
        EXPECT_NEAR(words.first().yMin, PointsOf(100), 4.0) << page;
    }
}

TEST_F(RichText, TheBandGrowsToTheTextOnlyWithAutoSizeBand)
{
    const QStringList three = RtfLines({"one", "two", "three"});
    struct Case
    {
        const char *name;
        QStringList properties;
        QStringList printed;
        bool grows;
    };
    // The 90 tenths of the second case are about 25.5 points. A line of 10-point type takes
    // roughly 11.5, so two lines fit and the third, ending near 34.5, is left out whole. In the
    // third case the box is taller than its band, which still keeps its height.
    const QList<Case> cases{
        {"auto size prints all and grows the band", {"MMHeight = 50", "AutoSizeBand = True"}, {"one", "two", "three"},
         true},
        {"a fixed box prints the lines that fit", {"MMHeight = 90"}, {"one", "two"}, false},
        {"a tall fixed box keeps the band", {"MMHeight = 300"}, {"one", "two", "three"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without records and with its own report; otherwise AfterYPos would
        // return the probe of the first case again.
        ProbePrints().clear();
        TqzrReport run;
        run.SetPage(PageLayout(OnceBand("Band1", 0, 100, Rich("R", three, c.properties)) + After()));
        const QString file = dir.filePath(QStringLiteral("grow-%1.pdf").arg(++runs));
        run.ExportPdf(file);
        EXPECT_EQ(PrintedWords(file, 1), c.printed + QStringList{"after"});
        // The band starts at the top margin, 100, and is 100 high.
        if (c.grows)
            EXPECT_GT(AfterYPos(), 200);
        else
            EXPECT_EQ(AfterYPos(), 200);
    }
}

TEST_F(RichText, NothingPrintsInTheDirectPdf)
{
    const QString file
        = Run(OnceBand("Band1", 0, 100, Rich("R", RtfLines({"hidden"}), {"AutoSizeBand = True"})) + After(), true);
    // The probe's word shows that the page was produced, so the missing text is not merely the
    // sign of an empty file.
    EXPECT_EQ(AllPrintedWords(file), QStringList{"after"});
}

TEST_F(RichText, PlainTextPrintsAsItIs)
{
    // Lines that do not begin as RTF are taken literally: the braces print, and each entry is a
    // line of its own.
    const QString file = Run(OnceBand("Band1", 0, 300, Rich("R", {"one line", "second {line}"}, {"MMWidth = 1000"})));
    EXPECT_EQ(PrintedWords(file, 1), (QStringList{"one", "line", "second", "{line}"}));
}

TEST_F(RichText, LoadFromFileReadsTheFileOrSaysWhyNot)
{
    const QString path = dir.filePath(QStringLiteral("text.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // \'e8 is a byte in the code page that the header names; in 1250 it is c with caron, in
    // Latin-1 it would be e with grave. The check of the document below depends on the reader
    // honouring \ansicpg1250.
    file.write("{\\rtf1\\ansi\\ansicpg1250 Mo\\'e8 \\b bold\\b0\\par\r\nnext\\par}\r\n");
    // Closing writes out the buffered bytes, which must be on disk before the element reads the
    // file.
    file.close();
    TqzrRich rich;
    rich.LoadFromFile(path);
    // Loading splits the file at its line ends and keeps the RTF undecoded, with no empty line for
    // the final line break. Decoding is left to LoadDocument.
    EXPECT_EQ(rich.Lines(), (QStringList{"{\\rtf1\\ansi\\ansicpg1250 Mo\\'e8 \\b bold\\b0\\par", "next\\par}"}));
    QTextDocument document;
    rich.LoadDocument(document);
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8("Mo\xc4\x8d bold\nnext"));

    const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
    // Just the start of the message is compared, because the reason after the colon comes from the
    // system and varies. The failed load must leave the earlier lines in place, as the next check
    // shows.
    EXPECT_TRUE(RaisedBy([&] { rich.LoadFromFile(missing); }).startsWith("Cannot open file " + missing + ": "));
    EXPECT_EQ(rich.Lines(), (QStringList{"{\\rtf1\\ansi\\ansicpg1250 Mo\\'e8 \\b bold\\b0\\par", "next\\par}"}));
}

TEST_F(RichText, TheDesignViewDrawsTheTextInItsBox)
{
    TqzrRich rich;
    // The size is set first because the image below takes its dimensions from the element.
    rich.SetMMWidth(500);
    rich.SetMMHeight(100);
    rich.SetLines(RtfLines({"Design"}));
    QImage image(rich.Width(), rich.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the canvas before the pixels of its image are read.
        TCanvas canvas(&image);
        rich.Paint(canvas);
    }
    // Counting clearly dark pixels shows that text was drawn without depending on the font or the
    // exact shape of its letters.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    }
    EXPECT_GT(dark, 10);
}

namespace {

// An SQLite table of notes: rich text as bytes in a blob, and one plain
// text.
class DatabaseRichText : public RichText
{
protected:
    void SetUp() override
    {
        // The base setup comes first, before this one adds the database and registers its dataset
        // with the report.
        RichText::SetUp();
        handle.open([this](QSqlDatabase &database) { database.setDatabaseName(dir.filePath("notes.db")); });
        QSqlQuery query(handle.database());
        ASSERT_TRUE(query.exec("CREATE TABLE notes (id INTEGER, body BLOB)"));
        const QList<QVariantList> rows{
            {1,
             QByteArray("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                        "Ko\\'e8ka \\u382?rebec\\par}")},
            {2, QByteArray("{\\rtf1\\ansi \\b Second\\b0  record\\par}")},
            // Not rich text: UTF-8 text.
            {3, QByteArray("Gr\xc3\xbc\xc3\x9f" "e")},
        };
        for (const QVariantList &row : rows) {
            // Preparing again for each row starts with no bound values; addBindValue then fills
            // the two placeholders in order.
            query.prepare("INSERT INTO notes VALUES (?, ?)");
            for (const QVariant &value : row)
                query.addBindValue(value);
            ASSERT_TRUE(query.exec());
        }
        notes = std::make_unique<TQueryDataSet>(&handle);
        // The explicit order matters because the tests compare the printed words in sequence.
        notes->SetSQL(QStringLiteral("SELECT * FROM notes ORDER BY id"));
        notes->Open();
        // Layouts find the query by this name, so it must match the Dataset property of the bands
        // and elements.
        AddDBDataset(QStringLiteral("Notes"), notes.get(), &report);
    }

    // A loop band prints once for each record of its dataset, so one element inside it appears
    // three times for the three notes.
    QString LoopBand(const QString &Inner)
    {
        return ObjectBlock(QStringLiteral("TqzrBand"), QStringLiteral("Band1"),
                           {"Top = 0", "MMHeight = 100", "BandType = btLoop", "Dataset = 'Notes'"}, Inner);
    }

    // Declared before notes, which keeps a pointer to it: members are destroyed in reverse order,
    // so the dataset goes before its connection.
    SqlDatabaseHandle handle{QStringLiteral("QSQLITE")};
    std::unique_ptr<TQueryDataSet> notes;
};

} // namespace

TEST_F(DatabaseRichText, TheFieldsBytesPrintAsRichText)
{
    // The element's own lines say "design". Their absence from the expected words shows that the
    // field replaced them.
    const QString file = Run(LoopBand(Rich("R", RtfLines({"design"}), {"MMWidth = 1000", "Dataset = 'Notes'",
                                                                       "DataField = 'body'"},
                                           QStringLiteral("TqzrDBRich"))));
    EXPECT_EQ(PrintedWords(file, 1),
              (QStringList{QString::fromUtf8("Ko\xc4\x8d""ka"), QString::fromUtf8("\xc5\xbe""rebec"), "Second",
                           "record", QString::fromUtf8("Gr\xc3\xbc\xc3\x9f""e")}));
}

TEST_F(DatabaseRichText, AFieldThatCannotBeReadPrintsItsMessage)
{
    QStringList ignored;
    TqzrDBdataset probe;
    probe.SetDataset(notes.get());
    // The message is taken from a direct read of the same missing field, so the test does not fix
    // its wording. The check below makes sure there was an error at all.
    const QString message = RaisedBy([&] { probe.GetRTF(ignored, QStringLiteral("nothing")); });
    ASSERT_NE(message, "no error");
    const QString file = Run(LoopBand(Rich("R", RtfLines({"design"}),
                                           {"MMWidth = 1800", "Dataset = 'Notes'", "DataField = 'nothing'"},
                                           QStringLiteral("TqzrDBRich"))));
    // A failing field does not stop the report: the message takes the place of the text in each of
    // the three records.
    EXPECT_EQ(PrintedWords(file, 1), WordsOfText(message) + WordsOfText(message) + WordsOfText(message));
}

TEST_F(DatabaseRichText, WithoutItsDatasetTheElementPrintsItsOwnLines)
{
    // The band still loops over the notes, but the element names a dataset that is not registered.
    // It falls back to its own lines, once for each record.
    const QString file = Run(LoopBand(Rich("R", RtfLines({"design"}),
                                           {"MMWidth = 1000", "Dataset = 'Elsewhere'", "DataField = 'body'"},
                                           QStringLiteral("TqzrDBRich"))));
    EXPECT_EQ(PrintedWords(file, 1), (QStringList{"design", "design", "design"}));
}

namespace {

// A table row of two bordered cells, as the rich-edit control writes it.
QString TableRow(const QString &Left, const QString &Right)
{
    // In RTF, border settings apply to the cell whose \cellx follows, so they are repeated before
    // each one. The single argument for %1 fills both places. The \cellx values are right edges in
    // twips, 1440 to the inch, which makes both cells 3000 twips wide.
    const QString borders = QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs");
    return QStringLiteral("\\trowd\\trgaph108%1\\cellx3000%1\\cellx6000\\pard\\intbl %2\\cell %3\\cell\\row")
        .arg(borders, Left, Right);
}

// The darkest gray value in a rectangle (points) of a page rendered at 144
// pixels per inch.
int DarkestIn(const QString &File, int Page, const QRectF &Points)
{
    // At 144 pixels per inch a point is two pixels, hence the factor 2 below. With -singlefile the
    // tool writes stem.png without adding a page number. A rectangle without area gives 255, which
    // is white.
    const QString stem = File + QStringLiteral(".page");
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), QStringLiteral("-f"), QString::number(Page),
                                         QStringLiteral("-l"), QString::number(Page),
                                         QStringLiteral("-singlefile"), File, stem});
    const QImage image(stem + QStringLiteral(".png"));
    int darkest = 255;
    for (int y = int(Points.top() * 2); y < int(Points.bottom() * 2); ++y) {
        for (int x = int(Points.left() * 2); x < int(Points.right() * 2); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

} // namespace

TEST_F(RichText, TablesPrintTheirCellsSideBySideWithTheirBorders)
{
    // Both rows stand in one paragraph entry, and \pard ends the table so that "After" is ordinary
    // text again.
    const QStringList lines
        = RtfLines({"Before", TableRow("Alpha", "Beta") + TableRow("Gamma", "Delta") + "\\pard After"});
    const QString file = Run(OnceBand("Band1", 0, 100, Rich("R", lines, {"MMWidth = 1800", "AutoSizeBand = True"})));
    const QList<PdfWord> words = PdfWordsOf(file, 1);
    EXPECT_EQ(WordTexts(words).join(u' '), "Before Alpha Beta Gamma Delta After");
    const auto alpha = FindWord(words, "Alpha");
    const auto beta = FindWord(words, "Beta");
    const auto gamma = FindWord(words, "Gamma");
    ASSERT_TRUE(alpha && beta && gamma);
    // Equal heights and separate horizontal ranges together show two cells in one row; the order
    // of the words alone would not.
    EXPECT_NEAR(alpha->yMin, beta->yMin, 0.5);
    EXPECT_GT(beta->xMin, alpha->xMax);
    // The line between the two rows; the page is white elsewhere.
    const QRectF between(alpha->xMin, alpha->yMax, alpha->xMax - alpha->xMin, gamma->yMin - alpha->yMax);
    // The limit is well above black because a thin line rendered with smoothing may come out gray.
    EXPECT_LT(DarkestIn(file, 1, between), 200);
}

TEST_F(RichText, ATableRowThatDoesNotFitMovesToTheNextPageWhole)
{
    QString rows;
    // Ninety rows need more than one page. The exact number of pages depends on the row height, so
    // the test asks for at least two.
    for (int i = 1; i <= 90; ++i)
        rows += TableRow(QStringLiteral("L%1").arg(i), QStringLiteral("R%1").arg(i));
    const QString file
        = Run(OnceBand("Band1", 0, 100, Rich("R", RtfLines({rows}), {"MMWidth = 1800", "AutoSizeBand = True"})));
    const int pages = PdfPageCount(file);
    ASSERT_GE(pages, 2);
    QStringList printed;
    for (int page = 1; page <= pages; ++page) {
        const QList<PdfWord> words = PdfWordsOf(file, page);
        for (const PdfWord &word : words) {
            printed.append(word.text);
            // Each left cell looks for its partner: L17 needs an R17 among the words of the same
            // page. A row split by the break would have none there.
            if (!word.text.startsWith(u'L'))
                continue;
            // Its right cell is on the same page, on the same line.
            const auto right = FindWord(words, u'R' + word.text.mid(1));
            ASSERT_TRUE(right) << word.text.toStdString() << " on page " << page;
            EXPECT_NEAR(right->yMin, word.yMin, 0.5);
        }
    }
    QStringList expected;
    for (int i = 1; i <= 90; ++i)
        expected << QStringLiteral("L%1").arg(i) << QStringLiteral("R%1").arg(i);
    // This completes the pairing check: no row is lost or repeated, and the order holds across
    // pages.
    EXPECT_EQ(printed.join(u' ').toStdString(), expected.join(u' ').toStdString());
}

TEST_F(RichText, PicturesInTheTextPrintOnce)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // RTF carries the picture as hexadecimal digits. The goal sizes are twips, so 1200 by 900 is
    // 60 by 45 points, in the same 4 to 3 ratio as the 8 by 6 pixels.
    const QString pict = QStringLiteral("{\\pict\\pngblip\\picw8\\pich6\\picwgoal1200\\pichgoal900 %1}")
                             .arg(QString::fromLatin1(png.toHex()));
    const QString file = Run(OnceBand("Band1", 0, 100,
                                      Rich("R", RtfLines({"Above", pict, "Below"}),
                                           {"MMWidth = 1800", "AutoSizeBand = True"})));
    EXPECT_EQ(PrintedWords(file, 1), (QStringList{"Above", "Below"}));
    const QStringList images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file})
                                   .split(u'\n', Qt::SkipEmptyParts);
    // A heading of two lines, then one line an image.
    EXPECT_EQ(images.size(), 3) << images.join(u'\n').toStdString();
}

TEST_F(RichText, ALineTallerThanAPagePrintsOnceOnAPageOfItsOwn)
{
    // An 800-point letter needs more than the printable height of A4; the
    // page after the first takes it all the same instead of breaking again.
    const QString file = Run(OnceBand("Band1", 0, 100,
                                      Rich("R", {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs1600 I\\par}"},
                                           {"MMWidth = 1800", "AutoSizeBand = True"}))
                             + After());
    // The letter does not fit below the top of the first page, which stays empty, and it fills the
    // second, so the probe's band moves to the third. Accepting the oversized line on a fresh page
    // is what ends the breaking.
    ASSERT_EQ(PdfPageCount(file), 3);
    EXPECT_EQ(PrintedWords(file, 1), QStringList());
    EXPECT_EQ(PrintedWords(file, 2), QStringList{"I"});
    EXPECT_EQ(PrintedWords(file, 3), QStringList{"after"});
}

namespace {

// A printer that pages are recorded for at its resolution; nothing is sent
// to it.
class ResolutionTarget : public PrintTarget
{
public:
    // The same resolution is reported for both directions, with no offset of the printable area,
    // so that the resolution is the one thing that varies between runs.
    explicit ResolutionTarget(int PixelsPerInch) : m_pixelsPerInch(PixelsPerInch) {}
    int PixelsPerInchX() const override { return m_pixelsPerInch; }
    int PixelsPerInchY() const override { return m_pixelsPerInch; }
    QPoint PhysicalOffset() const override { return QPoint(0, 0); }
    void ApplyDeviceMode(const TqzPageSettings &, bool) override {}
    void BeginDoc(const QString &, TqzPageSettings::TPaperOrientation) override {}
    void NewPage() override {}
    void EndDoc() override {}
    void Abort() override {}
    TCanvas *Canvas() override { return &m_canvas; }

private:
    int m_pixelsPerInch;
    QImage m_image{QImage(10, 10, QImage::Format_RGB32)};
    // Must stay below m_image, whose address it takes: members are initialised in the order of
    // their declaration.
    TCanvas m_canvas{&m_image};
};

} // namespace

TEST_F(RichText, IndentsAndSizesKeepTheirLengthsAtThePrintersResolution)
{
    // A paragraph indented by an inch, then one in 20-point letters; plain
    // text below.
    const QStringList lines{"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\li1440 Indented\\par",
                            "\\pard\\fs40 Large\\par}"};
    // 0 stands for no target at all, so the report keeps its own resolution; the other two runs
    // must give the same lengths as that one.
    for (const int resolution : {0, 300, 600}) {
        SCOPED_TRACE(resolution);
        TqzrReport run;
        ResolutionTarget target(resolution);
        if (resolution > 0)
            run.Printer()->SetPrintTarget(&target);
        // The plain element starts 30 mm down, clear of the two rich paragraphs, and the 50 mm
        // band holds both elements without growing.
        run.SetPage(PageLayout(OnceBand("Band1", 0, 500,
                                        Rich("R", lines, {"MMWidth = 1800"})
                                            + Rich("P", {"Plain"}, {"Top = 100", "MMTop = 300", "MMWidth = 1800"}))));
        const QString file = dir.filePath(QStringLiteral("resolution-%1.pdf").arg(resolution));
        run.ExportPdf(file);
        const QList<PdfWord> words = PdfWordsOf(file, 1);
        const auto indented = FindWord(words, "Indented");
        const auto large = FindWord(words, "Large");
        ASSERT_TRUE(indented && large) << WordTexts(words).join(u' ').toStdString();
        // The left margin of 10 mm and the inch.
        EXPECT_NEAR(indented->xMin, PointsOf(100 + 254), 1.5);
        EXPECT_NEAR(large->xMin, PointsOf(100), 1.5);
        // \fs40 is 20-point and \fs20 10-point type, so the word boxes should differ by a factor
        // of two.
        EXPECT_NEAR(large->yMax - large->yMin, 2 * (indented->yMax - indented->yMin), 2.0);
        // Plain text takes the element's font of 10 points, as the first
        // paragraph has.
        const auto plain = FindWord(words, "Plain");
        ASSERT_TRUE(plain);
        EXPECT_NEAR(plain->yMax - plain->yMin, indented->yMax - indented->yMin, 0.5);
    }
}

TEST_F(RichText, RunsKeepTheirBoldnessAndColour)
{
    const QString file = Run(OnceBand(
        "Band1", 0, 100,
        Rich("R",
             {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\fs20 ",
              "Plain \\b Heavy\\b0  \\cf1 Scarlet\\cf0\\par}"},
             {"MMWidth = 1800"})));
    // The tool lists the fonts the PDF uses; a name with "Bold" in it shows that \b led to a bold
    // face.
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {file});
    EXPECT_TRUE(fonts.contains(QStringLiteral("Bold"))) << fonts.toStdString();
    const QList<PdfWord> words = PdfWordsOf(file, 1);
    const auto scarlet = FindWord(words, "Scarlet");
    ASSERT_TRUE(scarlet);
    const QString stem = file + QStringLiteral(".colour");
    // Rendered in colour this time, and with no page range, so that -singlefile yields the first
    // page.
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), file, stem});
    const QImage page(stem + QStringLiteral(".png"));
    int red = 0;
    for (int y = int(scarlet->yMin * 2); y < int(scarlet->yMax * 2); ++y) {
        for (int x = int(scarlet->xMin * 2); x < int(scarlet->xMax * 2); ++x) {
            const QColor colour = page.pixelColor(x, y);
            // Adds 1 for each clearly red pixel. The limits allow for smoothing at the edges of
            // the letters, yet exclude both the white page and black text.
            red += colour.red() > 180 && colour.green() < 80 && colour.blue() < 80;
        }
    }
    EXPECT_GT(red, 10);
}

TEST_F(RichText, JustifiedLinesReachTheRightEdge)
{
    QString words;
    // Each word brings a leading space. The first of them ends the \qj control word, and for the
    // same reason the comparison below trims the text.
    for (int i = 1; i <= 40; ++i)
        words += QStringLiteral(" word%1").arg(i);
    const QString file = Run(OnceBand(
        "Band1", 0, 100,
        Rich("R", {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\qj" + words + "\\par}"},
             {"MMLeft = 200", "MMWidth = 1000", "AutoSizeBand = True"})));
    const QList<PdfWord> printed = PdfWordsOf(file, 1);
    // Besides showing that text was printed, this protects the first() and last() calls below,
    // which need a list that is not empty.
    ASSERT_GT(printed.size(), 10);
    EXPECT_EQ(WordTexts(printed).join(u' '), words.trimmed());
    // The first line runs from the box's left edge to its right edge
    // (10 mm of margin, 20 mm and 100 mm of box); the last is not spread.
    const double top = printed.first().yMin;
    double right = 0;
    for (const PdfWord &word : printed) {
        // Words belong to the first line if their tops lie within a point of the first word's. The
        // furthest right edge among them is where the line ends.
        if (std::abs(word.yMin - top) < 1)
            right = std::max(right, word.xMax);
    }
    EXPECT_NEAR(printed.first().xMin, PointsOf(300), 1.5);
    EXPECT_NEAR(right, PointsOf(1300), 1.5);
    // A justified paragraph leaves its last line at natural width, so that line has to end at
    // least 10 points before the edge.
    EXPECT_LT(printed.last().xMax, PointsOf(1300) - 10);
}
