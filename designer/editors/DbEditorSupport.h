#pragma once

#include <QString>
#include <QStringList>

#include <exception>

class QComboBox;
class QWidget;
class TConnection;
class TDataSet;
class TJuxtornScript;

// What the database and mobile-app editors share: the list of the script's
// databases, the connection of the one chosen, the error line above the
// editor panel and the check of search values against field types.
namespace DbEditorSupport {

// The message of any failure.
QString MessageOf(const std::exception &error);

// Fills a drop-down list with the script's database names and selects the
// stored one; a name the script no longer has leaves nothing selected.
void FillDatabaseList(QComboBox *list, TJuxtornScript *script, const QString &stored);

// The connection of the named database, opened when it is not. An unknown
// or empty name raises the script's "Can't find database" error.
TConnection *OpenConnection(TJuxtornScript *script, const QString &databaseName);

// Shows a design-time failure in the error line of the editor panel that
// holds the frame (the main window's error line); nothing when the frame
// is shown elsewhere.
void ShowErrors(QWidget *frame, const QString &text);

// Before a search is saved: every non-empty search value ("field=value")
// for a text field must stand in single quotes, or the user confirms it.
// Without an open dataset it only informs. No ends the save by the silent
// abort; a field the dataset does not have raises.
void CheckSearchFieldQuotes(TDataSet *dataSet, const QStringList &searchFields);

} // namespace DbEditorSupport
