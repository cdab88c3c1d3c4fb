/*
 * Converts the parser's character and paragraph settings into Qt text formats, with lengths in
 * pixels and font sizes in points. Fonts and colours are kept as table numbers and looked up in
 * RtfTables only when a format is built.
 */
#include "platform/richtext/RtfFormatState.h"

#include <QFont>

qreal RtfTwipsToPixels(int twips)
{
    return twips / 15.0;
}

QTextCharFormat RtfCharacterState::format(const RtfTables &tables) const
{
    QTextCharFormat result;
    // A font number without an entry or a name sets no family, so the document's default font
    // applies.
    const auto font_ = tables.fonts.constFind(font);
    if (font_ != tables.fonts.constEnd() && !font_->name.isEmpty())
        result.setFontFamilies({font_->name});
    result.setFontPointSize(halfPoints / 2.0);
    result.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    result.setFontItalic(italic);
    result.setFontUnderline(underline);
    result.setFontStrikeOut(strikeOut);
    // Index 0 means no colour of its own, and an index past the table is ignored.
    if (colour > 0 && colour < tables.colours.size() && tables.colours[colour].isValid())
        result.setForeground(tables.colours[colour]);
    if (highlight > 0 && highlight < tables.colours.size() && tables.colours[highlight].isValid())
        result.setBackground(tables.colours[highlight]);
    return result;
}

QTextBlockFormat RtfParagraphState::format() const
{
    QTextBlockFormat result;
    result.setAlignment(alignment);
    result.setLeftMargin(RtfTwipsToPixels(leftIndent));
    result.setRightMargin(RtfTwipsToPixels(rightIndent));
    result.setTextIndent(RtfTwipsToPixels(firstLineIndent));
    result.setTopMargin(RtfTwipsToPixels(spaceBefore));
    result.setBottomMargin(RtfTwipsToPixels(spaceAfter));
    // The multiple is tested first because it ignores the sign: 360 gives 360 * 100 / 240 = 150
    // percent. Otherwise the sign chooses between a minimum and a fixed height, so -240 is fixed
    // at 16 pixels.
    if (lineSpacing != 0 && lineMultiple)
        result.setLineHeight(qAbs(lineSpacing) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (lineSpacing > 0)
        result.setLineHeight(RtfTwipsToPixels(lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (lineSpacing < 0)
        result.setLineHeight(RtfTwipsToPixels(-lineSpacing), QTextBlockFormat::FixedHeight);
    return result;
}
