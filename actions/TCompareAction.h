#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/IElsePredecessor.h"
#include "actions/TJuxActionBase.h"

#include <atomic>

// Runs its children when two texts compare as its operation asks.
class TCompareAction : public TJuxContainerBase, public IElsePredecessor
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Operation")
    Q_PROPERTY(QString Value1 MEMBER Value1)
    Q_PROPERTY(QString Value2 MEMBER Value2)
    Q_PROPERTY(TCompareOperation Operation MEMBER Operation)

public:
    enum TCompareOperation { coEqual, coNotEqual, coGreater, coGreaterOrEqual, coLess, coLessOrEqual };
    Q_ENUM(TCompareOperation)

    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCompare; }
    static int GetImageIndex() { return 113; }

    QString Value1;
    QString Value2;
    TCompareOperation Operation = coEqual;

    // Texts compare by character code, letter case counting, a prefix
    // before the longer text; they are never read as numbers.
    static bool Compare(const QString &value1, const QString &value2, TCompareOperation operation);

    void Execute() override;
    bool Condition() const override { return m_condition; }
    const NameRules &GetNameRules() const override;

private:
    std::atomic<bool> m_condition{false};
};
