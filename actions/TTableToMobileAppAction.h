#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

class TConnection;
class TDataSet;

// Answers a mobile app's table request with every row of a database table.
class TTableToMobileAppAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString Database MEMBER Database)
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QStringList Fields READ Fields WRITE SetFields)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpTableToMobileApp; }
    static int GetImageIndex() { return 23; }

    // The script database by its name as written; no template.
    QString Database;
    QString TableName;
    // "name=value" lines; a line with a value part sends the column of that
    // name as the response field of that name.
    QStringList Fields() const { return m_fields; }
    void SetFields(const QStringList &Value) { m_fields = Value; }

    void Execute() override;
    const NameRules &GetNameRules() const override;

protected:
    // The request's command ("Type"), or empty; raises when the script has
    // no request.
    QString RequestType() const;
    TConnection *OpenConnection();
    // Sends every row of the dataset, opening it; the dataset is freed
    // whatever happens.
    void SendRows(TDataSet *dataset);

private:
    QStringList m_fields;
};
