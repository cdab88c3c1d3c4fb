/*
 * Puts texts into chosen cells of a worksheet part and returns the part's new XML. WriteCellTexts
 * parses the part, lets a SheetEditor change the tree in place and saves it. The editor indexes
 * the rows once; each write then finds or creates the row and the cell, replaces the content by an
 * inline string and widens the written area. After the last write, finishDimension merges that
 * area into the sheet's stated one. Elements are found by local name and created with the root's
 * prefix, so parts with and without a prefix both work.
 */
#include "platform/spreadsheet/SheetPartEditor.h"

#include "core/support/Exception.h"
#include "platform/spreadsheet/SpreadsheetTexts.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// Entities and character references of the five XML escapes only; a
// document type declaration is skipped, so no entity it declares is ever
// expanded. Whitespace text is kept so the part keeps its layout.
constexpr unsigned ParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_declaration
                                | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;

const char *localName(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool isNamed(const pugi::xml_node &node, const char *name)
{
    // The type test leaves out text, comments and other nodes that are not elements.
    return node.type() == pugi::node_element && std::strcmp(localName(node.name()), name) == 0;
}

pugi::xml_node child(const pugi::xml_node &parent, const char *name)
{
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling())
        if (isNamed(node, name))
            return node;
    // An empty node, which tests as false.
    return {};
}

// "B12" as row 11, column 1; -1 and -1 when it is no cell reference.
CellPosition parseReference(const char *reference)
{
    int column = 0;
    const char *p = reference;
    // Letters are digits from 1 to 26: "AB" is 1 * 26 + 2 = 28, so column index 27. The loop stops
    // once the number passes the last column of a sheet, 16384, so a long run of letters cannot
    // overflow; the digits stop at 1048576 rows in the same way.
    for (; *p >= 'A' && *p <= 'Z' && column <= 16384; ++p)
        column = column * 26 + (*p - 'A' + 1);
    int row = 0;
    for (; *p >= '0' && *p <= '9' && row <= 1048576; ++p)
        row = row * 10 + (*p - '0');
    // Anything left over, a missing part or a number beyond the sheet makes the reference
    // unusable: "B", "12", "B0", "b2" and "$B$2" all fail.
    if (*p != '\0' || column == 0 || column > 16384 || row == 0 || row > 1048576)
        return {-1, -1};
    return {row - 1, column - 1};
}

std::string referenceOf(int row, int column)
{
    return (ColumnLetters(column) + QString::number(row + 1)).toStdString();
}

bool looksLikeEscape(const QString &text, qsizetype at)
{
    // An escape is seven characters long, so the last one sits at offset 6 and must exist. The
    // caller has already seen the first underscore.
    if (at + 6 >= text.size() || text.at(at + 1) != u'x' || text.at(at + 6) != u'_')
        return false;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        const QChar c = text.at(i).toLower();
        if (!c.isDigit() && (c < u'a' || c > u'f'))
            return false;
    }
    return true;
}

// Characters XML cannot carry are written as the workbook escape "_xHHHH_",
// and a text that looks like such an escape has its underscore escaped.
std::string escapedText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // The control character 1 becomes "_x0001_". A typed "_x0041_" becomes "_x005F_x0041_", which
    // reads back as typed; without that it would read back as "A".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            result += QStringLiteral("_x") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')
                    + u'_';
        else if (c == u'_' && looksLikeEscape(text, i))
            result += QStringLiteral("_x005F_");
        else
            result += c;
    }
    return result.toStdString();
}

// Receives the saved XML block by block.
struct ByteWriter : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
    }
};

// Edits one parsed worksheet in place. It holds handles into the document, so the document must
// outlive it. finishDimension belongs after the last write, because it uses the area gathered
// until then.
class SheetEditor
{
public:
    SheetEditor(pugi::xml_node worksheet, const QString &partName)
        : m_partName(partName)
    {
        const char *name = worksheet.name();
        const char *colon = std::strchr(name, ':');
        // The prefix is kept with its colon: "x:worksheet" gives "x:". Without a colon it stays
        // empty, and qualified returns the bare name.
        if (colon)
            m_prefix.assign(name, colon + 1);
        m_sheetData = child(worksheet, "sheetData");
        if (!m_sheetData)
            throw Exception(SpreadsheetTexts::PartDamaged.arg(partName));
        // The dimension is optional; without it the node is empty and finishDimension does
        // nothing.
        m_dimension = child(worksheet, "dimension");
        indexRows();
    }

    void write(int row, int column, const QString &text)
    {
        pugi::xml_node cell = cellNode(rowNode(row), row, column);
        // Asked before the children are removed, since the formula goes with them.
        if (child(cell, "f"))
            m_formulaReplaced = true;
        // The type and the metadata indexes describe the old value and would be wrong for the new
        // text. The style attribute is left alone, so the cell keeps its look.
        for (const char *attribute : {"t", "cm", "vm"})
            cell.remove_attribute(attribute);
        cell.append_attribute("t").set_value("inlineStr");
        // Formula, stored value and any earlier inline text go, leaving the new text as the sole
        // content.
        while (cell.first_child())
            cell.remove_child(cell.first_child());
        const std::string value = escapedText(text);
        pugi::xml_node t = cell.append_child(qualified("is").c_str()).append_child(qualified("t").c_str());
        // Blanks at either end may be lost on reading unless they are marked. The cast is needed
        // because std::isspace must not get a negative value, which a UTF-8 byte can be where char
        // is signed.
        if (!value.empty() && (std::isspace(static_cast<unsigned char>(value.front()))
                               || std::isspace(static_cast<unsigned char>(value.back()))))
            t.append_attribute("xml:space").set_value("preserve");
        t.append_child(pugi::node_pcdata).set_value(value.c_str());
        grow(row, column);
    }

    void finishDimension()
    {
        // The last row is -1 until something has been written.
        if (!m_dimension || m_lastRow < 0)
            return;
        pugi::xml_attribute ref = m_dimension.attribute("ref");
        const std::string current = ref.value();
        const auto colon = current.find(':');
        CellPosition first = parseReference(current.substr(0, colon).c_str());
        CellPosition last = colon == std::string::npos ? first : parseReference(current.substr(colon + 1).c_str());
        // A missing or unreadable area is replaced by the area written to.
        if (first.first < 0 || last.first < 0) {
            first = {m_firstRow, m_firstColumn};
            last = {m_lastRow, m_lastColumn};
        }
        // The area grows and does not shrink: "A1:C5" with a text written to E2 becomes "A1:E5".
        first = {std::min(first.first, m_firstRow), std::min(first.second, m_firstColumn)};
        last = {std::max(last.first, m_lastRow), std::max(last.second, m_lastColumn)};
        // An area of one cell is written as a single reference, without a colon.
        const std::string area = first == last ? referenceOf(first.first, first.second)
                                               : referenceOf(first.first, first.second) + ':'
                                                     + referenceOf(last.first, last.second);
        if (!ref)
            ref = m_dimension.append_attribute("ref");
        ref.set_value(area.c_str());
    }

    bool formulaReplaced() const { return m_formulaReplaced; }

private:
    std::string qualified(const char *local) const { return m_prefix + local; }

    // The rows by their index, counted as readers count them: a row
    // without its number follows the one before.
    void indexRows()
    {
        int index = -1;
        for (pugi::xml_node row = m_sheetData.first_child(); row; row = row.next_sibling()) {
            if (!isNamed(row, "row"))
                continue;
            const int number = row.attribute("r").as_int(0);
            // Rows without number, with number 5 and again without number get the indexes 0, 4 and
            // 5. A number outside the sheet counts as missing.
            index = number > 0 && number <= 1048576 ? number - 1 : index + 1;
            // If two rows have the same index, emplace keeps the first, and writes go there.
            m_rows.emplace(index, row);
        }
    }

    pugi::xml_node rowNode(int row)
    {
        const auto found = m_rows.find(row);
        pugi::xml_node node;
        if (found != m_rows.end()) {
            node = found->second;
        } else {
            // The first row with a greater index. Inserting before it keeps the rows in ascending
            // order; if there is none, the new row goes to the end.
            const auto next = m_rows.upper_bound(row);
            node = next == m_rows.end() ? m_sheetData.append_child(qualified("row").c_str())
                                        : m_sheetData.insert_child_before(qualified("row").c_str(), next->second);
            // The new row must be indexed too, or the next text for the same row would create it a
            // second time.
            m_rows.emplace(row, node);
        }
        // Gives a new row its number and also makes the counted number of an old one explicit.
        if (!node.attribute("r"))
            node.prepend_attribute("r").set_value(row + 1);
        // The span is a hint for the cells the row held; it may no longer fit.
        node.remove_attribute("spans");
        return node;
    }

    // The cell of that column in the row; every cell of the row gets its
    // explicit reference first, so an added one cannot shift the others.
    pugi::xml_node cellNode(pugi::xml_node row, int rowIndex, int column)
    {
        int index = -1;
        pugi::xml_node after;
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
            if (!isNamed(cell, "c"))
                continue;
            pugi::xml_attribute reference = cell.attribute("r");
            const CellPosition position = reference ? parseReference(reference.value()) : CellPosition{-1, -1};
            // The column comes from the reference; without a readable one, the cell follows the
            // one before. The row in the reference is not looked at.
            index = position.second >= 0 ? position.second : index + 1;
            // Done before the insertion below, so a cell that ends up behind the new one already
            // has its column fixed, and cells after it go on counting from there.
            if (!reference)
                cell.prepend_attribute("r").set_value(referenceOf(rowIndex, index).c_str());
            if (index == column)
                return cell;
            // The first cell past the wanted column marks the place: with cells in A and D, a text
            // for B goes in front of D.
            if (index > column)
                return insertCell(row, cell, rowIndex, column, true);
            after = cell;
        }
        // The new cell is the last one. In a row without cells, the neighbour is an empty node.
        return insertCell(row, after, rowIndex, column, false);
    }

    pugi::xml_node insertCell(pugi::xml_node row, pugi::xml_node neighbour, int rowIndex, int column, bool before)
    {
        const std::string name = qualified("c");
        pugi::xml_node cell;
        // An empty neighbour puts the cell first in the row, ahead of any other elements the row
        // may hold.
        if (before)
            cell = row.insert_child_before(name.c_str(), neighbour);
        else if (neighbour)
            cell = row.insert_child_after(name.c_str(), neighbour);
        else
            cell = row.prepend_child(name.c_str());
        cell.append_attribute("r").set_value(referenceOf(rowIndex, column).c_str());
        return cell;
    }

    void grow(int row, int column)
    {
        // The first write sets both corners; taking the minimum with the initial -1 would keep the
        // first row and column at -1.
        if (m_lastRow < 0) {
            m_firstRow = m_lastRow = row;
            m_firstColumn = m_lastColumn = column;
            return;
        }
        m_firstRow = std::min(m_firstRow, row);
        m_lastRow = std::max(m_lastRow, row);
        m_firstColumn = std::min(m_firstColumn, column);
        m_lastColumn = std::max(m_lastColumn, column);
    }

    QString m_partName;
    std::string m_prefix;
    pugi::xml_node m_sheetData;
    pugi::xml_node m_dimension;
    // Keyed by zero-based row index. The order of the map is what lets rowNode find the next row.
    std::map<int, pugi::xml_node> m_rows;
    // Zero-based corners of the area written so far, -1 before the first write.
    int m_firstRow = -1, m_lastRow = -1, m_firstColumn = -1, m_lastColumn = -1;
    bool m_formulaReplaced = false;
};

} // namespace

QString ColumnLetters(int Column)
{
    QString letters;
    // There is no letter for zero, hence the n - 1: column 27 starts with n = 28, gives "B", goes
    // on with n = 1, gives "A" and ends as "AB". Column 25 gives "Z" and stops. A negative column
    // gives an empty text.
    for (int n = Column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QByteArray WriteCellTexts(const QByteArray &SheetXml, const std::map<CellPosition, QString> &Texts,
                          const QString &PartName, bool *FormulaReplaced)
{
    pugi::xml_document document;
    // load_buffer parses a copy of the bytes, so SheetXml stays as it was.
    const pugi::xml_parse_result parsed = document.load_buffer(SheetXml.constData(), SheetXml.size(), ParseOptions);
    if (!parsed)
        throw Exception(SpreadsheetTexts::BadXml.arg(PartName, QString::fromLatin1(parsed.description())));
    const pugi::xml_node worksheet = document.document_element();
    if (!isNamed(worksheet, "worksheet"))
        throw Exception(SpreadsheetTexts::PartDamaged.arg(PartName));
    SheetEditor editor(worksheet, PartName);
    // The map yields each position once, sorted by row and then by column.
    for (const auto &[position, text] : Texts)
        editor.write(position.first, position.second, text);
    editor.finishDimension();
    // The flag is optional. When given, it is set either way, so an earlier true does not remain.
    if (FormulaReplaced)
        *FormulaReplaced = editor.formulaReplaced();
    // The part is written back as UTF-8, whatever it was read in.
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_declaration && node.attribute("encoding"))
            node.attribute("encoding").set_value("UTF-8");
    ByteWriter writer;
    // A part that came without a declaration stays without one; an existing declaration is part of
    // the tree and is still written.
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.bytes;
}
