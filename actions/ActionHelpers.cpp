/*
 * Text helpers without state of their own, apart from a memo per thread for stripped SQL. They cut
 * paths into names, form-encode text, split text into lines, drop SQL comment lines and decode
 * JSON escapes. The SQL helper builds on the line splitter, and the JSON helper on the digit
 * parser and the Windows-1252 lookup above it.
 */
#include "actions/ActionHelpers.h"

#include "core/support/CodePage.h"
#include "core/support/ThreadTextMemo.h"

#include <QStringList>

// Called repeatedly it walks a path: "/a/b" gives "a" and leaves "/b", then gives "b" and leaves
// an empty Path. An empty Part does not prove the end, since "//b" gives one too and leaves "/b".
// A Path without a leading slash stays unchanged, so a loop that waits for it to become empty
// would not end.
void NextPathPart(QString &Path, QString &Part)
{
    if (!Path.startsWith(QLatin1Char('/'))) {
        Part.clear();
        return;
    }
    const qsizetype next = Path.indexOf(QLatin1Char('/'), 1);
    if (next < 0) {
        Part = Path.mid(1);
        Path.clear();
    } else {
        Part = Path.mid(1, next - 1);
        Path = Path.mid(next);
    }
}

bool IsUrlSafeChar(uchar c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!': case '\'': case '(': case ')': case '*': case '-': case '.': case '_': case '~':
        return true;
    default:
        return false;
    }
}

QByteArray UrlEncode(const QString &Text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray result;
    for (const char byte : Text.toUtf8()) {
        // Plain char may be signed; without the cast a byte above 127 could give a negative index
        // into hex. The two bytes of "é", C3 and A9, become "%C3%A9".
        const uchar c = uchar(byte);
        if (IsUrlSafeChar(c)) {
            result += char(c);
        } else if (c == ' ') {
            result += '+';
        } else {
            result += '%';
            result += hex[c >> 4];
            result += hex[c & 15];
        }
    }
    return result;
}

QStringList splitTextLines(const QString &text)
{
    QString lines = text;
    // The pair has to go first, otherwise CR LF would turn into two line ends and add an empty
    // line. "a\r\n\rb\n" gives "a", "" and "b".
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lines.isEmpty())
        return {};
    QStringList result = lines.split(QLatin1Char('\n'));
    if (lines.endsWith(QLatin1Char('\n')))
        result.removeLast();
    return result;
}

namespace {

QString withoutCommentLines(const QString &SQL)
{
    const QStringList lines = splitTextLines(SQL);
    QString result;
    for (const QString &line : std::as_const(lines)) {
        if (line.startsWith(QLatin1String("--")))
            continue;
        result += line + QLatin1String("\r\n");
    }
    return result;
}

} // namespace

QString StripSqlCommentLines(const QString &SQL)
{
    // A script's runs send the same statements again and again.
    thread_local ThreadTextMemo<QString> memo;
    return memo.Get(SQL, withoutCommentLines);
}

namespace {

// The value of exactly four hexadecimal digits, or -1.
int hexCode(const QString &code)
{
    // An escape cut off by the end of the text arrives here shorter than four characters and is
    // refused.
    if (code.size() != 4)
        return -1;
    int value = 0;
    for (const QChar c : code) {
        const int digit = c.isDigit() ? c.unicode() - '0'
                          : (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        // isDigit also accepts digits of other scripts, whose codes would give a huge digit value;
        // the test against 127 refuses them.
        if (digit < 0 || c.unicode() > 127)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Windows-1252 leaves these bytes unassigned.
bool unassignedIn1252(int code)
{
    return code == 129 || code == 141 || code == 143 || code == 144 || code == 157;
}

// The character of a byte 128-159 of Windows-1252 as the program's legacy
// code page holds it (its substitute when that code page lacks it).
QString windows1252Character(int code)
{
    const QString character = CodePage::toUnicode(QByteArray(1, char(code)), "WINDOWS-1252");
    const QByteArray legacy = CodePage::legacy();
    return CodePage::toUnicode(CodePage::fromUnicode(character, legacy), legacy);
}

} // namespace

QString UnescapeJsonUnicode(const QByteArray &Raw, const QByteArray &CodePage)
{
    QString text = CodePage::toUnicode(Raw, CodePage);
    const QLatin1String marker("\\u");
    qsizetype p = text.indexOf(marker);
    while (p >= 0) {
        QString escape = text.mid(p, 6);
        const int value = hexCode(escape.mid(2));
        QString replacement;
        bool replace = value > 126;
        if (value >= 0xD800 && value <= 0xDBFF) {
            // Half a surrogate pair decodes only together with the low half
            // that follows it; a lone half stays as written, since inserting
            // it would leave the text malformed.
            const QString next = text.mid(p + 6, 6);
            const int low = next.startsWith(marker) ? hexCode(next.mid(2)) : -1;
            replace = low >= 0xDC00 && low <= 0xDFFF;
            if (replace) {
                escape += next;
                replacement = QString(QChar(value)) + QChar(low);
            }
        } else if (value >= 0xDC00 && value <= 0xDFFF) {
            replace = false;
        } else if (value >= 161) {
            replacement = QString(QChar(value));
        } else if (value >= 128 && value <= 159 && !unassignedIn1252(value)) {
            replacement = windows1252Character(value);
        }
        if (replace) {
            text.replace(escape, replacement, Qt::CaseSensitive);
            p = text.indexOf(marker, p + 1);
        } else {
            // Steps over the marker that stays in the text; searching from p again would find it
            // for ever.
            p = text.indexOf(marker, p + 2);
        }
    }
    return text;
}
