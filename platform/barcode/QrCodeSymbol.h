#pragma once

#include <QList>
#include <QString>

// A QR code symbol as a square grid of modules, the quiet zone of 4 modules
// on every side included. The data is encoded in the automatic mode from
// UTF-8 text, at error-correction level L, in the smallest version that
// holds it.
class QrCodeSymbol
{
public:
    static constexpr int QuietZone = 4;

    // Raises when the text does not fit in any version.
    static QrCodeSymbol Encode(const QString &text);

    // Modules per side, quiet zone included.
    int Size() const { return m_size; }
    // Whether the module in row and column (both from 0, quiet zone
    // included) is dark.
    bool IsDark(int row, int column) const { return m_dark.at(row * m_size + column); }

private:
    QrCodeSymbol(int size, QList<bool> dark) : m_size(size), m_dark(std::move(dark)) {}

    int m_size = 0;
    QList<bool> m_dark;
};
