#pragma once

#include "report/TRect.h"

#include <QFontMetrics>
#include <QList>
#include <QString>

// Formatting flags of text drawn into a rectangle, with the platform's
// values (stored scripts and layouts pass them as numbers).
namespace DrawTextFormat {
inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_EXTERNALLEADING = 0x200;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;
inline constexpr unsigned DT_HIDEPREFIX = 0x100000;
} // namespace DrawTextFormat

// Lays text out in a rectangle by the platform's rules for drawing text
// with format flags:
// - lines end at CR LF, CR or LF, unless DT_SINGLELINE;
// - with DT_WORDBREAK a line breaks at the last blank before the word that
//   would cross the right edge; the blanks at a break are dropped; a word
//   wider than the rectangle stays whole on its own line;
// - with DT_EXPANDTABS tabs stop every 8 average character widths from the
//   line's start;
// - unless DT_NOPREFIX, "&" marks the next character to be underlined and
//   "&&" stands for "&" (DT_HIDEPREFIX drops the marks without underlining);
// - lines are left, centred (DT_CENTER) or right (DT_RIGHT) aligned; a
//   single line (DT_SINGLELINE) may be centred vertically (DT_VCENTER) or
//   put at the bottom (DT_BOTTOM).
class TextLayout
{
public:
    struct Line
    {
        QString Text;          // marks removed, tabs kept
        QList<int> Underlined; // positions in Text of marked characters
        int X = 0;             // left edge of the line
        int Y = 0;             // top edge of the line
        int Width = 0;
    };

    TextLayout(const QString &Text, const TRect &Rect, unsigned Format, const QFontMetrics &Metrics);

    const QList<Line> &Lines() const { return m_lines; }
    int LineHeight() const { return m_lineHeight; }
    // The width of the widest line.
    int MaxWidth() const { return m_maxWidth; }
    // What the drawing routine answers: the height of the text, or for a
    // single line placed vertically, the distance from the rectangle's top
    // to the text's bottom.
    int Result() const { return m_result; }
    // The x offsets (from the line's start) at which the pieces between
    // tabs begin, and the pieces.
    QList<std::pair<int, QString>> Pieces(const Line &line) const;
    // The width of a text from a line's start, tabs expanded when asked.
    int TextWidth(QStringView text) const;
    int TabWidth() const { return m_tabWidth; }

private:
    void addParagraph(const QString &paragraph);
    void addLine(const QString &text, const QList<int> &underlined);
    void place();

    const TRect m_rect;
    const unsigned m_format;
    const QFontMetrics &m_metrics;
    int m_lineHeight = 0;
    int m_tabWidth = 0;
    int m_maxWidth = 0;
    int m_result = 0;
    QList<Line> m_lines;
};
