/*
 * Supplies the defaults of a component without children: nothing to write, and an exception when
 * the reader hands it a child.
 */
#include "platform/streaming/Component.h"

#include "core/support/Exception.h"

TComponent::TComponent(QObject *owner)
    : QObject(owner)
{
}

QList<TComponent *> TComponent::streamedChildren() const
{
    return {};
}

void TComponent::readChild(TComponent *child)
{
    // A child without a name is reported by its class.
    const QString childName = child->objectName().isEmpty()
                                  ? QString::fromLatin1(child->metaObject()->className())
                                  : child->objectName();
    throw Exception(QStringLiteral("%1 cannot hold the child component %2")
                        .arg(QString::fromLatin1(metaObject()->className()), childName));
}
