/*
 * Keeps two datasets apart: FDataset holds the rows of a run, FDesingtimeDataset those the
 * designer looks at while no run is active. A derived action builds either one through GetDataset,
 * and GetValue picks the one to read. For a run, the derived Execute hands its dataset to
 * ReplaceDataset and opens it before RunRowLoop steps through it. Both are owned here and freed on
 * replacement.
 */
#include "actions/TDbIteratorAction.h"

#include "actions/DbActionRules.h"
#include "connections/TConnection.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CaseBlind.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

namespace {

const QString recordCountName = QStringLiteral("RecordCount");

QString withoutBlanks(QString name)
{
    name.remove(u' ');
    return name;
}

// Whether the field name, its blanks left out, is the name, compared without
// regard to case: what withoutBlanks(fieldName).compare(name) says, without a
// copy of every field's name at every look-up.
bool sameWithoutBlanks(const QString &fieldName, const QString &name)
{
    // Leaving blanks out only shortens a name.
    if (fieldName.size() < name.size())
        return false;
    if (!fieldName.contains(u' '))
        return CaseBlind::Same(fieldName, QStringView(name));
    // Only the field's side loses its blanks: the field "Order ID" is found as "OrderID", not as
    // "Order ID". Names must therefore be asked for as GetVariables lists them.
    return CaseBlind::Same(withoutBlanks(fieldName), QStringView(name));
}

} // namespace

TDbIteratorAction::TDbIteratorAction(QObject *owner)
    : TJuxIteratorBase(owner)
{
}

// Defined here because the header only declares TDataSet, and the owning pointers need the
// complete type to delete it.
TDbIteratorAction::~TDbIteratorAction() = default;

void TDbIteratorAction::AfterOpenDataset(TDataSet *)
{
}

TConnection *TDbIteratorAction::OpenConnection()
{
    return OpenScriptDatabase(GetProject(), Database);
}

TDataSet *TDbIteratorAction::ReplaceDataset(TDataSet *dataset)
{
    FDataset.reset(dataset);
    return dataset;
}

void TDbIteratorAction::FreeDataset()
{
    FDataset.reset();
}

// Needs an open dataset in FDataset. The loop ends at the last row, when the script is told to
// exit or when an iteration returns false; a cancelled script raises EAbort instead. The count is
// logged on each of these ways out.
void TDbIteratorAction::RunRowLoop()
{
    TJuxtornScript *project = GetProject();
    ClearBreakLoop();
    int counter = 0;
    try {
        while (!FDataset->Eof()) {
            if (project->Cancel())
                throw EAbort();
            if (project->ExitScript())
                break;
            // Counted before the children run, so a failure in the third row logs 3, while a
            // cancel noticed before the third row logs 2.
            ++counter;
            // Leaving here skips Next, so the dataset stays on the row that ended the loop.
            if (!ExecuteIteration())
                break;
            FDataset->Next();
        }
    } catch (...) {
        LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
        throw;
    }
    LogExecuted(ActionTexts::LoopExecutedTimes.arg(counter));
}

TField *TDbIteratorAction::FindFieldByVarName(const TDataSet *dataset, const QString &name)
{
    for (int i = 0; i < dataset->FieldCount(); ++i) {
        TField *field = dataset->Fields(i);
        if (sameWithoutBlanks(field->FieldName(), name))
            return field;
    }
    return nullptr;
}

Variant TDbIteratorAction::NonNullValue(const TField *field)
{
    if (!field->IsNull())
        return field->Value();
    switch (field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return Variant(0);
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return Variant(0.0);
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return Variant(0);
    default:
        return Variant(QString());
    }
}

Variant TDbIteratorAction::GetValue(const QString &s, bool canReturnNull)
{
    TJuxtornScript *project = GetProject();
    // A script started inside the designer counts as running and reads the run's dataset.
    if (IsDesignMode() && project && !project->Running())
        return DesignTimeValue(s);
    if (!FDataset)
        throw Exception(ActionTexts::DatasetNotActiveToRead + s);
    // Tested before the fields, so a column of this name is hidden. The comparison minds letter
    // case, unlike the one for columns.
    if (s == recordCountName)
        return Variant(FDataset->RecordCount());
    const TField *field = FindFieldByVarName(FDataset.get(), s);
    if (!field)
        throw Exception(ActionTexts::FieldNotFound.arg(s));
    return canReturnNull ? field->Value() : NonNullValue(field);
}

Variant TDbIteratorAction::DesignTimeValue(const QString &s)
{
    if (!FDesingtimeDataset || !FDesingtimeDataset->Active())
        throw Exception(ActionTexts::DatasetNotActive);
    if (s == recordCountName)
        return Variant(FDesingtimeDataset->RecordCount());
    const TField *field = FindFieldByVarName(FDesingtimeDataset.get(), s);
    if (!field)
        throw Exception(ActionTexts::FieldNotFound.arg(s));
    // A Null reads as empty text here for every field type, so a numeric column gives no 0 as it
    // does through NonNullValue.
    return field->IsNull() ? Variant(QString()) : field->Value();
}

void TDbIteratorAction::GetVariables(QStringList &sl)
{
    TJuxIteratorBase::GetVariables(sl);
    if (Database.isEmpty())
        return;
    const QString prefix = objectName() + u'.';
    // An open design-time dataset is reused, so repeated listings send no new query until
    // ResetDesignTimeDataset is called. After a failed open it is not active, and the next listing
    // tries again.
    if (!FDesingtimeDataset || !FDesingtimeDataset->Active()) {
        try {
            FDesingtimeDataset.reset();
            FDesingtimeDataset.reset(GetDataset());
            FDesingtimeDataset->Open();
        } catch (const std::exception &) {
            sl.append(objectName() + QStringLiteral(".Unknown"));
            return;
        }
        AfterOpenDataset(FDesingtimeDataset.get());
    }
    for (int i = 0; i < FDesingtimeDataset->FieldCount(); ++i)
        sl.append(prefix + withoutBlanks(FDesingtimeDataset->Fields(i)->FieldName()));
    sl.append(prefix + recordCountName);
}

void TDbIteratorAction::PrepareDesignTimeValue()
{
    // Always builds a new dataset, even when one is open, and lets errors reach the caller, where
    // GetVariables turns them into an "Unknown" entry.
    FDesingtimeDataset.reset();
    FDesingtimeDataset.reset(GetDataset());
    FDesingtimeDataset->Open();
}

void TDbIteratorAction::ResetDesignTimeDataset()
{
    FDesingtimeDataset.reset();
}
