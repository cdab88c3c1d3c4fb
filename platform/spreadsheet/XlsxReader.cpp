/*
 * Unpacks the XML parts of a zip package and turns them into worksheets of typed cells. The
 * package's relationships lead to the workbook part, whose own relationships name the shared
 * strings, the styles and the sheets. Strings, date styles and the date system are gathered before
 * the first sheet, because a cell may hold only an index into them. One cell count runs through
 * the sheets, so the limit covers the whole workbook. Failures go through Package::fail, which
 * raises with the file's name.
 */
#include "platform/spreadsheet/XlsxReader.h"

#include "core/support/Exception.h"
#include "platform/spreadsheet/ExcelDates.h"
#include "platform/spreadsheet/SpreadsheetTexts.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <pugixml.hpp>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <cstring>
#include <memory>

namespace {

// Excel's own bounds of a sheet.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

// Names without a namespace prefix: producers write "x:c" as well as "c".
const char *localName(const pugi::xml_node &node)
{
    // The result points into the node's own name and lives only as long as the document.
    const char *name = node.name();
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

bool isNamed(const pugi::xml_node &node, const char *name)
{
    return std::strcmp(localName(node), name) == 0;
}

pugi::xml_node child(const pugi::xml_node &parent, const char *name)
{
    // A null node has no children and answers null again, so calls can be nested without checks:
    // in a styles part without "numFmts", the loop over its formats simply runs zero times.
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element && isNamed(node, name))
            return node;
    return pugi::xml_node();
}

template<typename Visit>
void forEachChild(const pugi::xml_node &parent, const char *name, Visit visit)
{
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element && isNamed(node, name))
            visit(node);
}

// The attribute of that local name, whatever its prefix ("r:id").
pugi::xml_attribute attribute(const pugi::xml_node &node, const char *name)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char *colon = std::strchr(a.name(), ':');
        // The whole local name is compared, so "sheetId" is not taken for "id".
        if (std::strcmp(colon ? colon + 1 : a.name(), name) == 0)
            return a;
    }
    return pugi::xml_attribute();
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The text of a string item: its own "t", or the "t" of every run in order
// (phonetic runs left out).
QString stringItemText(const pugi::xml_node &item)
{
    // The runs "Net " and "total" give "Net total". A run without a "t" adds nothing, as a null
    // node has an empty child value.
    QString result;
    for (pugi::xml_node node = item.first_child(); node; node = node.next_sibling()) {
        if (isNamed(node, "t"))
            result += text(node.child_value());
        else if (isNamed(node, "r"))
            result += text(child(node, "t").child_value());
    }
    return result;
}

// Holds the open zip and hands out its parts as parsed documents. The zip has a single current
// entry, so parts are read one after another: load is done with the zip before it returns, and the
// document no longer needs it.
class Package
{
public:
    Package(const QString &fileName, const SpreadsheetSettings &limits)
        : m_zip(fileName)
        , m_fileName(fileName)
        , m_limits(limits)
    {
        if (!m_zip.open(QuaZip::mdUnzip))
            fail(QStringLiteral("not a zip package (error %1)").arg(m_zip.getZipError()));
    }

    [[noreturn]] void fail(const QString &reason) const
    {
        throw Exception(SpreadsheetTexts::NotAWorkbook.arg(m_fileName, reason));
    }

    // Finding a part also makes it the zip's current entry, which load depends on. Letter case is
    // ignored.
    bool has(const QString &part) { return m_zip.setCurrentFile(part, QuaZip::csInsensitive); }

    // The part parsed, read no further than the size limit allows.
    std::unique_ptr<pugi::xml_document> load(const QString &part)
    {
        if (!has(part))
            fail(SpreadsheetTexts::PartMissing.arg(part));
        QuaZipFileInfo64 info;
        // Refuses an entry by its declared size before any of it is unpacked; the loop below
        // repeats the test on the real bytes.
        if (m_zip.getCurrentFileInfo(&info) && static_cast<qint64>(info.uncompressedSize) > m_limits.MaxPartBytes)
            fail(SpreadsheetTexts::PartTooLarge.arg(part).arg(m_limits.MaxPartBytes));
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            fail(SpreadsheetTexts::PartDamaged.arg(part));
        QByteArray data;
        char buffer[65536];
        for (;;) {
            const qint64 got = file.read(buffer, sizeof buffer);
            if (got < 0)
                fail(SpreadsheetTexts::PartDamaged.arg(part));
            if (got == 0)
                break;
            // The size in the header may lie: count what really comes out.
            if (data.size() + got > m_limits.MaxPartBytes)
                fail(SpreadsheetTexts::PartTooLarge.arg(part).arg(m_limits.MaxPartBytes));
            data.append(buffer, got);
        }
        file.close();
        // The checksum of the unpacked bytes is compared on closing, so the error has to be asked
        // for after close; asked earlier, it would miss a damaged part.
        if (file.getZipError() != UNZ_OK)
            fail(SpreadsheetTexts::PartDamaged.arg(part));
        // Nodes are mere handles into their document, so a caller must keep the returned pointer
        // while it uses them. The bytes are copied by load_buffer, so data may end here.
        auto document = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result parsed = document->load_buffer(data.constData(), data.size());
        if (!parsed)
            fail(SpreadsheetTexts::BadXml.arg(part, QString::fromLatin1(parsed.description())));
        return document;
    }

    const SpreadsheetSettings &limits() const { return m_limits; }

private:
    QuaZip m_zip;
    QString m_fileName;
    SpreadsheetSettings m_limits;
};

// The folder of a part, for targets relative to it ("xl/" of
// "xl/workbook.xml").
QString partFolder(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

QString relsOf(const QString &part)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". An empty part name stands for the
    // package itself and gives "_rels/.rels".
    return partFolder(part) + QStringLiteral("_rels/") + part.mid(partFolder(part).size())
         + QStringLiteral(".rels");
}

QString resolveTarget(const QString &sourceFolder, const QString &target)
{
    // A leading slash counts from the package root, where zip entry names have no slash. From
    // "xl/", the target "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
    // "../data/a.xml" becomes "data/a.xml".
    const QString path = target.startsWith(u'/') ? target.mid(1) : sourceFolder + target;
    return QDir::cleanPath(path);
}

struct Relationship
{
    QString type; // the last segment of the type URI ("worksheet")
    QString target;
};

QHash<QString, Relationship> readRelationships(Package &package, const QString &part)
{
    QHash<QString, Relationship> result;
    const QString rels = relsOf(part);
    // A part without relationships is no error; the callers then fall back to a usual name or go
    // on without the optional parts.
    if (!package.has(rels))
        return result;
    const auto document = package.load(rels);
    forEachChild(child(*document, "Relationships"), "Relationship", [&](const pugi::xml_node &node) {
        // Only the last segment is kept, because the transitional and strict forms of the format
        // use different URIs before it.
        const QString type = text(node.attribute("Type").value());
        result.insert(text(node.attribute("Id").value()),
                      {type.mid(type.lastIndexOf(u'/') + 1),
                       resolveTarget(partFolder(part), text(node.attribute("Target").value()))});
    });
    return result;
}

QString targetOfType(const QHash<QString, Relationship> &rels, const QString &type)
{
    // The map is keyed by id, so a type has to be searched for. An empty answer means there is
    // none, and the readers of strings and styles take that as an absent part.
    for (const Relationship &rel : rels)
        if (rel.type == type)
            return rel.target;
    return QString();
}

QStringList readSharedStrings(Package &package, const QString &part)
{
    QStringList result;
    if (part.isEmpty() || !package.has(part))
        return result;
    const auto document = package.load(part);
    // Cells refer to strings by position, so each "si" adds an entry even when its text is empty;
    // leaving one out would shift the texts of later cells.
    forEachChild(child(*document, "sst"), "si",
                 [&](const pugi::xml_node &item) { result.append(stringItemText(item)); });
    return result;
}

// For every cell format (xf) index, whether its number format shows dates.
QList<bool> readDateStyles(Package &package, const QString &part)
{
    QList<bool> result;
    if (part.isEmpty() || !package.has(part))
        return result;
    const auto document = package.load(part);
    const pugi::xml_node styleSheet = child(*document, "styleSheet");
    // Formats the file declares itself are kept in two sets, so that a declared format that is not
    // a date can still be told from an undeclared one.
    QSet<int> customDates;
    QSet<int> customOthers;
    forEachChild(child(styleSheet, "numFmts"), "numFmt", [&](const pugi::xml_node &format) {
        const int id = format.attribute("numFmtId").as_int(-1);
        if (IsDateFormatCode(text(format.attribute("formatCode").value())))
            customDates.insert(id);
        else
            customOthers.insert(id);
    });
    forEachChild(child(styleSheet, "cellXfs"), "xf", [&](const pugi::xml_node &xf) {
        const int id = xf.attribute("numFmtId").as_int(0);
        // The file's own declaration goes before the built-in meaning: an id that is a built-in
        // date but is declared here as "0.00" shows numbers. The built-in table is asked only for
        // ids the file does not declare.
        result.append(customDates.contains(id) || (!customOthers.contains(id) && IsBuiltInDateFormat(id)));
    });
    return result;
}

// A row of -1 marks a reference that could not be read; readSheet tests that field alone.
struct CellPosition
{
    int row = -1;
    int column = -1;
};

// "B12" as zero-based row 11, column 1; row -1 when the reference has no
// digits (column only).
CellPosition parseReference(const char *reference)
{
    CellPosition position;
    int column = 0;
    const char *p = reference;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        // Letters count in base 26 from A = 1, without a zero: "AA" is 1 * 26 + 1 = 27, so index
        // 26, and "XFD" is 16384, the last column allowed. Testing the bound inside the loop keeps
        // a long run of letters from overflowing; the row loop does the same.
        column = column * 26 + (*p - 'A' + 1);
        if (column > MaxColumns)
            return {};
    }
    if (column == 0)
        return {};
    int row = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        row = row * 10 + (*p - '0');
        if (row > MaxRows)
            return {};
    }
    // Row 0 or anything after the digits, as in "A1:B2", spoils the whole reference. Small letters
    // fail earlier, since the column then stays 0.
    if (*p != '\0' || row == 0)
        return {};
    position.row = row - 1;
    position.column = column - 1;
    return position;
}

// Grows a sheet as cells arrive, in any order, and keeps the cell count. It holds references, so
// the sheet, the count and the package must outlive it; the count belongs to the caller and
// carries on from sheet to sheet.
class SheetBuilder
{
public:
    SheetBuilder(Worksheet &sheet, qint64 &cellCount, const SpreadsheetSettings &limits, Package &package)
        : m_sheet(sheet)
        , m_cellCount(cellCount)
        , m_limits(limits)
        , m_package(package)
    {}

    // Places a cell; the rows and cells before it are filled with empty
    // ones, and all of them count against the cell limit.
    void put(int row, int column, SheetCell cell)
    {
        // Counting comes before growing, so a cell past the limit is refused before memory is
        // taken for it. In an empty sheet, a cell at row 2, column 3 counts 3 rows and 4 cells, 7
        // in all; a later one at row 2, column 1 counts nothing.
        while (m_sheet.Rows.size() <= row) {
            count(1);
            m_sheet.Rows.append(QList<SheetCell>());
        }
        QList<SheetCell> &cells = m_sheet.Rows[row];
        if (cells.size() <= column) {
            count(column + 1 - cells.size());
            cells.resize(column + 1);
        }
        // When two cells name the same position, the later one stays.
        cells[column] = std::move(cell);
    }

private:
    void count(qint64 added)
    {
        m_cellCount += added;
        if (m_cellCount > m_limits.MaxCells)
            m_package.fail(SpreadsheetTexts::TooManyCells.arg(m_limits.MaxCells));
    }

    Worksheet &m_sheet;
    qint64 &m_cellCount;
    const SpreadsheetSettings &m_limits;
    Package &m_package;
};

// What cells refer to, filled once before the first sheet and only read after that.
struct WorkbookParts
{
    QStringList sharedStrings;
    QList<bool> dateStyles;
    TExcelDateSystem dateSystem = TExcelDateSystem::Days1900;
};

SheetCell readCell(const pugi::xml_node &c, const WorkbookParts &parts, Package &package)
{
    const char *type = c.attribute("t").value();
    const pugi::xml_node value = child(c, "v");
    // Comes before the test for a value, because an inline string keeps its text under "is" and
    // needs no "v".
    if (std::strcmp(type, "inlineStr") == 0)
        return {TCellKind::Text, Variant(stringItemText(child(c, "is")))};
    // A cell with formatting but no value gives a default cell, which readSheet does not store.
    if (!value)
        return {};
    const char *raw = value.child_value();
    if (std::strcmp(type, "s") == 0) {
        const int index = QByteArray(raw).trimmed().toInt();
        // The index comes from the file, so it is checked before the lookup; a workbook without
        // shared strings fails here on its first "s" cell.
        if (index < 0 || index >= parts.sharedStrings.size())
            package.fail(SpreadsheetTexts::PartDamaged.arg(QStringLiteral("sharedStrings")));
        return {TCellKind::Text, Variant(parts.sharedStrings.at(index))};
    }
    if (std::strcmp(type, "str") == 0)
        return {TCellKind::Text, Variant(text(raw))};
    if (std::strcmp(type, "b") == 0)
        return {TCellKind::Boolean, Variant(QByteArray(raw).trimmed() == "1")};
    if (std::strcmp(type, "e") == 0)
        return {TCellKind::Error, Variant(text(raw))};
    const QByteArray trimmed = QByteArray(raw).trimmed();
    if (trimmed.isEmpty())
        return {}; // a formula whose value was never computed
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    // A value that does not parse as a number is kept as text, untrimmed, so that nothing is lost.
    if (!ok)
        return {TCellKind::Text, Variant(text(raw))};
    const int style = c.attribute("s").as_int(0);
    // Only the style tells a date from a number. With date styles {false, true}, the value 45000
    // is a date-time for s="1" and a plain number for s="0". A missing "s" counts as 0, and an
    // index outside the list leaves a number.
    if (style >= 0 && style < parts.dateStyles.size() && parts.dateStyles.at(style))
        return {TCellKind::DateTime, Variant::fromDateTime(ExcelSerialToDateTime(number, parts.dateSystem))};
    return {TCellKind::Number, Variant(number)};
}

void readSheet(Package &package, const QString &part, const WorkbookParts &parts, Worksheet &sheet,
               qint64 &cellCount)
{
    const auto document = package.load(part);
    SheetBuilder builder(sheet, cellCount, package.limits(), package);
    int rowIndex = -1;
    forEachChild(child(child(*document, "worksheet"), "sheetData"), "row", [&](const pugi::xml_node &row) {
        const int number = row.attribute("r").as_int(0);
        // A row without a usable number follows the one before: after r="5" (index 4), the next
        // row gets index 5.
        rowIndex = number > 0 && number <= MaxRows ? number - 1 : rowIndex + 1;
        int columnIndex = -1;
        forEachChild(row, "c", [&](const pugi::xml_node &c) {
            const pugi::xml_attribute reference = c.attribute("r");
            if (reference) {
                const CellPosition position = parseReference(reference.value());
                if (position.row < 0)
                    package.fail(SpreadsheetTexts::BadCellReference.arg(text(reference.value())));
                // The cell's own reference wins over the row's number, and cells or rows without
                // one go on counting from it: after "C7", a cell without a reference lands in D7.
                rowIndex = position.row;
                columnIndex = position.column;
            } else {
                ++columnIndex;
            }
            SheetCell cell = readCell(c, parts, package);
            // Empty cells are passed over here, so they take no room and do not count unless a
            // filled cell comes after them.
            if (cell.Kind != TCellKind::Empty)
                builder.put(rowIndex, columnIndex, std::move(cell));
        });
    });
}

} // namespace

Workbook ReadXlsxWorkbook(const QString &FileName, const SpreadsheetSettings &Limits)
{
    Package package(FileName, Limits);
    QString workbookPart = targetOfType(readRelationships(package, QString()), QStringLiteral("officeDocument"));
    // A package whose relationships do not name the workbook is tried under the usual name; if
    // that is missing as well, load raises.
    if (workbookPart.isEmpty())
        workbookPart = QStringLiteral("xl/workbook.xml");
    // Held until the end of the function, since workbookNode points into it and is still used for
    // the sheets.
    const auto workbookDocument = package.load(workbookPart);
    const pugi::xml_node workbookNode = child(*workbookDocument, "workbook");
    const QHash<QString, Relationship> rels = readRelationships(package, workbookPart);

    WorkbookParts parts;
    // Either spelling of true selects the 1904 date system; a missing attribute leaves 1900.
    const QString date1904 = text(child(workbookNode, "workbookPr").attribute("date1904").value());
    if (date1904 == u"1" || date1904.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        parts.dateSystem = TExcelDateSystem::Days1904;
    parts.sharedStrings = readSharedStrings(package, targetOfType(rels, QStringLiteral("sharedStrings")));
    parts.dateStyles = readDateStyles(package, targetOfType(rels, QStringLiteral("styles")));

    Workbook workbook;
    qint64 cellCount = 0;
    // Worksheets come out in the order the workbook lists them, whatever their part names.
    forEachChild(child(workbookNode, "sheets"), "sheet", [&](const pugi::xml_node &sheetNode) {
        // An unknown id gives a default relationship with an empty type, so such a sheet is
        // skipped like a chart sheet.
        const Relationship rel = rels.value(text(attribute(sheetNode, "id").value()));
        if (rel.type != u"worksheet")
            return; // chart sheets and the like hold no cells
        Worksheet sheet;
        sheet.Name = text(sheetNode.attribute("name").value());
        // Kept so that texts written later can find the part to change.
        sheet.Part = rel.target;
        readSheet(package, rel.target, parts, sheet, cellCount);
        workbook.append(std::move(sheet));
    });
    return workbook;
}
