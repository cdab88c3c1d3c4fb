#pragma once

#include <QString>

// The messages of the dataset layer.
namespace DataTexts {

inline const QString DataSetClosed = QStringLiteral("Cannot perform this operation on a closed dataset");
inline const QString DataSetOpen = QStringLiteral("Cannot perform this operation on an open dataset");
inline const QString DataSetEmpty = QStringLiteral("Cannot perform this operation on an empty dataset");
inline const QString NotEditing = QStringLiteral("Dataset not in edit or insert mode");
inline const QString NotBrowsing = QStringLiteral("Dataset not in browse mode");
inline const QString ReadOnlyDataSet = QStringLiteral("Cannot modify a read-only dataset");
inline const QString UniDirectional = QStringLiteral("Operation not allowed on a unidirectional dataset");
inline const QString FieldNotFound = QStringLiteral("Field '%1' not found");
inline const QString ParamNotFound = QStringLiteral("Parameter '%1' not found");
inline const QString BookmarkNotFound = QStringLiteral("Bookmark %1 not found");
inline const QString KeyValueCount = QStringLiteral("%1 key values given for %2 key fields");
inline const QString DriverNotLoaded = QStringLiteral("The SQL driver %1 is not installed");
inline const QString ConnectionClosed = QStringLiteral("The database connection is not open");
inline const QString OtherThread = QStringLiteral("The database connection %1 was opened on another thread");
inline const QString NoStatement = QStringLiteral("No SQL statement given");
inline const QString UnclosedText = QStringLiteral("Unterminated quoted text or comment in the SQL statement");

} // namespace DataTexts
