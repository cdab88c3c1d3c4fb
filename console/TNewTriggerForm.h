#pragma once

#include "server/TriggerRegistry.h"

#include <QDialog>

class QLabel;
class QListWidget;

// Chooses the kind of a new trigger from the registered kinds, in registry
// order, showing the help of the selected one.
class TNewTriggerForm : public QDialog
{
    Q_OBJECT

public:
    explicit TNewTriggerForm(QWidget *parent = nullptr);

    // The chosen kind; valid after OK.
    TRegisteredJuxScriptTrigger Selected() const;

    void accept() override;

private:
    void ShowHelp();

    QList<TRegisteredJuxScriptTrigger> m_entries;
    QListWidget *m_list;
    QLabel *m_help;
};
