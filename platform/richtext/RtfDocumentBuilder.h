#pragma once

#include "platform/richtext/RtfFormatState.h"

#include <QList>
#include <QTextCursor>

class QImage;
class QTextDocument;
class QTextTable;

// Writes what the RTF reader finds into a QTextDocument, always at its end:
// runs of text, paragraphs, pictures and the rows of simple tables.
// A paragraph break is held back until more content follows, so the final
// \par of the text adds no empty paragraph, and a table starts a paragraph
// of its own.
class RtfDocumentBuilder
{
public:
    // The most cells of a table row; the text of further cells goes to the last.
    static constexpr int MaxColumns = 63;

    explicit RtfDocumentBuilder(QTextDocument &document);

    void addText(const QString &text, const QTextCharFormat &format, const RtfParagraphState &paragraph);
    void addImage(const QImage &image, const QSizeF &size, const RtfParagraphState &paragraph);
    void endParagraph(const RtfParagraphState &paragraph, const QTextCharFormat &format);
    void finish(const RtfParagraphState &paragraph, const QTextCharFormat &format);

    // The row definition (\trowd, \trleft, \trgaph, \cellx, cell borders).
    void defineRow();
    void setRowLeft(int twips) { m_rowLeft = twips; }
    void setCellGap(int twips) { m_cellGap = twips; }
    void addCellRight(int twips);
    void setCellBorders() { m_cellBorders = true; }

    void endCell(const RtfParagraphState &paragraph, const QTextCharFormat &format);
    void endRow();

private:
    void prepare(bool inTable);
    void enterCell();
    void leaveTable();
    void createTable();
    void closeParagraph(const RtfParagraphState &paragraph, const QTextCharFormat &format);

    QTextDocument &m_document;
    QTextCursor m_cursor;
    bool m_pendingBreak = false;

    int m_rowLeft = 0;
    int m_cellGap = 0;
    QList<int> m_cellRights;
    bool m_cellBorders = false;

    QTextTable *m_table = nullptr;
    int m_row = 0;
    int m_cell = 0;
    bool m_rowOpen = false;
    bool m_cellEntered = false;
};
