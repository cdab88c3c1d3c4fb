#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Stateless helpers that several action kinds share.

// Takes the first name off a path of the form "/a/b/c": Part becomes "a" and
// Path "/b/c". A path that does not begin with "/" gives an empty Part and
// stays as it is.
void NextPathPart(QString &Path, QString &Part);

// The letters A-Z and a-z, the digits and ! ' ( ) * - . _ ~
bool IsUrlSafeChar(uchar c);
// Form encoding of the text's UTF-8 bytes: safe bytes are copied, a blank
// becomes "+", every other byte "%" and two upper-case hexadecimal digits.
QByteArray UrlEncode(const QString &Text);

// Drops every line that begins with "--"; the other lines are joined again,
// each ended by CR LF.
QString StripSqlCommentLines(const QString &SQL);

// Decodes the "\u" escapes of characters above 126 in an answer that is
// JSON text, leaving escapes of quotes, backslashes, control characters and
// ASCII alone so the text stays valid JSON. Raw is read in its code page.
QString UnescapeJsonUnicode(const QByteArray &Raw, const QByteArray &CodePage);

// The lines of a text as a string list reads them: CR, LF or the pair ends a
// line, and a line end at the very end adds no empty line.
QStringList splitTextLines(const QString &text);
