/*
 * Holds a report variable's value and decides when it is asked for, converted and announced.
 * Values from the host, the layout and dataset fields all pass through Store, which keeps only
 * real changes and tells the report. Text is held as it came, and Value converts it on each read
 * if it is marked narrow. Reset and the handler in Value write the held value directly, without
 * telling the report.
 */
#include "report/TqzrVariable.h"

#include "core/values/DateTimeFormat.h"
#include "report/TqzrDataset.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariables.h"

namespace {

QVariant toStored(const Variant &value)
{
    // Empty and Null need different stored forms, an invalid QVariant and one holding nullptr, so
    // that fromStored can tell them apart. Currency and date values become plain doubles, and the
    // stored form no longer says which they were.
    switch (value.type()) {
    case Variant::Type::Empty:
        return QVariant();
    case Variant::Type::Null:
        return QVariant::fromValue(nullptr);
    case Variant::Type::Currency:
    case Variant::Type::DateTime:
        return QVariant(value.toDouble());
    default:
        return value.toQVariant();
    }
}

Variant fromStored(const QVariant &value)
{
    if (!value.isValid())
        return Variant();
    if (value.metaType().id() == QMetaType::Nullptr)
        return Variant::null();
    return Variant::fromQVariant(value);
}

} // namespace

TqzrVariable::TqzrVariable(QObject *parent)
    : TCollectionItem(parent)
{
}

TqzrVariables *TqzrVariable::Variables() const
{
    return qobject_cast<TqzrVariables *>(collection());
}

TqzrReport *TqzrVariable::Report() const
{
    const TqzrVariables *variables = Variables();
    return variables ? variables->Report() : nullptr;
}

Variant TqzrVariable::Value()
{
    // The handler fills the held value, so it is asked only once unless it leaves the value empty.
    // Its text counts as wide and is returned unconverted.
    if (FValue.isEmpty() && OnGetValue) {
        OnGetValue(this, FValue);
        FNarrow = false;
    }
    // The result is not written back: narrow text "12" with itInteger reads as the number 12 while
    // the text stays held. A layout may therefore set Value before DataType.
    if (FValue.isText() && FNarrow)
        return Converted(FValue);
    return FValue;
}

Variant TqzrVariable::Converted(const Variant &Value) const
{
    const RegionalSettings &settings = RegionalSettings::program();
    switch (FDataType) {
    case itString:
        return Value;
    case itInteger:
        return Value.convertedTo(Variant::Type::Int32, settings);
    case itFloat:
        return Value.convertedTo(Variant::Type::Double, settings);
    case itCurrency:
        return Value.convertedTo(Variant::Type::Currency, settings);
    case itDate:
        return Variant::fromDateTime(DateTimeFormat::textToDate(Value.toText(settings), settings));
    case itTime:
        return Variant::fromDateTime(DateTimeFormat::textToTime(Value.toText(settings), settings));
    }
    return Value;
}

void TqzrVariable::SetValue(const Variant &Value)
{
    Store(Value, false);
}

void TqzrVariable::SetNarrowValue(const Variant &Value)
{
    Store(Value, true);
}

void TqzrVariable::Store(const Variant &Value, bool Narrow)
{
    const RegionalSettings &settings = RegionalSettings::program();
    // Compares texts, not types: setting the number 12 over a held text "12" changes nothing, so
    // the held type and width stay and the report is not told.
    if (Value.toText(settings) == FValue.toText(settings))
        return;
    FValue = Value;
    FNarrow = Narrow;
    if (TqzrReport *report = Report())
        report->VariableChanged(this);
}

void TqzrVariable::Reset()
{
    FValue = FDefaultValue;
    // Default values come from the layout, so their text is converted on reading just like other
    // narrow text.
    FNarrow = true;
}

void TqzrVariable::Assign(const TqzrVariable &Source)
{
    FName = Source.FName;
    // Reading Source may call its OnGetValue and fill it, hence the cast. The report may be told
    // from within Store, when the name is already the new one but the settings below are still the
    // old ones.
    Store(const_cast<TqzrVariable &>(Source).Value(), Source.FNarrow);
    FDefaultValue = Source.FDefaultValue;
    FCategory = Source.FCategory;
    FTag = Source.FTag;
    FPrompt = Source.FPrompt;
    FDataset = Source.FDataset;
    FField = Source.FField;
    FDataType = Source.FDataType;
    FLookupDataset = Source.FLookupDataset;
    FLookupField = Source.FLookupField;
    OnGetValue = Source.OnGetValue;
}

void TqzrVariable::RefreshFromDataset()
{
    if (!FDataset.isEmpty())
        LoadFromDataset();
}

void TqzrVariable::LoadFromDataset()
{
    TqzrReport *report = Report();
    // A variable outside a collection has no report and keeps its value.
    if (!report)
        return;
    SetNarrowValue(report->DatasetByName(FDataset)->Value(FField));
}

QVariant TqzrVariable::StoredValue() const
{
    return toStored(FValue);
}

void TqzrVariable::SetStoredValue(const QVariant &Value)
{
    // Goes through Store, so loading a value can tell the report, whereas loading a default value
    // below does not.
    SetNarrowValue(fromStored(Value));
}

QVariant TqzrVariable::StoredDefaultValue() const
{
    return toStored(FDefaultValue);
}

void TqzrVariable::SetStoredDefaultValue(const QVariant &Value)
{
    FDefaultValue = fromStored(Value);
}
