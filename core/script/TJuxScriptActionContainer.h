#pragma once

#include "core/script/TJuxScriptAction.h"

// An action whose work is running its children in order.
class TJuxScriptActionContainer : public TJuxScriptAction
{
    Q_OBJECT

public:
    explicit TJuxScriptActionContainer(QObject *owner = nullptr);

    bool CanHaveChildren() const override;
    // Runs the children, then tells each of them that the container is done.
    void Execute() override;
    void InitPrefix() override;
    void PrepareForRun() override;
    void UnPrepare() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;

protected:
    // Runs each child; once the script's exit flag is up, only a child that
    // always executes runs, with the flag lowered while it does.
    void ExecuteChildren();
};
