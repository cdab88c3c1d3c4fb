/*
 * Checks the script object as a whole: writing it to component text and reading it back, its list
 * of databases with their connections, and the error check over its actions. A database holds a
 * connection type by name, and setting that name creates the connection object, so the type has to
 * come before any connection setting, in code and in the stored text alike. Tests that read
 * actions from text or create connections register the test classes first. The round-trip test
 * compares the text of both scripts and then single values.
 */
#include "tests/support/ScriptTestActions.h"

#include "core/script/TCheckErrorsObject.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/ERefusedValue.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QStringList TextOf(const TJuxtornScript &script)
{
    QStringList lines;
    WriteComponentToText(&script, lines);
    return lines;
}

// The tree as "name(parent)" in depth-first order.
void Shape(const TJuxScriptObject &node, QStringList &out)
{
    // A node is added before its children, so two trees give equal lists only if order, action
    // names and parent names agree.
    for (TJuxScriptAction *child : node.Actions()) {
        out.append(child->objectName() + u'(' + node.objectName() + u')');
        Shape(*child, out);
    }
}

// Changes the templates in connection settings, to see that the script's
// hook is bound.
class TExpandingScript : public TJuxtornScript
{
public:
    void ModifyString(QString &s) override { s.replace("%Host%", "db.example"); }
};

} // namespace

TEST(TJuxtornScript, ANewScriptStoresItsAlwaysStoredSettingsOnly)
{
    TJuxtornScript script;
    // DaysToKeepLog and HttpTimeout have values but no line here, as they stand at their defaults;
    // the four listed settings are written even so. A new setting of that kind must be added to
    // the list.
    const QStringList expected = {
        "object TJuxtornScript",
        "  DesignTimeRequest.UpdateRow = False",
        "  LogActions = True",
        "  LogTimes = False",
        "  Mockup = False",
        "end",
    };
    EXPECT_EQ(TextOf(script), expected);
    EXPECT_EQ(script.DaysToKeepLog, 7);
    EXPECT_EQ(script.HttpTimeout, 30000);
    EXPECT_TRUE(script.LogActions());
}

TEST(TJuxtornScript, NestedContainersAndSettingsSurviveTextAndBack)
{
    // Reading turns class names in the text back into objects, so the test classes must be
    // registered before ReadRootFromText runs.
    RegisterScriptTestActions();
    TJuxtornScript script;
    script.Version = "1.2";
    script.EventName = "Nightly";
    script.Watches = QStringList{"Orders.Value", "System.Now"};
    script.Notes = QStringList{"first", "second"};
    script.SetLogTimes(true);
    script.DaysToKeepLog = 30;
    script.DesignTimeRequest()->RequestType = "get";
    script.DesignTimeRequest()->Fields = QStringList{"Name=Ann"};
    TJuxScriptDatabase *database = script.Databases()->Add();
    database->SetDatabaseName("Sales");
    // Creates the connection object that the two casts below rely on, so it has to come first.
    database->SetConnectionType("TRunTestConnection");
    static_cast<TRunTestConnection *>(database->Connection())->Server = "db1";
    static_cast<TRunTestConnection *>(database->Connection())->Port = 5432;
    database->SetComment("main");

    auto *first = AddAction<TRunTestLog>(script, script, "First");
    first->Text = "hello";
    first->SetComment(QStringList{"a comment"});
    auto *outer = AddAction<TRunTestGroup>(script, script, "Outer");
    outer->SetExpanded(true);
    auto *loop = AddAction<TRunTestLoop>(script, *outer, "Loop");
    loop->Count = 3;
    AddAction<TRunTestFail>(script, *loop, "Deep")->SetIgnoreFailure(true);
    AddAction<TRunTestBreak>(script, *loop, "Brk")->SetBreakPoint(true);
    AddAction<TRunTestLog>(script, *outer, "AfterLoop")->SetLog(false);
    AddAction<TRunTestFinally>(script, script, "Fin")->SetEnabled(false);

    const QStringList text = TextOf(script);
    EXPECT_EQ(text.first(), "object TJuxtornScript");
    // Each level of nesting adds two blanks: Outer has two, Loop four and Deep six.
    EXPECT_TRUE(text.contains("  object Outer: TRunTestGroup"));
    EXPECT_TRUE(text.contains("    object Loop: TRunTestLoop"));
    EXPECT_TRUE(text.contains("      object Deep: TRunTestFail"));
    EXPECT_TRUE(text.contains("      ConnectionType = 'TRunTestConnection'"));
    EXPECT_TRUE(text.contains("      Connection.Server = 'db1'"));

    TJuxtornScript read;
    ReadRootFromText(&read, text, false);
    // Writing the copy again and comparing texts covers the stored settings in one step, including
    // those not checked singly below.
    EXPECT_EQ(TextOf(read), text);

    QStringList written, rebuilt;
    Shape(script, written);
    Shape(read, rebuilt);
    EXPECT_EQ(rebuilt, written);
    EXPECT_EQ(read.Watches, script.Watches);
    EXPECT_EQ(read.DesignTimeRequest()->Fields, QStringList{"Name=Ann"});
    // The lookup name sales differs in case from the stored Sales; the second argument makes a
    // miss raise instead of giving null.
    auto *readConnection =
        qobject_cast<TRunTestConnection *>(read.Databases()->FindDatabase("sales", true)->Connection());
    ASSERT_NE(readConnection, nullptr);
    EXPECT_EQ(readConnection->Port, 5432);
    auto *readLoop = qobject_cast<TRunTestLoop *>(read.ActionByName("loop"));
    ASSERT_NE(readLoop, nullptr);
    EXPECT_EQ(readLoop->Count, 3);
    EXPECT_EQ(readLoop->GetProject(), &read);
    EXPECT_EQ(readLoop->ParentAction(), read.ActionByName("Outer"));
}

TEST(TJuxtornScript, FindDatabaseIgnoresCaseAndRaisesOnlyWhenAsked)
{
    TJuxtornScript script;
    script.Databases()->Add()->SetDatabaseName("Sales");
    script.Databases()->Add()->SetDatabaseName("Stock");
    EXPECT_EQ(script.Databases()->FindDatabase("SALES", false), script.Databases()->GetItem(0));
    EXPECT_EQ(script.Databases()->FindDatabase("Missing", false), nullptr);
    try {
        script.Databases()->FindDatabase("Missing", true);
        FAIL() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Can't find database \"Missing\".");
    }
    QStringList names;
    script.GetDatabases(names);
    EXPECT_EQ(names, (QStringList{"Sales", "Stock"}));
}

TEST(TJuxtornScript, ConnectionTypeCreatesTheConnectionOnceAndBindsTemplateExpansion)
{
    RegisterScriptTestActions();
    TExpandingScript script;
    TJuxScriptDatabase *database = script.Databases()->Add();
    database->SetConnectionType("TRunTestConnection");
    auto *connection = static_cast<TRunTestConnection *>(database->Connection());
    ASSERT_NE(connection, nullptr);
    // The value marks this object: had the second call with the same type built a new connection,
    // Server would have lost it.
    connection->Server = "kept";
    database->SetConnectionType("TRunTestConnection");
    EXPECT_EQ(database->Connection(), connection);
    EXPECT_EQ(connection->Server, "kept");
    // Modified passes the template to the script's ModifyString, which turns %Host% into
    // db.example and leaves :5432 as it is.
    EXPECT_EQ(connection->Modified("%Host%:5432"), "db.example:5432");

    // An unknown class keeps the name and leaves no connection; opening it
    // fails with an error instead of using nothing.
    EXPECT_THROW(database->SetConnectionType("TNoSuchConnection"), ERefusedValue);
    EXPECT_EQ(database->ConnectionType(), "TNoSuchConnection");
    EXPECT_EQ(database->Connection(), nullptr);
    database->SetDatabaseName("Broken");
    const auto openError = [&] {
        try {
            database->Open();
        } catch (const Exception &error) {
            return error.message();
        }
        return QStringLiteral("no exception");
    };
    EXPECT_EQ(openError(), "Database \"Broken\" cannot be opened: its connection type \"TNoSuchConnection\" "
                           "is not known to this program.");
    // An empty type is not an unknown class: setting it does not throw, and Open reports a missing
    // type.
    database->SetConnectionType("");
    EXPECT_EQ(openError(), "Database \"Broken\" has no connection type.");
    script.CloseDatabases(); // skips the entry without a connection
}

// A script written by a program that knew more connection kinds still
// loads: the database of the unknown kind is reported as a property error
// with its line, has no connection, and fails the run only when opened.
TEST(TJuxtornScript, ADatabaseOfAnUnknownKindLoadsWithoutAConnectionAndFailsWhenOpened)
{
    RegisterScriptTestActions();
    QTemporaryDir folder;
    const QString path = folder.filePath("kinds.juxscript");
    {
        // The inner block closes the file at its end, so the content is written out before the
        // script loads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QStringList lines = {
            "object TJuxtornScript",
            "  Databases = <",
            "    item",
            "      DatabaseName = 'Old'",
            "      ConnectionType = 'TRetiredConnection'",
            "      Connection.Server = 'legacy'",
            "      Comment = 'kept'",
            "    end",
            "    item",
            "      DatabaseName = 'Sales'",
            "      ConnectionType = 'TRunTestConnection'",
            "      Connection.Server = 'db1'",
            "    end>",
            "  LogActions = True",
            "  object OpenSales: TRunTestOpen",
            "    Text = 'Sales'",
            "  end",
            "  object OpenOld: TRunTestOpen",
            "    Text = 'Old'",
            "  end",
            "  object After: TRunTestLog",
            "    Text = 'after'",
            "  end",
            "end",
        };
        file.write(lines.join("\r\n").toUtf8());
    }
    QStringList shown;
    // The handler holds a reference to the local list shown and stays installed until it is
    // replaced, so it is removed right after the load.
    setReadErrorHandler([&shown](const QString &message) { shown.append(message); });
    TJuxtornScript script;
    script.FileName = path;
    // EXPECT_NO_THROW catches an exception and carries on, so the handler is reset even when
    // loading fails.
    EXPECT_NO_THROW(script.LoadFromFileReadOnly());
    setReadErrorHandler({});
    // The settings of the unknown kind have nowhere to go; each is reported
    // and skipped.
    EXPECT_EQ(shown, (QStringList{"Line 5: Error reading TJuxtornScript.Databases[0].ConnectionType: "
                                  "Class TRetiredConnection not found",
                                  "Line 6: Error reading TJuxtornScript.Databases[0].Connection.Server: "
                                  "Property Connection holds no object"}));

    TJuxScriptDatabase *old = script.Databases()->FindDatabase("Old", true);
    EXPECT_EQ(old->ConnectionType(), "TRetiredConnection");
    EXPECT_EQ(old->Connection(), nullptr);
    EXPECT_EQ(old->Comment(), "kept");
    auto *sales = qobject_cast<TRunTestConnection *>(script.Databases()->FindDatabase("Sales", true)->Connection());
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->Server, "db1");
    // The actions follow the databases in the text, so finding After shows that reading went on
    // past the refused entry.
    EXPECT_NE(script.ActionByName("After"), nullptr);

    // A copy of the databases (the error check makes one) copies the
    // database without a connection as it is.
    TJuxtornScript copy;
    EXPECT_NO_THROW(copy.SetDatabases(script.Databases()));
    EXPECT_EQ(copy.Databases()->GetItem(0)->ConnectionType(), "TRetiredConnection");
    EXPECT_EQ(copy.Databases()->GetItem(0)->Connection(), nullptr);

    MessageLog log;
    log.Attach(script);
    script.SetWaitForExecute(true);
    script.PrepareForRun();
    script.Run();
    EXPECT_EQ(script.Status(), esException);
    // OpenSales runs before OpenOld, so the known database has been opened once when the unknown
    // one ends the run.
    EXPECT_EQ(sales->Opens, 1);
    EXPECT_EQ(log.Texts(mtActionError),
              QStringList{"OpenOld: Database \"Old\" cannot be opened: its connection type \"TRetiredConnection\" "
                          "is not known to this program."});
}

TEST(TJuxtornScript, AssigningDatabasesAndTheRequestCopiesThem)
{
    RegisterScriptTestActions();
    TJuxtornScript source;
    TJuxScriptDatabase *database = source.Databases()->Add();
    database->SetDatabaseName("Sales");
    database->SetConnectionType("TRunTestConnection");
    static_cast<TRunTestConnection *>(database->Connection())->Server = "db1";
    source.DesignTimeRequest()->SearchPhrase = "milk";

    TJuxtornScript target;
    target.SetDatabases(source.Databases());
    target.SetDesignTimeRequest(source.DesignTimeRequest());
    ASSERT_EQ(target.Databases()->count(), 1);
    TJuxScriptDatabase *copy = target.Databases()->GetItem(0);
    // The copy has a connection of its own, with the settings copied into it, so the two scripts
    // share no connection object.
    EXPECT_NE(copy->Connection(), database->Connection());
    EXPECT_EQ(static_cast<TRunTestConnection *>(copy->Connection())->Server, "db1");
    EXPECT_EQ(target.DesignTimeRequest()->SearchPhrase, "milk");
    EXPECT_NE(target.DesignTimeRequest(), source.DesignTimeRequest());
}

TEST(TJuxtornScript, ErrorCheckListsEveryEnabledActionsErrors)
{
    RegisterScriptTestActions();
    TJuxtornScript script;
    // An empty text is what this action's error check reports; Fine keeps its text and so gives no
    // line.
    AddAction<TRunTestFail>(script, script, "Top")->Text.clear();
    auto *group = AddAction<TRunTestGroup>(script, script, "Group");
    AddAction<TRunTestFail>(script, *group, "Fine");
    AddAction<TRunTestFail>(script, *group, "Nested")->Text.clear();
    // The check of this action throws; the exception becomes its error line, and the check goes on
    // to the actions after it.
    AddAction<TRunTestStop>(script, *group, "Throws");
    auto *disabled = AddAction<TRunTestFail>(script, *group, "Disabled");
    // Has the same empty text as Nested but, being disabled, gives no line.
    disabled->Text.clear();
    disabled->SetEnabled(false);
    AddAction<TRunTestStop>(script, script, "TopThrows");

    QStringList shown;
    QList<TJuxScriptAction *> attached;
    {
        TCheckErrorsObject check;
        // The callback writes into the lists outside the block, so the results remain after the
        // check object is destroyed.
        check.Init(&script, [&](const QList<TCheckErrorsObject::ErrorLine> &lines) {
            for (const auto &line : lines) {
                shown.append(line.text);
                attached.append(line.action);
            }
        });
        check.Check();
    }
    // The lines follow the tree in depth-first order: Nested and Throws, inside Group, come before
    // TopThrows.
    const QStringList expected = {
        "[Top]: Define the text",
        "[Nested]: Define the text",
        "[Throws]: cannot check",
        "[TopThrows]: cannot check",
    };
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(attached.size(), 4);
    EXPECT_EQ(attached[1], script.ActionByName("Nested"));
}
