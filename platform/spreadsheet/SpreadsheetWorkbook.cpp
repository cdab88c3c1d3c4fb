/*
 * Keeps a workbook as three layers: the cells as read, the package bytes they came from, and the
 * texts written since. Reading a cell asks the written texts first and the read cells second; the
 * read cells are not changed by writing. Saving puts the unsaved texts into their sheet parts,
 * writes the package and takes the saved bytes as the base of the next save.
 */
#include "platform/spreadsheet/SpreadsheetWorkbook.h"

#include "core/support/Exception.h"
#include "platform/spreadsheet/BuiltInWorkbook.h"
#include "platform/spreadsheet/CalculationChain.h"
#include "platform/spreadsheet/CellText.h"
#include "platform/spreadsheet/SpreadsheetReader.h"
#include "platform/spreadsheet/SpreadsheetTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>

namespace {

// A sheet's own bounds.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

QString extensionOf(const QString &fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(SpreadsheetTexts::CannotOpen.arg(fileName, file.errorString()));
    return file.readAll();
}

} // namespace

SpreadsheetWorkbook::SpreadsheetWorkbook()
{
    Create();
}

void SpreadsheetWorkbook::Create()
{
    // The package is built while the local list still holds the sheets; the move below empties it.
    QList<Worksheet> sheets{Worksheet{QStringLiteral("Sheet1"), QString(), {}}};
    m_package = ZipPackage(BuiltInWorkbookPackage(sheets), QStringLiteral("Sheet1"));
    m_sheets = std::move(sheets);
    resetTexts();
}

void SpreadsheetWorkbook::LoadFromFile(const QString &FileName)
{
    // Both branches finish reading before they replace a member, so a file that fails to load
    // leaves the present workbook and its unsaved texts as they were.
    const QString extension = extensionOf(FileName);
    if (extension == u"xlsx") {
        // The directory is checked before any part is read.
        ZipPackage package(fileBytes(FileName), FileName);
        SpreadsheetSettings limits = SpreadsheetSettings::program();
        // The smaller of the two bounds applies, so the reader does not take a part larger than
        // the package allows for an entry.
        limits.MaxPartBytes = std::min(limits.MaxPartBytes, ZipPackage::MaxEntryBytes);
        m_sheets = ReadWorkbook(FileName, limits);
        m_package = std::move(package);
    } else if (extension == u"xls") {
        QList<Worksheet> sheets = ReadWorkbook(FileName);
        m_package = ZipPackage(BuiltInWorkbookPackage(sheets), FileName);
        m_sheets = std::move(sheets);
    } else {
        throw Exception(SpreadsheetTexts::UnknownExtension.arg(FileName));
    }
    resetTexts();
}

void SpreadsheetWorkbook::SaveToFile(const QString &FileName)
{
    const QString extension = extensionOf(FileName);
    if (extension == u"xls")
        throw Exception(SpreadsheetTexts::XlsSaveNotSupported);
    if (extension != u"xlsx")
        throw Exception(SpreadsheetTexts::UnknownExtension.arg(FileName));
    QHash<QString, QByteArray> changedParts;
    bool formulaReplaced = false;
    // Starts from the package's present parts, which already hold the texts of earlier saves; that
    // is why only the unsaved ones are written here.
    for (const auto &[sheet, texts] : m_unsaved) {
        const QString &part = m_sheets.at(sheet).Part;
        bool replaced = false;
        changedParts.insert(part, WriteCellTexts(m_package.Entry(part), texts, part, &replaced));
        formulaReplaced = formulaReplaced || replaced;
    }
    QStringList removedParts;
    // The calculation chain lists the cells that hold formulas, so it no longer fits once a text
    // has taken a formula's place.
    if (formulaReplaced)
        DropCalculationChain(m_package, changedParts, removedParts);
    const QByteArray bytes
        = changedParts.isEmpty() ? m_package.Bytes() : m_package.Rewritten(changedParts, removedParts);
    QSaveFile file(FileName);
    // When a step fails the exception leaves before commit, and QSaveFile drops its temporary
    // file, so the old target stays. The unsaved texts are kept as well, and saving can be tried
    // again.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(SpreadsheetTexts::CannotSave.arg(FileName, file.errorString()));
    m_package = ZipPackage(bytes, FileName);
    // m_written is kept: m_sheets still holds the cells as loaded, and CellText would show the old
    // values without it.
    m_unsaved.clear();
    ++m_saveCount;
}

QString SpreadsheetWorkbook::CellText(int Sheet, int Column, int Row) const
{
    checkPosition(Sheet, Column, Row);
    const auto sheet = m_written.find(Sheet);
    if (sheet != m_written.end()) {
        // The key is row first, the other way round from the parameters.
        const auto text = sheet->second.find({Row, Column});
        if (text != sheet->second.end())
            return text->second;
    }
    // The leading colons call the free function; the member of the same name would hide it.
    return ::CellText(m_sheets.at(Sheet).Cell(Row, Column));
}

void SpreadsheetWorkbook::SetCellText(int Sheet, int Column, int Row, const QString &Text)
{
    checkPosition(Sheet, Column, Row);
    m_written[Sheet][{Row, Column}] = Text;
    m_unsaved[Sheet][{Row, Column}] = Text;
}

void SpreadsheetWorkbook::checkPosition(int Sheet, int Column, int Row) const
{
    // Needed before m_sheets.at, which does not raise for a wrong index. Valid columns run from 0
    // to 16383 and rows from 0 to 1048575.
    if (Sheet < 0 || Sheet >= m_sheets.size())
        throw Exception(SpreadsheetTexts::SheetIndexOutOfRange.arg(Sheet));
    if (Column < 0 || Column >= MaxColumns || Row < 0 || Row >= MaxRows)
        throw Exception(SpreadsheetTexts::CellOutOfRange.arg(Column).arg(Row));
}

void SpreadsheetWorkbook::resetTexts()
{
    m_written.clear();
    m_unsaved.clear();
}
