/*
 * Maps a length in units, with margins at both ends, onto a ruler's pixels. The constructor fixes
 * the scale first and derives the numbered step from it; the conversions and Ticks only read the
 * results.
 */
#include "report/preview/RulerScale.h"

#include <cmath>

RulerScale::RulerScale(int Start, int End, int StartMargin, int EndMargin, int Pixels, int LabelExtent)
    : m_start(Start)
    , m_length(End - Start)
    , m_startMargin(StartMargin)
    , m_pixels(Pixels)
{
    const int totalLength = m_length + StartMargin + EndMargin;
    m_pixPerUnit = totalLength != 0 ? double(Pixels) / totalLength : 0;
    // 1, 2, 5, 10, 20, 50, ...: the first step whose numbers have room.
    static const int factors[] = {1, 2, 5};
    m_longUnit = 1;
    // With 2 pixels per unit and a label extent of 25, step 10 gives 20 pixels, too few, and step
    // 20 gives 40, so 20 is taken.
    if (m_pixPerUnit > 0)
        for (long long power = 1; power <= 1000000000LL; power *= 10) {
            bool found = false;
            for (int factor : factors) {
                m_longUnit = int(factor * power);
                if (std::lround(m_longUnit * m_pixPerUnit) >= LabelExtent) {
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
    m_numberOfUnits = m_longUnit != 0 ? m_length / m_longUnit : 0;
}

int RulerScale::UnitToPix(double Units) const
{
    return int(std::lround((m_startMargin + Units) * m_pixPerUnit));
}

double RulerScale::PixToUnit(int Pixels) const
{
    if (m_pixPerUnit == 0)
        return 0;
    return (Pixels + 1) / m_pixPerUnit - m_startMargin;
}

QList<RulerScale::Tick> RulerScale::Ticks() const
{
    QList<Tick> ticks;
    for (int a = 0; a <= m_numberOfUnits; ++a) {
        const int units = a * m_longUnit;
        const int x = UnitToPix(units);
        if (x > 1 && x < m_pixels - 1)
            ticks.append({x, m_start + units, true});
        // With length 100 and step 20, the tick at 100 gets no half tick, which would lie beyond
        // the scale.
        if (units < m_length)
            ticks.append({UnitToPix(units + m_longUnit / 2.0), 0, false});
    }
    return ticks;
}
