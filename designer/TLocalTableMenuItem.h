#pragma once

#include <QAction>
#include <QString>

// A menu item naming one local table of a script database; the main window
// builds its local-table menu in the watches popup from such items.
class TLocalTableMenuItem : public QAction
{
    Q_OBJECT
    Q_PROPERTY(QString Database MEMBER Database)
    Q_PROPERTY(QString TableName MEMBER TableName)

public:
    using QAction::QAction;

    QString Database;
    QString TableName;
};
