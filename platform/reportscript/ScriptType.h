#pragma once

#include <QString>
#include <QStringList>

#include <memory>

struct ScriptType;
using ScriptTypeRef = std::shared_ptr<const ScriptType>;

// A type of the report script language. Enumerations keep their value
// names; sets and arrays their element type; classes their name.
struct ScriptType
{
    enum Kind { Integer, Float, Currency, DateTime, Boolean, String, Char, Variant,
                Enum, Set, Array, Class };
    Kind kind = Variant;
    QString name;           // as declared; upper-case for lookups elsewhere
    QStringList enumValues; // Enum
    ScriptTypeRef element;  // Set, Array
    bool dynamic = true;    // Array: "array of T"; else [low..high]
    qint64 low = 0;
    qint64 high = -1;

    static ScriptTypeRef simple(Kind kind, const QString &name);
    bool isOrdinal() const { return kind == Integer || kind == Boolean || kind == Char || kind == Enum; }
};
