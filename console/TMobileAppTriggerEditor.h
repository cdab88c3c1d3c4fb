#pragma once

#include "console/TTriggerEditForm.h"

// The editor of mobile-app triggers: adds "Wait for result".
class TMobileAppTriggerEditor : public TTriggerEditForm
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TMobileAppTriggerEditor(QWidget *parent = nullptr);

protected:
    void LoadFromTrigger() override;
    void SaveToTrigger() override;

private:
    QCheckBox *m_waitForResult;
};
