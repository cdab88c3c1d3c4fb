/*
 * Finds which properties of a class are secret by walking its meta-object chain, and hands the
 * matching string values of a stored tree to a callback.
 */
#include "platform/streaming/SecretProperties.h"

#include "platform/streaming/ClassRegistry.h"

#include <QMetaClassInfo>
#include <QRegularExpression>

QStringList SecretPropertyNames(const QString &ClassName)
{
    const ClassRegistry::Entry *entry = ClassRegistry::getClass(ClassName);
    if (!entry)
        return {};
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QStringList names;
    // Each step reads only the entries its own class declares. classInfoCount() counts inherited
    // ones too, so starting at 0 would add a base's names again for each descendant.
    for (const QMetaObject *meta = entry->metaObject; meta; meta = meta->superClass()) {
        for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i) {
            if (qstrcmp(meta->classInfo(i).name(), "SecretProperties") == 0)
                names += QString::fromLatin1(meta->classInfo(i).value()).split(separators, Qt::SkipEmptyParts);
        }
    }
    return names;
}

void ForEachSecretProperty(StreamObject &Tree,
                           const std::function<void(StreamObject &Owner, StreamProperty &Property)> &Action)
{
    const QStringList secrets = SecretPropertyNames(Tree.className);
    if (!secrets.isEmpty()) {
        for (StreamProperty &property : Tree.properties) {
            if (property.value.kind == StreamValue::String && secrets.contains(property.name, Qt::CaseInsensitive))
                Action(Tree, property);
        }
    }
    // Children are visited even when this object's class names no secrets or is not registered.
    for (StreamObject &child : Tree.children)
        ForEachSecretProperty(child, Action);
}
