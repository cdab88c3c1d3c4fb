#pragma once

#include "core/json/JsonValue.h"

#include <QString>
#include <QStringView>

#include <optional>

// A shop's answer to a request, read for its outcome: the member "success"
// and the members that carry an error text or a new object's id.
class OpenCartAnswer
{
public:
    // Raises "Cannot parse json." when the text is not a JSON object.
    explicit OpenCartAnswer(const QString &text);

    const QString &Text() const { return m_text; }
    // Whether the member "success" is the value true.
    bool Succeeded() const;
    // The member at a "/"-separated path of names (letter case counts) as
    // text: a string as it is, any other value as JSON text. Nothing when
    // the path leads nowhere.
    std::optional<QString> Member(QStringView path) const;

private:
    QString m_text;
    JsonValue m_value;
};
