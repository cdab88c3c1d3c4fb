#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/PreparedExpression.h"
#include "actions/TJuxActionBase.h"

// A branch of its parent switch: runs its children when its value equals
// the switch value and no earlier case of the switch ran.
class TCaseAction : public TJuxContainerBase
{
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER Expression)

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCase; }
    static int GetImageIndex() { return 143; }

    QString Expression;

    void Execute() override;
    void UnPrepare() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    PreparedExpression m_expr;
};
