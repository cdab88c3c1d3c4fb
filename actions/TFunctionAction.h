#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/IExitFunction.h"
#include "actions/IValueAction.h"
#include "actions/TJuxActionBase.h"

#include <QList>
#include <QMutex>

#include <atomic>

// A body of actions that runs only when a call-function action calls it.
// Its values are "Result" and each parameter by name.
class TFunctionAction : public TJuxContainerBase, public IValueAction, public IExitFunction
{
    Q_OBJECT
    Q_PROPERTY(QStringList Parameters READ Parameters WRITE SetParameters)

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFunction; }
    static int GetImageIndex() { return 3; }

    QStringList Parameters() const;
    void SetParameters(const QStringList &Value);

    // Reached in the tree's order, a function is skipped with its body.
    void Execute() override;
    // Runs the body; a call-function action calls it.
    void CallFunction();
    // The values passed by position, one per line of the call.
    void SetParamValues(const QList<Variant> &values);
    void SetValue(const Variant &Value) override;
    void ExitFunction() override { FExitFunction = true; }

    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }

private:
    mutable QMutex m_mutex;
    QStringList m_parameters;
    QList<Variant> FParamValues;
    Variant FResult;
    std::atomic<bool> FExitFunction{false};
};
