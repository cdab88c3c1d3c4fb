/*
 * Walks a StreamObject tree depth first and appends its text to one string. Each object writes its
 * heading, its properties, its children and its "end"; a value is written in the form its kind
 * asks for. The level is handed down all the way, so that list items, binary lines and long
 * strings stand one level deeper than the property they belong to. lines() cuts up the finished
 * text of format().
 */
#include "platform/streaming/TextFormFormatter.h"

#include "core/support/Exception.h"

#include <QLocale>

#include <cmath>

namespace {

// Counts UTF-16 units before they are written as codes, so a line can be longer: 64 times é gives
// 64 times #233, which is 256 characters.
constexpr qsizetype stringPieceLength = 64;
constexpr qsizetype binaryBytesPerLine = 32;

class Formatter
{
public:
    QString out;

    void writeObject(const StreamObject &object, int level)
    {
        indent(level);
        switch (object.kind) {
        case StreamObject::Object: out += u"object "; break;
        case StreamObject::Inherited: out += u"inherited "; break;
        case StreamObject::Inline: out += u"inline "; break;
        }
        // Without a name the colon goes too: "object TPanel". The parser takes a lone identifier
        // for the class name.
        if (!object.name.isEmpty())
            out += object.name + QStringLiteral(": ");
        out += object.className;
        if (object.position >= 0)
            out += QStringLiteral(" [%1]").arg(object.position);
        out += u"\r\n";
        for (const StreamProperty &property : object.properties)
            writeProperty(property, level + 1);
        for (const StreamObject &child : object.children)
            writeObject(child, level + 1);
        indent(level);
        out += u"end\r\n";
    }

private:
    void indent(int level) { out += QString(level * 2, u' '); }

    void newLine(int level)
    {
        out += u"\r\n";
        indent(level);
    }

    void writeProperty(const StreamProperty &property, int level)
    {
        indent(level);
        out += property.name + QStringLiteral(" = ");
        writeValue(property.value, level);
        out += u"\r\n";
    }

    void writeValue(const StreamValue &value, int level)
    {
        switch (value.kind) {
        case StreamValue::Integer:
            out += QString::number(value.integer);
            break;
        case StreamValue::Float:
            out += TextFormFormatter::floatText(value.real);
            if (!value.floatSuffix.isNull())
                out += value.floatSuffix;
            break;
        case StreamValue::String:
            writeString(value.text, level);
            break;
        case StreamValue::Identifier:
            out += value.text;
            break;
        case StreamValue::Set:
            out += u'[' + value.names.join(QStringLiteral(", ")) + u']';
            break;
        case StreamValue::List:
            out += u'(';
            // The closing bracket follows the last item directly, with no line break, and an empty
            // list comes out as "()".
            for (const StreamValue &item : value.items) {
                newLine(level + 1);
                writeValue(item, level + 1);
            }
            out += u')';
            break;
        case StreamValue::Collection:
            writeCollection(value, level);
            break;
        case StreamValue::Binary:
            out += u'{';
            // mid() stops at the end of the data, so 40 bytes give one line of 32 and one of 8.
            for (qsizetype i = 0; i < value.binary.size(); i += binaryBytesPerLine) {
                newLine(level + 1);
                out += QString::fromLatin1(value.binary.mid(i, binaryBytesPerLine).toHex().toUpper());
            }
            out += u'}';
            break;
        }
    }

    void writeCollection(const StreamValue &value, int level)
    {
        out += u'<';
        for (const StreamItem &item : value.collection) {
            newLine(level + 1);
            out += u"item";
            if (item.hasIndex)
                out += QStringLiteral(" [%1]").arg(item.index);
            out += u"\r\n";
            // The word "item" stands one level below the property that holds the collection, so
            // the item's own properties stand two below it.
            for (const StreamProperty &property : item.properties)
                writeProperty(property, level + 2);
            indent(level + 1);
            out += u"end";
        }
        out += u'>';
    }

    void writeString(const QString &text, int level)
    {
        if (text.isEmpty()) {
            out += u"''";
            return;
        }
        if (text.size() > stringPieceLength)
            newLine(level + 1);
        // A text of 150 units is cut into pieces of 64, 64 and 22. The " +" is written before each
        // piece but the first, so none is left over after the last.
        for (qsizetype start = 0; start < text.size(); start += stringPieceLength) {
            if (start > 0) {
                out += u" +";
                newLine(level + 1);
            }
            writeStringPiece(QStringView(text).mid(start, stringPieceLength));
        }
    }

    // The quote is not plain, so it never stands inside a quoted run and needs no doubling: it's
    // is written 'it'#39's'.
    static bool isPlain(QChar c) { return c >= u' ' && c <= u'~' && c != u'\''; }

    void writeStringPiece(QStringView piece)
    {
        qsizetype i = 0;
        while (i < piece.size()) {
            if (isPlain(piece[i])) {
                const qsizetype start = i;
                while (i < piece.size() && isPlain(piece[i]))
                    ++i;
                out += u'\'' + piece.mid(start, i - start).toString() + u'\'';
            } else {
                // A character beyond 16 bits is two units and gets two codes, such as #55357#56832
                // for U+1F600. A cut between the two does no harm, because the parser joins the
                // pieces again.
                out += u'#' + QString::number(piece[i].unicode());
                ++i;
            }
        }
    }
};

} // namespace

QString TextFormFormatter::format(const StreamObject &root)
{
    Formatter formatter;
    formatter.writeObject(root, 0);
    return formatter.out;
}

QStringList TextFormFormatter::lines(const StreamObject &root)
{
    QStringList result = format(root).split(QStringLiteral("\r\n"));
    result.removeLast(); // the text ends with a line end
    return result;
}

QString TextFormFormatter::floatText(double value)
{
    // Infinity and NaN have no digits to write; the parser would take "inf" or "nan" for an
    // identifier.
    if (!std::isfinite(value))
        throw Exception(QStringLiteral("The value %1 cannot be stored").arg(value));
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Without a point or an exponent the parser would read an integer: 3 is written "3.0", while
    // 1e+22 stays as it is.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}
