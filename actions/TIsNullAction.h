#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <atomic>

// Whether the value that Variable names is Null or unassigned (an empty
// text is a value); answered whatever value name is asked.
class TIsNullAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString Variable MEMBER Variable)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpIsNull; }
    static int GetImageIndex() { return 154; }

    QString Variable;

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    std::atomic<bool> m_result{false};
};
