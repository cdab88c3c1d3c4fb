/*
 * Gives derived dialogs an OK/Cancel frame around Client. OK runs the virtual CheckOK through
 * RunCommand and accepts only on success, while Cancel rejects without any check.
 */
#include "designer/reportdesigner/TEditForm.h"

#include "core/gui/CommandGuard.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace T = ReportDesignerTexts;

TEditForm::TEditForm(QWidget *parent)
    : QDialog(parent)
{
    Client = new QWidget(this);
    btnOK = new QPushButton(T::EditOK, this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(T::EditCancel, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TEditForm::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Client, 1);
    layout->addLayout(bottom);
}

void TEditForm::accept()
{
    // RunCommand returns false when CheckOK raised, so the base accept, which would close the
    // dialog, is skipped.
    if (RunCommand([this] { CheckOK(); }))
        QDialog::accept();
}

void TEditForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (FCentred)
        return;
    // Centring happens on the first show only, so a dialog shown again stays where the user moved
    // it.
    FCentred = true;
    if (QWidget *main = parentWidget() ? parentWidget()->window() : QApplication::activeWindow())
        move(main->frameGeometry().center() - rect().center());
}
