/*
 * Builds a whole .xlsx package in memory, one function for each kind of part, and hands the named
 * parts to ZipPackage::Build. The parts refer to each other by numbers that several functions work
 * out on their own: the sheet at index i is file sheet(i+1).xml and relationship rId(i+1) wherever
 * it is named. A change to that numbering must be made in the content types, the workbook, its
 * relationships and the entry names alike. Cell texts are stored inside the sheets, so there is no
 * shared string part, and date cells point by position into the formats of stylesPart.
 */
#include "platform/spreadsheet/BuiltInWorkbook.h"

#include "platform/spreadsheet/SheetPartEditor.h"
#include "platform/spreadsheet/ZipPackage.h"

#include <pugixml.hpp>

#include <cmath>
#include <string>

namespace {

const char *const MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// This namespace is bound to the prefix "r" inside the workbook part, while the next one is the
// default namespace of the ".rels" parts. They are not interchangeable.
const char *const RelationshipNamespace = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char *const PackageRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";

// The cell formats of styles.xml: 0 general, 1 a date, 2 a date and time.
constexpr int DateStyle = 1;
constexpr int DateTimeStyle = 2;

// Collects what pugixml saves. One save may call write several times with a block each, so the
// blocks are appended.
struct ByteWriter : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void *data, size_t size) override
    {
        bytes.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
    }
};

QByteArray text(const pugi::xml_document &document)
{
    ByteWriter writer;
    // Raw format adds no line breaks or indentation. The declaration comes from the node that
    // rootOf put into the document.
    document.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.bytes;
}

pugi::xml_node rootOf(pugi::xml_document &document, const char *name, const char *xmlns)
{
    // Nodes are saved in the order they were appended, so the declaration has to come before the
    // root.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    declaration.append_attribute("standalone").set_value("yes");
    pugi::xml_node root = document.append_child(name);
    root.append_attribute("xmlns").set_value(xmlns);
    // The node is a handle into the document and is valid as long as the document lives.
    return root;
}

std::string utf8(const QString &value)
{
    // Callers pass c_str() of this temporary straight to pugixml, which copies the characters
    // before the statement ends.
    return value.toStdString();
}

// The day number of a date-time in the 1900 system, which counts the
// 29th February 1900 that never was.
double excelSerial(double dateTime)
{
    // The 1st January 1900 is 2 days after 1899-12-30 but day 1 in the workbook, and the 28th
    // February goes from 60 to 59. The 1st March is 61 in both counts, so from there nothing is
    // taken off. Values below 1 are times of day and stay as they are. ExcelSerialToDateTime makes
    // the opposite step.
    return dateTime >= 1.0 && dateTime < 61.0 ? dateTime - 1.0 : dateTime;
}

void writeCell(pugi::xml_node row, int rowIndex, int column, const SheetCell &cell)
{
    pugi::xml_node c = row.append_child("c");
    // References count rows from 1 and columns in letters: row index 11 and column 1 give "B12".
    c.append_attribute("r").set_value(utf8(ColumnLetters(column) + QString::number(rowIndex + 1)).c_str());
    switch (cell.Kind) {
    case TCellKind::Empty:
        return;
    case TCellKind::Number:
        c.append_child("v").text().set(cell.Value.toDouble());
        return;
    case TCellKind::DateTime: {
        const double dateTime = cell.Value.toDateTime();
        // A whole number of days is midnight and gets the plain date format; 45000.5 has a
        // fraction and gets the format that also shows the time.
        const bool hasTime = dateTime != std::floor(dateTime);
        c.append_attribute("s").set_value(hasTime ? DateTimeStyle : DateStyle);
        c.append_child("v").text().set(excelSerial(dateTime));
        return;
    }
    case TCellKind::Boolean:
        // The type marks the "1" or "0" that follows as a truth value; without it the cell would
        // read as a number.
        c.append_attribute("t").set_value("b");
        c.append_child("v").text().set(cell.Value.toBool() ? "1" : "0");
        return;
    case TCellKind::Error:
        c.append_attribute("t").set_value("e");
        c.append_child("v").text().set(utf8(cell.Value.toText()).c_str());
        return;
    case TCellKind::Text:
        break;
    }
    // Texts arrive here from the switch. "inlineStr" says that the text is in the cell itself and
    // is not an index into a table of shared strings.
    c.append_attribute("t").set_value("inlineStr");
    pugi::xml_node t = c.append_child("is").append_child("t");
    // Without this attribute, a reader may drop blanks at the start and end of the text.
    t.append_attribute("xml:space").set_value("preserve");
    t.text().set(utf8(cell.Value.toText()).c_str());
}

QByteArray sheetPart(const Worksheet &sheet)
{
    pugi::xml_document document;
    pugi::xml_node worksheet = rootOf(document, "worksheet", MainNamespace);
    pugi::xml_node data = worksheet.append_child("sheetData");
    for (int r = 0; r < sheet.Rows.size(); ++r) {
        // Rows without cells and empty cells are left out. This keeps the others in place because
        // each written row and cell carries its own number or reference.
        if (sheet.Rows.at(r).isEmpty())
            continue;
        pugi::xml_node row = data.append_child("row");
        row.append_attribute("r").set_value(r + 1);
        for (int c = 0; c < sheet.Rows.at(r).size(); ++c)
            if (sheet.Rows.at(r).at(c).Kind != TCellKind::Empty)
                writeCell(row, r, c, sheet.Rows.at(r).at(c));
    }
    return text(document);
}

QByteArray workbookPart(const QList<Worksheet> &sheets)
{
    pugi::xml_document document;
    pugi::xml_node workbook = rootOf(document, "workbook", MainNamespace);
    // Declares the prefix that the "r:id" attributes below use.
    workbook.append_attribute("xmlns:r").set_value(RelationshipNamespace);
    pugi::xml_node list = workbook.append_child("sheets");
    for (int i = 0; i < sheets.size(); ++i) {
        pugi::xml_node sheet = list.append_child("sheet");
        sheet.append_attribute("name").set_value(utf8(sheets.at(i).Name).c_str());
        sheet.append_attribute("sheetId").set_value(i + 1);
        // This id must be the one workbookRelationships gives to the same sheet, since it is the
        // link from the sheet's name to its part.
        sheet.append_attribute("r:id").set_value(("rId" + std::to_string(i + 1)).c_str());
    }
    return text(document);
}

void addRelationship(pugi::xml_node root, const std::string &id, const char *type, const std::string &target)
{
    pugi::xml_node rel = root.append_child("Relationship");
    rel.append_attribute("Id").set_value(id.c_str());
    // Callers pass just the last word of the type, such as "styles", and the common beginning is
    // put in front of it.
    rel.append_attribute("Type").set_value(
        (std::string("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") + type).c_str());
    rel.append_attribute("Target").set_value(target.c_str());
}

QByteArray workbookRelationships(int sheetCount)
{
    pugi::xml_document document;
    pugi::xml_node root = rootOf(document, "Relationships", PackageRelationships);
    // Targets are relative to the folder of the workbook part, so "worksheets/sheet1.xml" means
    // "xl/worksheets/sheet1.xml".
    for (int i = 0; i < sheetCount; ++i)
        addRelationship(root, "rId" + std::to_string(i + 1), "worksheet",
                        "worksheets/sheet" + std::to_string(i + 1) + ".xml");
    // The styles take the first id after the sheets, so ids stay unique: three sheets use rId1 to
    // rId3 and the styles rId4.
    addRelationship(root, "rId" + std::to_string(sheetCount + 1), "styles", "styles.xml");
    return text(document);
}

QByteArray packageRelationships()
{
    pugi::xml_document document;
    pugi::xml_node root = rootOf(document, "Relationships", PackageRelationships);
    // The way into the package: a reader starts from this relationship to find the workbook. Its
    // target is relative to the package root.
    addRelationship(root, "rId1", "officeDocument", "xl/workbook.xml");
    return text(document);
}

QByteArray contentTypes(int sheetCount)
{
    pugi::xml_document document;
    pugi::xml_node types
        = rootOf(document, "Types", "http://schemas.openxmlformats.org/package/2006/content-types");
    // A Default goes by file extension and an Override by part name, and the Override wins. The
    // two Defaults cover the ".rels" parts and plain XML, so the workbook, each sheet and the
    // styles need an Override to be known for what they are.
    const auto defaultType = [&](const char *extension, const char *type) {
        pugi::xml_node node = types.append_child("Default");
        node.append_attribute("Extension").set_value(extension);
        node.append_attribute("ContentType").set_value(type);
    };
    const auto overrideType = [&](const std::string &part, const char *type) {
        pugi::xml_node node = types.append_child("Override");
        node.append_attribute("PartName").set_value(part.c_str());
        node.append_attribute("ContentType").set_value(type);
    };
    defaultType("rels", "application/vnd.openxmlformats-package.relationships+xml");
    defaultType("xml", "application/xml");
    // Part names start with a slash here, unlike the entry names given to the zip package.
    overrideType("/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    for (int i = 0; i < sheetCount; ++i)
        overrideType("/xl/worksheets/sheet" + std::to_string(i + 1) + ".xml",
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    overrideType("/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    return text(document);
}

QByteArray stylesPart()
{
    // The order of the xf elements in cellXfs matters, since DateStyle and DateTimeStyle are
    // zero-based positions in it: the second uses built-in format 14, a date, and the third uses
    // 22, a date with time. A new format belongs at the end, and the count attribute has to
    // follow.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
        "<xf numFmtId=\"22\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
        "</cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>");
}

} // namespace

QByteArray BuiltInWorkbookPackage(QList<Worksheet> &Sheets)
{
    QList<QPair<QString, QByteArray>> entries{
        {QStringLiteral("[Content_Types].xml"), contentTypes(int(Sheets.size()))},
        {QStringLiteral("_rels/.rels"), packageRelationships()},
        {QStringLiteral("xl/workbook.xml"), workbookPart(Sheets)},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships(int(Sheets.size()))},
    };
    for (int i = 0; i < Sheets.size(); ++i) {
        // An earlier Part is overwritten. The name must agree with the target in
        // workbookRelationships and the Override in contentTypes, and the entry below takes it
        // from here.
        Sheets[i].Part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1);
        entries.append({Sheets[i].Part, sheetPart(Sheets.at(i))});
    }
    entries.append({QStringLiteral("xl/styles.xml"), stylesPart()});
    return ZipPackage::Build(entries);
}
