/*
 * Edits the designer's grid settings, which live in the application's ini file. They are read each
 * time the program shows the dialog and written back only on OK, so Cancel leaves the file
 * untouched. Execute tells the caller by its result whether new settings were stored; the caller
 * has to read them from there, as the form is gone by then.
 */
#include "designer/reportdesigner/TOptionsForm.h"

#include "designer/reportdesigner/DesignerGridSettings.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace T = ReportDesignerTexts;

namespace {

// A number field that takes its value only from its arrows.
QSpinBox *GridStepBox(const char *name, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(TOptionsForm::MinGridStep, TOptionsForm::MaxGridStep);
    // The read-only line edit blocks typing, while the arrows still step the value within the
    // range.
    if (auto *edit = box->findChild<QLineEdit *>())
        edit->setReadOnly(true);
    return box;
}

} // namespace

TOptionsForm::TOptionsForm(QWidget *parent)
    : TqzForm(parent)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(T::OptionsCaption);

    auto *group = new QGroupBox(T::GridOptions, this);
    group->setObjectName(QStringLiteral("gbGrid"));
    eSnapToGrid = new QCheckBox(T::OptionsSnapToGrid, group);
    eSnapToGrid->setObjectName(QStringLiteral("eSnapToGrid"));
    eGridX = GridStepBox("eGridX", group);
    eGridY = GridStepBox("eGridY", group);
    auto *grid = new QGridLayout(group);
    // The check box spans five columns, one for each label and number field in the row below.
    grid->addWidget(eSnapToGrid, 0, 0, 1, 5);
    grid->addWidget(new QLabel(T::OptionsGridSize, group), 1, 0);
    grid->addWidget(new QLabel(T::OptionsGridX, group), 1, 1);
    grid->addWidget(eGridX, 1, 2);
    grid->addWidget(new QLabel(T::OptionsGridY, group), 1, 3);
    grid->addWidget(eGridY, 1, 4);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setText(T::OptionsOK);
    ok->setDefault(true);
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setText(T::OptionsCancel);
    // OK ends in the form's own accept, which stores the settings before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &TOptionsForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TOptionsForm::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    // A dialog border: the window keeps its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TOptionsForm::Execute(QWidget *Parent)
{
    // Centred on the window that opens it, as a dialog with a parent is.
    TOptionsForm form(Parent ? Parent->window() : nullptr);
    return form.exec() == QDialog::Accepted;
}

void TOptionsForm::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; reading the file then would overwrite what the user has changed but not yet
    // confirmed.
    if (!event->spontaneous()) {
        const DesignerGridSettings settings = DesignerGridSettings::Read(GetAppIni());
        eSnapToGrid->setChecked(settings.SnapToGrid);
        // A spin box limits a value to its range, so a stored step below MinGridStep shows as
        // MinGridStep, and OK then writes that value back.
        eGridX->setValue(settings.GridX);
        eGridY->setValue(settings.GridY);
    }
    TqzForm::showEvent(event);
}

void TOptionsForm::accept()
{
    DesignerGridSettings settings;
    settings.SnapToGrid = eSnapToGrid->isChecked();
    settings.GridX = eGridX->value();
    settings.GridY = eGridY->value();
    // Written before the base class closes the dialog, so the new settings are in place when exec
    // returns Accepted.
    settings.Write(GetAppIni());
    TqzForm::accept();
}
