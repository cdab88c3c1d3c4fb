#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <algorithm>

// Texts compared without regard to case exactly as Qt's comparison with
// Qt::CaseInsensitive compares them (its sign), worked out inline for the
// ASCII texts that names of actions, fields, classes and properties are: Qt's
// own comparison folds every character through its tables, which costs more
// than the rest of a look-up by name. A character outside ASCII in either
// text leaves the whole comparison to Qt.
namespace CaseBlind {

template<class Other>
int Compare(QStringView a, Other b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive);
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Qt compares character by character, so texts of different lengths never
// match.
template<class Other>
bool Same(QStringView a, Other b)
{
    return a.size() == b.size() && Compare(a, b) == 0;
}

} // namespace CaseBlind
