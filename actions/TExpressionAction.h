#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/StoredVariant.h"
#include "actions/WithExpression.h"

#include <functional>

// Computes an expression and keeps the value as its "Value", or hands it to
// the action or writable system variable that AssignResultTo names. When
// the computation fails, the value becomes DefaultValue unless that is Null.
class TExpressionAction : public WithExpression<TValueActionBase>
{
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER Expression)
    Q_PROPERTY(QString AssignResultTo MEMBER AssignResultTo)
    Q_PROPERTY(StoredVariant DefaultValue READ StoredDefaultValue WRITE SetStoredDefaultValue)

public:
    using WithExpression<TValueActionBase>::WithExpression;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpExpression; }
    static int GetImageIndex() { return 4; }

    QString AssignResultTo;
    Variant DefaultValue;
    StoredVariant StoredDefaultValue() const { return {DefaultValue}; }
    void SetStoredDefaultValue(const StoredVariant &value) { DefaultValue = value.Value; }

    void Execute() override;
    const NameRules &GetNameRules() const override;

private:
    // Computes and delivers; a failure takes DefaultValue first.
    void Deliver(const std::function<void(const Variant &)> &deliver);
};
