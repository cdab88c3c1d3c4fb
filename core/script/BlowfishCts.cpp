/*
 * Implements a length-keeping chained cipher on top of libgcrypt's bare Blowfish block operation.
 * Both directions start from the same feedback block, run through the whole blocks and then treat
 * the remaining bytes singly. The feedback is a local value of each call and is always advanced
 * with enciphered data, which lets deciphering rebuild the sequence that enciphering used. The
 * object itself keeps just the keyed library handle.
 */
#include "core/script/BlowfishCts.h"

#include "core/support/Exception.h"

#include <gcrypt.h>

#include <algorithm>

namespace {

using Block = BlowfishCts::Block;
constexpr qsizetype BlockSize = BlowfishCts::BlockSize;

void ensureLibraryReady()
{
    // The static initialiser runs once, even when several threads construct ciphers together.
    // libgcrypt wants the version check before other calls, and secure memory must be disabled
    // before initialisation is declared finished.
    static const bool ready = [] {
        gcry_check_version(nullptr);
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        return true;
    }();
    Q_UNUSED(ready);
}

void check(gcry_error_t error)
{
    if (error)
        throw Exception(QStringLiteral("Cipher error: %1").arg(QString::fromUtf8(gcry_strerror(error))));
}

// The bound is asserted in debug builds only, so callers must make sure that eight bytes are there
// from the given offset.
Block blockAt(QByteArrayView bytes, qsizetype at)
{
    Q_ASSERT(at + BlockSize <= bytes.size());
    Block block;
    std::copy_n(bytes.data() + at, BlockSize, block.begin());
    return block;
}

Block xored(const Block &a, const Block &b)
{
    Block result;
    std::transform(a.begin(), a.end(), b.begin(), result.begin(),
                   [](char x, char y) { return char(x ^ y); });
    return result;
}

// After each byte of the tail the feedback moves one byte to the left; the
// byte that comes in is its old last byte mixed with the enciphered byte.
void shiftIn(Block &feedback, char enciphered)
{
    // With feedback 01 02 03 04 05 06 07 08 and enciphered byte 10 (hex), the result is 02 03 04
    // 05 06 07 08 18, since 08 xor 10 is 18.
    const char last = feedback.back();
    std::copy(feedback.begin() + 1, feedback.end(), feedback.begin());
    feedback.back() = char(last ^ enciphered);
}

void append(QByteArray &out, const Block &block)
{
    out.append(block.data(), BlockSize);
}

QByteArray toBytes(const Block &block)
{
    return QByteArray(block.data(), BlockSize);
}

} // namespace

BlowfishCts::BlowfishCts(QByteArrayView key)
{
    ensureLibraryReady();
    gcry_cipher_hd_t handle = nullptr;
    check(gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0));
    m_handle = handle;
    check(gcry_cipher_setkey(handle, key.data(), size_t(key.size())));
}

BlowfishCts::~BlowfishCts()
{
    gcry_cipher_close(static_cast<gcry_cipher_hd_t>(m_handle));
}

BlowfishCts::Block BlowfishCts::encipher(const Block &block) const
{
    Block out;
    check(gcry_cipher_encrypt(static_cast<gcry_cipher_hd_t>(m_handle), out.data(), BlockSize,
                              block.data(), BlockSize));
    return out;
}

BlowfishCts::Block BlowfishCts::decipher(const Block &block) const
{
    Block out;
    check(gcry_cipher_decrypt(static_cast<gcry_cipher_hd_t>(m_handle), out.data(), BlockSize,
                              block.data(), BlockSize));
    return out;
}

// The cipher starts without a vector: the feedback is the enciphered block
// of 0xFF bytes.
BlowfishCts::Block BlowfishCts::startFeedback() const
{
    Block filled;
    filled.fill(char(0xFF));
    return encipher(filled);
}

// Leaves the feedback as it is; the caller must shift it before the next byte, or two tail bytes
// would get the same mask.
char BlowfishCts::tailKeyByte(const Block &feedback) const
{
    return encipher(feedback).front();
}

// Needs at least eight bytes; anything after them is ignored.
QByteArray BlowfishCts::EncipherBlock(QByteArrayView block) const
{
    return toBytes(encipher(blockAt(block, 0)));
}

QByteArray BlowfishCts::DecipherBlock(QByteArrayView block) const
{
    return toBytes(decipher(blockAt(block, 0)));
}

QByteArray BlowfishCts::Encipher(QByteArrayView plain) const
{
    QByteArray out;
    out.reserve(plain.size());
    Block feedback = startFeedback();
    // Integer division rounds down to full blocks: 21 bytes give 16 here and leave 5 for the tail
    // loop, while fewer than 8 go through the tail loop alone.
    const qsizetype whole = plain.size() / BlockSize * BlockSize;
    for (qsizetype at = 0; at < whole; at += BlockSize) {
        const Block enciphered = encipher(xored(blockAt(plain, at), feedback));
        // Mixes in the old feedback, so it must come after the block has been enciphered with it.
        feedback = xored(enciphered, feedback);
        append(out, enciphered);
    }
    for (qsizetype at = whole; at < plain.size(); ++at) {
        const char enciphered = char(plain[at] ^ tailKeyByte(feedback));
        shiftIn(feedback, enciphered);
        out += enciphered;
    }
    return out;
}

QByteArray BlowfishCts::Decipher(QByteArrayView cipher) const
{
    QByteArray out;
    out.reserve(cipher.size());
    Block feedback = startFeedback();
    const qsizetype whole = cipher.size() / BlockSize * BlockSize;
    for (qsizetype at = 0; at < whole; at += BlockSize) {
        const Block enciphered = blockAt(cipher, at);
        // Undoes the xor with the feedback that was current when this block was enciphered, so the
        // output is made before the feedback moves on.
        append(out, xored(decipher(enciphered), feedback));
        feedback = xored(enciphered, feedback);
    }
    for (qsizetype at = whole; at < cipher.size(); ++at) {
        const char enciphered = cipher[at];
        // The tail mask comes from enciphering the feedback in this direction too; xor with the
        // same mask restores the plain byte.
        out += char(enciphered ^ tailKeyByte(feedback));
        // Shifts in the enciphered byte, not the plain one, to match the feedback in Encipher.
        shiftIn(feedback, enciphered);
    }
    return out;
}
