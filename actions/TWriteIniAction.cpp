/*
 * Resolves the value and the templates for file, section and key, converts the value to the chosen
 * form and writes it under that key. The value is fetched as a Variant and not as text, so the
 * conversion in writeValue works on its original kind. Validate looks for empty settings, while
 * CheckForErrors has the script examine the templates.
 */
#include "actions/TWriteIniAction.h"

#include "actions/IniActionFile.h"
#include "core/script/TJuxtornScript.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"

namespace {

void writeValue(IniFile &file, const QString &section, const QString &key, const Variant &value,
                TWriteIniAction::TIniWriteMode mode)
{
    switch (mode) {
    // Leaves the switch for the plain text write at the end, which also takes a mode outside the
    // enumeration.
    case TWriteIniAction::iwString:
        break;
    case TWriteIniAction::iwInteger:
        // The conversion is evaluated before writeString is called, so one that throws leaves the
        // key unwritten. The same holds for the modes below.
        file.writeString(section, key, NumberFormat::floatToText(value.toDouble()));
        return;
    case TWriteIniAction::iwBool:
        file.writeBool(section, key, value.toBool());
        return;
    case TWriteIniAction::iwDate:
        file.writeString(section, key, DateTimeFormat::dateToText(value.toDateTime()));
        return;
    case TWriteIniAction::iwTime:
        file.writeString(section, key, DateTimeFormat::timeToText(value.toDateTime()));
        return;
    }
    file.writeString(section, key, value.toText());
}

} // namespace

void TWriteIniAction::Execute()
{
    TJuxtornScript *project = GetProject();
    // Resolved before the file object is made, so a failing value reference ends the action
    // without touching the file.
    const Variant value = project->GetVarValue(Value, nfaException);
    IniFile file = IniActionFile(project->GetVarText(FileName, nfaException));
    const QString section = project->GetVarText(Section, nfaException);
    const QString key = project->GetVarText(Key, nfaException);
    writeValue(file, section, key, value, WriteMode);
    // Logs the value's plain text, which can differ from what was written: iwBool writes "1" or
    // "0" whatever the text form is.
    LogExecuted(ActionTexts::WriteToIni.arg(value.toText()));
}

void TWriteIniAction::Validate()
{
    TJuxActionBase::Validate();
    // Tests the templates as entered, not their results: one that resolves to nothing during a run
    // is not reported here.
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
    if (Section.isEmpty())
        Errors.append(ActionTexts::DefineSection);
    if (Key.isEmpty())
        Errors.append(ActionTexts::DefineKey);
    if (Value.isEmpty())
        Errors.append(ActionTexts::DefineValue);
}

void TWriteIniAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    TJuxtornScript *project = GetProject();
    project->ValidateVarText(FileName);
    project->ValidateVarText(Section);
    project->ValidateVarText(Key);
    project->ValidateVarText(Value);
}

const NameRules &TWriteIniAction::GetNameRules() const
{
    // One table shared by all instances. A new template property needs an entry here and a check
    // in CheckForErrors.
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Section", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Key", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        // The value is a template like the others, so it follows renames too.
        {"Value", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
