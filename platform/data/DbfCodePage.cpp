#include "platform/data/DbfCodePage.h"

#include "core/support/CodePage.h"

#include <QHash>
#include <QMutex>

namespace {

constexpr char16_t replacement = 0xFFFD;

} // namespace

// A code page is taken as single-byte when every byte followed by "A"
// reads as one character and that "A": a lead byte of a multi-byte code
// page would swallow the "A" or fail with it.
DbfCodePage::DbfCodePage(const QByteArray &Name)
    : m_name(Name)
{
    for (int byte = 0; byte < 256; ++byte) {
        QByteArray probe(1, char(byte));
        probe.append('A');
        const QString text = CodePage::toUnicode(probe, Name);
        if (text.size() != 2 || text.at(1) != u'A') {
            m_singleByte = false;
            return;
        }
        m_toUnicode[size_t(byte)] = text.at(0).unicode();
    }
    m_fromUnicode.assign(0x10000, -1);
    for (int byte = 255; byte >= 0; --byte) {
        const char16_t unit = m_toUnicode[size_t(byte)];
        if (unit != replacement)
            m_fromUnicode[unit] = qint16(byte);
    }
}

std::shared_ptr<const DbfCodePage> DbfCodePage::For(const QByteArray &Name)
{
    static QMutex mutex;
    static QHash<QByteArray, std::shared_ptr<const DbfCodePage>> built;
    QMutexLocker locker(&mutex);
    std::shared_ptr<const DbfCodePage> &codePage = built[Name];
    if (!codePage)
        codePage = std::make_shared<const DbfCodePage>(Name);
    return codePage;
}

QString DbfCodePage::Decode(const char *Bytes, qsizetype Size) const
{
    if (!m_singleByte)
        return CodePage::toUnicode(QByteArray(Bytes, Size), m_name);
    QString text(Size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < Size; ++i)
        out[i] = m_toUnicode[uchar(Bytes[i])];
    return text;
}

bool DbfCodePage::Encode(QStringView Text, QByteArray &Out) const
{
    if (!m_singleByte) {
        // iconv writes "?" for what it cannot convert: a text that does not
        // read back the same lost a character.
        const QByteArray bytes = CodePage::fromUnicode(Text.toString(), m_name);
        if (CodePage::toUnicode(bytes, m_name) != Text)
            return false;
        Out.append(bytes);
        return true;
    }
    const qsizetype start = Out.size();
    Out.resize(start + Text.size());
    char *out = Out.data() + start;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const qint16 byte = m_fromUnicode[Text[i].unicode()];
        if (byte < 0)
            return false;
        out[i] = char(byte);
    }
    return true;
}
