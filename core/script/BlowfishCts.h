#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// Blowfish in the feedback mode of the stored script files, whose output is
// exactly as long as the input. The feedback F starts as the encipherment of
// eight 0xFF bytes. Each whole block S gives D = E(S xor F), then
// F = D xor F. The bytes after the last whole block go one at a time:
// D = S xor E(F)[0], then F moves one byte to the left and takes its old
// last byte xor D as its new last byte. Keys may be 4 to 56 bytes long.
class BlowfishCts
{
public:
    static constexpr qsizetype BlockSize = 8;
    using Block = std::array<char, BlockSize>;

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
    Block encipher(const Block &block) const;
    Block decipher(const Block &block) const;
    Block startFeedback() const;
    char tailKeyByte(const Block &feedback) const;

    void *m_handle = nullptr;
};
