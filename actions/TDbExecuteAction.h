#pragma once

#include "actions/TDbAction.h"

// Runs one SQL statement that returns no rows on a script database and logs
// how many rows it changed. The statement's templates are expanded (an
// unknown reference stays as written) and its comment lines dropped; values
// that come from a request belong in Params, where they are bound.
class TDbExecuteAction : public TDbAction
{
    Q_OBJECT
    Q_PROPERTY(QString SQL MEMBER SQL)
    Q_PROPERTY(QStringList Params READ Params WRITE SetParams)

public:
    using TDbAction::TDbAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDbExecute; }
    static int GetImageIndex() { return 117; }

    QString SQL;
    QStringList Params() const { return m_params; }
    void SetParams(const QStringList &Value) { m_params = Value; }

    // The statement last sent.
    QString FinalSql() const { return FFinalSql; }

    void Execute() override;
    void Validate() override;
    const NameRules &GetNameRules() const override;

private:
    QStringList m_params;
    QString FFinalSql;
};
