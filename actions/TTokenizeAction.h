#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "core/script/IBreakLoopAction.h"

#include <QMutex>

#include <atomic>

// Runs its children once for every part of its input cut at its token; the
// current part is the value "Value".
class TTokenizeAction : public TJuxContainerBase, public IBreakLoopAction
{
    Q_OBJECT
    Q_PROPERTY(QString Input MEMBER Input)
    Q_PROPERTY(QString Token MEMBER Token)

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpTokenize; }
    static int GetImageIndex() { return 145; }

    QString Input;
    QString Token;

    // The parts of input: every token (letter case counting) and every line
    // end cuts; a cut at the very end adds no empty part.
    static QStringList Tokenize(const QString &input, const QString &token);

    void Execute() override;
    void BreakLoop() override { FBreakLoop = true; }
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    std::atomic<bool> FBreakLoop{false};
    mutable QMutex m_valueMutex;
    QString m_value;
};
