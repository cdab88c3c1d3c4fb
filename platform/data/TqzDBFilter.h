#pragma once

#include "core/values/RegionalSettings.h"
#include "platform/data/TCustomExpr.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TqzBooleanStack.h"
#include "platform/data/TqzFilterParser.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The record filter language: conditions such as
//   Country = 'SE' AND (Amount >= 100 OR NOT Name = 'A*')
// compiled once into a postfix list and evaluated against the current
// record of a dataset. Fields are compared with constants ('text', numbers,
// "date", TRUE/FALSE, NULL) or with other fields; text constants are
// patterns with * and ? unless foNoPartialCompare is set.
//
// Literals are read with fixed rules, never with the user's regional
// settings: numbers with "." as the decimal separator, dates as
// dd.mm.yyyy hh:nn:ss, so a stored filter means the same on every machine.
class TqzDBFilter
{
public:
    // Supplies the field of a comparison at each evaluation, in place of the
    // lookup at compile time.
    using TOnFindFieldEvent = std::function<TField *(const QString &FieldName)>;

    explicit TqzDBFilter(TDataSet *ADataset);

    bool IsEmpty() const { return m_list.isEmpty(); }
    const QString &Filter() const { return m_filter; }
    // Stores the text and discards the compiled list; the next evaluation
    // compiles it.
    void SetFilter(const QString &Value);
    TFilterOptions Options() const { return m_options; }
    void SetOptions(TFilterOptions Value) { m_options = Value; }
    const QList<TCustomExpr> &List() const { return m_list; }
    void SetOnFindField(TOnFindFieldEvent Event) { m_onFindField = std::move(Event); }

    void ClearFilter() { m_list.clear(); }
    // Compiles Filter; raises Exception with the dataset's name for a
    // syntax error, EConvertError for a literal that cannot be read.
    void BuildFilter();
    // Whether the dataset's current record satisfies the filter; an empty
    // filter accepts every record.
    bool Evaluate();

    // The settings that number and date literals are read with.
    static const RegionalSettings &LiteralSettings();

private:
    void Disjunction();
    void Conjunction();
    void Factor();
    void Condition();
    TField *LookupField(const QString &Name) const;
    [[noreturn]] void Fail(const QString &Text, const QString &Token) const;
    void Next() { m_parser->NextToken(); }
    bool AtWord(const char16_t *Word) const;

    bool Compare(const TCustomExpr &Expr) const;

    TDataSet *m_dataset;
    QList<TCustomExpr> m_list;
    QString m_filter;
    TFilterOptions m_options;
    std::unique_ptr<TqzFilterParser> m_parser;
    TqzBooleanStack m_boolStack;
    TOnFindFieldEvent m_onFindField;
};
