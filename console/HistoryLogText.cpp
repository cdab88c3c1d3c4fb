/*
 * Rewrites a stored run log for display: TextLines cuts it into lines, PrefixOf picks the word for
 * a leading digit, and HistoryLogText joins the results with CR LF.
 */
#include "console/HistoryLogText.h"

#include "console/ConsoleTexts.h"

namespace {

// The prefix that replaces the digit; null for a line without one.
QString PrefixOf(QChar first, bool *hasDigit)
{
    *hasDigit = first >= u'0' && first <= u'9';
    switch (first.unicode()) {
    case u'0':
    case u'3':
        return ConsoleTexts::PrefixSuccess;
    case u'1':
    case u'4':
        return ConsoleTexts::PrefixError;
    case u'2':
        return ConsoleTexts::PrefixInfo;
    case u'5':
        return ConsoleTexts::PrefixRunning;
    // "6" to "9" land here with hasDigit already true, so "7done" becomes "done"; for any other
    // character hasDigit is false and the caller keeps the whole line.
    default:
        return {};
    }
}

} // namespace

QStringList TextLines(const QString &Text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype length = Text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = Text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines += Text.mid(start, i - start);
        // Skipping the LF makes CR LF one break; otherwise "a\r\nb" would give an empty line
        // between "a" and "b".
        if (c == u'\r' && i + 1 < length && Text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < length)
        lines += Text.mid(start);
    return lines;
}

QString HistoryLogText(const QString &Log)
{
    if (Log.startsWith(u'['))
        return Log;
    QString text;
    text.reserve(Log.size() + Log.size() / 4);
    for (const QString &line : TextLines(Log)) {
        bool hasDigit = false;
        // at(0) needs a character, so an empty line bypasses PrefixOf and hasDigit stays false.
        const QString prefix = line.isEmpty() ? QString() : PrefixOf(line.at(0), &hasDigit);
        if (hasDigit)
            text += prefix + line.mid(1);
        else
            text += line;
        text += QStringLiteral("\r\n");
    }
    return text;
}
