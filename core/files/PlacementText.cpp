/*
 * Turns a window placement into five text fields and back; reading starts from a given geometry
 * and overrides it field by field, as far as the text is usable.
 */
#include "core/files/PlacementText.h"

#include <QStringList>

#include <optional>

namespace {

bool between(int value, int limit)
{
    return value > 0 && value < limit;
}

} // namespace

QString PlacementText::format(const QRect &geometry, bool maximized)
{
    // The far edges are position plus size, because QRect::right() and bottom() are one less: left
    // 10 and width 800 store 810, not 809.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(geometry.left())
        .arg(geometry.top())
        .arg(geometry.left() + geometry.width())
        .arg(geometry.top() + geometry.height())
        .arg(maximized ? 1 : 0);
}

PlacementText::Applied PlacementText::apply(const QString &text, QRect geometry, const QSize &screen)
{
    Applied applied{geometry, false};
    if (text.isEmpty())
        return applied;
    QString fields = text;
    fields.replace(u';', u'|');
    const QStringList parts = fields.split(u'|');
    const auto field = [&parts](int index) -> std::optional<int> {
        if (index >= parts.size())
            return std::nullopt;
        bool ok = false;
        const int value = parts.at(index).trimmed().toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    };

    QRect &g = applied.geometry;
    const auto left = field(0);
    if (!left)
        return applied;
    // Moving keeps the size, so a text that ends after the position leaves width and height as
    // they were.
    if (between(*left, screen.width()))
        g.moveLeft(*left);
    const auto top = field(1);
    if (!top)
        return applied;
    if (between(*top, screen.height()))
        g.moveTop(*top);
    const auto right = field(2);
    if (!right)
        return applied;
    // Measured from the left edge now in force: left 10 and right 810 give width 800. If the
    // stored left was out of range, the passed-in one counts.
    if (between(*right - g.left(), screen.width()))
        g.setWidth(*right - g.left());
    const auto bottom = field(3);
    if (!bottom)
        return applied;
    if (between(*bottom - g.top(), screen.height()))
        g.setHeight(*bottom - g.top());
    const auto maximized = field(4);
    // A missing flag or a value other than 1 means not maximised.
    applied.maximize = maximized && *maximized == 1;
    return applied;
}
