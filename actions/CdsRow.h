#pragma once

#include "platform/xml/XmlNode.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// A copy of one row of an answer (the attributes of its element), so that it
// outlives the answer's document: an iterating action keeps its last row
// after the loop.
class CdsRow
{
public:
    CdsRow() = default;
    explicit CdsRow(const XmlNode &Element);

    // The attribute "unique_id"; empty when the row has none.
    QString UniqueId() const;
    // The attribute "data_" + name, the name as written first, then in any
    // letter case; nothing when the row lacks it.
    std::optional<QString> Field(const QString &Name) const;
    // As Field, a missing attribute reading as an empty text.
    QString FieldText(const QString &Name) const;

private:
    QList<std::pair<QString, QString>> m_attributes;
};
