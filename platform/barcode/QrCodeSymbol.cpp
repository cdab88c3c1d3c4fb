/*
 * Encodes text through zint and unpacks the resulting bits into a flat list of booleans, row after
 * row, with the quiet zone built in. The zint symbol is freed when Encode ends, also when it
 * raises; the returned grid holds its own copy.
 */
#include "platform/barcode/QrCodeSymbol.h"

#include "core/support/Exception.h"
#include "platform/barcode/BarcodeTexts.h"

#include <zint.h>

#include <memory>

namespace {

constexpr int ErrorCorrectionL = 1;

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};

// Column 10 is bit 2 of byte 1, as 10 >> 3 is 1 and 10 & 7 is 2.
bool moduleIsSet(const zint_symbol &symbol, int row, int column)
{
    // Rows hold their modules as bits, the lowest bit first.
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

} // namespace

QrCodeSymbol QrCodeSymbol::Encode(const QString &text)
{
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw Exception(BarcodeTexts::CannotEncodeQrCode.arg(QStringLiteral("out of memory")));
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = UNICODE_MODE;
    symbol->option_1 = ErrorCorrectionL;
    const QByteArray data = text.toUtf8();
    const int result = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                       int(data.size()));
    // Lower nonzero results are zint's warnings, which still leave a usable symbol.
    if (result >= ZINT_ERROR)
        throw Exception(BarcodeTexts::CannotEncodeQrCode.arg(QString::fromLatin1(symbol->errtxt)));

    const int modules = symbol->width;
    const int size = modules + 2 * QuietZone;
    // All modules start light, and the loop writes the symbol's own. With 21 modules the side is
    // 29, and module (0, 0) lands at index 4 * 29 + 4 = 120.
    QList<bool> dark(qsizetype(size) * size, false);
    for (int row = 0; row < symbol->rows; ++row) {
        for (int column = 0; column < modules; ++column)
            dark[(row + QuietZone) * size + column + QuietZone] = moduleIsSet(*symbol, row, column);
    }
    return QrCodeSymbol(size, std::move(dark));
}
