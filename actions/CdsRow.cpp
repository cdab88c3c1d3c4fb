/*
 * Answers lookups from the attributes copied in the constructor; a default-built row has none, so
 * its id and field texts are empty.
 */
#include "actions/CdsRow.h"

CdsRow::CdsRow(const XmlNode &Element)
    : m_attributes(Element.Attributes())
{
}

QString CdsRow::UniqueId() const
{
    for (const auto &[name, value] : m_attributes) {
        if (name == QLatin1String("unique_id"))
            return value;
    }
    return {};
}

std::optional<QString> CdsRow::Field(const QString &Name) const
{
    const QString attribute = QStringLiteral("data_") + Name;
    for (const auto &[name, value] : m_attributes) {
        if (name == attribute)
            return value;
    }
    // Runs only when no exact match exists, so a field whose name differs just in letter case
    // cannot hide the one asked for.
    for (const auto &[name, value] : m_attributes) {
        if (name.compare(attribute, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QString CdsRow::FieldText(const QString &Name) const
{
    return Field(Name).value_or(QString());
}
