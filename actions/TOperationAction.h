#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TValueActionBase.h"

// One of fourteen fixed operations on two texts (templates); the result is
// its "Value", or goes to the action AssignResultTo names.
class TOperationAction : public TValueActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Operation, CopyStart, CopyEnd")
    Q_PROPERTY(QString Value1 MEMBER Value1)
    Q_PROPERTY(QString Value2 MEMBER Value2)
    Q_PROPERTY(TActionOperation Operation MEMBER Operation)
    Q_PROPERTY(int CopyStart MEMBER CopyStart)
    Q_PROPERTY(int CopyEnd MEMBER CopyEnd)
    Q_PROPERTY(QString AssignResultTo MEMBER AssignResultTo)

public:
    enum TActionOperation {
        opNone,
        opMathPlus,
        opMathMinus,
        opMathMultiply,
        opMathDivide,
        opMathDiv,
        opMathMod,
        opTextLength,
        opTextAdd,
        opTextDelete,
        opTextCopy,
        opDateAddDay,
        opDateAddMonth,
        opDateAddYear,
    };
    Q_ENUM(TActionOperation)

    using TValueActionBase::TValueActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpOperation; }
    static int GetImageIndex() { return 4; }

    QString Value1;
    QString Value2;
    TActionOperation Operation = opNone;
    // The character range of the text operations, from 0, both ends included.
    int CopyStart = 0;
    int CopyEnd = 0;
    QString AssignResultTo;

    // The operation on the expanded texts A and B.
    static Variant Calculate(TActionOperation operation, const QString &a, const QString &b, int copyStart,
                             int copyEnd);

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
