#pragma once

#include <QString>

// The texts of the action editor frames, exactly as users know them.
namespace EditorTexts {

inline const QString TabGeneral = QStringLiteral("General");
inline const QString SectionAction = QStringLiteral("Action");
inline const QString LabelName = QStringLiteral("Name:");
inline const QString LabelDescription = QStringLiteral("Description:");
inline const QString LabelComment = QStringLiteral("Comment:");
inline const QString CaptionEnabled = QStringLiteral("Enabled");
inline const QString CaptionIgnoreFailure = QStringLiteral("Ignore failure");
inline const QString CaptionLog = QStringLiteral("Log");
inline const QString SectionHelp = QStringLiteral("Help");

inline const QString OldNameEmpty = QStringLiteral("Old name of the action is empty");

// Names of system variables' prefixes, which no action may take.
inline const QString ReservedScript = QStringLiteral("script");
inline const QString ReservedRequest = QStringLiteral("request");

// The name setter's refusals (our own wording).
inline const QString NotValidComponentName = QStringLiteral("\"%1\" is not a valid component name");
inline const QString ComponentNameExists = QStringLiteral("A component named %1 already exists");
// A number box whose text is not a whole number.
inline const QString NotValidInteger = QStringLiteral("'%1' is not a valid integer value");

} // namespace EditorTexts
