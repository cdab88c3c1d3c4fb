#pragma once

#include <QByteArray>
#include <QString>

// Conversions between text and the byte forms that files and outside
// systems use. Files are read with a byte order mark when they carry one,
// else as UTF-8 when their bytes are valid UTF-8, else in the legacy code
// page (Windows-1252 unless the program configures another). Code pages are
// named as iconv names them ("WINDOWS-1252", "CP850", "ISO-8859-2", ...).
namespace CodePage {

// The legacy code page of the program; set once at start, read everywhere.
QByteArray legacy();
void setLegacy(const QByteArray &codePage);

// The text of a file's bytes by the rule above.
QString decode(const QByteArray &bytes);
QString decode(const QByteArray &bytes, const QByteArray &legacyCodePage);

// Whether bytes starts with a UTF-8, UTF-16 or UTF-32 byte order mark.
bool hasByteOrderMark(const QByteArray &bytes);

// The text of bytes in the given code page. A byte sequence the code page
// does not define becomes U+FFFD. Raises Exception for an unknown code page.
QString toUnicode(const QByteArray &bytes, const QByteArray &codePage);

// The bytes of text in the given code page. A character the code page
// cannot hold becomes "?". Raises Exception for an unknown code page.
QByteArray fromUnicode(const QString &text, const QByteArray &codePage);

} // namespace CodePage
