#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

// Runs its children when the Try before it caught a failure; the failure's
// message is its value "Error".
class TCatchAction : public TJuxContainerBase
{
    Q_OBJECT

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCatch; }
    static int GetImageIndex() { return 81; }

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void CheckForErrors(TCheckErrorsObject *errObj) override;

    // The Try before it sets and clears the message of the caught failure.
    QString ErrorMsg() const;
    void SetErrorMsg(const QString &message);
    void ClearErrorMsg() { SetErrorMsg(QString()); }

private:
    mutable QMutex m_mutex;
    QString FErrorMsg;
};
