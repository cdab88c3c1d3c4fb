#pragma once

// Lengths of the report engine are integers in tenths of a millimetre (254
// per inch). Every conversion to and from device units rounds the exact
// quotient to the nearest integer, halves to the even neighbour.

// Rounds to the nearest integer, halves to the even neighbour.
int RoundToEven(long double value);

// The screen resolution the design view and the screen conversions use: an
// engine setting, 96 unless the designer sets its screen's logical
// resolution. It is never read from the platform, so headless runs (the
// offscreen platform, the server) convert alike. Any thread may read it.
int ScreenPixelsPerInch();
// Values below 1 are refused with an Exception.
void SetScreenPixelsPerInch(int pixelsPerInch);

// v / 254 × the screen's pixels per inch.
int MMToScreen(int v);
// p / the screen's pixels per inch × 254.
int ScreenToMM(int p);
// v / 254 × 72 (PDF points).
int MMToPoints(int v);

// The same conversions for any resolution (the page printer's MMToPixH and
// PixToMMH at its horizontal resolution, for example).
int MMToPixels(int v, int pixelsPerInch);
int PixelsToMM(int p, int pixelsPerInch);

// Windows' MulDiv: a × b / c rounded half away from zero, in 64 bits; -1
// when c is 0.
int MulDiv(int a, int b, int c);
