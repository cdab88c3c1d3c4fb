#pragma once

// Stored classes that cover every kind of property the component text form
// knows; the streaming tests and the reader's fuzz target use them.

#include "platform/streaming/Collection.h"
#include "platform/streaming/Component.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// A colour: written by name when it has one, else as a number.
struct TTestColor
{
    quint32 rgb = 0;
    bool operator==(const TTestColor &other) const { return rgb == other.rgb; }
};
Q_DECLARE_METATYPE(TTestColor)

// A plain record, stored as dotted properties.
struct TTestMargins
{
    Q_GADGET
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int Top MEMBER Top)

public:
    int Left = 0;
    int Top = 0;
    bool operator==(const TTestMargins &other) const { return Left == other.Left && Top == other.Top; }
};

// A nested persistent object owned by its holder.
class TTestFont : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Size MEMBER Size)
    Q_PROPERTY(TFontStyles Style READ style WRITE setStyle)

public:
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    explicit TTestFont(QObject *parent = nullptr) : QObject(parent) {}

    TFontStyles style() const { return Style; }
    void setStyle(TFontStyles style) { Style = style; }

    QString Name = QStringLiteral("Tahoma");
    int Size = 8;
    TFontStyles Style;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TTestFont::TFontStyles)

class TTestNode;

class TTestItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(TTestNode *Link MEMBER Link)
    Q_PROPERTY(QStringList Values MEMBER Values)
    Q_PROPERTY(QString Kind READ kind WRITE setKind)

public:
    using TCollectionItem::TCollectionItem;

    QString kind() const { return m_kind; }
    // Keeps any name, but refuses one that begins with "Unknown", as a
    // connection kind that no class is registered under is refused.
    void setKind(const QString &kind);

    QString Caption;
    int Width = 64;
    TTestNode *Link = nullptr;
    QStringList Values;

private:
    QString m_kind;
};

// A tree node: every kind of property, and child nodes as nested blocks.
class TTestNode : public TComponent
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Visible")
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(qint64 Big MEMBER Big)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(TAlignment Align MEMBER Align)
    Q_PROPERTY(TTestFont *Font READ font CONSTANT)
    Q_PROPERTY(QStringList Lines MEMBER Lines)
    Q_PROPERTY(QVariant Value MEMBER Value)
    Q_PROPERTY(QByteArray Data MEMBER Data)
    Q_PROPERTY(QChar Separator MEMBER Separator)
    Q_PROPERTY(TTestNode *Target MEMBER Target)
    Q_PROPERTY(TCollection *Items READ items CONSTANT)
    Q_PROPERTY(TTestMargins Margins MEMBER Margins)
    Q_PROPERTY(TTestColor Color MEMBER Color)
    Q_PROPERTY(QString Secret MEMBER Secret STORED false)
    Q_PROPERTY(QString Version READ version)

public:
    enum TAlignment { taLeft, taRight, taCenter };
    Q_ENUM(TAlignment)

    explicit TTestNode(QObject *owner = nullptr);

    TTestFont *font() const { return m_font; }
    TCollection *items() const { return m_items; }
    QString version() const { return QStringLiteral("1.0"); }

    TTestItem *addItem() { return static_cast<TTestItem *>(m_items->add()); }
    TTestNode *addChild(const QString &name, QObject *owner);
    const QList<TTestNode *> &children() const { return m_children; }

    QList<TComponent *> streamedChildren() const override;
    void readChild(TComponent *child) override;

    QString Caption;
    int Count = 0;
    qint64 Big = 0;
    double Ratio = 1.5;
    bool Enabled = true;
    bool Visible = false;
    TAlignment Align = taLeft;
    QStringList Lines;
    QVariant Value;
    QByteArray Data;
    QChar Separator = u';';
    TTestNode *Target = nullptr;
    TTestMargins Margins;
    TTestColor Color;
    QString Secret;

private:
    TTestFont *m_font;
    TCollection *m_items;
    QList<TTestNode *> m_children;
};

// The root of a stored tree: the node's properties and two of its own.
class TTestScript : public TTestNode
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Mode")
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(TMode Mode MEMBER Mode)

public:
    enum TMode { tmNormal, tmMockup };
    Q_ENUM(TMode)

    using TTestNode::TTestNode;

    QString Title;
    TMode Mode = tmNormal;
};

// A node that declares Caption again, with storage of its own: the stored
// form keeps one Caption, at the base class's place.
class TTestRenamed : public TTestNode
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER OwnCaption)

public:
    using TTestNode::TTestNode;

    QString OwnCaption;
};

// A component that holds no children.
class TTestLeaf : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)

public:
    using TComponent::TComponent;

    QString Text;
};

// Registers the test classes and the colour type once.
void registerTestClasses();

#include <ostream>

// Shows strings as text in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
