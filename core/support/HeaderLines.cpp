#include "core/support/HeaderLines.h"

std::optional<QString> HeaderLineValue(const QString &Line, const QString &Name)
{
    // The colon must follow the name at once: "appidx: 1" is not named
    // "appid".
    const bool named = Line.startsWith(Name, Qt::CaseInsensitive) && Line.size() > Name.size()
                       && Line.at(Name.size()) == u':';
    if (!named)
        return std::nullopt;
    return Line.mid(Name.size() + 1).trimmed();
}

std::optional<QString> FindHeader(const QStringList &Lines, const QString &Name)
{
    for (const QString &line : Lines) {
        if (auto value = HeaderLineValue(line, Name))
            return value;
    }
    return std::nullopt;
}
