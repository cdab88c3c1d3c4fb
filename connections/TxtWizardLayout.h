#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// What the text import wizard's preview knows about a file, without pixels:
// its lines (the first one moved aside as the header when the file has
// one), whether it is delimited or fixed width, the column breaks of a
// fixed-width file, the columns with their names, widths and types, and
// the arithmetic that maps clicks and scroll bars onto characters. The
// preview widget draws this state and forwards its mouse here.
class TxtWizardLayout
{
public:
    // The wizard's own column types, in the order its list shows them.
    enum TTxtDataType {
        tdtText,
        tdtInteger,
        tdtFloat,
        tdtCurrency,
        tdtBoolean,
        tdtDate,
        tdtTime,
        tdtWideString,
    };
    enum TTxtMemoState { msPreview, msFixed, msDelimiter, msFixedCols, msDelimiterCols };
    enum TTxtAutoDetect { adUnknown, adFixed, adDelimited };

    struct TTxtColumn
    {
        qint32 Width = 0; // characters
        TTxtDataType DataType = tdtText;
        QString Name;
    };

    // A scroll bar's setting: enabled only when something lies beyond the
    // window; it ranges from 0 to Maximum (characters or lines).
    struct ScrollRange
    {
        bool Enabled = false;
        int Maximum = 0;
        int PageStep = 1;
    };

    // Reads the file as the text dataset reads it (byte order mark, else
    // UTF-8, else the legacy code page) and shows it as a plain preview
    // without header. A file with a byte order mark is Unicode: its
    // delimited columns become Unicode text.
    void LoadFromFile(const QString &FileName);
    void SetText(const QStringList &Lines, bool Unicode);
    const QStringList &Text() const { return m_text; }
    bool Unicode() const { return m_unicode; }

    // Guesses the layout from the first two lines; a delimited answer sets
    // the delimiter.
    TTxtAutoDetect AutoDetect();

    QChar Delimiter() const { return m_delimiter; }
    void SetDelimiter(QChar Value) { m_delimiter = Value; }
    bool CsvFormat() const { return m_csvFormat; }
    void SetCsvFormat(bool Value) { m_csvFormat = Value; }

    // Checking moves the first line out of the lines into the header;
    // unchecking puts it back on top.
    bool Header() const { return m_header; }
    void SetHeader(bool Value);
    const QString &HeaderText() const { return m_headerText; }

    TTxtMemoState State() const { return m_state; }
    void SetState(TTxtMemoState Value);

    // The width the preview draws, in characters: the longest line, or in
    // the states that draw columns side by side the sum of their widths.
    int MaxWidth() const { return m_maxWidth; }
    void CalcMaxWidth();
    int LongestLine() const;

    // Fixed width: a break before a character position, 1 to the longest
    // line's length less one.
    bool BreakBefore(int Position) const;
    QList<int> BreakPositions() const;
    // Toggles the break before Position; false (and nothing changes) for
    // a position outside the lines.
    bool ToggleBreak(int Position);
    void ClearBreaks();
    void AutoFixedCols();
    void CalcFixedColumns();
    void CalcDelimiterColumns();

    const QList<TTxtColumn> &Columns() const { return m_columns; }
    void SetColumnName(int Column, const QString &Name);
    void SetColumnType(int Column, TTxtDataType DataType);
    // Takes the text as the new width when it is an integer of at least 1
    // and answers whether it did; the width shown is recomputed.
    bool SetColumnSize(int Column, const QString &Size);
    // The first character position of a column as the preview draws it.
    int ColumnStart(int Column) const;
    int ActiveColumn() const { return m_activeColumn; }
    // Answers whether the active column changed.
    bool SetActiveColumn(int Column);

    // The parts of a delimited line between its delimiters, quotes kept.
    QStringList DelimitedParts(const QString &Line) const;

    // The character boundary nearest to a click X pixels right of the text's
    // left edge: a click past the middle of a cell counts for the next one.
    static int BoundaryAt(int X, int CharWidth, int OffsetX);
    // The break position a click toggles in the fixed layout; -1 for a
    // click before the first character or beyond the longest line.
    int BreakPositionAt(int X, int CharWidth, int OffsetX) const;
    // The column drawn under a click; -1 for none.
    int ColumnAt(int X, int CharWidth, int OffsetX) const;

    ScrollRange HorizontalRange(int ClientWidth, int CharWidth) const;
    ScrollRange VerticalRange(int ClientHeight, int CharHeight, int TopHeight) const;

private:
    QList<int> DelimiterPositions(const QString &Line) const;
    QString DefaultName(int Column) const;
    void ResizeBreaks();

    QStringList m_text;
    bool m_unicode = false;
    QChar m_delimiter = u'\t';
    bool m_csvFormat = false;
    bool m_header = false;
    QString m_headerText;
    TTxtMemoState m_state = msPreview;
    int m_maxWidth = 0;
    QList<bool> m_breaks;
    QList<TTxtColumn> m_columns;
    int m_activeColumn = -1;
};
