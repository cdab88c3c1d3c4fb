/*
 * Picks the reader for a spreadsheet file by the extension of its name, without looking at the
 * content.
 */
#include "platform/spreadsheet/SpreadsheetReader.h"

#include "core/support/Exception.h"
#include "platform/spreadsheet/SpreadsheetTexts.h"
#include "platform/spreadsheet/XlsReader.h"
#include "platform/spreadsheet/XlsxReader.h"

#include <QFileInfo>

Workbook ReadWorkbook(const QString &FileName, const SpreadsheetSettings &Limits)
{
    const QString extension = QFileInfo(FileName).suffix().toLower();
    // Tested before the extension, so a missing file is reported as missing even when its
    // extension is unknown too.
    if (!QFileInfo::exists(FileName))
        throw Exception(SpreadsheetTexts::CannotOpen.arg(FileName, QStringLiteral("no such file")));
    if (extension == u"xlsx")
        return ReadXlsxWorkbook(FileName, Limits);
    if (extension == u"xls")
        return ReadXlsWorkbook(FileName, Limits);
    throw Exception(SpreadsheetTexts::UnknownExtension.arg(FileName));
}
