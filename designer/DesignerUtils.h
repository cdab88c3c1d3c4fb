#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CodeEditor;
class QComboBox;
class QLineEdit;
class TConnection;
class TqzValueListEditor;

// Whether the expression selector lists a published property: every one
// but "Name" and "Tag" (letter case ignored).
bool IsUserProperty(const QString &Name);

// The checks dialogs run when OK is pressed: an empty box gets the focus,
// the message is shown as an error, and the operation ends by the silent
// abort. A box holding only blanks is not empty.
void CheckEmptyEdit(QLineEdit *Edit, const QString &Message);
void CheckEmptyCombo(QComboBox *Combo, const QString &Message);

// What the SQL completion offers for the text at the caret (counted from 0):
// after "name." the cached fields of that table (none for a table the
// connection does not know), elsewhere the cached table names.
QStringList FillSqlCompletion(const QString &Text, int Caret, TConnection &Connection);
// Offers that completion in a SQL box on Ctrl+Space, over the connection of
// the database chosen at that moment (none: nothing is offered). The
// connection's failures show nothing.
void AttachSqlCompletion(CodeEditor *Editor, std::function<TConnection *()> Connection);
// The table name ending at the dot just before the caret: the run of
// letters, digits, "_", "$", ".", "[" and "]" before it; empty when the
// character before the caret is not a dot.
QString SqlCompletionTableName(const QString &Text, int Caret);

// The refresh pattern of value lists: take the lines out (the editor is left
// empty), add a row per name the source now offers, then put back the
// non-empty values of names that still have a row.
QStringList ExtractValueListStrings(TqzValueListEditor *Editor);
void RestoreValueListValues(const QStringList &Saved, TqzValueListEditor *Editor);
// Every key gets an empty value: a new row at the end, or a cleared one.
void AddValueListKeys(const QStringList &Keys, TqzValueListEditor *Editor);
