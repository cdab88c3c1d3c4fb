#pragma once

#include "report/ReportTypes.h"
#include "report/TqzrLabel.h"

#include <QPointer>

class TqzrDataset;

// A label that prints a field of a report dataset through Mask. A null
// field prints empty, an empty text prints EmptyValue when that is set,
// and a failure prints its message. With enUTF8 the field's text is taken
// as UTF-8 bytes that were read in the legacy code page, and repaired.
class TqzrDBText : public TqzrLabel
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString Dataset READ Dataset WRITE SetDataset)
    Q_PROPERTY(QString Mask READ Mask WRITE SetMask)
    Q_PROPERTY(ReportTypes::TqzrEncoding Encoding READ Encoding WRITE SetEncoding)
    Q_PROPERTY(QString EmptyValue READ EmptyValue WRITE SetEmptyValue)

public:
    Q_INVOKABLE explicit TqzrDBText(QObject *owner = nullptr);

    QString DataField() const { return FDataField; }
    // A caption that showed the field's name follows the new name.
    void SetDataField(const QString &Value);
    QString Dataset() const { return FDataset; }
    void SetDataset(const QString &Value) { FDataset = Value; }
    QString Mask() const { return FMask; }
    void SetMask(const QString &Value) { FMask = Value; }
    ReportTypes::TqzrEncoding Encoding() const { return FEncoding; }
    void SetEncoding(ReportTypes::TqzrEncoding Value) { FEncoding = Value; }
    QString EmptyValue() const { return FEmptyValue; }
    void SetEmptyValue(const QString &Value) { FEmptyValue = Value; }

    // Finds the dataset; a missing one is reported when printing.
    void Prepare() override;
    void PrepareForPrint() override;

private:
    QString FieldText();

    QString FDataField;
    QString FDataset;
    QString FMask;
    QPointer<TqzrDataset> FTable;
    ReportTypes::TqzrEncoding FEncoding = ReportTypes::enDefault;
    QString FEmptyValue;
};

// Text whose UTF-8 bytes were read as the legacy code page, repaired: the
// text back to legacy bytes, decoded as UTF-8.
QString RepairUtf8(const QString &Text);
