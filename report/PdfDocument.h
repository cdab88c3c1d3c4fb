#pragma once

#include "report/TColor.h"
#include "report/TFont.h"
#include "report/TqzPageSettings.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <memory>

// The PDF document a report writes directly, without recording pages:
// coordinates are PDF points (72 per inch) from the page's top-left
// corner. Pages take their size and orientation from page settings; kinds
// without a standard PDF size (fanfold, custom) get their real size.
class PdfDocument
{
public:
    explicit PdfDocument(const QString &FileName);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    void SetTitle(const QString &Title);
    const QString &FileName() const { return m_fileName; }

    // The page layout of page settings: its paper kind's standard size, or
    // its own size, in its orientation, with no margins.
    static QPageLayout PageLayoutOf(const TqzPageSettings &Settings);

    // Opens the file and the first page. Raises when the file cannot be
    // written.
    void BeginDoc(const TqzPageSettings &Settings);
    // Starts the next page, with the current settings or new ones.
    void NewPage();
    void NewPage(const TqzPageSettings &Settings);
    // Finishes the file; a document that was not begun does nothing.
    void EndDoc();
    bool Active() const { return m_painter != nullptr; }
    // The number of the page being written, from 1; 0 before BeginDoc.
    int PageNumber() const { return m_pageNumber; }

    // Writes Text with the top of its line at (X, Y) in Font (its point
    // size, style and colour; Unicode text).
    void TextOut(double X, double Y, const QString &Text, const TFont &Font);
    // The image scaled into the box, stored JPEG-compressed without a mask:
    // transparent parts are laid over white first.
    void ShowImage(const QImage &Image, double X, double Y, double Width, double Height);
    // A line of the given width in points.
    void DrawLine(double X1, double Y1, double X2, double Y2, double Width, TColor Color = clBlack);

    // The painter of the current page, for anything else.
    QPainter *Painter() const;

private:
    void requireActive() const;

    QString m_fileName;
    QString m_title;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    int m_pageNumber = 0;
};
