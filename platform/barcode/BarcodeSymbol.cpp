#include "platform/barcode/BarcodeSymbol.h"

#include "core/support/Exception.h"
#include "platform/barcode/BarcodeTexts.h"

#include <zint.h>

#include <QRegularExpression>

#include <algorithm>
#include <memory>

using namespace BarcodeTypes;

namespace {

struct SymbolDeleter
{
    void operator()(zint_symbol *symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPointer = std::unique_ptr<zint_symbol, SymbolDeleter>;

// What zint is asked for: the symbology, its input mode and options, and
// the bytes.
struct Request
{
    int Symbology = BARCODE_CODE128;
    int InputMode = UNICODE_MODE;
    int Option1 = -1;
    int Option2 = 0;
    QByteArray Data;
};

bool AllDigits(const QString &Text)
{
    return !Text.isEmpty() && std::all_of(Text.begin(), Text.end(), [](QChar c) { return c.isDigit(); });
}

// Digits shorter than Length get leading zeros; anything else stays as it
// is, for zint to judge.
QString ZeroPadded(const QString &Text, int Length)
{
    return AllDigits(Text) && Text.size() < Length ? Text.rightJustified(Length, u'0') : Text;
}

// An EAN or UPC main part of Length digits (check digit not counted), with
// an add-on after "+" kept. A part of Length + 1 digits carries its own
// check digit, which zint then verifies.
Request EanUpc(const QString &Text, int Length, int Plain, int WithCheck, const QString &Prefix = {})
{
    const qsizetype plus = Text.indexOf(u'+');
    QString main = plus < 0 ? Text : Text.left(plus);
    const QString addOn = plus < 0 ? QString() : Text.mid(plus);
    if (AllDigits(main) && main.size() <= Length - Prefix.size())
        main = Prefix + ZeroPadded(main, Length - int(Prefix.size()));
    // zint would take more digits for a longer symbology (EAN-13 for EAN-8).
    if (AllDigits(main) && main.size() > Length + 1)
        throw Exception(BarcodeTexts::CannotEncodeBarcode.arg(BarcodeTexts::TooManyDigits.arg(Length + 1)));
    Request request;
    request.Symbology = AllDigits(main) && main.size() == Length + 1 ? WithCheck : Plain;
    request.Data = (main + addOn).toUtf8();
    return request;
}

// A text that begins with an application identifier in brackets (square
// or round) is GS1 data.
std::optional<int> Gs1InputMode(const QString &Text)
{
    static const QRegularExpression square(QStringLiteral("^\\[\\d{2,4}\\]"));
    static const QRegularExpression round(QStringLiteral("^\\(\\d{2,4}\\)"));
    if (square.match(Text).hasMatch())
        return GS1_MODE;
    if (round.match(Text).hasMatch())
        return GS1_MODE | GS1PARENS_MODE;
    return std::nullopt;
}

Request QrCode(const QString &Text, const BarcodeSymbol::Options &Settings)
{
    Request request;
    request.Symbology = BARCODE_QRCODE;
    request.Option1 = int(Settings.ErrorCorrectionLevel) + 1;
    switch (Settings.Encoding) {
    case qrISO88591:
        request.InputMode = DATA_MODE;
        request.Data = Text.toLatin1();
        break;
    case qrUTF8NoBOM:
        request.InputMode = DATA_MODE;
        request.Data = Text.toUtf8();
        break;
    case qrUTF8BOM:
        request.InputMode = DATA_MODE;
        request.Data = QByteArray("\xEF\xBB\xBF") + Text.toUtf8();
        break;
    default:
        // zint picks numeric, alphanumeric and byte segments by the data.
        request.Data = Text.toUtf8();
        break;
    }
    return request;
}

Request RequestFor(const QString &Text, const BarcodeSymbol::Options &Settings)
{
    Request request;
    request.Data = Text.toUtf8();
    const int check = Settings.CheckSum ? 1 : 0;
    switch (Settings.Type) {
    case bcCode_2_5_interleaved: request.Symbology = BARCODE_C25INTER; request.Option2 = check; break;
    case bcCode_2_5_industrial: request.Symbology = BARCODE_C25IND; request.Option2 = check; break;
    case bcCode_2_5_matrix: request.Symbology = BARCODE_C25STANDARD; request.Option2 = check; break;
    case bcCode39: request.Symbology = BARCODE_CODE39; request.Option2 = check; break;
    case bcCode39Extended: request.Symbology = BARCODE_EXCODE39; request.Option2 = check; break;
    case bcCode128A:
    case bcCode128C: request.Symbology = BARCODE_CODE128; break;
    case bcCode128B: request.Symbology = BARCODE_CODE128B; break;
    // zint's Code 93 always carries its two check characters and encodes
    // the whole ASCII range.
    case bcCode93:
    case bcCode93Extended: request.Symbology = BARCODE_CODE93; break;
    case bcCodeMSI: request.Symbology = BARCODE_MSI_PLESSEY; request.Option2 = check; break;
    case bcCodePostNet: request.Symbology = BARCODE_POSTNET; break;
    case bcCodeCodabar:
        request.Symbology = BARCODE_CODABAR;
        request.Option2 = check;
        break;
    case bcCodeEAN8: return EanUpc(Text, 7, BARCODE_EANX, BARCODE_EANX_CHK);
    case bcCodeEAN13: return EanUpc(Text, 12, BARCODE_EANX, BARCODE_EANX_CHK);
    case bcCodeUPC_A: return EanUpc(Text, 11, BARCODE_UPCA, BARCODE_UPCA_CHK);
    case bcCodeUPC_E0: return EanUpc(Text, 7, BARCODE_UPCE, BARCODE_UPCE_CHK, QStringLiteral("0"));
    case bcCodeUPC_E1: return EanUpc(Text, 7, BARCODE_UPCE, BARCODE_UPCE_CHK, QStringLiteral("1"));
    // zint makes an EAN-2 or EAN-5 add-on of a text of 2 or 5 digits.
    case bcCodeUPC_Supp2: request.Symbology = BARCODE_EANX; request.Data = ZeroPadded(Text, 2).toUtf8(); break;
    case bcCodeUPC_Supp5: request.Symbology = BARCODE_EANX; request.Data = ZeroPadded(Text, 5).toUtf8(); break;
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
        if (const std::optional<int> mode = Gs1InputMode(Text)) {
            request.Symbology = BARCODE_GS1_128;
            request.InputMode = *mode;
        } else {
            request.Symbology = BARCODE_CODE128;
        }
        break;
    case bcCodeQR: return QrCode(Text, Settings);
    }
    return request;
}

// Codabar's start and stop characters are part of its data; a text
// without them gets A and B.
QString WithCodabarGuards(const QString &Text)
{
    auto isGuard = [](QChar c) { return QStringLiteral("ABCDabcd").contains(c); };
    if (!Text.isEmpty() && isGuard(Text.front()) && isGuard(Text.back()) && Text.size() > 1)
        return Text;
    return u'A' + Text + u'B';
}

} // namespace

BarcodeSymbol BarcodeSymbol::Encode(const QString &Text, const Options &Settings)
{
    const QString text = Settings.Type == bcCodeCodabar ? WithCodabarGuards(Text) : Text;
    const Request request = RequestFor(text, Settings);
    SymbolPointer symbol(ZBarcode_Create());
    if (!symbol)
        throw Exception(BarcodeTexts::CannotEncodeBarcode.arg(QStringLiteral("out of memory")));
    symbol->symbology = request.Symbology;
    symbol->input_mode = request.InputMode;
    symbol->option_1 = request.Option1;
    symbol->option_2 = request.Option2;
    symbol->show_hrt = 0;
    symbol->guard_descent = 0;
    symbol->output_options = BARCODE_NO_QUIET_ZONES;
    const auto *data = reinterpret_cast<const unsigned char *>(request.Data.constData());
    int result = ZBarcode_Encode(symbol.get(), data, int(request.Data.size()));
    if (result < ZINT_ERROR)
        result = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (result >= ZINT_ERROR)
        throw Exception(BarcodeTexts::CannotEncodeBarcode.arg(QString::fromLatin1(symbol->errtxt)));

    BarcodeSymbol encoded;
    encoded.m_matrix = request.Symbology == BARCODE_QRCODE;
    encoded.m_columns = symbol->width;
    encoded.m_rows = encoded.m_matrix ? symbol->rows : 1;
    const zint_vector &vector = *symbol->vector;
    const double unit = double(vector.width) / symbol->width;
    const double vertical = encoded.m_matrix ? unit : double(vector.height);
    for (const zint_vector_rect *rect = vector.rectangles; rect; rect = rect->next) {
        if (rect->colour == -1)
            encoded.m_bars.append(QRectF(rect->x / unit, rect->y / vertical, rect->width / unit, rect->height / vertical));
    }
    encoded.m_text = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    if (encoded.m_text.isEmpty())
        encoded.m_text = text;
    return encoded;
}

QList<int> BarcodeSymbol::Runs() const
{
    // Near the bottom every bar is present, PostNet's short ones too.
    constexpr double Line = 0.9;
    QList<int> runs;
    int at = 0;
    QList<QRectF> bars;
    for (const QRectF &bar : m_bars) {
        if (bar.top() <= Line && bar.bottom() >= Line)
            bars.append(bar);
    }
    std::sort(bars.begin(), bars.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    for (const QRectF &bar : bars) {
        const int left = qRound(bar.left());
        if (!runs.isEmpty())
            runs.append(left - at);
        runs.append(qRound(bar.width()));
        at = left + qRound(bar.width());
    }
    return runs;
}
