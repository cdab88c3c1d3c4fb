/*
 * Asks for the name of a trigger group and accepts it only when it is filled in, valid and not in
 * use. The caller sets OldName and ActiveServerFile beforehand and reads Name afterwards; the
 * dialog itself changes nothing in the file.
 */
#include "console/TTriggerGroupEditForm.h"

#include "console/ConsoleTexts.h"
#include "console/InputChecks.h"
#include "core/gui/CommandGuard.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTriggerGroup.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Looks through triggers and groups alike, since they share one set of names. Group names are
// compared without case, so "Reports" is taken when a group "reports" exists.
bool ownsName(const TJuxtornServerFile &file, const QString &name)
{
    if (file.TriggerByName(name))
        return true;
    for (const TJuxtornTriggerGroup *group : file.Groups()) {
        if (group->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

TTriggerGroupEditForm::TTriggerGroupEditForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TTriggerGroupEditForm"));
    setWindowTitle(ConsoleTexts::GroupCaption);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("eName"));
    auto *form = new QFormLayout;
    form->addRow(ConsoleTexts::NameLabel, m_name);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(ConsoleTexts::Ok, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(ConsoleTexts::Cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TTriggerGroupEditForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TTriggerGroupEditForm::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(320, 100);
}

QString TTriggerGroupEditForm::Name() const
{
    return m_name->text();
}

void TTriggerGroupEditForm::SetName(const QString &Value)
{
    m_name->setText(Value);
}

void TTriggerGroupEditForm::accept()
{
    const bool passed = RunCommand([this] {
        CheckRequiredEdit(m_name, ConsoleTexts::EnterName);
        CheckValidName(m_name->text(), m_name);
        // A name equal to OldName skips the search, which would otherwise find the group being
        // renamed. Without a server file there is nothing to compare with, and the first two
        // checks alone decide.
        if (m_name->text() != OldName && ActiveServerFile && ownsName(*ActiveServerFile, m_name->text()))
            FailCheck(m_name, ConsoleTexts::TriggerOrGroupExists);
    });
    if (passed)
        QDialog::accept();
}
