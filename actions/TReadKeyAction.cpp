/*
 * Expands the key and the pair list through the script, picks out the matching value, logs it, and
 * either hands it to another action or stores it as this action's own value. ReadKey does the
 * lookup on plain strings without script state, which Execute supplies.
 */
#include "actions/TReadKeyAction.h"

#include "actions/ActionHelpers.h"
#include "actions/AssignResultTo.h"
#include "actions/NameValueLookup.h"
#include "core/script/TJuxtornScript.h"

namespace {

// The line breaks of a semicolon list travel through the split as these
// marks, so a value may span lines.
const QString crLfMark = QStringLiteral("#13#10");
const QString lfMark = QStringLiteral("#10");

QString protectLineBreaks(QString text)
{
    // The pairs must be marked before the single line feeds, or no pair would be left to find.
    // "a=1\r\n2;b=3" becomes "a=1#13#102;b=3" and splits into two entries.
    return text.replace(QLatin1String("\r\n"), crLfMark).replace(u'\n', lfMark);
}

QString restoreLineBreaks(QString text)
{
    // The longer mark ends with the shorter one, so it goes first; the other order would leave
    // "#13" in the value.
    return text.replace(crLfMark, QLatin1String("\r\n")).replace(lfMark, QLatin1String("\n"));
}

} // namespace

QString TReadKeyAction::ReadKey(const QString &values, const QString &key, bool semicolonDelimiter)
{
    if (!semicolonDelimiter)
        return ValueOfName(splitTextLines(values), key).value_or(QString());
    const QStringList pairs = protectLineBreaks(values).split(u';');
    return restoreLineBreaks(ValueOfName(pairs, key).value_or(QString()));
}

void TReadKeyAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString key = project->GetVarText(Key, nfaException);
    const QString values = project->GetVarText(Values, nfaException);
    const QString result = ReadKey(values, key, SemicolonDelimiter);
    LogExecuted(ActionTexts::ReadKeyReturns.arg(key, result));
    // The leading :: selects the free function, since the plain name means the member string here.
    // The result becomes this action's value only when that call returns false.
    if (!::AssignResultTo(this, AssignResultTo, Variant(result)))
        SetValue(Variant(result));
}

void TReadKeyAction::Validate()
{
    TValueActionBase::Validate();
    if (Values.isEmpty())
        Errors.append(ActionTexts::DefineValues);
    if (Key.isEmpty())
        Errors.append(ActionTexts::DefineKey);
}

void TReadKeyAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TValueActionBase::CheckForErrors(errObj);
    TJuxtornScript *project = GetProject();
    project->ValidateVarText(Values);
    project->ValidateVarText(Key);
}

const NameRules &TReadKeyAction::GetNameRules() const
{
    static const NameRules rules{
        {"Key", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Values", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        // The receiving action keeps receiving when it is renamed.
        {"AssignResultTo", NameRule::WholeValue, NameRule::KeepForParameter, NameRule::EqualsName},
    };
    return rules;
}
