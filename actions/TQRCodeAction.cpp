/*
 * Turns an expanded text into a QR code symbol, paints it into an image in memory and saves that
 * as a JPEG file. The text is encoded before the file name is expanded, so an exception from
 * encoding leaves before any file is written.
 */
#include "actions/TQRCodeAction.h"

#include "actions/ImageFile.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "platform/barcode/QrCodeSymbol.h"

#include <QImage>

#include <algorithm>

namespace {

QImage symbolImage(const QrCodeSymbol &symbol, int pixelsPerModule)
{
    const int side = symbol.Size() * pixelsPerModule;
    // This format holds one 32-bit QRgb per pixel, which is what allows the row pointer to be cast
    // below.
    QImage image(side, side, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the loops write only the dark modules.
    image.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    for (int row = 0; row < symbol.Size(); ++row) {
        for (int column = 0; column < symbol.Size(); ++column) {
            if (!symbol.IsDark(row, column))
                continue;
            // Each dark module becomes a square: at 3 pixels per module, column 4 covers pixels 12
            // to 14 in three successive rows.
            for (int y = 0; y < pixelsPerModule; ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(row * pixelsPerModule + y));
                std::fill_n(line + column * pixelsPerModule, pixelsPerModule, black);
            }
        }
    }
    return image;
}

} // namespace

void TQRCodeAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QrCodeSymbol symbol = QrCodeSymbol::Encode(project->GetVarText(Code, nfaException));
    const QString path = StoredPath(project->GetVarText(FileName, nfaException));
    ImageFile::Save(symbolImage(symbol, PixelsPerModule), path, "JPEG");
}

const NameRules &TQRCodeAction::GetNameRules() const
{
    static const NameRules rules{
        {"Code", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
