#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Blowfish in cipher-block chaining with cipher-text stealing, so the output
// is exactly as long as the input. The chaining starts from a block of 0xFF
// bytes. The last partial block is stolen from the one before it; a text
// shorter than one block is combined with the enciphered start block
// instead. Keys may be 4 to 56 bytes long.
class BlowfishCts
{
public:
    explicit BlowfishCts(QByteArrayView key);
    ~BlowfishCts();
    BlowfishCts(const BlowfishCts &) = delete;
    BlowfishCts &operator=(const BlowfishCts &) = delete;

    QByteArray Encipher(QByteArrayView plain) const;
    QByteArray Decipher(QByteArrayView cipher) const;

    // One block through the bare cipher (for the published test vectors).
    QByteArray EncipherBlock(QByteArrayView block) const;
    QByteArray DecipherBlock(QByteArrayView block) const;

private:
    void *m_handle = nullptr;
};
