#pragma once

#include <QByteArray>
#include <QFlags>
#include <QMetaProperty>
#include <QMetaType>

#include <optional>

class QMetaObject;

// The kinds of published properties as the property editors tell them
// apart. Qt's meta-properties map onto them: bool and Q_ENUM types are
// enumerations, Q_FLAG types sets, char a character and QChar a wide
// character, the integer types up to 32 bits integers (64 bits Int64),
// float and double floats, QString and QByteArray strings, QVariant a
// variant, and pointers to QObjects (and string lists, the platform's
// string-list class) classes. Records (Q_GADGETs) are records, which no
// editor shows; everything else is of the unknown kind.
enum TTypeKind {
    tkUnknown = 0x00001,
    tkInteger = 0x00002,
    tkChar = 0x00004,
    tkEnumeration = 0x00008,
    tkFloat = 0x00010,
    tkString = 0x00020,
    tkSet = 0x00040,
    tkClass = 0x00080,
    tkMethod = 0x00100,
    tkWChar = 0x00200,
    tkLString = 0x00400,
    tkWString = 0x00800,
    tkVariant = 0x01000,
    tkArray = 0x02000,
    tkRecord = 0x04000,
    tkInterface = 0x08000,
    tkInt64 = 0x10000,
    tkDynArray = 0x20000,
    tkUString = 0x40000,
    tkClassRef = 0x80000,
    tkPointer = 0x100000,
    tkProcedure = 0x200000,
};
Q_DECLARE_FLAGS(TTypeKinds, TTypeKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TTypeKinds)

inline constexpr TTypeKinds tkAny = TTypeKinds(0x3FFFFF);
inline constexpr TTypeKinds tkMethods = TTypeKinds(tkMethod);
// What the object inspector lists: every kind but the untyped one and
// methods.
inline constexpr TTypeKinds tkProperties = TTypeKinds(0x3FFFFF & ~(tkMethod | tkUnknown));

// A property's type as the editor registry compares it: its name as the
// class declares it ("TColor", "Graphics::TBrushStyle", "QStringList"), and
// for an object type the class, so that descendants match too. Qt's meta
// types resolve type aliases, so a property of an alias type (TModalResult,
// TShortCut, TCaption, an event type) is named in the class info
// "PropertyTypes" of its class:
//
//     Q_CLASSINFO("PropertyTypes", "ModalResult: TModalResult, Key: TShortCut")
struct TPropertyType
{
    QByteArray Name;
    const QMetaObject *Class = nullptr;

    static TPropertyType Named(const QByteArray &Name) { return {Name, nullptr}; }
    static TPropertyType OfClass(const QMetaObject *Class);
    bool operator==(const TPropertyType &Other) const;
};

// A value type that holds one integer (a colour, a character set): it is
// of the integer kind, its values are that integer between Low and High.
// Programs register such types once at start.
void RegisterOrdinalType(QMetaType Type, qint64 Low, qint64 High);

// The registered values of methods: a method type's name and the text of
// its parameters ("Sender: TObject"). A property of such a type is of the
// method kind.
void RegisterMethodType(const QByteArray &TypeName, const QString &Parameters);
std::optional<QString> MethodTypeParameters(const QByteArray &TypeName);

TTypeKind TypeKindOf(const QMetaProperty &Property);
TPropertyType PropertyTypeOf(const QMetaProperty &Property);

// The lowest and highest value of an ordinal property's type: the integer
// type's range, the enumeration's values, a registered ordinal type's
// bounds; for a set the union of its elements.
struct TOrdinalBounds
{
    qint64 Low = 0;
    qint64 High = 0;
};
TOrdinalBounds OrdinalBoundsOf(const QMetaProperty &Property);
bool IsUnsignedType(const QMetaProperty &Property);

// An ordinal value (enumeration, set, integer, character, a registered
// ordinal type) as an integer, and back as a value of the property's type.
qint64 OrdinalOf(const QMetaProperty &Property, const QVariant &Value);
QVariant OrdinalValue(const QMetaProperty &Property, qint64 Ordinal);
