/*
 * Parses the answer once at construction and keeps both text and value, so Succeeded and Member
 * only look things up.
 */
#include "actions/services/OpenCartAnswer.h"

#include "core/json/JsonParseError.h"
#include "core/json/JsonReader.h"
#include "core/json/JsonWriter.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

#include <QList>

OpenCartAnswer::OpenCartAnswer(const QString &text)
    : m_text(text)
{
    try {
        m_value = JsonReader::parse(text);
    } catch (const JsonParseError &) {
        throw Exception(CoreTexts::CannotParseJson);
    }
    if (!m_value.isObject())
        throw Exception(CoreTexts::CannotParseJson);
}

bool OpenCartAnswer::Succeeded() const
{
    const JsonValue *success = m_value.find(u"success");
    // A text "true" or the number 1 does not count as success.
    return success && success->kind() == JsonValue::Kind::Boolean && success->toBool();
}

std::optional<QString> OpenCartAnswer::Member(QStringView path) const
{
    const JsonValue *value = &m_value;
    // With {"data":{"id":7}} the path "data/id" gives "7"; a leading "/" would look for a member
    // with an empty name first.
    for (const QStringView name : path.split(u'/')) {
        value = value->isObject() ? value->find(name) : nullptr;
        if (!value)
            return std::nullopt;
    }
    return value->isString() ? value->toString() : JsonWriter::write(*value);
}
