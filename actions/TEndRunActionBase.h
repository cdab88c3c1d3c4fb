#pragma once

#include "actions/TJuxActionBase.h"

// The base of the actions that end the run with their message (a template):
// the expanded message is logged as an error line and raised as the
// exception the derived class names, which decides how the run reports the
// end.
class TEndRunActionBase : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString Message MEMBER Message)

public:
    using TJuxActionBase::TJuxActionBase;

    QString Message;

    void Execute() final;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

protected:
    // Raises the exception that ends the run with the message.
    [[noreturn]] virtual void EndRun(const QString &message) const = 0;
};
