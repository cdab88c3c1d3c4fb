#include "report/ReportUnits.h"

#include "core/support/Exception.h"

#include <atomic>
#include <cfenv>
#include <cmath>
#include <cstdlib>

namespace {

std::atomic<int> screenPixelsPerInch{96};

} // namespace

int RoundToEven(long double value)
{
    // The default rounding mode of the floating-point environment is to
    // nearest, ties to even; nothing in the programs changes it.
    return int(std::nearbyintl(value));
}

int ScreenPixelsPerInch()
{
    return screenPixelsPerInch.load(std::memory_order_relaxed);
}

void SetScreenPixelsPerInch(int pixelsPerInch)
{
    if (pixelsPerInch < 1)
        throw Exception(QStringLiteral("Invalid screen resolution %1").arg(pixelsPerInch));
    screenPixelsPerInch.store(pixelsPerInch, std::memory_order_relaxed);
}

namespace {

// numerator / denominator rounded to the nearest integer, halves to even,
// computed exactly: in floating point, v / 254 × ppi lands beside the half
// for some ties (2033 / 254 × 127 is 1016.5000000000001) and would round
// them away from the even neighbour.
int roundedQuotient(long long numerator, long long denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    long long quotient = numerator / denominator;
    long long remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    const long long twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && (quotient & 1)))
        ++quotient;
    return int(quotient);
}

} // namespace

int MMToPixels(int v, int pixelsPerInch)
{
    return roundedQuotient((long long)v * pixelsPerInch, 254);
}

int PixelsToMM(int p, int pixelsPerInch)
{
    return roundedQuotient((long long)p * 254, pixelsPerInch);
}

int MMToScreen(int v)
{
    return MMToPixels(v, ScreenPixelsPerInch());
}

int ScreenToMM(int p)
{
    return PixelsToMM(p, ScreenPixelsPerInch());
}

int MMToPoints(int v)
{
    return MMToPixels(v, 72);
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = (long long)a * b;
    long long quotient = product / c;
    const long long remainder = product % c;
    if (std::llabs(remainder) * 2 >= std::llabs((long long)c))
        quotient += ((product < 0) != (c < 0)) ? -1 : 1;
    return int(quotient);
}
