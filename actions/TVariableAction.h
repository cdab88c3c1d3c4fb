#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/IValueAction.h"
#include "actions/StoredVariant.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

// A script variable: each run starts from the stored Value; other actions
// change the run-time value through SetValue. Its value is "Value".
class TVariableAction : public TJuxActionBase, public IValueAction
{
    Q_OBJECT
    Q_PROPERTY(StoredVariant Value READ StoredValue WRITE SetStoredValue)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpVariable; }
    static int GetImageIndex() { return 123; }

    // The start value, as stored.
    Variant Value() const;
    void SetValueSetting(const Variant &value);
    StoredVariant StoredValue() const { return {Value()}; }
    void SetStoredValue(const StoredVariant &value) { SetValueSetting(value.Value); }

    Variant RuntimeValue() const;
    void PrepareForRun() override;
    void Execute() override;
    void SetValue(const Variant &Value) override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }

private:
    mutable QMutex m_mutex;
    Variant m_value;
    Variant FRuntimeValue;
};
