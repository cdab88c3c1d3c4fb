#pragma once

#include <QComboBox>

class QObject;

// The "Action:" list of an outside-service object editor: each caption
// carries the name of a value of the action's kind enumeration, so the list
// may show the kinds in an order of its own. Loading selects the entry of
// the stored value (the first entry when none has it); saving stores the
// selected entry's value, never its position.
class ServiceKindList : public QComboBox
{
    Q_OBJECT

public:
    explicit ServiceKindList(QWidget *parent = nullptr);

    void AddKind(const QString &caption, const QString &valueName);
    // The value name of the selected entry; empty when none is selected.
    QString SelectedValueName() const;

    void LoadFrom(const QObject *action, const char *property);
    void SaveTo(QObject *action, const char *property) const;
};
