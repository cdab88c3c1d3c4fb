/*
 * Turns a document into RTF block by block and fragment by fragment. The body is built first,
 * because runWords enters fonts and colours in the shared tables as it meets them and writes only
 * their indexes; the header with the completed tables goes in front at the end. Each fragment is a
 * group of its own, so its character formatting ends at the closing brace, while each block sets
 * its paragraph formatting anew.
 */
#include "platform/richtext/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace {

// Document pixels of 1/96 inch in twips, as the reader divides them.
int pixelsToTwips(qreal pixels)
{
    return int(std::lround(pixels * 15.0));
}

// The font and colour tables the runs refer to, filled while the body is
// written; colour 0 is "auto".
class RtfTablesWriter
{
public:
    // Returns the family's place in the list, adding it when it is new. Places never change
    // afterwards, so indexes already written into the body stay valid.
    int fontIndex(const QString &family)
    {
        qsizetype index = m_fonts.indexOf(family);
        if (index < 0) {
            m_fonts.append(family);
            index = m_fonts.size() - 1;
        }
        return int(index);
    }

    // The result is one above the list position, because the lone ";" that opens the colour table
    // is entry 0: the first colour gets 1. Colours that differ only in transparency share an
    // entry, as rgb() leaves the alpha value out.
    int colourIndex(const QColor &colour)
    {
        const QRgb rgb = colour.rgb();
        qsizetype index = m_colours.indexOf(rgb);
        if (index < 0) {
            m_colours.append(rgb);
            index = m_colours.size() - 1;
        }
        return int(index) + 1;
    }

    QByteArray header() const
    {
        QByteArray result = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i)
            result += "{\\f" + QByteArray::number(i) + "\\fnil " + escaped(m_fonts[i]) + ";}";
        result += "}\r\n{\\colortbl ;";
        for (const QRgb rgb : m_colours)
            result += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb))
                      + "\\blue" + QByteArray::number(qBlue(rgb)) + ";";
        return result + "}\r\n";
    }

    static QByteArray escaped(const QString &text)
    {
        QByteArray result;
        for (const QChar c : text) {
            const char16_t code = c.unicode();
            if (code == u'\\' || code == u'{' || code == u'}') {
                result += '\\';
                result += char(code);
            } else if (code == u'\t') {
                // The space ends the control word; without it, letters that follow would become
                // part of its name.
                result += "\\tab ";
            } else if (code == u'\u2028') {
                result += "\\line ";
            } else if (code >= 0x20 && code < 0x80) {
                result += char(code);
            } else if (code >= 0x80 && code != QChar::ObjectReplacementCharacter) {
                // \uN takes a signed 16-bit number.
                result += "\\u" + QByteArray::number(qint16(code)) + '?';
            }
        }
        return result;
    }

private:
    QStringList m_fonts;
    QList<QRgb> m_colours;
};

QString familyOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? defaultFont.family() : families.first();
}

// RTF counts font sizes in half points, so 10.5 points give 21. A font sized in pixels reports a
// point size of -1, and 12 points are used instead.
int halfPointsOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    qreal points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultFont.pointSizeF();
    if (points <= 0)
        points = 12;
    return int(std::lround(points * 2));
}

// \pard resets the paragraph formatting, so only what differs from the defaults follows it; left
// alignment needs no word.
QByteArray paragraphWords(const QTextBlockFormat &format)
{
    QByteArray words = "\\pard";
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        words += "\\qc";
    else if (alignment & Qt::AlignRight)
        words += "\\qr";
    else if (alignment & Qt::AlignJustify)
        words += "\\qj";
    const auto length = [&words](const char *word, qreal pixels) {
        // The test is on the rounded twips, so a length such as 0.03 pixels, 0.45 twips, is left
        // out like a zero.
        const int twips = pixelsToTwips(pixels);
        if (twips != 0)
            words += QByteArray("\\") + word + QByteArray::number(twips);
    };
    length("li", format.leftMargin());
    length("ri", format.rightMargin());
    length("fi", format.textIndent());
    length("sb", format.topMargin());
    length("sa", format.bottomMargin());
    return words;
}

QByteArray runWords(const QTextCharFormat &format, const QFont &defaultFont, RtfTablesWriter &tables)
{
    QByteArray words = "\\f" + QByteArray::number(tables.fontIndex(familyOf(format, defaultFont))) + "\\fs"
                       + QByteArray::number(halfPointsOf(format, defaultFont));
    if (format.fontWeight() >= QFont::DemiBold)
        words += "\\b";
    if (format.fontItalic())
        words += "\\i";
    if (format.fontUnderline())
        words += "\\ul";
    if (format.fontStrikeOut())
        words += "\\strike";
    // A brush without a style means that no colour was set, so no word is written.
    if (format.foreground().style() != Qt::NoBrush)
        words += "\\cf" + QByteArray::number(tables.colourIndex(format.foreground().color()));
    if (format.background().style() != Qt::NoBrush)
        words += "\\highlight" + QByteArray::number(tables.colourIndex(format.background().color()));
    // The space keeps the last word apart from the text: "\fs24 5" is size 24 and the text "5",
    // but "\fs245" would be size 245.
    return words + ' ';
}

} // namespace

QByteArray WriteRtf(const QTextDocument &Document)
{
    RtfTablesWriter tables;
    const QFont defaultFont = Document.defaultFont();
    // Enters the default font before any run does, so that it gets index 0, the one \deff0 in the
    // header refers to.
    tables.fontIndex(defaultFont.family());
    QByteArray body;
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
        // The mark goes between blocks, not after each one, so the output does not end with an
        // extra paragraph.
        if (block != Document.begin())
            body += "\\par\r\n";
        body += paragraphWords(block.blockFormat());
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (!part.isValid())
                continue;
            body += '{' + runWords(part.charFormat(), defaultFont, tables)
                    + RtfTablesWriter::escaped(part.text()) + '}';
        }
    }
    return tables.header() + body + "\r\n}";
}
