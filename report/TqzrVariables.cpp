/*
 * Keeps the report's variables and finds them by name, creating one on demand when the report has
 * an OnGetVar handler. The collection's factory makes only TqzrVariable items, which is what the
 * static casts here rely on.
 */
#include "report/TqzrVariables.h"

#include "core/support/Exception.h"
#include "report/ReportTexts.h"
#include "report/TqzrReport.h"

TqzrVariables::TqzrVariables(TqzrReport *Report, QObject *owner)
    : TCollection([] { return new TqzrVariable; }, owner)
    , FReport(Report)
{
}

TqzrVariable *TqzrVariables::Add()
{
    return static_cast<TqzrVariable *>(add());
}

TqzrVariable *TqzrVariables::Items(int Index) const
{
    return static_cast<TqzrVariable *>(item(Index));
}

void TqzrVariables::SetItems(int Index, const TqzrVariable &Value)
{
    Items(Index)->Assign(Value);
}

TqzrVariable *TqzrVariables::FindVariable(const QString &Name)
{
    for (TCollectionItem *entry : items()) {
        auto *variable = static_cast<TqzrVariable *>(entry);
        if (variable->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return variable;
    }
    if (!FReport || !FReport->OnGetVar)
        return nullptr;
    // The new variable joins the collection and is named before the handler sees it. Later lookups
    // find it in the loop above, so the handler is not asked again, even if it set no value.
    TqzrVariable *variable = Add();
    variable->SetName(Name);
    FReport->OnGetVar(variable);
    return variable;
}

TqzrVariable *TqzrVariables::VarByName(const QString &Name)
{
    TqzrVariable *variable = FindVariable(Name);
    if (!variable)
        throw Exception(ReportTexts::CantFindVariable.arg(Name));
    return variable;
}

void TqzrVariables::Assign(const TqzrVariables &Source)
{
    // Clearing first would empty the source if it were this same collection.
    if (&Source == this)
        return;
    clear();
    for (TCollectionItem *entry : Source.items())
        Add()->Assign(*static_cast<TqzrVariable *>(entry));
}
