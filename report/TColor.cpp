#include "report/TColor.h"

namespace {

struct NamedColor
{
    qint32 value;
    const char16_t *name;
};

// The names the text form knows, in the platform's order.
const NamedColor namedColors[] = {
    {0x000000, u"clBlack"},
    {0x000080, u"clMaroon"},
    {0x008000, u"clGreen"},
    {0x008080, u"clOlive"},
    {0x800000, u"clNavy"},
    {0x800080, u"clPurple"},
    {0x808000, u"clTeal"},
    {0x808080, u"clGray"},
    {0xC0C0C0, u"clSilver"},
    {0x0000FF, u"clRed"},
    {0x00FF00, u"clLime"},
    {0x00FFFF, u"clYellow"},
    {0xFF0000, u"clBlue"},
    {0xFF00FF, u"clFuchsia"},
    {0xFFFF00, u"clAqua"},
    {0xFFFFFF, u"clWhite"},
    {0xC0DCC0, u"clMoneyGreen"},
    {0xF0CAA6, u"clSkyBlue"},
    {0xF0FBFF, u"clCream"},
    {0xA4A0A0, u"clMedGray"},
    {qint32(0xFF000000), u"clScrollBar"},
    {qint32(0xFF000001), u"clBackground"},
    {qint32(0xFF000002), u"clActiveCaption"},
    {qint32(0xFF000003), u"clInactiveCaption"},
    {qint32(0xFF000004), u"clMenu"},
    {qint32(0xFF000005), u"clWindow"},
    {qint32(0xFF000006), u"clWindowFrame"},
    {qint32(0xFF000007), u"clMenuText"},
    {qint32(0xFF000008), u"clWindowText"},
    {qint32(0xFF000009), u"clCaptionText"},
    {qint32(0xFF00000A), u"clActiveBorder"},
    {qint32(0xFF00000B), u"clInactiveBorder"},
    {qint32(0xFF00000C), u"clAppWorkSpace"},
    {qint32(0xFF00000D), u"clHighlight"},
    {qint32(0xFF00000E), u"clHighlightText"},
    {qint32(0xFF00000F), u"clBtnFace"},
    {qint32(0xFF000010), u"clBtnShadow"},
    {qint32(0xFF000011), u"clGrayText"},
    {qint32(0xFF000012), u"clBtnText"},
    {qint32(0xFF000013), u"clInactiveCaptionText"},
    {qint32(0xFF000014), u"clBtnHighlight"},
    {qint32(0xFF000015), u"cl3DDkShadow"},
    {qint32(0xFF000016), u"cl3DLight"},
    {qint32(0xFF000017), u"clInfoText"},
    {qint32(0xFF000018), u"clInfoBk"},
    {qint32(0xFF00001A), u"clHotLight"},
    {qint32(0xFF00001B), u"clGradientActiveCaption"},
    {qint32(0xFF00001C), u"clGradientInactiveCaption"},
    {qint32(0xFF00001D), u"clMenuHighlight"},
    {qint32(0xFF00001E), u"clMenuBar"},
    {0x1FFFFFFF, u"clNone"},
    {0x20000000, u"clDefault"},
};

// The system colours of the platform's default scheme as $BBGGRR, by index;
// there is no system scheme to ask on a headless machine, and reports must
// print alike everywhere.
const qint32 systemColors[] = {
    0xC8C8C8, // scroll bar
    0x000000, // background (desktop)
    0xD1B499, // active caption
    0xDBCDBF, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xFCF7F4, // inactive border
    0xABABAB, // application workspace
    0xD77800, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
    0x000000, // (unused index 25)
    0xCC6600, // hot light
    0xEAD1B9, // gradient active caption
    0xF2E4D7, // gradient inactive caption
    0xFF9933, // menu highlight
    0xF0F0F0, // menu bar
};

} // namespace

QColor TColor::toQColor() const
{
    qint32 rgb = Value & 0xFFFFFF;
    if ((quint32(Value) & 0xFF000000u) == 0xFF000000u) {
        const int index = Value & 0xFF;
        rgb = index < int(std::size(systemColors)) ? systemColors[index] : 0;
    }
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor TColor::fromRgb(int red, int green, int blue)
{
    return TColor((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

std::optional<QString> TColor::name() const
{
    for (const NamedColor &named : namedColors) {
        if (named.value == Value)
            return QString::fromUtf16(named.name);
    }
    return std::nullopt;
}

std::optional<TColor> TColor::fromName(QStringView name)
{
    for (const NamedColor &named : namedColors) {
        if (name.compare(QStringView(named.name), Qt::CaseInsensitive) == 0)
            return TColor(named.value);
    }
    return std::nullopt;
}
