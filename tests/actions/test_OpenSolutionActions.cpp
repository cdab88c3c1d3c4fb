/*
 * Runs the open Solution object and save actions against a loopback peer that plays both SOAP
 * services, then checks the requests, the log and the resulting documents. A test first keeps
 * canned answers in the peer, then runs a script or calls an action directly, and last takes the
 * requests with Recorded, which also empties the record, so each pass of a loop counts only its
 * own calls. Tests with a single run use the fixture's script and its Cfg action, which holds the
 * key; tests that loop over cases build a fresh ActionScript for each pass.
 */
#include "ActionTestSupport.h"

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TOpenSolutionObjectAction.h"
#include "actions/TOpenSolutionSaveAction.h"
#include "actions/services/ServiceAddresses.h"
#include "core/script/StorePassword.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/PythonXml.h"
#include "tests/support/ServiceAddressesGuard.h"
#include "tests/support/SuitePeerTest.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace CannedPeerCalls;

namespace {

using Os = TOpenSolutionObjectAction;

// Log messages and the saved script file are searched for this text, so it has to be a string that
// cannot turn up there by chance.
const QString Key = QStringLiteral("pos-key-93b1");
// The paths serve twice: as the place where an answer is kept in the peer and, behind "/canned",
// as the target that the requests must show.
const QString DataPath = QStringLiteral("/os/data/index.php");
const QString InventoryPath = QStringLiteral("/os/inventory/index.php");
// The installed addresses and the canned answers both take their namespaces from here, so the two
// sides cannot drift apart.
const QString DataNs = QStringLiteral("urn:OSDataService");
const QString InventoryNs = QStringLiteral("urn:OS-Inventory");

// The texts of a request's elements by name, read by python3's parser.
QHash<QString, QString> Arguments(const QByteArray &envelope)
{
    QHash<QString, QString> texts;
    for (const QString &line : PythonXml(envelope)) {
        // The lines may be indented, and the name is whatever stands before the first space, so
        // the blanks have to go first.
        const QString trimmed = line.trimmed();
        const QString name = trimmed.section(u' ', 0, 0);
        // The first element of a name wins and later ones of the same name are dropped. A line
        // "Page = 2" gives the name Page and the text 2. A text that itself contains " = " is kept
        // whole, as section takes everything from field 1 on. A line without " = " is stored with
        // an empty text, so the name still counts as present.
        if (!texts.contains(name))
            texts.insert(name, trimmed.contains(QStringLiteral(" = ")) ? trimmed.section(QStringLiteral(" = "), 1) : QString());
    }
    return texts;
}

QString Argument(const QByteArray &envelope, const QString &name)
{
    return Arguments(envelope).value(name, QStringLiteral("<none>"));
}

// A page of the article list as the service answers it: a declaration,
// the root with the number of pages, the articles, and the ending given.
QString ArticlesPage(int pages, const QStringList &ids, const QString &ending = QStringLiteral("\n"))
{
    QString page = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Articles pages=\"%1\">\n").arg(pages);
    // One arg call fills both places of %1, so the id 5 gives the name "Bröd 5". The ö is there to
    // show whether the text survives the encodings on its way.
    for (const QString &id : ids)
        page += QStringLiteral("  <Article><id>%1</id><name>Br\u00f6d %1</name></Article>\n").arg(id);
    return page + QStringLiteral("</Articles>") + ending;
}

// Gives the ids in document order. It reads the first child of each article whatever its name, so
// the id must come first in the test data.
QStringList ArticleIds(const XmlDocument &doc)
{
    QStringList ids;
    for (XmlNode article = doc.DocumentElement().FirstChild(); !article.IsNull(); article = article.NextSibling())
        ids.append(article.FirstChild().Value());
    return ids;
}

// The point-of-sale services are the loopback test peer, at two paths of
// its canned answers.
class OpenSolutionActions : public SuitePeerTest<ActionRunTest>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.Started());
        // Starting from the saved addresses leaves those of the other services as they were; only
        // the four open Solution entries change, and they count from Install on.
        ServiceAddresses addresses = addressesGuard.Saved();
        addresses.OpenSolutionDataUrl = peer.Url("/canned" + DataPath);
        addresses.OpenSolutionInventoryUrl = peer.Url("/canned" + InventoryPath);
        addresses.OpenSolutionDataNamespace = DataNs;
        addresses.OpenSolutionInventoryNamespace = InventoryNs;
        addresses.Install();
        // The result is dropped on purpose: the call only empties the record, so that a test
        // counts from zero.
        Recorded(peer);
        // The key sits in another action, so that the tests go through the expansion of
        // %Cfg.Text%. A test that builds its own ActionScript has to add its own Cfg when it uses
        // that reference.
        config = Add<TRunTestValue>(script, "Cfg");
        config->Text = Key;
    }

    // Keeps an answer for the data service, declared as ISO-8859-1. The text in "when" ties the
    // answer to the requests that contain it; left empty, the answer holds for the path as a
    // whole. An ASSERT in a helper ends only the helper, so a failure is reported while the test
    // runs on.
    void AnswerData(const QString &operation, const QString &text, const QString &when = {}) const
    {
        ASSERT_TRUE(Keep(peer, DataPath, SoapTextAnswer(operation, DataNs, text, "ISO-8859-1"), 200, when));
    }

    // The action belongs to the fixture's script and runs in the order in which it was added, so
    // an object must be added before the save action that uses it.
    Os *Object(const QString &name, Os::TOpenSolutionObject type, const QString &param = {})
    {
        auto *object = Add<Os>(script, name);
        object->ApiKey = QStringLiteral("%Cfg.Text%");
        object->ObjectType = type;
        object->Param = param;
        return object;
    }

    TOpenSolutionSaveAction *Save(const QString &name, Os *object, bool isNew)
    {
        auto *save = Add<TOpenSolutionSaveAction>(script, name);
        save->SetOpenSolutionObject(object);
        save->New = isNew;
        return save;
    }

    QStringList Messages(const QString &containing) const { return log.Texts(mtActionExecuted).filter(containing); }

    // Goes through messages of every type, not only the executed ones, since an error text could
    // carry the key too.
    void ExpectNoKeyInMessages() const
    {
        for (const MessageLog::Message &message : log.All())
            EXPECT_FALSE(message.text.contains(Key)) << message.text.toStdString();
    }

    ServiceAddressesGuard addressesGuard;
    TRunTestValue *config = nullptr;
};

// The page element exactly as it stands in the request's envelope. The closing tag right after the
// number keeps page 1 from matching page 10, and a change in how the envelope writes its types
// would stop the answers from matching.
QString PageIs(int page)
{
    return QStringLiteral("<Page xsi:type=\"xsd:string\">%1</Page>").arg(page);
}

} // namespace

TEST_F(OpenSolutionActions, ArticlesOfThreePagesAreJoinedUnderOneRoot)
{
    // Each page repeats the total of 3 in its root, and this number is what makes the action ask
    // for pages 2 and 3 after the first.
    AnswerData("GetArticles", ArticlesPage(3, {"1", "2"}), PageIs(1));
    AnswerData("GetArticles", ArticlesPage(3, {"3"}), PageIs(2));
    AnswerData("GetArticles", ArticlesPage(3, {"4", "5"}), PageIs(3));
    Os *articles = Object("Art", Os::osoArticles);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();

    // Taken once and held in a list, because a second call would find the record empty.
    const QList<Noted> requests = Recorded(peer);
    ASSERT_EQ(requests.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QHash<QString, QString> arguments = Arguments(requests.at(i).body);
        EXPECT_EQ(arguments.value("Page"), QString::number(i + 1));
        EXPECT_EQ(arguments.value("ApiKey"), Key);
        EXPECT_EQ(arguments.value("Query", "<none>"), "");
        EXPECT_EQ(arguments.value("CategoryId", "<none>"), "");
        EXPECT_EQ(arguments.value("OnlyActive"), "1");
        EXPECT_EQ(arguments.value("ArticleOrder"), "kategori desc, pda asc");
        EXPECT_EQ(arguments.value("ArticleSort", "<none>"), "");
        EXPECT_EQ(arguments.value("ItemsPerPage"), "1000");
        // The header value is in double quotes and consists of the service's address, a slash and
        // the operation.
        EXPECT_EQ(requests.at(i).Header("SOAPAction"), '"' + peer.Url("/canned/os/data/index.php/GetArticles") + '"');
    }
    EXPECT_EQ(ArticleIds(*articles->Document()), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(articles->Document()->DocumentElement().Name(), "Articles");
    // Three calls, but a single message: the action logs the fetch as a whole and not each page.
    EXPECT_EQ(Messages("open Solution"), QStringList{"Art: open Solution get articles"});
    // The answer travels as ISO-8859-1 while the page inside it declares UTF-8, so the ö shows
    // that the inner declaration does not lead to a second decoding.
    EXPECT_TRUE(articles->GetValue("XML", false).toText().contains(QString::fromUtf8("Bröd 5")));
    ExpectNoKeyInMessages();
}

// Cutting a fixed number of characters off each answer's end holds only
// for an answer with exactly one character after its closing tag; the
// pages are cut at their markup instead, so every ending joins soundly.
TEST_F(OpenSolutionActions, PagesThatEndDifferentlyStillJoinIntoOneDocument)
{
    const QList<std::pair<const char *, QString>> endings{
        {"no trailing character", ""}, {"line feed", "\n"}, {"CR LF", "\r\n"}, {"white space", " \t\r\n  "}};
    for (const auto &[name, ending] : endings) {
        SCOPED_TRACE(name);
        // A script of its own for each ending keeps the log and the document of one pass out of
        // the next.
        ActionScript run;
        AnswerData("GetArticles", ArticlesPage(3, {"1"}, ending), PageIs(1));
        AnswerData("GetArticles", ArticlesPage(3, {"2", "3"}, ending), PageIs(2));
        AnswerData("GetArticles", ArticlesPage(3, {"4"}, ending), PageIs(3));
        // No ObjectType is set, so the test also relies on a new action fetching articles by
        // default.
        auto *articles = run.Add<Os>(run.script, "Art");
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.log.Texts(mtActionError).join(' ').toStdString();
        // Besides the count, this empties the record; without it the second pass would see 6
        // requests.
        EXPECT_EQ(Recorded(peer).size(), 3);
        EXPECT_EQ(ArticleIds(*articles->Document()), (QStringList{"1", "2", "3", "4"}));
    }
}

TEST_F(OpenSolutionActions, EmptyLaterPageAndArticlesWithAttributesJoinSoundly)
{
    AnswerData("GetArticles", ArticlesPage(3, {"1"}), PageIs(1));
    // The root has a further attribute with an escaped bracket in its value, the article has an
    // attribute as well, and nothing follows the closing tag. Joining must cope with start tags
    // that are longer than the plain ones of ArticlesPage.
    AnswerData("GetArticles",
               "<?xml version=\"1.0\"?>\n<Articles pages=\"3\" note=\"a &gt; b\"><Article kind=\"x\"><id>2</id></Article></Articles>",
               PageIs(2));
    // This root closes itself, so there is no closing tag to cut at and no article to add; the
    // joined list stays at 1 and 2.
    AnswerData("GetArticles", "<?xml version=\"1.0\"?>\n<Articles pages=\"3\"/>\n", PageIs(3));
    Os *articles = Object("Art", Os::osoArticles);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(ArticleIds(*articles->Document()), (QStringList{"1", "2"}));
}

TEST_F(OpenSolutionActions, EveryObjectTypeCallsItsOperationAndLogsItsMessage)
{
    // One answer for each path serves all operations, as the answer is chosen by path here and not
    // by the operation's name. The count of one page keeps the data service to a single request.
    ASSERT_TRUE(Keep(peer, DataPath, SoapTextAnswer("Any", DataNs, "<Answer pages=\"1\"/>")));
    ASSERT_TRUE(Keep(peer, InventoryPath, SoapTextAnswer("Any", InventoryNs, "<Answer/>")));
    config->Value = Variant(QStringLiteral("2024-05-01"));
    struct Case
    {
        Os::TOpenSolutionObject type;
        QString path;
        QString operation;
        QString argument; // the parameter that carries Param; empty for none
        QString message;
    };
    // Param travels under a different name depending on the type: ArticleId, ArticleCategoryId or,
    // for the inventory operations, DateTime. Only the messages for a single article and a single
    // category repeat its value. Articles are missing here because they are paged and have tests
    // of their own.
    const QList<Case> cases{
        {Os::osoArticle, DataPath, "GetArticleById", "ArticleId", "open Solution get article 2024-05-01"},
        {Os::osoInventoryTransactions, InventoryPath, "GetInventoryTransactions", "DateTime",
         "open Solution inventory transactions"},
        {Os::osoCategories, DataPath, "GetArticleCategories", "", "open Solution get article categories"},
        {Os::osoCategory, DataPath, "GetArticleCategoryById", "ArticleCategoryId",
         "open Solution get article category 2024-05-01"},
        {Os::osoAccounts, DataPath, "GetAccounts", "", "open Solution get accounts"},
        {Os::osoInventoryArticles, InventoryPath, "GetInventoryArticles", "DateTime",
         "open Solution get inventory articles"},
        {Os::osoInventoryUnits, InventoryPath, "GetUnits", "DateTime", "open Solution get inventory units"},
        {Os::osoStockTransactions, InventoryPath, "GetInventoryTransactionsTrains", "DateTime",
         "open Solution stock transactions"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operation.toStdString());
        ActionScript run;
        auto *value = run.Add<TRunTestValue>(run.script, "Cfg");
        value->Value = Variant(QStringLiteral("2024-05-01"));
        value->Text = Key;
        auto *object = run.Add<Os>(run.script, "Obj");
        object->ApiKey = "%Cfg.Text%";
        object->ObjectType = c.type;
        // Given as a reference, so the date in the request and in the message proves that Param is
        // expanded before both.
        object->Param = "%Cfg.Value%";
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.log.Texts(mtActionError).join(' ').toStdString();
        const QList<Noted> requests = Recorded(peer);
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests.first().target, "/canned" + c.path);
        EXPECT_EQ(requests.first().Header("SOAPAction"), '"' + peer.Url("/canned" + c.path + "/" + c.operation) + '"');
        EXPECT_EQ(Argument(requests.first().body, "ApiKey"), Key);
        // Categories and accounts take no parameter, so there is no argument to look up for them.
        if (!c.argument.isEmpty()) {
            EXPECT_EQ(Argument(requests.first().body, c.argument), "2024-05-01");
        }
        EXPECT_EQ(run.log.Texts(mtActionExecuted).filter("open Solution"), QStringList{"Obj: " + c.message});
        EXPECT_EQ(object->Document()->DocumentElement().Name(), "Answer");
    }
}

// A template takes the place of the service: the action loads it without a request and without its
// usual message. References inside it are not expanded, so %Cfg.Text% is still there as the id,
// and GetXml returns the lines joined by CR LF.
TEST_F(OpenSolutionActions, TemplateIsLoadedWithoutACall)
{
    Os *article = Object("Art", Os::osoArticle, "1");
    article->Template = {"<Articles>", "  <Article><id>%Cfg.Text%</id></Article>", "</Articles>"};
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(Recorded(peer).size(), 0);
    EXPECT_EQ(article->Document()->DocumentElement().FirstChild().FirstChild().Value(), "%Cfg.Text%");
    EXPECT_EQ(Messages("open Solution"), QStringList());
    EXPECT_EQ(article->GetXml(), article->Template.join("\r\n"));
}

TEST_F(OpenSolutionActions, FaultsAndUnreadableAnswersFailTheAction)
{
    // The fault comes with HTTP status 500, yet the error must show the fault's own text behind
    // the action's name and not the status.
    ASSERT_TRUE(Keep(peer, DataPath, SoapFault("Invalid api key"), 500));
    Object("Acc", Os::osoAccounts);
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "Acc: Invalid api key");
    ExpectNoKeyInMessages();

    ActionScript run;
    // Kept for the same path as the fault, so the second script gets this answer instead. The text
    // inside is not well formed, and only the status is checked because the wording belongs to the
    // XML parser.
    AnswerData("GetAccounts", "<Accounts><unclosed></Accounts>");
    run.Add<Os>(run.script, "Acc")->ObjectType = Os::osoAccounts;
    run.RunScript();
    EXPECT_EQ(run.script.Status(), esException);
}

TEST_F(OpenSolutionActions, GetXmlAsksOneHundredArticlesWithoutPaging)
{
    // The answer claims three pages, but only the first is kept; a request for page 2 would show
    // in the count below.
    AnswerData("GetArticles", ArticlesPage(3, {"1"}), PageIs(1));
    Os *articles = Object("Art", Os::osoArticles);
    // GetXml is called without running the script and hands back the service's text unchanged,
    // with its declaration and final line feed, where a run would join pages into a document.
    EXPECT_EQ(articles->GetXml(), ArticlesPage(3, {"1"}));
    const QList<Noted> requests = Recorded(peer);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(Argument(requests.first().body, "ItemsPerPage"), "100");
    EXPECT_EQ(Argument(requests.first().body, "Page"), "1");
    // For this type value GetXml gives an empty string and raises no error.
    articles->ObjectType = static_cast<Os::TOpenSolutionObject>(15);
    EXPECT_EQ(articles->GetXml(), QString());
}

TEST_F(OpenSolutionActions, ApiKeyIsStoredAsASecretAndFollowsRenames)
{
    Os *object = Object("Art", Os::osoArticle);
    // A literal key this time and not a reference, since the test is about how the key itself is
    // written to disk.
    object->ApiKey = Key;
    QTemporaryDir folder;
    script.FileName = folder.filePath("pos.jux");
    script.SaveToFile();
    QFile file(script.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = CodePage::decode(file.readAll());
    EXPECT_FALSE(text.contains(Key));
    // The marker must follow the opening quote directly, as it stands at the start of the stored
    // value.
    EXPECT_TRUE(text.contains("ApiKey = '" + StoredSecretMarker)) << text.toStdString();
    // A second script reads the file back, which shows that the stored form can be turned into the
    // plain key again.
    TJuxtornScript loaded;
    loaded.FileName = script.FileName;
    loaded.LoadFromFileReadOnly();
    auto *read = qobject_cast<Os *>(loaded.ActionByName("Art"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ApiKey, Key);

    object->ApiKey = "%Cfg.Text%";
    EXPECT_TRUE(object->References("Cfg"));
    // Called on the object alone: the Cfg action keeps its name, and only the reference inside
    // ApiKey is rewritten.
    object->RenameAction("Cfg", "Settings");
    EXPECT_EQ(object->ApiKey, "%Settings.Text%");
}

TEST_F(OpenSolutionActions, UpdateOfAnArticleWithIdZeroFailsBeforeAnyCall)
{
    Os *article = Object("Art", Os::osoArticle);
    // The id is spelled ID here, id and Id in other tests; the save action finds it in each of
    // these spellings.
    article->Template = {"<Articles><Article><ID>0</ID><name>x</name></Article></Articles>"};
    Save("S", article, false);
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "S: Cannot update article with id 0");
    EXPECT_EQ(Recorded(peer).size(), 0);
}

TEST_F(OpenSolutionActions, NewArticleAnsweredZeroFails)
{
    AnswerData("SaveArticle", "0");
    Os *article = Object("Art", Os::osoArticle);
    article->Template = {"<Articles><Article><id>0</id></Article></Articles>"};
    // As a new record, the id 0 in the template is allowed and the call goes out. Here it is the
    // answer 0 that counts as the failure, since a new article must get a number.
    TOpenSolutionSaveAction *save = Save("S", article, true);
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "S: Error 0 adding Open solution article");
    EXPECT_EQ(Recorded(peer).size(), 1);
    // The result document is filled before the answer is judged, so the answered number can be
    // read even after the failure.
    EXPECT_EQ(save->Document()->DocumentElement().FirstChild().FirstChild().Value(), "0");
}

TEST_F(OpenSolutionActions, SaveSendsTheFirstRecordsMarkupWithTheObjectsKey)
{
    struct Case
    {
        Os::TOpenSolutionObject type;
        bool isNew;
        QString document;
        QString answer;
        QString operation;
        QString argument;
        QString sent;
        QString resultPath; // list/record
        QString outcome;    // the message, or the error
        bool fails;
    };
    // The meaning of the answer depends on New. A new record succeeds with a positive number, its
    // id: 42 and 7 pass, -1 fails. An update succeeds with 0, and 5 is an error. The first case
    // also has a second article with id 9, which must not be sent, and an escaped ampersand, which
    // must stay escaped in the markup. New records may have an empty id or none.
    const QList<Case> cases{
        {Os::osoArticle, true,
         QString::fromUtf8("<Articles pages=\"1\"><Article><id>0</id><name>Bröd &amp; smör</name></Article><Article><id>9</id></Article></Articles>"),
         "42", "SaveArticle", "ArticleXml",
         QString::fromUtf8("<Article><id>0</id><name>Bröd &amp; smör</name></Article>"), "Articles/Article",
         "S: added new article 42", false},
        {Os::osoArticle, false, "<Articles><Article><Id>12</Id></Article></Articles>", "0", "SaveArticle",
         "ArticleXml", "<Article><Id>12</Id></Article>", "Articles/Article", "S: updated article", false},
        {Os::osoCategory, true, "<ArticleCategories><ArticleCategory><id/><name>Fika</name></ArticleCategory></ArticleCategories>",
         "7", "SaveArticleCategory", "ArticleCategoryXml",
         "<ArticleCategory><id/><name>Fika</name></ArticleCategory>", "ArticleCategories/ArticleCategory",
         "S: added new category 7", false},
        {Os::osoCategory, false, "<ArticleCategories><ArticleCategory><id>3</id></ArticleCategory></ArticleCategories>",
         "0", "SaveArticleCategory", "ArticleCategoryXml", "<ArticleCategory><id>3</id></ArticleCategory>",
         "ArticleCategories/ArticleCategory", "S: updated category", false},
        {Os::osoCategory, false, "<ArticleCategories><ArticleCategory><id>3</id></ArticleCategory></ArticleCategories>",
         "5", "SaveArticleCategory", "ArticleCategoryXml", "<ArticleCategory><id>3</id></ArticleCategory>",
         "ArticleCategories/ArticleCategory", "S: Error 5 updating Open solution category", true},
        {Os::osoCategory, true, "<ArticleCategories><ArticleCategory/></ArticleCategories>", "-1",
         "SaveArticleCategory", "ArticleCategoryXml", "<ArticleCategory/>", "ArticleCategories/ArticleCategory",
         "S: Error -1 adding Open solution category", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outcome.toStdString());
        // Several cases use the same path, so the answer kept last has to win over those of
        // earlier passes.
        AnswerData(c.operation, c.answer);
        ActionScript run;
        auto *value = run.Add<TRunTestValue>(run.script, "Cfg");
        value->Text = Key;
        auto *object = run.Add<Os>(run.script, "Obj");
        object->ObjectType = c.type;
        object->ApiKey = "%Cfg.Text%";
        object->Template = {c.document};
        auto *save = run.Add<TOpenSolutionSaveAction>(run.script, "S");
        save->SetOpenSolutionObject(object);
        save->New = c.isNew;
        run.RunScript();
        EXPECT_EQ(run.script.Status(), c.fails ? esException : esSuccess);
        if (c.fails) {
            // value(0) gives an empty text when no error was logged, so the check fails with a
            // readable difference instead of reading past the list's end.
            EXPECT_EQ(run.log.Texts(mtActionError).value(0), c.outcome);
        } else {
            EXPECT_EQ(run.log.Texts(mtActionExecuted).filter("S:"), QStringList{c.outcome});
        }
        const QList<Noted> requests = Recorded(peer);
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests.first().Header("SOAPAction"), '"' + peer.Url("/canned" + DataPath + "/" + c.operation) + '"');
        EXPECT_EQ(Argument(requests.first().body, "ApiKey"), Key);
        // Compares the whole markup of the record, so neither the enclosing list nor a later
        // record may be sent along.
        EXPECT_EQ(Argument(requests.first().body, c.argument), c.sent);
        const XmlNode result = save->Document()->DocumentElement();
        EXPECT_EQ(result.Name() + u'/' + result.FirstChild().Name(), c.resultPath);
        EXPECT_EQ(result.FirstChild().FirstChild().Name(), "Id");
        // Checked for failing cases too: the result holds 5 or -1 just as it holds 42.
        EXPECT_EQ(result.FirstChild().FirstChild().Value(), c.answer);
    }
}

TEST_F(OpenSolutionActions, SaveOfOtherTypesOrAnswersThatAreNoNumberFails)
{
    AnswerData("SaveArticle", "not saved");
    struct Case
    {
        Os::TOpenSolutionObject type;
        QString error;
    };
    // Accounts can be fetched but not saved, so they fail by their type. The article has a type
    // that can be saved and fails when "not saved" is read as an integer.
    for (const Case &c : {Case{Os::osoAccounts, "S: Unknown RecordType for action Open Solution commit"},
                          Case{Os::osoArticle, "S: 'not saved' is not a valid integer value"}}) {
        SCOPED_TRACE(c.error.toStdString());
        ActionScript run;
        auto *object = run.Add<Os>(run.script, "Obj");
        object->ObjectType = c.type;
        object->Template = {"<Articles><Article><id>1</id></Article></Articles>"};
        auto *save = run.Add<TOpenSolutionSaveAction>(run.script, "S");
        save->SetOpenSolutionObject(object);
        save->New = true;
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        EXPECT_EQ(run.log.Texts(mtActionError).value(0), c.error);
    }
    // The requests are not counted in this test; the record is only emptied.
    Recorded(peer);

    // A save action that was never linked to an object fails with a message of its own when it
    // runs.
    ActionScript unlinked;
    unlinked.Add<TOpenSolutionSaveAction>(unlinked.script, "S");
    unlinked.RunScript();
    EXPECT_EQ(unlinked.log.Texts(mtActionError).value(0), "S: " + ActionTexts::OpenSolutionNoObject);
}

TEST_F(OpenSolutionActions, SaveGivesASampleResultAtDesignTime)
{
    Os *object = Object("Obj", Os::osoCategory);
    TOpenSolutionSaveAction *save = Save("S", object, true);
    // The sample is built from the type of the linked object: a category gives
    // ArticleCategories/ArticleCategory with the Id 0, in the same shape as a real result.
    XmlDocument sample;
    sample.LoadFromText(save->GetXml());
    EXPECT_EQ(sample.DocumentElement().Name(), "ArticleCategories");
    EXPECT_EQ(sample.DocumentElement().FirstChild().Name(), "ArticleCategory");
    EXPECT_EQ(sample.DocumentElement().FirstChild().FirstChild().Name(), "Id");
    EXPECT_EQ(sample.DocumentElement().FirstChild().FirstChild().Value(), "0");
    // Makes the sample available through GetValue without a run, and the count below shows that no
    // service was asked.
    save->PrepareDesignTimeValue();
    EXPECT_TRUE(save->GetValue("xml", false).toText().contains("<Id>0</Id>"));
    EXPECT_EQ(Recorded(peer).size(), 0);

    object->ObjectType = Os::osoAccounts;
    // Written out with try and catch because the message matters as well. It ends in "save" here,
    // while the same type ends in "commit" when the script runs.
    try {
        save->GetXml();
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Unknown RecordType for action Open Solution save");
    }
}

TEST_F(OpenSolutionActions, PaletteData)
{
    // The classes are registered first, as the entries are looked up by class name below.
    RegisterActionClasses();
    for (const char *className : {"TOpenSolutionObjectAction", "TOpenSolutionSaveAction"}) {
        const ActionPaletteEntry &entry = ActionPalette::Entry(className);
        EXPECT_EQ(entry.Group, "WebServices");
        EXPECT_EQ(entry.ImageIndex, 119);
    }
    EXPECT_EQ(ActionPalette::Entry("TOpenSolutionObjectAction").Caption, "Open Solution object");
    EXPECT_EQ(ActionPalette::Entry("TOpenSolutionObjectAction").Help, "Open Solution object");
    EXPECT_EQ(ActionPalette::Entry("TOpenSolutionSaveAction").Caption, "Open Solution save");
    EXPECT_EQ(ActionPalette::Entry("TOpenSolutionSaveAction").Help, "Save Open Solution object");
}
