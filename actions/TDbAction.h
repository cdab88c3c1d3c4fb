#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

class TCheckErrorsObject;
class TConnection;

// The base of the database actions that run once rather than for rows:
// they name one of the script's databases and work on it through its
// connection.
class TDbAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString Database MEMBER Database)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetGroup() { return ActionPalette::GroupDatabase; }

    // The script database by its name as written; no template.
    QString Database;

protected:
    // The script database's connection, opened.
    TConnection *OpenConnection();
    // The connection of the same database in the designer's check, from the
    // checker's own collection (a copy of the script's database is added
    // there the first time), opened; never the running script's.
    TConnection *OpenCheckConnection(TCheckErrorsObject *errObj);
};
