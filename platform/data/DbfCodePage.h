#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <vector>

// The code page that a dBASE table's text columns and memos are held in:
// the tables are shared with Windows programs, and column widths count
// bytes. Single-byte code pages (the usual case) convert through tables
// built once; others go through iconv.
class DbfCodePage
{
public:
    // Raises Exception for a code page iconv does not know.
    explicit DbfCodePage(const QByteArray &Name);

    // The converter of that code page, built once per program and shared
    // (it holds no state that changes).
    static std::shared_ptr<const DbfCodePage> For(const QByteArray &Name);

    const QByteArray &Name() const { return m_name; }
    QString Decode(const char *Bytes, qsizetype Size) const;
    // Appends the bytes of Text to Out; false (Out then undefined) when the
    // code page cannot hold one of its characters.
    bool Encode(QStringView Text, QByteArray &Out) const;

private:
    QByteArray m_name;
    bool m_singleByte = true;
    std::array<char16_t, 256> m_toUnicode{};
    // The byte of each UTF-16 unit, -1 when there is none.
    std::vector<qint16> m_fromUnicode;
};
