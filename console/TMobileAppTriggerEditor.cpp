/*
 * Adds one check box to the base trigger editor and carries its state to and from the trigger's
 * WaitForResult. On loading and on saving, the base class handles its own fields first.
 */
#include "console/TMobileAppTriggerEditor.h"

#include "console/ConsoleTexts.h"
#include "server/TJuxtornTrigger.h"

#include <QCheckBox>
#include <QFormLayout>

TMobileAppTriggerEditor::TMobileAppTriggerEditor(QWidget *parent)
    : TTriggerEditForm(parent)
{
    setObjectName(QStringLiteral("TMobileAppTriggerEditor"));
    m_waitForResult = new QCheckBox(ConsoleTexts::WaitForResult);
    m_waitForResult->setObjectName(QStringLiteral("cbWaitForResult"));
    // Only the starting state: LoadFromTrigger replaces it with the trigger's own value.
    m_waitForResult->setChecked(true);
    RuntimeLayout()->addRow(m_waitForResult);
    setWindowTitle(ConsoleTexts::MobileAppTriggerCaption);
}

void TMobileAppTriggerEditor::LoadFromTrigger()
{
    TTriggerEditForm::LoadFromTrigger();
    m_waitForResult->setChecked(Trigger->WaitForResult);
}

void TMobileAppTriggerEditor::SaveToTrigger()
{
    TTriggerEditForm::SaveToTrigger();
    Trigger->WaitForResult = m_waitForResult->isChecked();
}
