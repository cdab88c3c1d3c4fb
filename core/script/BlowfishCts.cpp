#include "core/script/BlowfishCts.h"

#include "core/support/Exception.h"

#include <gcrypt.h>

namespace {

constexpr qsizetype Block = 8;

void ensureLibraryReady()
{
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

QByteArray xorBlocks(QByteArrayView a, QByteArrayView b)
{
    QByteArray result(qMin(a.size(), b.size()), Qt::Uninitialized);
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = char(a[i] ^ b[i]);
    return result;
}

const QByteArray StartBlock(Block, char(0xFF));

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

QByteArray BlowfishCts::EncipherBlock(QByteArrayView block) const
{
    QByteArray out(Block, Qt::Uninitialized);
    check(gcry_cipher_encrypt(static_cast<gcry_cipher_hd_t>(m_handle), out.data(), Block,
                              block.data(), Block));
    return out;
}

QByteArray BlowfishCts::DecipherBlock(QByteArrayView block) const
{
    QByteArray out(Block, Qt::Uninitialized);
    check(gcry_cipher_decrypt(static_cast<gcry_cipher_hd_t>(m_handle), out.data(), Block,
                              block.data(), Block));
    return out;
}

QByteArray BlowfishCts::Encipher(QByteArrayView plain) const
{
    const qsizetype size = plain.size();
    if (size < Block) // too short to steal from: a key stream of one block
        return xorBlocks(plain, EncipherBlock(StartBlock));

    const qsizetype tail = size % Block;
    const qsizetype chained = tail ? size - tail - Block : size;
    QByteArray out;
    out.reserve(size);
    QByteArray previous = StartBlock;
    for (qsizetype at = 0; at < chained; at += Block) {
        previous = EncipherBlock(xorBlocks(plain.sliced(at, Block), previous));
        out += previous;
    }
    if (tail) {
        const QByteArray last = EncipherBlock(xorBlocks(plain.sliced(chained, Block), previous));
        QByteArray padded = plain.sliced(chained + Block).toByteArray();
        padded.append(Block - tail, '\0');
        out += EncipherBlock(xorBlocks(padded, last));
        out += last.left(tail);
    }
    return out;
}

QByteArray BlowfishCts::Decipher(QByteArrayView cipher) const
{
    const qsizetype size = cipher.size();
    if (size < Block)
        return xorBlocks(cipher, EncipherBlock(StartBlock));

    const qsizetype tail = size % Block;
    const qsizetype chained = tail ? size - tail - Block : size;
    QByteArray out;
    out.reserve(size);
    QByteArray previous = StartBlock;
    for (qsizetype at = 0; at < chained; at += Block) {
        const QByteArrayView block = cipher.sliced(at, Block);
        out += xorBlocks(DecipherBlock(block), previous);
        previous = block.toByteArray();
    }
    if (tail) {
        const QByteArray mixed = DecipherBlock(cipher.sliced(chained, Block));
        const QByteArrayView stolen = cipher.sliced(chained + Block, tail);
        const QByteArray lastTail = xorBlocks(mixed.left(tail), stolen);
        const QByteArray last = stolen.toByteArray() + mixed.mid(tail);
        out += xorBlocks(DecipherBlock(last), previous);
        out += lastTail;
    }
    return out;
}
