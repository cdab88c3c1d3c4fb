#pragma once

#include "platform/soap/SoapValue.h"

#include <QList>
#include <QString>

// The type of a field, parameter or result.
struct SoapType
{
    SoapKind Kind = SoapKind::Text;
    // Kind Record: the registered name of the record type.
    QString RecordType;
    // Kind Array: the kind of the items and, for records, their type.
    SoapKind ItemKind = SoapKind::None;
    QString ItemRecordType;
    // Kind Array: the element name of each item; empty writes "item".
    QString ItemName;
    // An XML type name of its own (a named array type, a text type with a
    // schema name, a text result that holds a document) and its namespace.
    // Only encoded messages write it, as the element's xsi:type.
    QString XmlTypeName;
    QString XmlTypeNamespace;

    static SoapType Scalar(SoapKind kind)
    {
        SoapType type;
        type.Kind = kind;
        return type;
    }
    static SoapType Record(const QString &recordType)
    {
        SoapType type = Scalar(SoapKind::Record);
        type.RecordType = recordType;
        return type;
    }
    static SoapType ArrayOf(SoapKind itemKind, const QString &itemName = QString())
    {
        SoapType type = Scalar(SoapKind::Array);
        type.ItemKind = itemKind;
        type.ItemName = itemName;
        return type;
    }
    static SoapType ArrayOfRecords(const QString &itemRecordType, const QString &itemName = QString())
    {
        SoapType type = ArrayOf(SoapKind::Record, itemName);
        type.ItemRecordType = itemRecordType;
        return type;
    }
    SoapType Named(const QString &xmlTypeName, const QString &xmlTypeNamespace = QString()) const
    {
        SoapType type = *this;
        type.XmlTypeName = xmlTypeName;
        type.XmlTypeNamespace = xmlTypeNamespace;
        return type;
    }
    // The type of one item of an array type.
    SoapType ItemType() const
    {
        return ItemKind == SoapKind::Record ? Record(ItemRecordType) : Scalar(ItemKind);
    }
    QString ItemElementName() const { return ItemName.isEmpty() ? QStringLiteral("item") : ItemName; }
};

// One field of a record type, in element order.
struct SoapField
{
    SoapField() = default;
    SoapField(const QString &member, const SoapType &type, bool optional = false, bool nillable = false,
              const QString &element = QString())
        : Member(member)
        , Type(type)
        , Optional(optional)
        , Nillable(nillable)
        , Element(element)
    {
    }

    // The member name the interface uses ("name_", "NAME_").
    QString Member;
    SoapType Type;
    // An optional field is written only when its presence flag is set; a
    // field that is not optional is always written (its empty value when
    // nothing was assigned).
    bool Optional = false;
    // A set field without a value object is written as xsi:nil; without
    // this it is left out.
    bool Nillable = false;
    // The element name when it differs from the member name ("name").
    QString Element;

    QString ElementName() const { return Element.isEmpty() ? Member : Element; }
};

// A remotable record type: its registered name, XML type name, namespace
// and fields.
struct SoapRecordType
{
    SoapRecordType() = default;
    SoapRecordType(const QString &name, const QString &xmlName, const QString &namespaceUri,
                   const QList<SoapField> &fields)
        : Name(name)
        , XmlName(xmlName)
        , Namespace(namespaceUri)
        , Fields(fields)
    {
    }

    // The registry key, the interface's declared name ("Unit_",
    // "RECEIVE_ARRIVAL_LINE2").
    QString Name;
    // The XML type name and, in document style, the element name; empty
    // means Name.
    QString XmlName;
    QString Namespace;
    QList<SoapField> Fields;

    QString XmlTypeName() const { return XmlName.isEmpty() ? Name : XmlName; }
    // The index of the field with this member name, -1 when there is none.
    int FieldIndex(const QString &member) const
    {
        for (int i = 0; i < Fields.size(); ++i)
            if (Fields.at(i).Member == member)
                return i;
        return -1;
    }
    // The index of the first field written under this element name.
    int FieldIndexOfElement(const QString &element) const
    {
        for (int i = 0; i < Fields.size(); ++i)
            if (Fields.at(i).ElementName() == element)
                return i;
        return -1;
    }
};
