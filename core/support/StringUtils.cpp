/*
 * Searches, splits, replaces, pads and wraps QStrings, turning the 1-based positions of its
 * callers into Qt's 0-based indexes and back. Counting and extracting words share one splitter, so
 * an index below the count names an existing item. NextToken instead walks the text field by field
 * through a position that its caller keeps. Word wrapping leaves the choice of each cut to a
 * helper that measures the text.
 */
#include "core/support/StringUtils.h"

namespace {

constexpr QChar Quote = u'"';

// Index (0-based) of the delimiter that ends the item starting at from, or
// the text's length when the item runs to the end.
qsizetype itemEnd(const QString &s, qsizetype from, QChar delimiter, bool quoted)
{
    // A doubled quote flips the state twice and so changes nothing; after an unclosed quote no
    // delimiter counts and the item runs to the end.
    bool insideQuotes = false;
    for (qsizetype i = from; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (quoted && c == Quote)
            insideQuotes = !insideQuotes;
        else if (c == delimiter && !insideQuotes)
            return i;
    }
    return s.size();
}

// The items of s, each as written.
QStringList splitItems(const QString &s, QChar delimiter, bool quoted)
{
    QStringList items;
    qsizetype from = 0;
    // The strict bound gives an empty text no items and drops the empty one after a final
    // delimiter: "a,,b," yields a, an empty item and b.
    while (from < s.size()) {
        const qsizetype end = itemEnd(s, from, delimiter, quoted);
        items.append(s.mid(from, end - from));
        from = end + 1;
    }
    return items;
}

bool isWrapSeparator(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Where to cut a line that is too wide: the last blank or tab before the
// first separator (or the line's end) whose preceding text is too wide; -1
// when the line fits or is a single word.
qsizetype wrapCut(const QString &line, const TextMeasure &measure, int maxWidth)
{
    qsizetype previous = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !isWrapSeparator(line.at(i)))
            continue;
        // With one unit per character and a width of 5, "ab cd ef" fits at 2 and 5 and fails at 8,
        // so the cut is 5. When the first word is already too wide, the cut falls right after it.
        if (measure(line.left(i)) > maxWidth)
            return previous >= 0 ? previous : (i < line.size() ? i : -1);
        previous = i;
    }
    return -1;
}

} // namespace

QString ReplaceAll(const QString &S, const QStringList &OldPatterns,
                   const QStringList &NewPatterns, bool IgnoreCase)
{
    const Qt::CaseSensitivity sensitivity = IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result;
    result.reserve(S.size());
    qsizetype pos = 0;
    while (pos < S.size()) {
        bool replaced = false;
        for (qsizetype p = 0; p < OldPatterns.size(); ++p) {
            const QString &old = OldPatterns.at(p);
            // An empty pattern would match without advancing pos and loop forever.
            if (old.isEmpty() || !QStringView(S).sliced(pos).startsWith(old, sensitivity))
                continue;
            // value() gives an empty string when NewPatterns is shorter, so the match is deleted.
            result += NewPatterns.value(p);
            pos += old.size();
            replaced = true;
            break;
        }
        if (!replaced)
            result += S.at(pos++);
    }
    return result;
}

QString ReplaceString(const QString &S, const QString &Old, const QString &New)
{
    if (Old.isEmpty())
        return S;
    return QString(S).replace(Old, New, Qt::CaseSensitive);
}

QString NextKey(const QString &S)
{
    const qsizetype open = S.indexOf(u'[');
    const qsizetype close = S.indexOf(u']');
    // A "]" ahead of the first "[" gives an empty result even if a complete pair follows, as in
    // "a]b[c]".
    if (open < 0 || close < 0 || close < open)
        return QString();
    return S.mid(open + 1, close - open - 1);
}

QString ReplaceKey(const QString &S, const QString &Key, const QString &Value)
{
    const QString bracketed = u'[' + Key + u']';
    const qsizetype at = S.indexOf(bracketed, 0, Qt::CaseSensitive);
    if (at < 0)
        return S;
    return QString(S).replace(at, bracketed.size(), Value);
}

int PosAfter(const QString &SubStr, const QString &S, int Offset)
{
    if (SubStr.isEmpty() || Offset < 0)
        return 0;
    return int(S.indexOf(SubStr, Offset)) + 1;
}

int LastPos(const QString &SubStr, const QString &S, int Before)
{
    if (SubStr.isEmpty())
        return 0;
    if (Before <= 0 || Before > S.size())
        return int(S.lastIndexOf(SubStr)) + 1;
    // Nothing starts before position 1, and the -1 that Before - 2 would yield makes Qt search
    // from the last character.
    if (Before == 1)
        return 0;
    // The latest occurrence whose 1-based start is below Before.
    return int(S.lastIndexOf(SubStr, Before - 2)) + 1;
}

int WordCount(const QString &S, QChar Delimiter, bool Quoted)
{
    return int(splitItems(S, Delimiter, Quoted).size());
}

QString ExtractWord(const QString &S, QChar Delimiter, int Index, bool Quoted)
{
    return splitItems(S, Delimiter, Quoted).value(Index);
}

QString NextToken(const QString &S, QChar Delimiter, int &Pos, bool Quoted)
{
    qsizetype i = qMax(Pos, 1) - 1;
    QString token;
    if (Quoted && i < S.size() && S.at(i) == Quote) {
        ++i;
        while (i < S.size()) {
            if (S.at(i) == Quote) {
                if (i + 1 < S.size() && S.at(i + 1) == Quote) {
                    token += Quote;
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            token += S.at(i++);
        }
    }
    // Text after a closing quote, or the whole unquoted field.
    while (i < S.size() && S.at(i) != Delimiter)
        token += S.at(i++);
    // i is the 0-based index of the delimiter, or the size at the end, so the next field starts at
    // i + 2 counted from 1. "a," gives 3, which is size + 1: an empty field is still to come. "a"
    // also gives 3, but that is size + 2: the text is used up.
    Pos = int(i) + 2;
    return token;
}

QChar CharAt(const QString &S, int Index)
{
    if (Index < 1 || Index > S.size())
        return QChar(0);
    return S.at(Index - 1);
}

QString PadStr(const QString &S, QChar FillChar, int Len, int Side)
{
    if (S.size() >= Len)
        return S;
    const QString fill(Len - S.size(), FillChar);
    return Side == psLeft ? fill + S : S + fill;
}

void CapitalizeWords(QString &S)
{
    bool wordStart = true;
    for (QChar &c : S) {
        if (c == u' ') {
            wordStart = true;
            continue;
        }
        if (wordStart)
            c = c.toUpper();
        wordStart = false;
    }
}

QString ConcatWithSeparator(const QString &S, const QString &Item, const QString &Separator)
{
    return S.isEmpty() ? Item : S + Separator + Item;
}

void WordWrapStrings(QStringList &Lines, const TextMeasure &Measure, int MaxWidth)
{
    static const QString LineBreak = QStringLiteral("\r\n");
    for (qsizetype index = 0; index < Lines.size(); ++index) {
        QString &line = Lines[index];
        const qsizetype lineBreak = line.indexOf(LineBreak);
        if (lineBreak >= 0) {
            // rest is copied and the line cut before the insert, which may move the list's
            // elements and leave the reference line dangling.
            const QString rest = line.mid(lineBreak + LineBreak.size());
            line.truncate(lineBreak);
            Lines.insert(index + 1, rest);
            --index; // the shortened line may still need a blank break
            continue;
        }
        const qsizetype cut = wrapCut(line, Measure, MaxWidth);
        // The separator at the cut is dropped. The shortened line needs no second look; the rest
        // is measured on the next turn.
        if (cut >= 0) {
            const QString rest = line.mid(cut + 1);
            line.truncate(cut);
            Lines.insert(index + 1, rest);
        }
    }
}
