/*
 * Holds the naming, type and size rules for a field of a local table. One table of listed types
 * serves both the name list and the lookup from name to type, so the two cannot drift apart.
 * CheckLocalField judges the raw texts, while LocalFieldDefOfRow converts them without checking.
 */
#include "connections/LocalFieldChecks.h"

#include "connections/ConnectionTexts.h"

namespace {

const QString stringType = QStringLiteral("String");

bool isAsciiLetter(QChar c)
{
    // Compares ranges instead of asking QChar, which would also accept letters such as "é".
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isNameCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

struct ListedType
{
    const char *name;
    TFieldType type;
};

// The order here is the order in which LocalFieldTypeNames returns the names.
const ListedType listedTypes[] = {
    {"String", ftString}, {"Integer", ftInteger}, {"Float", ftFloat},       {"Boolean", ftBoolean},
    {"Date", ftDate},     {"Time", ftTime},       {"DateTime", ftDateTime},
};

} // namespace

const QStringList &LocalFieldTypeNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const ListedType &listed : listedTypes)
            list.append(QString::fromLatin1(listed.name));
        return list;
    }();
    return names;
}

TFieldType LocalFieldType(const QString &TypeName)
{
    for (const ListedType &listed : listedTypes) {
        if (TypeName.compare(QLatin1String(listed.name), Qt::CaseInsensitive) == 0)
            return listed.type;
    }
    return ftString;
}

QString LocalFieldTypeName(TFieldType Type)
{
    // Drops the two prefix letters: "ftInteger" becomes "Integer".
    return FieldTypeName(Type).mid(2);
}

TFieldDef LocalFieldDefOfRow(const QString &Name, const QString &TypeName, const QString &SizeText)
{
    // A text such as "12x" gives size 0, since toInt answers 0 on failure.
    return TFieldDef{Name, LocalFieldType(TypeName), SizeText.trimmed().toInt(), false};
}

QString CheckLocalField(const QString &Name, const QString &TypeName, const QString &SizeText)
{
    if (Name.isEmpty())
        return ConnectionTexts::EnterFieldName;
    // front() needs a non-empty name, which the test above ensures.
    if (!isAsciiLetter(Name.front()))
        return ConnectionTexts::FieldNameFirstCharacter;
    for (const QChar c : Name) {
        if (!isNameCharacter(c))
            return ConnectionTexts::FieldNameCharacters;
    }
    if (TypeName.compare(stringType, Qt::CaseInsensitive) != 0)
        return QString();
    bool ok = false;
    const int size = SizeText.trimmed().toInt(&ok);
    if (!ok)
        return ConnectionTexts::SizeNotANumber;
    // Both ends are allowed: "1" and "255" pass, "0" and "256" do not.
    if (size < 1 || size > 255)
        return ConnectionTexts::SizeOutOfRange;
    return QString();
}
