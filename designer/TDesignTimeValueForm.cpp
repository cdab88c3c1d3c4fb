/*
 * Builds a small dialog that names one variable of an action and asks for its value in a single
 * line edit. The caller may preset the text with SetValue, and reads it with Value once the dialog
 * is accepted; the text is passed through unchecked.
 */
#include "designer/TDesignTimeValueForm.h"

#include "designer/DesignerTexts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDesignTimeValueForm::TDesignTimeValueForm(const QString &actionName, const QString &variableName,
                                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DesignTimeValueForm"));
    setWindowTitle(DesignerTexts::DesignTimeValueCaption);
    // The action and variable names are joined with a dot, so "Query1" and "Id" read as
    // "Query1.Id" inside the sentence.
    lblText = new QLabel(DesignerTexts::DesignTimeValueStart + actionName + u'.' + variableName
                         + DesignerTexts::DesignTimeValueEnd);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    eValue = new QLineEdit;
    eValue->setObjectName(QStringLiteral("eValue"));
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(DesignerTexts::ButtonOK, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    // Enter in the value box presses this button.
    ok->setDefault(true);
    buttons->addButton(DesignerTexts::ButtonCancel, QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(DesignerTexts::DesignTimeValueLabel, eValue);
    // Installing the layout on the dialog makes it the parent of the widgets created above without
    // one.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, 150);
}

void TDesignTimeValueForm::SetValue(const QString &value)
{
    eValue->setText(value);
}

QString TDesignTimeValueForm::Value() const
{
    return eValue->text();
}

QString TDesignTimeValueForm::LabelText() const
{
    return lblText->text();
}
