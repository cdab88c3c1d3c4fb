#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

#include <optional>

// A colour as stored layouts hold it: $00BBGGRR for an RGB value, a system
// colour as $FF000000 plus its index, clNone and clDefault as their special
// values. The text form writes a named colour by its clXxx name and any
// other as an integer.
struct TColor
{
    qint32 Value = 0;

    constexpr TColor() = default;
    constexpr explicit TColor(qint32 value)
        : Value(value)
    {}
    bool operator==(const TColor &) const = default;

    // The colour drawn: RGB values as they are, system colours as the fixed
    // RGB of the platform's default scheme, clNone and clDefault by their
    // low 24 bits.
    QColor toQColor() const;
    static TColor fromRgb(int red, int green, int blue);

    // The clXxx name of the value; nullopt when it has none.
    std::optional<QString> name() const;
    // The value of a clXxx name, compared without regard to case.
    static std::optional<TColor> fromName(QStringView name);
};
Q_DECLARE_METATYPE(TColor)

inline constexpr TColor clBlack{0x000000};
inline constexpr TColor clMaroon{0x000080};
inline constexpr TColor clGreen{0x008000};
inline constexpr TColor clOlive{0x008080};
inline constexpr TColor clNavy{0x800000};
inline constexpr TColor clPurple{0x800080};
inline constexpr TColor clTeal{0x808000};
inline constexpr TColor clGray{0x808080};
inline constexpr TColor clSilver{0xC0C0C0};
inline constexpr TColor clRed{0x0000FF};
inline constexpr TColor clLime{0x00FF00};
inline constexpr TColor clYellow{0x00FFFF};
inline constexpr TColor clBlue{0xFF0000};
inline constexpr TColor clFuchsia{0xFF00FF};
inline constexpr TColor clAqua{0xFFFF00};
inline constexpr TColor clWhite{0xFFFFFF};
inline constexpr TColor clNone{0x1FFFFFFF};
inline constexpr TColor clDefault{0x20000000};
inline constexpr TColor clWindow{qint32(0xFF000005)};
inline constexpr TColor clWindowText{qint32(0xFF000008)};
inline constexpr TColor clBtnFace{qint32(0xFF00000F)};
