#include "connections/ConnectionSessionKey.h"

#include "connections/TConnection.h"
#include "platform/streaming/PublishedProperties.h"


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
    auto add = [&key](const QString &text) {
        key += text;
        key += QChar(u'\0');
    };
    add(QString::fromLatin1(Connection.metaObject()->className()));
    for (const QMetaProperty &property : PublishedProperties::of(Connection.metaObject())) {
        if (!property.isStored())
            continue;
        const QString name = QString::fromLatin1(property.name());
        const QVariant value = property.read(&Connection);
        add(name);
        if (Overrides.contains(name))
            add(expanded(Connection, Overrides.value(name)));
        else if (value.metaType().id() == QMetaType::QString)
            add(expanded(Connection, value.toString()));
        else
            add(settingText(value));
    }
    add(Identity);
    return key;
}
