#pragma once

#include "actions/IElsePredecessor.h"
#include "actions/TDbIteratorAction.h"

#include <atomic>

// Looks for rows of a table whose columns equal the search values and runs
// its children once, on the first row found; a following Else reads
// whether anything was found.
class TDbSearchAction : public TDbIteratorAction, public IElsePredecessor
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "LogicalNot")
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QStringList SearchFields READ SearchFields WRITE SetSearchFields)
    Q_PROPERTY(bool LogicalNot MEMBER LogicalNot)

public:
    using TDbIteratorAction::TDbIteratorAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDbSearch; }
    static int GetImageIndex() { return 146; }

    QString TableName;
    bool LogicalNot = false;
    QStringList SearchFields() const { return m_searchFields; }
    void SetSearchFields(const QStringList &Value) { m_searchFields = Value; }

    // The record filter of a search on a connection without SQL: one
    // condition per value, "name=value", joined by " AND ", each value one
    // literal written by the filter's own rules (FilterLiteral), whatever
    // the program's regional settings. A text that holds a single quote
    // raises, since the filter language has no escape for it.
    struct FilterValue
    {
        QString Name;
        Variant Value;
    };
    static QString SearchFilter(const QList<FilterValue> &values);

    TDataSet *GetDataset() override;
    void Execute() override;
    bool Condition() const override { return FCondition; }
    void Validate() override;
    const NameRules &GetNameRules() const override;

private:
    QStringList m_searchFields;
    std::atomic<bool> FCondition{false};
};
