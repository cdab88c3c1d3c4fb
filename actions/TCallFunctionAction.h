#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TFunctionAction.h"
#include "actions/TJuxActionBase.h"

#include <QPointer>

// Calls a function action with parameter values: one line per parameter, a
// name, "=" and an expression; values are passed by position.
class TCallFunctionAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(TFunctionAction *FunctionAction READ FunctionAction WRITE SetFunctionAction)
    Q_PROPERTY(QStringList Parameters MEMBER Parameters)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCallFunction; }
    static int GetImageIndex() { return 11; }

    // Empty again when the function is freed.
    TFunctionAction *FunctionAction() const { return m_function.data(); }
    void SetFunctionAction(TFunctionAction *Value) { m_function = Value; }
    QStringList Parameters;

    // The name of a line (before the first "=") and its expression (after it).
    static QString LineName(const QString &line);
    static QString LineExpression(const QString &line);

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    void DebugInfo(QStringList &sl) override;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;

private:
    QPointer<TFunctionAction> m_function;
};
