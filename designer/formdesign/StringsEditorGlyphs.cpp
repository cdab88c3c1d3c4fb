/*
 * Paints the toolbar pictures at run time. Glyph chooses the drawing by toolbar position and
 * paints it in black on a transparent pixmap; ColorImage starts from the font colour picture and
 * adds the colour bar. Both create a QPixmap, so a QGuiApplication must exist before they are
 * called.
 */
#include "designer/formdesign/StringsEditorGlyphs.h"

#include <QFont>
#include <QPainter>

namespace StringsEditorGlyphs {

namespace {

constexpr int Size = 16;

void drawLetter(QPainter &painter, const QString &letter, bool bold, bool italic, bool underline,
                const QRect &box)
{
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(12);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, letter);
}

// Four lines of a paragraph: full, short, full, short, placed by Align.
void drawLines(QPainter &painter, Qt::Alignment align)
{
    // The rows lie at y = 3, 6, 9 and 12. Widths 12 and 8 start at 2 and 6 when aligned right, at
    // 2 and 4 when centred, and both at 2 otherwise.
    for (int row = 0; row < 4; ++row) {
        const int width = row % 2 == 0 ? 12 : 8;
        int left = 2;
        if (align & Qt::AlignRight)
            left = 14 - width;
        else if (align & Qt::AlignHCenter)
            left = (Size - width) / 2;
        painter.fillRect(left, 3 + row * 3, width, 1, Qt::black);
    }
}

} // namespace

QPixmap Glyph(int Index)
{
    QPixmap pixmap(Size, Size);
    // The pixels of a new pixmap are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    const QRect box(0, 0, Size, Size);
    switch (Index) {
    case 0:
        drawLetter(painter, QStringLiteral("F"), false, false, false, box);
        break;
    case 1:
        drawLetter(painter, QStringLiteral("S"), false, false, false, box);
        break;
    case 2:
        drawLetter(painter, QStringLiteral("B"), true, false, false, box);
        break;
    case 3:
        drawLetter(painter, QStringLiteral("I"), false, true, false, box);
        break;
    case 4:
        drawLetter(painter, QStringLiteral("U"), false, false, true, box);
        break;
    case 5:
        drawLines(painter, Qt::AlignLeft);
        break;
    case 6:
        drawLines(painter, Qt::AlignHCenter);
        break;
    case 7:
        drawLines(painter, Qt::AlignRight);
        break;
    case 8:
        for (int row = 0; row < 3; ++row) {
            painter.fillRect(2, 3 + row * 4, 2, 2, Qt::black);
            painter.fillRect(6, 3 + row * 4, 8, 1, Qt::black);
        }
        break;
    case FontColorGlyph:
        // This box covers rows 0 to 12 only, which keeps the letter centred above the bar that
        // ColorImage paints from row 13.
        drawLetter(painter, QStringLiteral("A"), true, false, false, QRect(0, 0, Size, 13));
        break;
    // An unknown index gives a fully transparent picture.
    default:
        break;
    }
    return pixmap;
}

QPixmap ColorImage(const QColor &Color)
{
    QPixmap pixmap = Glyph(FontColorGlyph);
    QPainter painter(&pixmap);
    // A QRect made from two points includes both corners, so the bar is 13 pixels wide and 2 high.
    painter.fillRect(QRect(QPoint(1, 13), QPoint(13, 14)), Color);
    return pixmap;
}

} // namespace StringsEditorGlyphs
