/*
 * Draws a palette icon from the letters of a class name.
 */
#include "designer/reportdesigner/PaletteGlyph.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int GlyphSize = 24;
const QString ClassPrefix = QStringLiteral("Tqzr");

} // namespace

// TqzrLabel gives "L", as only one capital is left after the prefix. A name without capitals gives
// its first letter in upper case, and an empty name gives an empty text.
QString PaletteInitials(const QString &ClassName)
{
    const QString name = ClassName.startsWith(ClassPrefix) ? ClassName.mid(ClassPrefix.size()) : ClassName;
    QString initials;
    for (const QChar c : name) {
        if (c.isUpper() && initials.size() < 2)
            initials.append(c);
    }
    return initials.isEmpty() ? name.left(1).toUpper() : initials;
}

QIcon PaletteGlyph(const QString &ClassName)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, GlyphSize - 1, GlyphSize - 1);
    QFont font = painter.font();
    font.setBold(true);
    // A size in pixels keeps the letters in proportion to the fixed tile whatever the screen
    // resolution.
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, PaletteInitials(ClassName));
    return QIcon(pixmap);
}
