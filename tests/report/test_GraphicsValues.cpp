/*
 * Checks colours, fonts, pens, brushes and page settings as values and in the text form of a
 * component. A TestHolder carries them as properties: textOf writes it out as lines, and readInto
 * fills a holder from such lines. Tests of stored values set properties, look at the text, read it
 * into a fresh holder and compare again, so that both directions are held to the same form. The
 * fixture registers the holder's class before each test.
 */
#include "TestControls.h"

#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentText.h"
#include "report/ReportUnits.h"

#include <gtest/gtest.h>

namespace {

QStringList textOf(const TestHolder &holder)
{
    QStringList lines;
    WriteComponentToText(&holder, lines);
    return lines;
}

// Reading reports its errors through a global handler. The handler holds a reference to the local
// list, so it must be taken away before the function returns. An error fails the calling test but
// does not stop it.
void readInto(TestHolder &holder, const QStringList &lines)
{
    QStringList errors;
    setReadErrorHandler([&errors](const QString &message) { errors += message; });
    ReadRootFromText(&holder, lines, true);
    setReadErrorHandler(nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

class GraphicsValues : public ::testing::Test
{
protected:
    void SetUp() override { ClassRegistry::registerClass<TestHolder>(); }
};

TEST_F(GraphicsValues, ColoursAsTheyAreDrawn)
{
    // An empty name means that the colour has none and is known by its number alone.
    struct Case { TColor color; QColor drawn; std::optional<QString> name; };
    // Red sits in the lowest byte: 0x00336699 is drawn with red 0x99, green 0x66 and blue 0x33.
    // Values with FF in the top byte are system colours, which are expected as fixed RGB values
    // here and not as those of the desktop.
    const Case cases[] = {
        {clRed, QColor(255, 0, 0), QStringLiteral("clRed")},
        {clBlue, QColor(0, 0, 255), QStringLiteral("clBlue")},
        {TColor(0x00336699), QColor(0x99, 0x66, 0x33), std::nullopt},
        {clWindow, QColor(255, 255, 255), QStringLiteral("clWindow")},
        {clWindowText, QColor(0, 0, 0), QStringLiteral("clWindowText")},
        {clBtnFace, QColor(240, 240, 240), QStringLiteral("clBtnFace")},
        {TColor(qint32(0xFF00000D)), QColor(0, 120, 215), QStringLiteral("clHighlight")},
        {clSilver, QColor(192, 192, 192), QStringLiteral("clSilver")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.color.Value);
        EXPECT_EQ(c.color.toQColor(), c.drawn);
        EXPECT_EQ(c.color.name(), c.name);
        // The way back from name to colour ignores case: "CLRED" must give clRed.
        if (c.name) {
            EXPECT_EQ(TColor::fromName(c.name->toUpper()), c.color);
        }
    }
    EXPECT_EQ(TColor::fromRgb(1, 2, 3), TColor(0x030201));
    EXPECT_EQ(TColor::fromName(u"clNoSuchColour"), std::nullopt);
}

TEST_F(GraphicsValues, DefaultsAreWrittenAsNothing)
{
    TestHolder holder;
    holder.setObjectName(QStringLiteral("Holder"));
    // The page size and orientation are written even at their defaults. Colour, font, pen, brush
    // and margins leave no line.
    const QStringList expected{
        QStringLiteral("object Holder: TestHolder"),
        QStringLiteral("  PageSettings.PageSize = psA4"),
        QStringLiteral("  PageSettings.Orientation = poPortrait"),
        QStringLiteral("end"),
    };
    EXPECT_EQ(textOf(holder), expected);
}

TEST_F(GraphicsValues, StoredNamesAndValues)
{
    TestHolder holder;
    holder.setObjectName(QStringLiteral("Holder"));
    holder.Color = TColor(0x00336699);
    holder.font()->SetName(QStringLiteral("Arial"));
    holder.font()->SetSize(10);
    holder.font()->SetColor(clNavy);
    holder.font()->SetCharset(TFontCharset(238));
    holder.font()->SetStyle(Graphics::fsBold | Graphics::fsUnderline);
    holder.pen()->SetColor(clRed);
    holder.pen()->SetStyle(Graphics::psDash);
    holder.pen()->SetWidth(3);
    holder.brush()->SetStyle(Graphics::bsClear);
    holder.brush()->SetColor(clBtnFace);
    holder.pageSettings()->SetPageSize(TqzPageSettings::psLetter);
    holder.pageSettings()->Margins()->SetTop(100);
    const QStringList text = textOf(holder);
    // The text follows the stored properties and not the setters called: size 10 appears as Height
    // -13, charset 238 by its name, and the nameless colour 0x00336699 as decimal 3368601. The
    // order is fixed as well: Brush.Color comes before Brush.Style, although the style was set
    // first.
    const QStringList expected{
        QStringLiteral("object Holder: TestHolder"),
        QStringLiteral("  Color = 3368601"),
        QStringLiteral("  Font.Charset = EASTEUROPE_CHARSET"),
        QStringLiteral("  Font.Color = clNavy"),
        QStringLiteral("  Font.Height = -13"),
        QStringLiteral("  Font.Name = 'Arial'"),
        QStringLiteral("  Font.Style = [fsBold, fsUnderline]"),
        QStringLiteral("  Pen.Color = clRed"),
        QStringLiteral("  Pen.Style = psDash"),
        QStringLiteral("  Pen.Width = 3"),
        QStringLiteral("  Brush.Color = clBtnFace"),
        QStringLiteral("  Brush.Style = bsClear"),
        QStringLiteral("  PageSettings.PageSize = psLetter"),
        QStringLiteral("  PageSettings.Orientation = poPortrait"),
        QStringLiteral("  PageSettings.Margins.Top = 100"),
        QStringLiteral("end"),
    };
    EXPECT_EQ(text, expected);

    TestHolder copy;
    readInto(copy, text);
    EXPECT_EQ(textOf(copy), text);
    // The width is not in the text. It follows from psLetter: 215.9 mm in tenths of a millimetre.
    EXPECT_EQ(copy.pageSettings()->PageWidth(), 2159);
    // Only Height is stored, so the size is worked back from it: 13 * 72 / 96 = 9.75, which rounds
    // to 10.
    EXPECT_EQ(copy.font()->Size(), 10);
}

TEST_F(GraphicsValues, ColoursReadByNameOrNumber)
{
    struct Case { const char *value; TColor color; };
    // A value may be a name in either case, a hexadecimal number after $, or a signed decimal.
    // -16777201 is 0xFF00000F read as a signed 32-bit number, and 255 fills the lowest byte, which
    // is red.
    const Case cases[] = {
        {"clLime", clLime},
        {"CLLIME", clLime},
        {"$00FF8000", TColor(0x00FF8000)},
        {"$FF000005", clWindow},
        {"255", clRed},
        {"-16777201", clBtnFace},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // A fresh holder for each value: one that was not read would show the default and not the
        // colour of the case before.
        TestHolder holder;
        readInto(holder, {QStringLiteral("object Holder: TestHolder"),
                          QStringLiteral("  Color = %1").arg(QString::fromLatin1(c.value)), QStringLiteral("end")});
        EXPECT_EQ(holder.Color, c.color);
    }
}

TEST_F(GraphicsValues, CustomPagesKeepTheirSizeStandardPagesTheTables)
{
    TestHolder holder;
    holder.setObjectName(QStringLiteral("Holder"));
    holder.pageSettings()->SetPageSize(TqzPageSettings::psCustom);
    holder.pageSettings()->SetPageWidth(1000);
    holder.pageSettings()->SetPageHeight(1500);
    const QStringList custom = textOf(holder);
    EXPECT_TRUE(custom.contains(QStringLiteral("  PageSettings.PageWidth = 1000")));
    EXPECT_TRUE(custom.contains(QStringLiteral("  PageSettings.PageHeight = 1500")));
    TestHolder copy;
    readInto(copy, custom);
    EXPECT_EQ(copy.pageSettings()->PageSize(), TqzPageSettings::psCustom);
    EXPECT_EQ(copy.pageSettings()->PageWidth(), 1000);
    EXPECT_EQ(copy.pageSettings()->PageHeight(), 1500);

    holder.pageSettings()->SetPageSize(TqzPageSettings::psA5);
    const QStringList standard = textOf(holder);
    // A standard size gives the lengths itself, so the 1000 and 1500 set earlier must no longer
    // reach the text.
    EXPECT_FALSE(standard.join(u'\n').contains(QStringLiteral("PageWidth")));
    // A stored standard kind wins over stored lengths that disagree.
    TestHolder fromText;
    readInto(fromText, {QStringLiteral("object Holder: TestHolder"), QStringLiteral("  PageSettings.PageSize = psA5"),
                        QStringLiteral("end")});
    // The lines give only the kind, so both lengths come from psA5: 148 by 210 mm in tenths of a
    // millimetre.
    EXPECT_EQ(fromText.pageSettings()->PageWidth(), 1480);
    EXPECT_EQ(fromText.pageSettings()->PageHeight(), 2100);
}

TEST_F(GraphicsValues, FontSizeAndHeightAtTheFontsResolution)
{
    TFont font;
    EXPECT_EQ(font.PixelsPerInch(), 96);
    EXPECT_EQ(font.Size(), 8);
    // 8 * 96 / 72 = 10.67, rounded to 11. Height is the negative of the pixel size.
    EXPECT_EQ(font.Height(), -11);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13); // MulDiv(10, 96, 72)
    EXPECT_EQ(font.PixelSize(), 13);

    // A font of another resolution keeps the point size it is given.
    TFont printerFont;
    // The resolution is set before Assign, which must carry over points and work out the height
    // anew. Taking over the height of -13 would leave a font of about 1.6 points at 600 dots an
    // inch.
    printerFont.SetPixelsPerInch(600);
    printerFont.Assign(font);
    EXPECT_EQ(printerFont.Size(), 10);
    EXPECT_EQ(printerFont.Height(), -83); // MulDiv(10, 600, 72) = 83.3

    int changes = 0;
    // Connected after the first Assign, so only the next one is counted. It must report a single
    // change for the whole font, even though the values are the same as before.
    printerFont.OnChange = [&changes](QObject *) { ++changes; };
    printerFont.Assign(font);
    EXPECT_EQ(changes, 1);
}

} // namespace
