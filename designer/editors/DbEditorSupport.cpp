/*
 * Does the design-time work behind the database editors that needs no frame of its own: filling
 * the database list, opening a connection, passing errors up to the panel and checking search
 * values. The functions keep no state; each works on what it is given. Failures leave as
 * exceptions, with EAbort meaning that the user has already been asked.
 */
#include "designer/editors/DbEditorSupport.h"

#include "connections/TConnection.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/ActionEditorPanel.h"
#include "designer/editors/EditorTexts.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QComboBox>

namespace DbEditorSupport {

namespace {

bool isTextField(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
        return true;
    default:
        return false;
    }
}

bool isQuoted(const QString &value)
{
    return value.startsWith(u'\'') && value.endsWith(u'\'');
}

} // namespace

QString MessageOf(const std::exception &error)
{
    // The program's own exceptions carry their message as a QString; for others what() is read as
    // UTF-8.
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

void FillDatabaseList(QComboBox *list, TJuxtornScript *script, const QString &stored)
{
    list->clear();
    QStringList names;
    if (script)
        script->GetDatabases(names);
    list->addItems(names);
    // Adding items to an empty list selects the first one, so the index must be set even when
    // nothing matches: findText then gives -1, which clears the selection. The match ignores
    // letter case, so a stored "MAIN" selects "Main".
    list->setCurrentIndex(list->findText(stored, Qt::MatchFixedString));
}

TConnection *OpenConnection(TJuxtornScript *script, const QString &databaseName)
{
    if (!script)
        throw Exception(CoreTexts::CantFindDatabase.arg(databaseName));
    TJuxScriptDatabase *database = script->Databases()->FindDatabase(databaseName, true);
    auto *connection = qobject_cast<TConnection *>(database->RequireConnection());
    // The cast gives null for a connection of another class, which is reported like an unknown
    // database.
    if (!connection)
        throw Exception(CoreTexts::CantFindDatabase.arg(databaseName));
    if (!connection->Active())
        connection->Open();
    return connection;
}

void ShowErrors(QWidget *frame, const QString &text)
{
    // The walk begins at the frame itself and goes up through its parents, stopping at the first
    // panel.
    for (QWidget *widget = frame; widget; widget = widget->parentWidget()) {
        if (auto *panel = qobject_cast<ActionEditorPanel *>(widget)) {
            panel->ShowErrors(text);
            return;
        }
    }
}

void CheckSearchFieldQuotes(TDataSet *dataSet, const QStringList &searchFields)
{
    if (!dataSet || !dataSet->Active()) {
        InfoMsg(EditorTexts::Db::CannotCheckSearchFields);
        return;
    }
    for (const QString &line : searchFields) {
        // Only the first equals sign divides the line: "a=b=c" is field a with value "b=c". A line
        // without one has no value and is skipped before its field is looked up, so an unknown
        // name there does not raise.
        const qsizetype equals = line.indexOf(u'=');
        const QString name = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        if (value.isEmpty())
            continue;
        const TField *field = dataSet->FieldByName(name);
        // For a text field City, the line "City=Paris" brings up the question and "City='Paris'"
        // does not. Answering yes goes on to the next line.
        if (isTextField(field->DataType()) && !isQuoted(value)
            && !YesNoMsg(EditorTexts::Db::LooksLikeField + name + EditorTexts::Db::NotEnclosedInQuotes))
            throw EAbort();
    }
}

} // namespace DbEditorSupport
