/*
 * Fetches one field's text before each print and hands it to the label as its printed caption,
 * with a caught exception's message taking the text's place.
 */
#include "report/TqzrDBText.h"

#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "report/ReportTexts.h"
#include "report/TqzrDataset.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

QString RepairUtf8(const QString &Text)
{
    return QString::fromUtf8(CodePage::fromUnicode(Text, CodePage::legacy()));
}

TqzrDBText::TqzrDBText(QObject *owner)
    : TqzrLabel(owner)
{
}

void TqzrDBText::SetDataField(const QString &Value)
{
    // A caption equal to the old field name falls back to the object name, which the second test
    // replaces with Value: "NAME" becomes "CITY", while "Customer:" stays.
    if (Caption() == FDataField)
        SetCaption(objectName());
    FDataField = Value;
    if (Caption() == objectName())
        SetCaption(Value);
}

void TqzrDBText::Prepare()
{
    FTable = DatasetOrNull(FDataset);
}

void TqzrDBText::PrepareForPrint()
{
    QString text;
    try {
        text = FieldText();
    } catch (const Exception &error) {
        text = error.message();
    } catch (const std::exception &error) {
        text = QString::fromUtf8(error.what());
    }
    SetPrintedCaption(text);
}

QString TqzrDBText::FieldText()
{
    if (!FTable)
        return ReportTexts::ElementDatasetNotAssigned;
    // Tested before Mask is applied, so a null field yields EmptyValue unformatted.
    if (FTable->NullValue(FDataField))
        return FEmptyValue;
    QString text = FTable->DisplayText(FDataField, FMask);
    if (FEncoding == ReportTypes::enUTF8)
        text = RepairUtf8(text);
    return text.isEmpty() ? FEmptyValue : text;
}
