/*
 * Appends text, pictures, paragraphs and table rows to a QTextDocument through one cursor. Content
 * calls go through prepare first, which moves the cursor into or out of a table and then writes a
 * held-back paragraph break. Row definition calls only collect geometry, which createTable uses
 * when the first cell is needed. Paragraph formats are set on the current block when its paragraph
 * or cell ends, after its text has been inserted.
 */
#include "platform/richtext/RtfDocumentBuilder.h"

#include <QImage>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument &document)
    : m_document(document)
    , m_cursor(&document)
{
}

void RtfDocumentBuilder::addText(const QString &text, const QTextCharFormat &format,
                                 const RtfParagraphState &paragraph)
{
    prepare(paragraph.inTable);
    m_cursor.insertText(text, format);
}

void RtfDocumentBuilder::addImage(const QImage &image, const QSizeF &size,
                                  const RtfParagraphState &paragraph)
{
    prepare(paragraph.inTable);
    // Each picture is a resource of the document under a name of its own.
    const QUrl name(QStringLiteral("rtf-picture:%1").arg(m_document.characterCount()));
    // The name holds the character count, and an inserted picture adds a character, so the next
    // picture gets another name.
    m_document.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setWidth(size.width());
    format.setHeight(size.height());
    m_cursor.insertImage(format);
}

void RtfDocumentBuilder::endParagraph(const RtfParagraphState &paragraph, const QTextCharFormat &format)
{
    // This writes the break of the paragraph before. Two paragraph ends in a row therefore leave
    // an empty paragraph between them.
    prepare(paragraph.inTable);
    closeParagraph(paragraph, format);
    m_pendingBreak = true;
}

void RtfDocumentBuilder::finish(const RtfParagraphState &paragraph, const QTextCharFormat &format)
{
    // With a break pending, the last block already has its format, and closing it again would
    // overwrite that with later settings.
    if (!m_pendingBreak && !m_table)
        closeParagraph(paragraph, format);
}

void RtfDocumentBuilder::defineRow()
{
    m_rowLeft = 0;
    m_cellGap = 0;
    m_cellRights.clear();
    m_cellBorders = false;
}

void RtfDocumentBuilder::addCellRight(int twips)
{
    if (m_cellRights.size() < MaxColumns)
        m_cellRights.append(twips);
}

void RtfDocumentBuilder::endCell(const RtfParagraphState &paragraph, const QTextCharFormat &format)
{
    prepare(true);
    closeParagraph(paragraph, format);
    // The index stops at 62: min(62 + 1, 63 - 1) is 62 again.
    m_cell = std::min(m_cell + 1, MaxColumns - 1);
    m_cellEntered = false;
}

void RtfDocumentBuilder::endRow()
{
    // The next row is appended by enterCell when content for it arrives, so the last row leaves no
    // empty one behind.
    m_rowOpen = false;
    m_pendingBreak = false;
}

void RtfDocumentBuilder::prepare(bool inTable)
{
    // The move comes before the break, because entering another cell or leaving the table drops a
    // break that belongs to the old place.
    if (inTable)
        enterCell();
    else if (m_table)
        leaveTable();
    if (m_pendingBreak) {
        m_cursor.insertBlock();
        m_pendingBreak = false;
    }
}

void RtfDocumentBuilder::enterCell()
{
    if (!m_table) {
        createTable();
    } else if (!m_rowOpen) {
        m_table->appendRows(1);
        ++m_row;
        m_cell = 0;
        m_rowOpen = true;
        m_cellEntered = false;
    }
    // Within the same cell the cursor and any pending break stay, which allows several paragraphs
    // in a cell.
    if (m_cellEntered)
        return;
    // A later row may have more cells than the table has columns: cell index 2 in a table of 2
    // columns appends 2 + 1 - 2 = 1.
    if (m_cell >= m_table->columns())
        m_table->appendColumns(m_cell + 1 - m_table->columns());
    m_cursor = m_table->cellAt(m_row, m_cell).lastCursorPosition();
    m_cellEntered = true;
    m_pendingBreak = false;
}

void RtfDocumentBuilder::leaveTable()
{
    m_table = nullptr;
    m_rowOpen = false;
    m_cursor.movePosition(QTextCursor::End);
    m_pendingBreak = false;
}

void RtfDocumentBuilder::createTable()
{
    QTextTableFormat format;
    format.setBorder(m_cellBorders ? 1 : 0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(RtfTwipsToPixels(std::max(m_cellGap, 0)));
    QList<QTextLength> widths;
    int left = m_rowLeft;
    for (const int right : std::as_const(m_cellRights)) {
        // Right edges are measured from one origin, so a width is the distance to the edge before:
        // from 0, edges 1440 and 4320 give 1440 and 2880 twips, or 96 and 192 pixels. An edge that
        // does not advance gives a column of free width.
        const int width = right - left;
        widths.append(width > 0 ? QTextLength(QTextLength::FixedLength, RtfTwipsToPixels(width))
                                : QTextLength());
        left = right;
    }
    format.setColumnWidthConstraints(widths);
    // The table takes the place of the held-back paragraph break.
    m_pendingBreak = false;
    const int columns = std::max<int>(1, int(m_cellRights.size()));
    m_table = m_cursor.insertTable(1, columns, format);
    m_row = 0;
    m_cell = 0;
    m_rowOpen = true;
    m_cellEntered = false;
}

void RtfDocumentBuilder::closeParagraph(const RtfParagraphState &paragraph, const QTextCharFormat &format)
{
    m_cursor.setBlockFormat(paragraph.format());
    m_cursor.setBlockCharFormat(format);
}
