#pragma once

#include "actions/TDbIteratorAction.h"

// Runs its children for every row an SQL query returns; in mock-up mode the
// rows may come from lines of the action instead of the database.
class TDbSelectAction : public TDbIteratorAction
{
    Q_OBJECT
    Q_PROPERTY(QString SQL MEMBER SQL)
    Q_PROPERTY(QString NotFoundMessage MEMBER NotFoundMessage)
    Q_PROPERTY(QStringList MockupData READ MockupData WRITE SetMockupData)
    Q_PROPERTY(QStringList Params READ Params WRITE SetParams)

public:
    using TDbIteratorAction::TDbIteratorAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDbSelect; }
    static int GetImageIndex() { return 146; }

    QString SQL;
    QString NotFoundMessage;
    QStringList MockupData() const { return m_mockupData; }
    void SetMockupData(const QStringList &Value) { m_mockupData = Value; }
    QStringList Params() const { return m_params; }
    void SetParams(const QStringList &Value) { m_params = Value; }

    // The SQL as it is sent: templates expanded (an unknown reference stays
    // as written) and comment lines removed.
    QString FinalSql() const;

    TDataSet *GetDataset() override;
    void AfterOpenDataset(TDataSet *Dataset) override;
    void Execute() override;
    void DebugInfo(QStringList &sl) override;
    void Validate() override;
    const NameRules &GetNameRules() const override;

private:
    QStringList m_mockupData;
    QStringList m_params;
    QString FFinalSql;
};
