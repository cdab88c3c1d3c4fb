/*
 * Models a text file's lines and columns in character cells for an import preview. Loading or
 * setting text resets the header, breaks and columns but keeps the delimiter and CSV setting.
 * Detection or the caller then picks a layout, and one of the two Calc...Columns methods builds
 * the column list from the breaks or from the delimiters. Changing the header, delimiter or breaks
 * does not rebuild that list, so the matching method has to be called again. The drawn width is
 * cached and feeds the horizontal scroll range, while the mapping methods turn pixels into
 * positions, breaks and columns.
 */
#include "connections/TxtWizardLayout.h"

#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"
#include "platform/data/TxtFileText.h"
#include "platform/data/TxtLineFormat.h"

#include <QFile>

#include <algorithm>

namespace {

// The order is the priority: the first candidate that passes the test in AutoDetect wins, so a tab
// beats a comma.
const QList<QChar> candidateDelimiters{u'\t', u',', u';', u'|'};

bool IsBlank(const QString &Line, int Position)
{
    // Positions past the end count as blank, so lines of different lengths can be compared without
    // a range check.
    return Position >= Line.size() || Line.at(Position) == u' ';
}

} // namespace

void TxtWizardLayout::LoadFromFile(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(DataTexts::TxtCannotRead.arg(FileName, file.errorString()));
    const TxtFileText read = TxtFileText::decode(file.readAll());
    SetText(TxtLineFormat::splitRecords(read.Text, QChar(), false), read.HasByteOrderMark());
}

void TxtWizardLayout::SetText(const QStringList &Lines, bool Unicode)
{
    m_text = Lines;
    m_unicode = Unicode;
    m_header = false;
    m_headerText.clear();
    m_columns.clear();
    m_activeColumn = -1;
    m_breaks.clear();
    m_state = msPreview;
    // The breaks were cleared above, so all entries come back as false, sized to the new lines.
    ResizeBreaks();
    CalcMaxWidth();
}

// One line needs a candidate more than twice; with more lines the first
// must hold it more than once and the second as often. Without one, two
// first lines of the same length suggest fixed width.
TxtWizardLayout::TTxtAutoDetect TxtWizardLayout::AutoDetect()
{
    if (m_text.isEmpty())
        return adUnknown;
    for (const QChar candidate : candidateDelimiters) {
        const qsizetype first = m_text.at(0).count(candidate);
        // "a,b,c" above "1,2,3" passes with 2 and 2, but "a,b,c" as the only line fails because it
        // needs at least 3.
        const bool found = m_text.size() == 1 ? first > 2 : first > 1 && m_text.at(1).count(candidate) == first;
        if (found) {
            m_delimiter = candidate;
            return adDelimited;
        }
    }
    if (m_text.size() >= 2 && m_text.at(0).size() == m_text.at(1).size())
        return adFixed;
    return adUnknown;
}

void TxtWizardLayout::SetHeader(bool Value)
{
    if (Value == m_header)
        return;
    if (Value) {
        // There is no line to move, so the header stays off; takeFirst needs a non-empty list.
        if (m_text.isEmpty())
            return;
        m_headerText = m_text.takeFirst();
    } else {
        m_text.prepend(m_headerText);
        m_headerText.clear();
    }
    m_header = Value;
    // The longest line may have moved in or out. If the lines get shorter, breaks beyond the new
    // end are dropped, and unchecking the header does not bring them back.
    ResizeBreaks();
    CalcMaxWidth();
}

void TxtWizardLayout::SetState(TTxtMemoState Value)
{
    m_state = Value;
    CalcMaxWidth();
}

int TxtWizardLayout::LongestLine() const
{
    qsizetype longest = 0;
    for (const QString &line : m_text)
        longest = std::max(longest, line.size());
    return int(longest);
}

void TxtWizardLayout::CalcMaxWidth()
{
    // In these three states, once columns exist, the start of the column after the last one is the
    // sum of all widths. Otherwise the longest line decides.
    const bool sideBySide = m_state == msDelimiter || m_state == msDelimiterCols || m_state == msFixedCols;
    if (sideBySide && !m_columns.isEmpty())
        m_maxWidth = ColumnStart(int(m_columns.size()));
    else
        m_maxWidth = LongestLine();
}

// --- fixed width --------------------------------------------------------

void TxtWizardLayout::ResizeBreaks()
{
    // Entry p stands for a break before character p. Growing adds false entries and keeps the
    // existing ones.
    m_breaks.resize(std::max(LongestLine(), 0));
}

bool TxtWizardLayout::BreakBefore(int Position) const
{
    return Position > 0 && Position < m_breaks.size() && m_breaks.at(Position);
}

QList<int> TxtWizardLayout::BreakPositions() const
{
    QList<int> positions;
    for (int p = 1; p < m_breaks.size(); ++p) {
        if (m_breaks.at(p))
            positions.append(p);
    }
    return positions;
}

bool TxtWizardLayout::ToggleBreak(int Position)
{
    // Entry 0 is never set, since a break before the first character would make an empty column.
    if (Position <= 0 || Position >= m_breaks.size())
        return false;
    m_breaks[Position] = !m_breaks.at(Position);
    return true;
}

void TxtWizardLayout::ClearBreaks()
{
    std::fill(m_breaks.begin(), m_breaks.end(), false);
}

// Two first lines of equal length: a break where both lines go on after a
// stretch at which both were blank (one of them running on alone does not
// end the stretch). Otherwise the first line alone: a break before each
// character that follows two or more blanks.
void TxtWizardLayout::AutoFixedCols()
{
    ResizeBreaks();
    ClearBreaks();
    if (m_text.isEmpty())
        return;
    const QString &first = m_text.at(0);
    if (m_text.size() >= 2 && first.size() == m_text.at(1).size()) {
        const QString &second = m_text.at(1);
        bool blankStretch = false;
        for (int p = 0; p < first.size(); ++p) {
            const bool firstBlank = IsBlank(first, p);
            const bool secondBlank = IsBlank(second, p);
            if (firstBlank && secondBlank) {
                // "Ann   12" above "Bob   7 " is blank in both lines at 3 to 5 and filled in both
                // at 6, so the break goes before 6. Position 7 is blank in one line only and
                // changes nothing.
                blankStretch = true;
            } else if (!firstBlank && !secondBlank && blankStretch) {
                ToggleBreak(p);
                blankStretch = false;
            }
        }
        return;
    }
    // Starts at 2 because it looks two characters back. In "ab  cd" the only break goes before 4.
    for (int p = 2; p < first.size(); ++p) {
        if (!IsBlank(first, p) && IsBlank(first, p - 1) && IsBlank(first, p - 2))
            ToggleBreak(p);
    }
}

// One column more than there are breaks; the last one runs to the end of
// the longest line.
void TxtWizardLayout::CalcFixedColumns()
{
    m_columns.clear();
    QList<int> bounds = BreakPositions();
    bounds.prepend(0);
    // Breaks at 5 and 9 with a longest line of 12 give the bounds 0, 5, 9, 12 and the widths 5, 4,
    // 3. Without any text the bounds are 0 and 0, which makes one column of width 0.
    bounds.append(std::max(LongestLine(), bounds.last()));
    for (int i = 0; i + 1 < bounds.size(); ++i) {
        TTxtColumn column;
        column.Width = bounds.at(i + 1) - bounds.at(i);
        // The header is cut at the same bounds as the lines. Where it is too short or blank, the
        // name comes out empty and the default is used.
        if (m_header)
            column.Name = m_headerText.mid(bounds.at(i), column.Width).trimmed();
        if (column.Name.isEmpty())
            column.Name = DefaultName(i);
        m_columns.append(column);
    }
    // Forgets the old selection, so the first column becomes active whatever was chosen before.
    m_activeColumn = -1;
    SetActiveColumn(0);
    CalcMaxWidth();
}

// --- delimited ----------------------------------------------------------

// The delimiters of a line, 0-based, leaving out those inside double quotes
// when the file is CSV.
QList<int> TxtWizardLayout::DelimiterPositions(const QString &Line) const
{
    QList<int> positions;
    if (m_delimiter.isNull())
        return positions;
    bool quoted = false;
    for (int p = 0; p < Line.size(); ++p) {
        const QChar c = Line.at(p);
        // A doubled quote inside a quoted field flips the flag twice and so has no effect. In
        // a,"b,c",d the delimiters found are at 1 and 7, not the one at 4.
        if (m_csvFormat && c == u'"')
            quoted = !quoted;
        else if (c == m_delimiter && !quoted)
            positions.append(p);
    }
    return positions;
}

QStringList TxtWizardLayout::DelimitedParts(const QString &Line) const
{
    QStringList parts;
    int start = 0;
    for (const int p : DelimiterPositions(Line)) {
        parts.append(Line.mid(start, p - start));
        start = p + 1;
    }
    // Text after the last delimiter is a part of its own, but a line ending in the delimiter adds
    // no empty one: "a,b," gives a and b.
    if (start < Line.size())
        parts.append(Line.mid(start));
    return parts;
}

// A column's width reaches from the delimiter before it (or the start of
// the line) to the one that ends it, that delimiter's cell included; the
// widest over the lines counts. A line that does not end with the
// delimiter runs its last column on to the end of the longest line.
void TxtWizardLayout::CalcDelimiterColumns()
{
    const int longest = LongestLine();
    QList<int> widths;
    for (const QString &line : std::as_const(m_text)) {
        // An empty line would otherwise count as one column as wide as the longest line.
        if (line.isEmpty())
            continue;
        QList<int> ends;
        for (const int p : DelimiterPositions(line))
            ends.append(p + 1);
        if (ends.isEmpty() || ends.last() < line.size())
            ends.append(std::max(longest, int(line.size())));
        int start = 0;
        for (int i = 0; i < ends.size(); ++i) {
            if (i >= widths.size())
                widths.append(0);
            // "ab,c" and "a,bcd" have a longest line of 5. The first gives the widths 3 and 2, the
            // second 2 and 3, so both columns become 3 wide.
            widths[i] = std::max(widths.at(i), ends.at(i) - start);
            start = ends.at(i);
        }
    }
    QStringList headerParts;
    // The header only supplies names. The lines decide how many columns there are, so surplus
    // header fields are ignored and missing ones get default names.
    if (m_header)
        headerParts = TxtLineFormat::splitFields(m_headerText, m_delimiter, m_csvFormat);
    m_columns.clear();
    for (int i = 0; i < widths.size(); ++i) {
        TTxtColumn column;
        column.Width = widths.at(i);
        column.DataType = m_unicode ? tdtWideString : tdtText;
        if (i < headerParts.size())
            column.Name = headerParts.at(i).trimmed();
        if (column.Name.isEmpty())
            column.Name = DefaultName(i);
        m_columns.append(column);
    }
    m_activeColumn = -1;
    SetActiveColumn(0);
    CalcMaxWidth();
}

QString TxtWizardLayout::DefaultName(int Column) const
{
    return QStringLiteral("Column") + QString::number(Column + 1);
}

// --- columns ------------------------------------------------------------

void TxtWizardLayout::SetColumnName(int Column, const QString &Name)
{
    if (Column >= 0 && Column < m_columns.size())
        m_columns[Column].Name = Name;
}

void TxtWizardLayout::SetColumnType(int Column, TTxtDataType DataType)
{
    if (Column >= 0 && Column < m_columns.size())
        m_columns[Column].DataType = DataType;
}

bool TxtWizardLayout::SetColumnSize(int Column, const QString &Size)
{
    bool ok = false;
    const int width = Size.trimmed().toInt(&ok);
    // Text that is not a number, a width below 1 and an unknown column are all refused before
    // anything changes.
    if (!ok || width < 1 || Column < 0 || Column >= m_columns.size())
        return false;
    m_columns[Column].Width = width;
    CalcMaxWidth();
    return true;
}

int TxtWizardLayout::ColumnStart(int Column) const
{
    int start = 0;
    for (int i = 0; i < Column && i < m_columns.size(); ++i)
        start += m_columns.at(i).Width;
    return start;
}

bool TxtWizardLayout::SetActiveColumn(int Column)
{
    // An index outside the list is pulled to the nearest column; -1 is stored only when there are
    // none.
    if (m_columns.isEmpty())
        Column = -1;
    else
        Column = std::clamp(Column, 0, int(m_columns.size()) - 1);
    if (Column == m_activeColumn)
        return false;
    m_activeColumn = Column;
    return true;
}

// --- mapping ------------------------------------------------------------

int TxtWizardLayout::BoundaryAt(int X, int CharWidth, int OffsetX)
{
    if (CharWidth <= 0 || X < 0)
        return OffsetX;
    const int cell = X / CharWidth;
    // With cells 8 pixels wide, 21 lies 5 into cell 2 and 10 > 8 moves it to boundary 3. At 20,
    // exactly the middle, it stays at 2.
    const bool pastMiddle = 2 * (X - cell * CharWidth) > CharWidth;
    return OffsetX + cell + (pastMiddle ? 1 : 0);
}

int TxtWizardLayout::BreakPositionAt(int X, int CharWidth, int OffsetX) const
{
    const int boundary = BoundaryAt(X, CharWidth, OffsetX);
    // Boundary 0 and the end of the longest line are refused, matching what ToggleBreak accepts.
    return boundary > 0 && boundary < m_breaks.size() ? boundary : -1;
}

int TxtWizardLayout::ColumnAt(int X, int CharWidth, int OffsetX) const
{
    if (CharWidth <= 0 || X < 0)
        return -1;
    // Takes the cell under the click without rounding. After the addition start is the column's
    // end, so with widths 3 and 4 position 3 falls in the second column.
    const int position = OffsetX + X / CharWidth;
    int start = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        start += m_columns.at(i).Width;
        if (position < start)
            return i;
    }
    return -1;
}

namespace {

TxtWizardLayout::ScrollRange Range(int Total, int Visible)
{
    TxtWizardLayout::ScrollRange range;
    Visible = std::max(Visible, 0);
    if (Total > Visible) {
        // 100 characters in a window of 80 give a maximum of 20 and a page step of 79, which keeps
        // one character in view when paging.
        range.Enabled = true;
        range.Maximum = Total - Visible;
        range.PageStep = std::max(Visible - 1, 1);
    }
    return range;
}

} // namespace

TxtWizardLayout::ScrollRange TxtWizardLayout::HorizontalRange(int ClientWidth, int CharWidth) const
{
    // An unknown character width counts as nothing visible, which avoids dividing by zero.
    return Range(m_maxWidth, CharWidth > 0 ? ClientWidth / CharWidth : 0);
}

TxtWizardLayout::ScrollRange TxtWizardLayout::VerticalRange(int ClientHeight, int CharHeight, int TopHeight) const
{
    // The strip of TopHeight pixels shows no lines. If it is taller than the window the count is
    // negative, and Range raises it to 0.
    return Range(int(m_text.size()), CharHeight > 0 ? (ClientHeight - TopHeight) / CharHeight : 0);
}
