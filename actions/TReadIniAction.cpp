/*
 * Reads one key of an INI file, converts it as ReadMode asks and hands the result to the named
 * action or keeps it as its own value. Execute expands the three texts, readValue picks the
 * conversion, and the small readers turn text that does not convert into a default instead of an
 * error. Validate reports empty settings, and CheckForErrors checks the references inside them.
 */
#include "actions/TReadIniAction.h"

#include "actions/AssignResultTo.h"
#include "actions/IniActionFile.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"

#include <optional>

namespace {

// The value read by one of the regional readers; nullopt when it does not
// read, as a damaged key must not fail a script that has a default for it.
std::optional<double> readDateTime(const QString &text, double (*reader)(QStringView, const RegionalSettings &))
{
    // Catches only the program's own Exception type; anything else passes on to the caller.
    try {
        return reader(text, RegionalSettings::program());
    } catch (const Exception &) {
        return std::nullopt;
    }
}

// Text that is not a number in the program's regional format gives 0.
double readFloat(const QString &text)
{
    double value = 0;
    return NumberFormat::tryTextToFloat(text, RegionalSettings::program(), &value) ? value : 0.0;
}

Variant readValue(const IniFile &file, const QString &section, const QString &key,
                  TReadIniAction::TIniReadMode mode)
{
    switch (mode) {
    case TReadIniAction::irString:
        // Leaves the switch for the plain read at the end, where a mode outside the enum also
        // arrives.
        break;
    case TReadIniAction::irInteger:
        // The number stays a double and is not rounded, so a fraction in the key is kept.
        return Variant(readFloat(file.readString(section, key)));
    case TReadIniAction::irBool:
        // The last argument is the default handed to the reader.
        return Variant(file.readBool(section, key, false));
    case TReadIniAction::irDate:
        // A text that does not read as a date gives today's date.
        return Variant::fromDateTime(readDateTime(file.readString(section, key), &DateTimeFormat::textToDate)
                                         .value_or(DateTimeCodec::today()));
    case TReadIniAction::irTime:
        // The default is the time of day alone; the date part of now is cut off so that it matches
        // what a time should hold.
        return Variant::fromDateTime(readDateTime(file.readString(section, key), &DateTimeFormat::textToTime)
                                         .value_or(DateTimeCodec::timePart(DateTimeCodec::now())));
    }
    return Variant(file.readString(section, key));
}

} // namespace

void TReadIniAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const IniFile file = IniActionFile(project->GetVarText(FileName, nfaException));
    const QString section = project->GetVarText(Section, nfaException);
    const QString key = project->GetVarText(Key, nfaException);
    const Variant result = readValue(file, section, key, ReadMode);
    // Logged before the result is assigned, so the log shows what was read even if the assignment
    // raises an error.
    LogExecuted(ActionTexts::ReadIniReturns.arg(result.toText()));
    // The leading :: is needed because the property of the same name hides the function inside the
    // class. A false return means that no other action took the result, so this one keeps it.
    if (!::AssignResultTo(this, AssignResultTo, result))
        SetValue(result);
}

void TReadIniAction::Validate()
{
    TValueActionBase::Validate();
    // Each empty setting adds its own message, so one check can report all three. AssignResultTo
    // may stay empty.
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
    if (Section.isEmpty())
        Errors.append(ActionTexts::DefineSection);
    if (Key.isEmpty())
        Errors.append(ActionTexts::DefineKey);
}

void TReadIniAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TValueActionBase::CheckForErrors(errObj);
    TJuxtornScript *project = GetProject();
    project->ValidateVarText(FileName);
    project->ValidateVarText(Section);
    project->ValidateVarText(Key);
}

const NameRules &TReadIniAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Section", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Key", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        // The receiving action keeps receiving when it is renamed.
        {"AssignResultTo", NameRule::WholeValue, NameRule::KeepForParameter, NameRule::EqualsName},
    };
    return rules;
}
