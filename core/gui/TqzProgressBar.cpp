#include "core/gui/TqzProgressBar.h"

#include <cmath>

TqzProgressBar::TqzProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
}

QString TqzProgressBar::text() const
{
    // A bar without a maximum shows 0 % rather than dividing by zero.
    const double percent = maximum() > 0 ? double(value()) / maximum() * 100.0 : 0.0;
    return QString::number(qRound64(std::nearbyint(percent))) + u'%';
}
