#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

// The component text form as a tree of plain values: what the parser makes of
// a text and what the formatter turns into one. It knows nothing of classes
// or properties; the component reader and writer map it onto live objects.
// Every node remembers the line it started on, for error messages; equality
// ignores lines.

struct StreamProperty;
struct StreamItem;

struct StreamValue
{
    enum Kind { Integer, Float, String, Identifier, Set, List, Collection, Binary };

    Kind kind = Integer;
    qint64 integer = 0;
    // An integer written in hexadecimal may stand for a 32-bit pattern such
    // as a colour: $FFFFFFFF reads into a 32-bit property as -1.
    bool hex = false;
    double real = 0;
    // 's' (single), 'c' (currency), 'd' (date) or null: kept so that a text
    // written elsewhere comes out as it went in.
    QChar floatSuffix;
    QString text;                       // String and Identifier
    QStringList names;                  // Set
    std::vector<StreamValue> items;     // List
    std::vector<StreamItem> collection; // Collection
    QByteArray binary;                  // Binary
    int line = 0;

    static StreamValue fromInteger(qint64 value);
    static StreamValue fromFloat(double value);
    static StreamValue fromString(const QString &value);
    static StreamValue fromIdentifier(const QString &value);
    static StreamValue fromSet(const QStringList &names);
    static StreamValue fromStrings(const QStringList &lines);
    static StreamValue fromBinary(const QByteArray &data);
    static StreamValue emptyCollection();

    bool isIdentifier(QStringView name) const;
    bool operator==(const StreamValue &other) const;
};

struct StreamProperty
{
    QString name; // dotted path, e.g. "Font.Style" or "Comment.Strings"
    StreamValue value;
    int line = 0;

    bool operator==(const StreamProperty &other) const;
};

// One "item ... end" of a collection.
struct StreamItem
{
    bool hasIndex = false;
    qint64 index = 0;
    std::vector<StreamProperty> properties;
    int line = 0;

    bool operator==(const StreamItem &other) const;
};

// One "object Name: TClass ... end" block.
struct StreamObject
{
    enum Kind { Object, Inherited, Inline };

    Kind kind = Object;
    QString name;
    QString className;
    int position = -1; // the optional "[n]" after the class; -1 when absent
    std::vector<StreamProperty> properties;
    std::vector<StreamObject> children;
    int line = 0;

    bool operator==(const StreamObject &other) const;
};
