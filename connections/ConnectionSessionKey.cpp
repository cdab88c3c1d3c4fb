#include "connections/ConnectionSessionKey.h"

#include "connections/TConnection.h"
#include "platform/streaming/PublishedProperties.h"

#include <QVarLengthArray>

#include <algorithm>
#include <utility>


namespace {

QString settingText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(u'\n');
    return value.toString();
}

// The text as the connection uses it; "\x01" marks one that could not be
// expanded, so it never equals an expanded text.
QString expanded(const TConnection &connection, const QString &text)
{
    try {
        return connection.ModifyConnectionString(text);
    } catch (const std::exception &) {
        return u'\x01' + text;
    }
}

} // namespace

QString ConnectionSessionKey(const TConnection &Connection, const QHash<QString, QString> &Overrides,
                             const QString &Identity)
{
    QString key;
    key.reserve(512);
    auto add = [&key](auto text) {
        key += text;
        key += QChar(u'\0');
    };
    // A few overrides at most, looked at once: each setting's name is then
    // compared in place, without a copy of it or a walk of the hash.
    QVarLengthArray<std::pair<QStringView, const QString *>, 4> overrides;
    for (auto it = Overrides.constBegin(); it != Overrides.constEnd(); ++it)
        overrides.append({it.key(), &it.value()});
    add(QLatin1StringView(Connection.metaObject()->className()));
    for (const QMetaProperty &property : PublishedProperties::of(Connection.metaObject())) {
        if (!property.isStored())
            continue;
        const QLatin1StringView name(property.name());
        const QVariant value = property.read(&Connection);
        add(name);
        const auto overridden = std::find_if(overrides.cbegin(), overrides.cend(),
                                             [name](const auto &entry) { return entry.first == name; });
        if (overridden != overrides.cend())
            add(expanded(Connection, *overridden->second));
        else if (value.metaType().id() == QMetaType::QString)
            add(expanded(Connection, value.toString()));
        else
            add(settingText(value));
    }
    add(Identity);
    return key;
}
