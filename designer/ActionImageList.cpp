/*
 * Draws one pixmap for each image index when the list is constructed and serves them from memory
 * afterwards. The constructor first fills every index up to the last mark with a grey numbered
 * tile, then replaces those that the table of marks names. Picture holds the range check and Icon
 * and Draw go through it, so an index outside the list gives an empty icon or draws nothing.
 */
#include "designer/ActionImageList.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

// The families' colours.
const QColor Flow(0x2E, 0x7D, 0x32);
const QColor Common(0x45, 0x5A, 0x64);
const QColor Stop(0xC6, 0x28, 0x28);
const QColor Database(0x15, 0x65, 0xC0);
const QColor Files(0x8D, 0x5B, 0x2C);
const QColor Internet(0x02, 0x77, 0xBD);
const QColor Xml(0xE6, 0x51, 0x00);
const QColor Json(0x6A, 0x1B, 0x9A);
const QColor Excel(0x1B, 0x5E, 0x20);
const QColor Storage(0x00, 0x83, 0x8F);
const QColor Service(0x5D, 0x40, 0x37);
const QColor Expr(0x7B, 0x1F, 0xA2);
const QColor Folder(0xE0, 0xA0, 0x20);
// For indexes that no mark names, such as 10 or 12; their tiles show the index itself.
const QColor Spare(0x9E, 0x9E, 0x9E);

// One row of the picture table. Rows must stay in ascending order of Index, because the
// constructor takes the size of the list from the last row.
struct Mark
{
    int Index;
    // Read as Latin-1, so characters outside that set cannot be used in a mark.
    const char *Text;
    QColor Colour;
};

// Every picture a kind or list names; the indexes between are spares.
const std::array Marks{
    Mark{0, "{ }", Folder},   Mark{1, "Ab", Stop},      Mark{2, "Gr", Folder},
    Mark{3, "fx", Expr},      Mark{4, "=", Expr},       Mark{5, "A", Common},
    Mark{6, "P", Common},     Mark{7, "if", Flow},      Mark{8, "Log", Common},
    Mark{9, "Cp", Files},     Mark{11, "f()", Expr},    Mark{15, "Br", Flow},
    Mark{16, "St", Stop},     Mark{18, "El", Flow},     Mark{19, "WS", Service},
    Mark{20, "Ex", Stop},     Mark{22, "@", Internet},  Mark{23, "Tb", Storage},
    Mark{24, "Lp", Flow},     Mark{27, "Mx", Storage},  Mark{28, "Img", Common},
    Mark{30, "FTP", Internet}, Mark{31, "Up", Internet}, Mark{32, "Del", Files},
    Mark{33, "Dlg", Common},  Mark{34, "Fs", Files},    Mark{35, "Lbl", Common},
    Mark{40, "Ext", Files},   Mark{49, "Rpt", Common},  Mark{50, "Rd", Files},
    Mark{53, "D?", Files},    Mark{54, "X*", Xml},      Mark{56, "XML", Xml},
    Mark{75, "+D", Files},    Mark{78, "Sv", Common},   Mark{80, "Try", Flow},
    Mark{81, "Ca", Flow},     Mark{82, "Fin", Flow},    Mark{90, "[ ]", Folder},
    Mark{95, "Clr", Common},  Mark{103, "FD", Internet}, Mark{105, "Cmd", Common},
    Mark{107, "Xls", Excel},  Mark{111, "Fd", Storage}, Mark{113, "<>", Flow},
    Mark{114, "Add", Storage}, Mark{115, "Del", Storage}, Mark{116, "Upd", Storage},
    Mark{117, "SQL", Database}, Mark{121, "{}", Json},  Mark{122, "{*}", Json},
    Mark{123, "Var", Expr},   Mark{124, "SMS", Internet}, Mark{125, "Cls", Database},
    Mark{127, "Lck", Common}, Mark{128, "%", Expr},     Mark{129, "JS", Common},
    Mark{130, "T", Common},   Mark{131, "Scr", Common}, Mark{132, "QR", Common},
    Mark{133, "Lbl", Common}, Mark{134, "Kil", Stop},   Mark{135, "Snd", Common},
    Mark{136, "64", Common},  Mark{137, "Ini", Files},  Mark{138, "Ri", Files},
    Mark{139, "Wi", Files},   Mark{140, "Key", Files},  Mark{142, "Rsp", Common},
    Mark{143, "Cs", Flow},    Mark{145, "Tok", Expr},   Mark{146, "Sel", Database},
    Mark{147, "Ins", Database}, Mark{148, "Del", Database}, Mark{149, "Tbl", Database},
    Mark{150, "Emp", Database}, Mark{151, "Upd", Database}, Mark{152, "Wr", Files},
    Mark{153, "F?", Files},   Mark{154, "Nul", Expr},
};

// Needs a running QGuiApplication, as any QPixmap does, so no image list may be built before one
// exists.
QPixmap drawTile(const QString &text, const QColor &colour)
{
    constexpr int size = ActionImageList::ImageSize;
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; the fill keeps the corners outside the rounded tile
    // transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    // The half pixel puts the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing: with a size of 20 the tile runs from 1.5 to 18.5.
    tile.addRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 3, 3);
    painter.fillPath(tile, colour);
    painter.setPen(colour.darker(140));
    painter.drawPath(tile);
    QFont font;
    // Marks of three or more characters, such as "Log", need the smaller font to fit the tile;
    // "if" gets 9 pixels.
    font.setPixelSize(text.size() > 2 ? 7 : 9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

ActionImageList::ActionImageList()
{
    // The last row bears the highest index, so 154 gives 155 pictures, 0 to 154.
    const int count = Marks.back().Index + 1;
    m_pictures.reserve(count);
    for (int index = 0; index < count; ++index)
        m_pictures.append(drawTile(QString::number(index), Spare));
    // Writes by index into the list filled above; if two rows shared an index, the later one would
    // win.
    for (const Mark &mark : Marks)
        m_pictures[mark.Index] = drawTile(QString::fromLatin1(mark.Text), mark.Colour);
}

QPixmap ActionImageList::Picture(int index) const
{
    // The lower bound also catches -1, which ActionKind gives for a kind without a picture.
    return index >= 0 && index < Count() ? m_pictures.at(index) : QPixmap();
}

QIcon ActionImageList::Icon(int index) const
{
    const QPixmap picture = Picture(index);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

void ActionImageList::Draw(QPainter &painter, const QPoint &topLeft, int index) const
{
    const QPixmap picture = Picture(index);
    if (!picture.isNull())
        painter.drawPixmap(topLeft, picture);
}
