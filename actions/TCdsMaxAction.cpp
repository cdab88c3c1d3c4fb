/*
 * Asks the service for the largest value of a field and keeps it as an integer that GetValue hands
 * out. Execute takes the first element named row, parses its data_value attribute and stores the
 * number only after the parse succeeds.
 */
#include "actions/TCdsMaxAction.h"

#include "actions/CdsActionSupport.h"
#include "actions/CdsAnswer.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

void TCdsMaxAction::Execute()
{
    // A run that throws leaves 0 here, not the maximum of an earlier run.
    FValue = 0;
    const CdsSettings settings = ExpandedSettings();
    const QString field = GetProject()->GetVarText(Field, nfaException);
    const CdsXmlAnswer answer(Send(CdsRequest::MaxValue(settings, field)));
    XmlNode row;
    for (const XmlNode &element : answer.Elements()) {
        if (element.Name() == QLatin1String("row")) {
            row = element;
            break;
        }
    }
    if (row.IsNull())
        throw Exception(ActionTexts::CdsInvalidAnswer);
    const QString text = row.Attribute(QStringLiteral("data_value"));
    bool ok = false;
    // An empty text, a fraction such as 12.5 and a number outside the int range all clear ok and
    // end in the EConvertError below.
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(ActionTexts::NotAValidInteger.arg(text));
    FValue = value;
}

Variant TCdsMaxAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
        return Variant(qint32(FValue));
    return TCdsAction::GetValue(s, canReturnNull);
}

void TCdsMaxAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
}

const NameRules &TCdsMaxAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules() << CdsTemplateRule("Field");
    return rules;
}
