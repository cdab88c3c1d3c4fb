#pragma once

#include "core/values/Variant.h"
#include "platform/streaming/Collection.h"

#include <QString>
#include <QVariant>

#include <functional>

class TqzrReport;
class TqzrVariables;

// A named value of a report: given by the host, set by the report script,
// or following a field of a report dataset.
//
// Text values come in two widths. Text from the layout, from dataset fields
// and from the report script is narrow and reads back converted by
// DataType (under the program's regional settings); text the host gives
// (SetValue, the report's OnGetVar and the variable's OnGetValue handlers)
// is wide and reads back unchanged.
class TqzrVariable : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QVariant Value READ StoredValue WRITE SetStoredValue)
    Q_PROPERTY(QVariant DefaultValue READ StoredDefaultValue WRITE SetStoredDefaultValue)
    Q_PROPERTY(QString Category READ Category WRITE SetCategory)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool Prompt READ Prompt WRITE SetPrompt)
    Q_PROPERTY(QString Dataset READ Dataset WRITE SetDataset)
    Q_PROPERTY(QString Field READ Field WRITE SetField)
    Q_PROPERTY(TqzrVariableType DataType READ DataType WRITE SetDataType)
    Q_PROPERTY(QString LookupDataset READ LookupDataset WRITE SetLookupDataset)
    Q_PROPERTY(QString LookupField READ LookupField WRITE SetLookupField)

public:
    enum TqzrVariableType : quint8 { itString, itInteger, itFloat, itCurrency, itDate, itTime };
    Q_ENUM(TqzrVariableType)

    // Asked for the value while the variable holds none; fills Value.
    using TOnGetVariableValue = std::function<void(TqzrVariable *Sender, Variant &Value)>;

    Q_INVOKABLE explicit TqzrVariable(QObject *parent = nullptr);

    QString Name() const { return FName; }
    void SetName(const QString &Value) { FName = Value; }
    // The value: asks OnGetValue while none is held, then converts narrow
    // text by DataType (a text that does not convert raises).
    Variant Value();
    // Host values (wide text). The value is stored only when its text
    // differs from the present value's text; then the report is told.
    void SetValue(const Variant &Value);
    // Values of the layout, dataset fields and the report script (narrow
    // text), stored by the same rule.
    void SetNarrowValue(const Variant &Value);
    Variant DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const Variant &Value) { FDefaultValue = Value; }
    QString Category() const { return FCategory; }
    void SetCategory(const QString &Value) { FCategory = Value; }
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    bool Prompt() const { return FPrompt; }
    void SetPrompt(bool Value) { FPrompt = Value; }
    QString Dataset() const { return FDataset; }
    void SetDataset(const QString &Value) { FDataset = Value; }
    QString Field() const { return FField; }
    void SetField(const QString &Value) { FField = Value; }
    TqzrVariableType DataType() const { return FDataType; }
    void SetDataType(TqzrVariableType Value) { FDataType = Value; }
    QString LookupDataset() const { return FLookupDataset; }
    void SetLookupDataset(const QString &Value) { FLookupDataset = Value; }
    QString LookupField() const { return FLookupField; }
    void SetLookupField(const QString &Value) { FLookupField = Value; }
    TOnGetVariableValue OnGetValue;
    // A flag for the host.
    bool Internal = false;

    // The value as it is held, without asking or converting.
    const Variant &HeldValue() const { return FValue; }
    bool HeldTextIsNarrow() const { return FNarrow; }

    // Value := DefaultValue, without telling the report.
    void Reset();
    // Copies every setting and the handler; the value is read through
    // Source's Value and written through the setter.
    void Assign(const TqzrVariable &Source);
    // When Dataset is not empty, LoadFromDataset.
    virtual void RefreshFromDataset();
    // Value := the current value of Field in the report dataset named Dataset.
    void LoadFromDataset();

    TqzrVariables *Variables() const;
    TqzrReport *Report() const;

    // The stored form of the values (narrow text).
    QVariant StoredValue() const;
    void SetStoredValue(const QVariant &Value);
    QVariant StoredDefaultValue() const;
    void SetStoredDefaultValue(const QVariant &Value);

private:
    void Store(const Variant &Value, bool Narrow);
    Variant Converted(const Variant &Value) const;

    QString FName;
    Variant FValue;
    bool FNarrow = false;
    Variant FDefaultValue;
    QString FCategory;
    int FTag = 0;
    bool FPrompt = true;
    QString FDataset;
    QString FField;
    TqzrVariableType FDataType = itString;
    QString FLookupDataset;
    QString FLookupField;
};
