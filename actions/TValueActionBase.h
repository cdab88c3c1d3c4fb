#pragma once

#include "actions/IValueAction.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

// The base of a plain action whose result is its value "Value", which other
// actions may also hand it through IValueAction. The value is locked, as a
// run on another thread may read it while the designer shows it.
class TValueActionBase : public TJuxActionBase, public IValueAction
{
    Q_OBJECT

public:
    using TJuxActionBase::TJuxActionBase;

    void SetValue(const Variant &Value) override;
    Variant Value() const;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }

private:
    mutable QMutex m_mutex;
    Variant m_value;
};
