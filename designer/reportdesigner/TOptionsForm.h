#pragma once

#include "designer/reportdesigner/TqzForm.h"

class QCheckBox;
class QSpinBox;

// The dialog "Designer options": snapping and the grid size of the report
// designer, read from the settings file when it is shown and written there
// by OK; Cancel writes nothing.
class TOptionsForm : public TqzForm
{
    Q_OBJECT

public:
    // The steps the dialog offers.
    static constexpr int MinGridStep = 2;
    static constexpr int MaxGridStep = 20;

    explicit TOptionsForm(QWidget *parent = nullptr);

    // Shows the dialog modally; true when it was confirmed.
    static bool Execute(QWidget *Parent);

    QCheckBox *eSnapToGrid;
    QSpinBox *eGridX;
    QSpinBox *eGridY;

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
};
