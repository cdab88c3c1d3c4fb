#pragma once

#include <QObject>
#include <QStringList>

// Host objects for the script tests: a label with published properties of
// each kind the scripts reach, and a shape derived from it.
class TestLabel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER m_caption)
    Q_PROPERTY(int Width MEMBER m_width)
    Q_PROPERTY(LabelKind Kind MEMBER m_kind)
    Q_PROPERTY(LabelStyles Style READ style WRITE setStyle)
    Q_PROPERTY(QObject *Partner MEMBER m_partner)
    Q_PROPERTY(QString Fixed READ fixed)

public:
    enum LabelKind { lkPlain, lkBold, lkFramed };
    Q_ENUM(LabelKind)
    enum LabelStyle { lsUnderline = 1, lsItalic = 2, lsStrike = 4 };
    Q_DECLARE_FLAGS(LabelStyles, LabelStyle)
    Q_FLAG(LabelStyles)

    LabelStyles style() const { return m_style; }
    void setStyle(LabelStyles style) { m_style = style; }
    QString fixed() const { return QStringLiteral("fixed"); }

    QString m_caption;
    int m_width = 0;
    LabelKind m_kind = lkPlain;
    LabelStyles m_style;
    QObject *m_partner = nullptr;
    QStringList items{QStringLiteral("zero"), QStringLiteral("one")};
};

class TestShape : public TestLabel
{
    Q_OBJECT
};
