#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TCdsAction.h"

#include <atomic>

// Reads the largest value of a field, an integer, as its "Value".
class TCdsMaxAction : public TCdsAction
{
    Q_OBJECT
    Q_PROPERTY(QString Field MEMBER Field)

public:
    using TCdsAction::TCdsAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCdsMax; }
    static int GetImageIndex() { return 27; }

    // A template.
    QString Field;

    void Execute() override;
    const NameRules &GetNameRules() const override;
    // "Value" (any letter case): the maximum of the last execution.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }

private:
    std::atomic<qint32> FValue{0};
};
