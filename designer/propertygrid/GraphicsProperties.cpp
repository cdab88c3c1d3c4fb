/*
 * Converts colours, fonts, character sets, brush styles and pen styles between stored values and
 * what a property row shows. Colours and character sets are ordinals: GetValue gives a name or
 * digits, and SetValue tries names before handing the text to TIntegerProperty. The font editor
 * instead writes a dialog's answer into the held font objects. Colour, brush and pen rows are
 * drawn from text: PropDrawValue passes the visible text to ListDrawValue, which looks up its
 * value again and paints a sample beside it.
 */
#include "designer/propertygrid/GraphicsProperties.h"

#include "designer/formdesign/IPropEditorDesigner.h"
#include "designer/propertygrid/PropertyGridTexts.h"
#include "report/GraphicsTypes.h"
#include "report/TFont.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace T = PropertyGridTexts;

namespace {

// A square box of the row's height at the row's left, and the text right
// of it.
QRect sampleBox(const QRect &Rect, int Width)
{
    // Leaves a one-pixel margin on each side: a row at (0, 0) that is 20 high, with Width 20,
    // gives a box at (1, 1) of 18 by 18.
    return QRect(Rect.left() + 1, Rect.top() + 1, Width - 2, Rect.height() - 2);
}

void drawTextAfter(QPainter &Painter, const QRect &Rect, int Indent, const QString &Text)
{
    Painter.drawText(Rect.adjusted(Indent + 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Text);
}

QColor textColor(bool Selected)
{
    return QApplication::palette().color(Selected ? QPalette::HighlightedText : QPalette::WindowText);
}

} // namespace

QList<TColor> StandardColors()
{
    QList<TColor> colors = {clBlack, clMaroon, clGreen, clOlive, clNavy,   clPurple, clTeal,  clGray,
                            clSilver, clRed,   clLime,  clYellow, clBlue,  clFuchsia, clAqua, clWhite,
                            TColor(0xC0DCC0), TColor(0xF0CAA6), TColor(0xF0FBFF), TColor(0xA4A0A0)};
    // Tries 31 system colour numbers, such as 0xFF000005 for index 5, and keeps those with a name.
    // GetValues dereferences name() unchecked, so a colour without a name must not enter this
    // list.
    for (qint32 index = 0; index <= 0x1E; ++index) {
        const TColor system(qint32(0xFF000000) | index);
        if (system.name())
            colors.append(system);
    }
    colors.append(clNone);
    colors.append(clDefault);
    return colors;
}

TPropertyAttributes TColorProperty::GetAttributes() const
{
    return paMultiSelect | paValueList | paRevertable;
}

QString TColorProperty::GetValue() const
{
    const TColor color{qint32(GetOrdValue())};
    if (const std::optional<QString> name = color.name())
        return *name;
    // The cast to unsigned keeps a negative number at eight digits with no minus sign; 0x123456
    // comes out as $00123456.
    return QStringLiteral("$%1").arg(quint32(color.Value), 8, 16, QLatin1Char('0')).toUpper();
}

QStringList TColorProperty::GetValues() const
{
    QStringList names;
    for (const TColor &color : StandardColors())
        names.append(*color.name());
    names.append(T::OtherColor);
    return names;
}

void TColorProperty::SetValue(const QString &Value)
{
    if (Value.isEmpty()) {
        SetOrdValue(0);
        return;
    }
    // The dialog entry is tested before the names because it is a command, not a colour. A
    // cancelled dialog returns an invalid colour, which leaves the value as it was.
    if (Value.compare(T::OtherColor, Qt::CaseInsensitive) == 0) {
        const QColor chosen = QColorDialog::getColor(TColor(qint32(GetOrdValue())).toQColor(),
                                                     QApplication::activeWindow());
        if (chosen.isValid())
            SetOrdValue(TColor::fromRgb(chosen.red(), chosen.green(), chosen.blue()).Value);
        return;
    }
    if (const std::optional<TColor> named = TColor::fromName(Value)) {
        SetOrdValue(named->Value);
        return;
    }
    TIntegerProperty::SetValue(Value);
}

void TColorProperty::ListMeasureWidth(const QString &, const QFontMetrics &Metrics, int &AWidth) const
{
    // AWidth arrives holding a width and is added to, making room for the square sample;
    // ListDrawValue takes the square's side from the row height.
    AWidth += Metrics.height();
}

void TColorProperty::ListDrawValue(const QString &Value, QPainter &Painter, const QRect &Rect, bool Selected) const
{
    const int side = Rect.height();
    const QRect box = sampleBox(Rect, side);
    const std::optional<TColor> color = TColor::fromName(Value);
    Painter.save();
    Painter.setPen(Qt::black);
    Painter.setBrush(color ? color->toQColor() : QColor(Qt::white));
    // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and height,
    // so the rectangle is shrunk to keep the frame inside the box.
    Painter.drawRect(box.adjusted(0, 0, -1, -1));
    Painter.setPen(textColor(Selected));
    drawTextAfter(Painter, Rect, side, Value);
    Painter.restore();
}

void TColorProperty::PropDrawValue(QPainter &Painter, const QRect &Rect, bool Selected) const
{
    if (GetVisualValue().isEmpty())
        TIntegerProperty::PropDrawValue(Painter, Rect, Selected);
    else
        ListDrawValue(GetVisualValue(), Painter, Rect, Selected);
}

TPropertyAttributes TFontProperty::GetAttributes() const
{
    return paSubProperties | paDialog | paMultiSelect | paReadOnly;
}

void TFontProperty::Edit()
{
    // The first held object seeds the dialog, and the chosen font then goes to the held fonts;
    // objects of another kind are skipped. Nothing changes if the first object is no TFont or the
    // dialog is cancelled.
    const QList<QObject *> held = HeldObjects();
    auto *current = held.isEmpty() ? nullptr : qobject_cast<TFont *>(held.first());
    if (!current)
        return;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, current->toQFont(), QApplication::activeWindow());
    if (!ok)
        return;
    for (QObject *object : held) {
        auto *font = qobject_cast<TFont *>(object);
        if (!font)
            continue;
        font->SetName(chosen.family());
        // QFont reports a point size of -1 when its size was set in pixels; the edited font then
        // keeps its old size.
        if (chosen.pointSize() > 0)
            font->SetSize(chosen.pointSize());
        // Built from an empty set, so a style left unticked in the dialog is cleared as well.
        Graphics::TFontStyles style;
        style.setFlag(Graphics::fsBold, chosen.bold());
        style.setFlag(Graphics::fsItalic, chosen.italic());
        style.setFlag(Graphics::fsUnderline, chosen.underline());
        style.setFlag(Graphics::fsStrikeOut, chosen.strikeOut());
        font->SetStyle(style);
    }
    if (Designer())
        Designer()->Modified();
}

TPropertyAttributes TFontCharsetProperty::GetAttributes() const
{
    return paMultiSelect | paValueList | paSortList;
}

QString TFontCharsetProperty::GetValue() const
{
    const TFontCharset charset{quint8(GetOrdValue())};
    return charset.name().value_or(QString::number(charset.Value));
}

QStringList TFontCharsetProperty::GetValues() const
{
    QStringList names;
    // The counter is an int because a quint8 wraps from 255 to 0 and would never end the loop.
    for (int value = 0; value < 256; ++value)
        if (const std::optional<QString> name = TFontCharset(quint8(value)).name())
            names.append(*name);
    return names;
}

void TFontCharsetProperty::SetValue(const QString &Value)
{
    if (const std::optional<TFontCharset> charset = TFontCharset::fromName(Value)) {
        SetOrdValue(charset->Value);
        return;
    }
    TIntegerProperty::SetValue(Value);
}

void TBrushStyleProperty::ListMeasureWidth(const QString &, const QFontMetrics &Metrics, int &AWidth) const
{
    AWidth += Metrics.height();
}

void TBrushStyleProperty::ListDrawValue(const QString &Value, QPainter &Painter, const QRect &Rect,
                                        bool Selected) const
{
    const int side = Rect.height();
    const QRect box = sampleBox(Rect, side);
    const QMetaEnum styles = QMetaEnum::fromType<Graphics::TBrushStyle>();
    bool known = false;
    // For an unknown name keyToValue gives -1 and sets known to false, so known must be tested
    // before style indexes the table.
    const auto style = Graphics::TBrushStyle(styles.keyToValue(Value.toLatin1().constData(), &known));
    const QColor window = QApplication::palette().color(QPalette::Window);
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    // Indexed by the enumeration's numeric value, so the order here must follow
    // Graphics::TBrushStyle.
    static const Qt::BrushStyle patterns[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,
                                               Qt::VerPattern,   Qt::FDiagPattern, Qt::BDiagPattern,
                                               Qt::CrossPattern, Qt::DiagCrossPattern};
    Painter.save();
    // The background goes first because hatch patterns paint only their lines.
    Painter.fillRect(box, window);
    if (known && style != Graphics::bsClear)
        Painter.fillRect(box, QBrush(text, patterns[style]));
    Painter.setPen(Qt::black);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(box.adjusted(0, 0, -1, -1));
    Painter.setPen(textColor(Selected));
    drawTextAfter(Painter, Rect, side, Value);
    Painter.restore();
}

void TBrushStyleProperty::PropDrawValue(QPainter &Painter, const QRect &Rect, bool Selected) const
{
    if (GetVisualValue().isEmpty())
        TEnumProperty::PropDrawValue(Painter, Rect, Selected);
    else
        ListDrawValue(GetVisualValue(), Painter, Rect, Selected);
}

void TPenStyleProperty::ListMeasureWidth(const QString &, const QFontMetrics &Metrics, int &AWidth) const
{
    AWidth += 2 * Metrics.height();
}

void TPenStyleProperty::ListDrawValue(const QString &Value, QPainter &Painter, const QRect &Rect,
                                      bool Selected) const
{
    // A line sample is twice as wide as a square one: a 20-pixel row starting at 0 gets a box 38
    // wide and text from x = 42.
    const int width = 2 * Rect.height();
    const QRect box = sampleBox(Rect, width);
    const QMetaEnum styles = QMetaEnum::fromType<Graphics::TPenStyle>();
    bool known = false;
    const auto style = Graphics::TPenStyle(styles.keyToValue(Value.toLatin1().constData(), &known));
    // Indexed by the numeric value of Graphics::TPenStyle, so a new style needs an entry at its
    // own position.
    static const Qt::PenStyle lines[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine, Qt::SolidLine,
                                          Qt::DotLine};
    Painter.save();
    Painter.fillRect(box, QApplication::palette().color(QPalette::Window));
    if (known) {
        Painter.setPen(QPen(QApplication::palette().color(QPalette::WindowText), 2, lines[style]));
        Painter.drawLine(box.left(), box.center().y(), box.right(), box.center().y());
    }
    Painter.setPen(textColor(Selected));
    drawTextAfter(Painter, Rect, width, Value);
    Painter.restore();
}

void TPenStyleProperty::PropDrawValue(QPainter &Painter, const QRect &Rect, bool Selected) const
{
    if (GetVisualValue().isEmpty())
        TEnumProperty::PropDrawValue(Painter, Rect, Selected);
    else
        ListDrawValue(GetVisualValue(), Painter, Rect, Selected);
}
