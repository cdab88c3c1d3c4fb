#pragma once

#include <QIcon>
#include <QString>

// The palette picture of a report element class. The class registry names
// a picture resource per class, but no such pictures ship with the
// program; the glyph is drawn instead: the capitals of the class name after
// its "Tqzr" prefix (at most two, "EL" for TqzrExprLabel) on a silver tile.
QIcon PaletteGlyph(const QString &ClassName);
// The letters the glyph shows.
QString PaletteInitials(const QString &ClassName);
