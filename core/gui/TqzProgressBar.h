#pragma once

#include <QProgressBar>

// A progress bar that prints its rounded percentage (position of the
// maximum) followed by "%" in its centre.
class TqzProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit TqzProgressBar(QWidget *parent = nullptr);

    QString text() const override;
};
