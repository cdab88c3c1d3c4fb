#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TqzPrinter;

// Headless exports of a page printer's recorded pages into PDF and JPEG
// files (the report's PDF export and the preview's exports).
namespace PageExport {

// How PDF pages get their size: the report's export gives fanfold and
// custom pages their real size, the preview's gives them A4. Both take the
// standard size of the other kinds and each recorded page's orientation.
enum class PdfPageSize { RealSize, A4ForOthers };

// The page numbers of a page-range text, ranges in order, each from its
// first to its last page. Raises the conversion error of a malformed text.
QList<int> PageNumbersOf(const QString &RangeText);

// Replays Pages into one PDF file at the screen's resolution: title from
// the printer's Title, subject and keywords as document metadata. Raises
// when the file cannot be written or a page cannot be replayed.
void ExportToPdf(TqzPrinter &Printer, const QString &FileName, const QList<int> &Pages, PdfPageSize Sizes);

// The report's PDF export: every recorded page, fanfold and custom pages
// in their real size, background pictures included.
void ExportPdf(TqzPrinter &Printer, const QString &FileName);

// One JPEG file per page at 120 pixels per inch (quality 90); answers the
// names written, in order. Files written before a failure stay.
QStringList ExportToJpeg(TqzPrinter &Printer, const QString &FileName, const QList<int> &Pages);

// The file name of page PageNumber: page 1 keeps FileName; any other page
// gets its number (at least three digits) before the name's first "." (at
// the end of a name without one); the folder stays.
QString JpegFileName(const QString &FileName, int PageNumber);

} // namespace PageExport
