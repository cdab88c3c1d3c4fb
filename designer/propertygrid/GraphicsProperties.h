#pragma once

#include "designer/formdesign/TClassProperty.h"
#include "designer/formdesign/TOrdinalProperty.h"
#include "report/TColor.h"

#include <QList>

// The editors of the report engine's graphics types: colours, fonts,
// character sets, brush and pen styles.

// TColor: the colour's name, else "$" and its eight hexadecimal digits;
// the list holds the standard colour names and "Other...", which opens the
// colour dialog.
class TColorProperty : public TIntegerProperty
{
public:
    using TIntegerProperty::TIntegerProperty;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    QStringList GetValues() const override;
    void SetValue(const QString &Value) override;
    void ListMeasureWidth(const QString &Value, const QFontMetrics &Metrics, int &AWidth) const override;
    void ListDrawValue(const QString &Value, QPainter &Painter, const QRect &Rect, bool Selected) const override;
    void PropDrawValue(QPainter &Painter, const QRect &Rect, bool Selected) const override;
};

// TFont: its properties as child rows; the edit button opens the font
// dialog.
class TFontProperty : public TClassProperty
{
public:
    using TClassProperty::TClassProperty;

    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

// TFontCharset: the character set's identifier, else its number.
class TFontCharsetProperty : public TIntegerProperty
{
public:
    using TIntegerProperty::TIntegerProperty;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    QStringList GetValues() const override;
    void SetValue(const QString &Value) override;
};

// TBrushStyle: an enumeration whose rows show a sample of the style.
class TBrushStyleProperty : public TEnumProperty
{
public:
    using TEnumProperty::TEnumProperty;

    void ListMeasureWidth(const QString &Value, const QFontMetrics &Metrics, int &AWidth) const override;
    void ListDrawValue(const QString &Value, QPainter &Painter, const QRect &Rect, bool Selected) const override;
    void PropDrawValue(QPainter &Painter, const QRect &Rect, bool Selected) const override;
};

// TPenStyle: an enumeration whose rows show a line of the style.
class TPenStyleProperty : public TEnumProperty
{
public:
    using TEnumProperty::TEnumProperty;

    void ListMeasureWidth(const QString &Value, const QFontMetrics &Metrics, int &AWidth) const override;
    void ListDrawValue(const QString &Value, QPainter &Painter, const QRect &Rect, bool Selected) const override;
    void PropDrawValue(QPainter &Painter, const QRect &Rect, bool Selected) const override;
};

// The standard colours the colour editor offers, in their order.
QList<TColor> StandardColors();
