/*
 * Text is cut into paragraphs, each paragraph into lines, and place then gives the finished lines
 * their coordinates. The constructor runs these stages in that order, after setting the line
 * height and tab width that they read. Word breaking, line widths and the pieces handed out for
 * drawing share one way of measuring, so tab stops agree between layout and painting. The metrics
 * are held by reference and must outlive the object if TextWidth or Pieces is called later.
 */
#include "report/TextLayout.h"

using namespace DrawTextFormat;

namespace {

// Removes the "&" marks: "&x" marks x, "&&" stands for "&", a final "&"
// is dropped.
QString withoutPrefixes(const QString &text, QList<int> *marked)
{
    // "&File && E&xit" becomes "File & Exit" with marks 0 and 8.
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&') {
            result += text.at(i);
            continue;
        }
        // Steps onto the character after the mark, so the second "&" of a pair is copied and not
        // read as a new mark.
        if (++i >= text.size())
            break;
        // The size before the append is the index that the marked character is about to get.
        if (text.at(i) != u'&')
            marked->append(int(result.size()));
        result += text.at(i);
    }
    return result;
}

// Returns at least one entry, so an empty text still takes up one line; "a\r\nb\n" gives "a", "b"
// and an empty third paragraph.
QStringList paragraphsOf(const QString &text, bool singleLine)
{
    if (singleLine)
        return {text};
    QStringList paragraphs;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            paragraphs += current;
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    paragraphs += current;
    return paragraphs;
}

} // namespace

TextLayout::TextLayout(const QString &Text, const TRect &Rect, unsigned Format, const QFontMetrics &Metrics)
    : m_rect(Rect)
    , m_format(Format)
    , m_metrics(Metrics)
{
    m_lineHeight = Metrics.height() + ((Format & DT_EXTERNALLEADING) ? Metrics.leading() : 0);
    // At least 1, because TextWidth and Pieces divide by it.
    m_tabWidth = qMax(1, 8 * Metrics.averageCharWidth());
    for (const QString &paragraph : paragraphsOf(Text, Format & DT_SINGLELINE))
        addParagraph(paragraph);
    place();
}

int TextLayout::TextWidth(QStringView text) const
{
    if (!(m_format & DT_EXPANDTABS))
        return m_metrics.horizontalAdvance(text.toString());
    int x = 0;
    qsizetype start = 0;
    // Runs one step past the end so that the last piece, which no tab closes, is measured too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'\t')
            continue;
        x += m_metrics.horizontalAdvance(text.mid(start, i - start).toString());
        // Moves to the next stop strictly to the right: with stops every 64, both 20 and 63 go to
        // 64, and 64 goes to 128.
        if (i < text.size())
            x = (x / m_tabWidth + 1) * m_tabWidth;
        start = i + 1;
    }
    return x;
}

// Walks the text exactly as TextWidth does, so the last offset plus its piece's width equals the
// line's width. Adjacent tabs give empty pieces.
QList<std::pair<int, QString>> TextLayout::Pieces(const Line &line) const
{
    if (!(m_format & DT_EXPANDTABS))
        return {{0, line.Text}};
    QList<std::pair<int, QString>> pieces;
    int x = 0;
    qsizetype start = 0;
    const QString &text = line.Text;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'\t')
            continue;
        const QString piece = text.mid(start, i - start);
        pieces.append({x, piece});
        x += m_metrics.horizontalAdvance(piece);
        if (i < text.size())
            x = (x / m_tabWidth + 1) * m_tabWidth;
        start = i + 1;
    }
    return pieces;
}

void TextLayout::addParagraph(const QString &paragraph)
{
    QList<int> marked;
    const QString text = (m_format & DT_NOPREFIX) ? paragraph : withoutPrefixes(paragraph, &marked);
    // The marks are cleared after withoutPrefixes has run, so DT_HIDEPREFIX still removes the "&"
    // characters.
    if ((m_format & DT_HIDEPREFIX) || (m_format & DT_NOPREFIX))
        marked.clear();
    if (!(m_format & DT_WORDBREAK) || (m_format & DT_SINGLELINE)) {
        addLine(text, marked);
        return;
    }

    // Greedy breaking at blanks: a word that would cross the right edge
    // starts the next line, unless it is the line's first word.
    const qsizetype n = text.size();
    const int width = m_rect.Width();
    qsizetype start = 0;
    // The body runs once even for an empty paragraph, which thus keeps its blank line.
    do {
        qsizetype end = start;
        qsizetype next = n;
        qsizetype i = start;
        bool first = true;
        while (i < n) {
            qsizetype wordEnd = i;
            while (wordEnd < n && text.at(wordEnd) != u' ')
                ++wordEnd;
            // Measured from the line's start, not word by word, because a tab's width depends on
            // where it falls.
            const bool fits = TextWidth(QStringView(text).mid(start, wordEnd - start)) <= width;
            if (!fits && !first) {
                next = i;
                break;
            }
            // The line ends at the word and i moves past the blanks, so blanks before a break or
            // at the paragraph's end are left out.
            end = wordEnd;
            qsizetype blanks = wordEnd;
            while (blanks < n && text.at(blanks) == u' ')
                ++blanks;
            i = blanks;
            first = false;
            if (!fits) {
                next = blanks;
                break;
            }
        }
        QList<int> lineMarks;
        for (int mark : marked) {
            // Marks are rebased to the line: a mark at 9 in a line that starts at 6 becomes 3.
            if (mark >= start && mark < end)
                lineMarks.append(int(mark - start));
        }
        addLine(text.mid(start, end - start), lineMarks);
        start = next;
    } while (start < n);
}

void TextLayout::addLine(const QString &text, const QList<int> &underlined)
{
    Line line;
    line.Text = text;
    line.Underlined = underlined;
    line.Width = TextWidth(text);
    m_maxWidth = qMax(m_maxWidth, line.Width);
    m_lines.append(line);
}

void TextLayout::place()
{
    int y = m_rect.Top;
    const bool single = m_format & DT_SINGLELINE;
    // With top 10, height 50 and line height 20, y is 25 and the result below is 45 - 10 = 35.
    if (single && (m_format & DT_VCENTER))
        y = m_rect.Top + (m_rect.Height() - m_lineHeight) / 2;
    else if (single && (m_format & DT_BOTTOM))
        y = m_rect.Bottom - m_lineHeight;
    for (Line &line : m_lines) {
        // DT_CENTER wins when DT_RIGHT is also set. A line wider than the rectangle gets an X left
        // of its edge.
        if (m_format & DT_CENTER)
            line.X = m_rect.Left + (m_rect.Width() - line.Width) / 2;
        else if (m_format & DT_RIGHT)
            line.X = m_rect.Right - line.Width;
        else
            line.X = m_rect.Left;
        line.Y = y;
        y += m_lineHeight;
    }
    if (single && (m_format & (DT_VCENTER | DT_BOTTOM)))
        m_result = y - m_rect.Top;
    else
        m_result = int(m_lines.size()) * m_lineHeight;
}
