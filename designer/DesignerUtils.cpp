/*
 * Gathers helpers for the designer's editors: checks for required input, SQL completion and the
 * refilling of value lists. Completion looks at the character before the caret and offers either
 * fields or tables of the current connection. A value list is refilled in three steps:
 * ExtractValueListStrings empties it, AddValueListKeys makes the new rows, and
 * RestoreValueListValues puts back the values whose names still exist.
 */
#include "designer/DesignerUtils.h"

#include "connections/TConnection.h"
#include "core/gui/CodeEditor.h"
#include "core/support/Notifier.h"
#include "designer/TqzValueListEditor.h"

#include <QComboBox>
#include <QLineEdit>

bool IsUserProperty(const QString &Name)
{
    return Name.compare(QLatin1String("Name"), Qt::CaseInsensitive) != 0
        && Name.compare(QLatin1String("Tag"), Qt::CaseInsensitive) != 0;
}

namespace {

// Text made only of spaces counts as filled. The focus moves before AbortMsg is called, so the
// control has it whether or not that call returns.
void failOnEmpty(QWidget *control, const QString &text, const QString &Message)
{
    if (!text.isEmpty())
        return;
    if (control->isEnabled())
        control->setFocus();
    AbortMsg(Message);
}

// Dots and brackets count as part of the name, so "[dbo].[Orders]" is taken whole; a space or
// comma ends it.
bool isTableNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'_' || c == u'$' || c == u'.' || c == u'[' || c == u']';
}

} // namespace

void CheckEmptyEdit(QLineEdit *Edit, const QString &Message)
{
    failOnEmpty(Edit, Edit->text(), Message);
}

void CheckEmptyCombo(QComboBox *Combo, const QString &Message)
{
    failOnEmpty(Combo, Combo->currentText(), Message);
}

// In "select o." with the caret at 9 the dot is at 8, the walk back stops after the space at 7,
// and "o" is returned.
QString SqlCompletionTableName(const QString &Text, int Caret)
{
    if (Caret <= 0 || Caret > Text.size() || Text.at(Caret - 1) != u'.')
        return {};
    const int dot = Caret - 1;
    int start = dot;
    while (start > 0 && isTableNameChar(Text.at(start - 1)))
        --start;
    return Text.mid(start, dot - start);
}

QStringList FillSqlCompletion(const QString &Text, int Caret, TConnection &Connection)
{
    if (Caret > 0 && Caret <= Text.size() && Text.at(Caret - 1) == u'.') {
        const QStringList *fields = Connection.RuntimeFields(SqlCompletionTableName(Text, Caret));
        // A null result, for which no fields are known, becomes an empty list rather than the list
        // of tables.
        return fields ? *fields : QStringList();
    }
    return Connection.RuntimeTables();
}

// Connection is asked at each completion, not once here, so a connection chosen later is used.
// Whatever it captures has to live as long as the editor may call it.
void AttachSqlCompletion(CodeEditor *Editor, std::function<TConnection *()> Connection)
{
    Editor->SetCompletionSource([Connection = std::move(Connection)](const QString &text, int caret) {
        TConnection *connection = Connection();
        return connection ? FillSqlCompletion(text, caret, *connection) : QStringList();
    });
}

QStringList ExtractValueListStrings(TqzValueListEditor *Editor)
{
    const QStringList lines = Editor->Strings();
    Editor->SetStrings({});
    return lines;
}

void RestoreValueListValues(const QStringList &Saved, TqzValueListEditor *Editor)
{
    for (const QString &line : Saved) {
        // Splits at the first equals sign, so "a=b=c" gives the name "a" and the value "b=c".
        const int equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = line.left(equals);
        const QString value = line.mid(equals + 1);
        // Empty values and names without a row are dropped, so the new keys have to be added
        // before this runs.
        if (!value.isEmpty() && Editor->FindRow(name) >= 0)
            Editor->SetValue(name, value);
    }
}

void AddValueListKeys(const QStringList &Keys, TqzValueListEditor *Editor)
{
    for (const QString &key : Keys)
        Editor->SetValue(key, QString());
}
