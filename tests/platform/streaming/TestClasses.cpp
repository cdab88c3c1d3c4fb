/*
 * Gives the test classes the behaviour that streaming needs: they hold child nodes, refuse a value
 * and turn colours into stored values and back. Child nodes are kept in a list of their own, apart
 * from their owner. registerTestClasses must run before a text that names these classes is read.
 */
#include "TestClasses.h"

#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ERefusedValue.h"
#include "platform/streaming/PropertyValues.h"

namespace {

const QList<std::pair<QString, quint32>> colourNames = {
    {QStringLiteral("clBlack"), 0x000000},
    {QStringLiteral("clRed"), 0x0000FF},
    {QStringLiteral("clWhite"), 0xFFFFFF},
};

StreamValue writeColour(const QVariant &value)
{
    const quint32 rgb = value.value<TTestColor>().rgb;
    for (const auto &[name, known] : colourNames) {
        if (known == rgb)
            return StreamValue::fromIdentifier(name);
    }
    // Without a name the number is stored: 0x123456 becomes 1193046.
    return StreamValue::fromInteger(rgb);
}

std::optional<QVariant> readColour(const StreamValue &value)
{
    // The range check comes before the cast, which would cut off higher bits.
    if (value.kind == StreamValue::Integer && value.integer >= 0 && value.integer <= 0xFFFFFFFF)
        return QVariant::fromValue(TTestColor{quint32(value.integer)});
    for (const auto &[name, known] : colourNames) {
        if (value.isIdentifier(name))
            return QVariant::fromValue(TTestColor{known});
    }
    return std::nullopt;
}

} // namespace

TTestNode::TTestNode(QObject *owner)
    : TComponent(owner)
    , m_font(new TTestFont(this))
    , m_items(new TCollection([] { return new TTestItem; }, this))
{
}

TTestNode *TTestNode::addChild(const QString &name, QObject *owner)
{
    auto *child = new TTestNode(owner);
    child->setObjectName(name);
    m_children.append(child);
    return child;
}

QList<TComponent *> TTestNode::streamedChildren() const
{
    return {m_children.cbegin(), m_children.cend()};
}

void TTestNode::readChild(TComponent *child)
{
    auto *node = qobject_cast<TTestNode *>(child);
    // The base class raises an error for a child of another class, so only nodes are appended.
    if (!node)
        TComponent::readChild(child);
    m_children.append(node);
}

void TTestItem::setKind(const QString &kind)
{
    // Stored before the check, so a refused kind is still kept.
    m_kind = kind;
    if (kind.startsWith(u"Unknown"))
        throw ERefusedValue(QStringLiteral("Kind %1 not known").arg(kind));
}

void registerTestClasses()
{
    // The static's initializer runs once, so later calls register nothing again.
    static const bool registered = [] {
        ClassRegistry::registerClass<TTestNode>();
        ClassRegistry::registerClass<TTestScript>();
        ClassRegistry::registerClass<TTestLeaf>();
        ClassRegistry::registerClass<TTestRenamed>();
        PropertyValues::registerType(QMetaType::fromType<TTestColor>(), {writeColour, readColour});
        return true;
    }();
    Q_UNUSED(registered);
}
