/*
 * Runs the Fortnox read and save actions against the loopback test peer and checks the requests
 * they send, the documents they keep and the errors they log. A test installs a base address that
 * points to the peer, keeps canned answers there, runs a script and compares the peer's notes with
 * the expected targets. The read action joins the pages of a list or loads a template; the save
 * action sends that action's document and keeps the answer as its own. Reading the peer's notes
 * empties them, so a test reads them once for each run it checks.
 */
#include "ActionTestSupport.h"

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TFortnoxObjectAction.h"
#include "actions/TFortnoxSaveAction.h"
#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "core/script/StorePassword.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/net/NetTexts.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/ServiceAddressesGuard.h"
#include "tests/support/SuitePeerTest.h"

#include <QFile>
#include <QTemporaryDir>

using namespace CannedPeerCalls;

namespace {

using Fx = TFortnoxObjectAction;

const QString Token = QStringLiteral("tok-5f1e-access");
const QString Secret = QStringLiteral("sec-9a7c-client");
// Compared with the request header character for character, so it must change together with the
// text the action sends.
const QString UserAgent = QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0");

// A list page of articles with the given ids.
QByteArray ArticlesPage(int totalPages, const QStringList &ids)
{
    // The page count is repeated on the root of each page, as the tests give it, and tells the
    // action how many requests to make.
    QByteArray page = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Articles TotalPages=\""
                      + QByteArray::number(totalPages) + "\">\n";
    // The ids go into the markup unescaped, so they must not hold characters such as & or <.
    for (const QString &id : ids)
        page += "  <Article><ArticleNumber>" + id.toUtf8() + "</ArticleNumber></Article>\n";
    return page + "</Articles>\n";
}

// The texts of the elements at depth two of the document (the list's items'
// first child), read back by the XML model.
QStringList ItemKeys(const QString &xml)
{
    XmlDocument doc;
    doc.LoadFromText(xml);
    QStringList keys;
    // Follows the siblings until a null node marks the end, so a document whose root is empty
    // gives an empty list.
    for (XmlNode item = doc.DocumentElement().FirstChild(); !item.IsNull(); item = item.NextSibling())
        keys.append(item.FirstChild().Value());
    return keys;
}

// The accounting service is the loopback test peer: its canned answers are
// kept under "/canned/3/", which is the base address of every test.
class FortnoxActions : public SuitePeerTest<ActionRunTest>
{
protected:
    void SetUp() override
    {
        // Stops the set-up when the peer is not running, as no base address could be built from
        // it.
        ASSERT_TRUE(peer.Started());
        UseBase(peer.Url("/canned/3/"));
        // Empties the notes, so the targets compared later come from this test's own requests.
        Recorded(peer);
        config = Add<TRunTestValue>(script, "Cfg");
        config->Text = Token;
    }

    // The actions have no address property and take the base from the installed addresses, so this
    // must be called before the run. It starts from the saved addresses, so a second call replaces
    // the first and leaves the other services alone.
    void UseBase(const QString &url) const
    {
        ServiceAddresses addresses = addressesGuard.Saved();
        addresses.FortnoxUrl = url;
        addresses.Install();
    }

    // Keeps the answer to a request of that relative path (which may hold a
    // query), for every method unless one is named.
    void Answer(const QString &path, const QByteArray &body, int status = 200, const QString &method = {}) const
    {
        // Adds the "/3/" that the base address also has: "articles/?page=2" answers the target
        // "/canned/3/articles/?page=2".
        ASSERT_TRUE(Keep(peer, QStringLiteral("/3/") + path, body, status, {}, {}, method));
    }

    // The access token is given by reference and the client secret as plain text, so one run
    // covers both ways of setting them. A test that uses Cfg for something else must set
    // AccessToken again.
    Fx *Object(const QString &name, Fx::TFortnoxObject type, const QString &param = {})
    {
        auto *object = Add<Fx>(script, name);
        object->AccessToken = QStringLiteral("%Cfg.Text%");
        object->ClientSecret = Secret;
        object->ObjectType = type;
        object->Param = param;
        return object;
    }

    // Create the object action first: the script runs its actions in order, and the save action
    // needs the document the object has loaded by then.
    TFortnoxSaveAction *Save(const QString &name, Fx *object, bool isNew)
    {
        auto *save = Add<TFortnoxSaveAction>(script, name);
        save->SetFortnoxObject(object);
        save->New = isNew;
        return save;
    }

    // Looks through the whole log, whatever the message type. Call it after the run, since an
    // empty log passes.
    void ExpectNoSecretInMessages() const
    {
        for (const MessageLog::Message &message : log.All()) {
            EXPECT_FALSE(message.text.contains(Token)) << message.text.toStdString();
            EXPECT_FALSE(message.text.contains(Secret)) << message.text.toStdString();
        }
    }

    // Supplies the addresses from before the test, which UseBase copies and changes.
    ServiceAddressesGuard addressesGuard;
    TRunTestValue *config = nullptr;
};

} // namespace

TEST_F(FortnoxActions, ListOfThreePagesIsJoinedUnderOneRoot)
{
    // The first page is asked for without a query and the later ones with "/?page=N", so the
    // answers have to be kept under both forms.
    Answer("articles", ArticlesPage(3, {"A1", "A2"}));
    Answer("articles/?page=2", ArticlesPage(3, {"A3"}));
    Answer("articles/?page=3", ArticlesPage(3, {"A4", "A5"}));
    Fx *articles = Object("Art", Fx::foArticles);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    // The exact list shows the order of the pages and that the count of 3 ends the reading; a
    // request for a fourth page would fail the comparison.
    EXPECT_EQ(Targets(peer), (QStringList{"/canned/3/articles", "/canned/3/articles/?page=2", "/canned/3/articles/?page=3"}));
    const QString xml = articles->GetValue("XML", false).toText();
    EXPECT_EQ(ItemKeys(xml), (QStringList{"A1", "A2", "A3", "A4", "A5"})) << xml.toStdString();
    EXPECT_EQ(articles->Document()->DocumentElement().Name(), "Articles");
    // One message covers the whole list, not one for each page.
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("Fortnox"), QStringList{"Art: read from Fortnox with articles"});
}

TEST_F(FortnoxActions, LaterPagesFollowTheFilterOrTheListPath)
{
    const QByteArray customers = R"(<Customers TotalPages="2"><Customer><Name>C1</Name></Customer></Customers>)";
    const QByteArray morecustomers = R"(<Customers TotalPages="2"><Customer><Name>C2</Name></Customer></Customers>)";
    // With a filter the page number is added by "&page=2" to the query already there. Without one
    // the path gets its own query, "/?page=2".
    Answer("customers/?filter=active", customers);
    Answer("customers/?filter=active&page=2", morecustomers);
    Answer("customers", customers);
    Answer("customers/?page=2", morecustomers);
    Answer("orders", R"(<Orders TotalPages="1"><Order><No>7</No></Order></Orders>)");
    // This root has no TotalPages, which must be treated as a single page and not as an error.
    Answer("termsofpayments", R"(<TermsOfPayments><TermsOfPayment><Code>30</Code></TermsOfPayment></TermsOfPayments>)");
    struct Case
    {
        const char *name;
        Fx::TFortnoxObject type;
        QString param;
        QStringList targets;
        QStringList keys;
    };
    const QList<Case> cases{
        {"a filter, two pages", Fx::foCustomers, "?filter=%Cfg.Value%",
         {"/canned/3/customers/?filter=active", "/canned/3/customers/?filter=active&page=2"}, {"C1", "C2"}},
        {"no filter, two pages", Fx::foCustomers, "", {"/canned/3/customers", "/canned/3/customers/?page=2"}, {"C1", "C2"}},
        {"one page", Fx::foOrders, "", {"/canned/3/orders"}, {"7"}},
        {"no page count", Fx::foPaymentTerms, "", {"/canned/3/termsofpayments"}, {"30"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case keeps the statuses and messages apart, while the peer and its
        // kept answers are shared.
        ActionScript run;
        auto *value = run.Add<TRunTestValue>(run.script, "Cfg");
        value->Value = Variant(QStringLiteral("active"));
        auto *list = run.Add<Fx>(run.script, "L");
        list->ObjectType = c.type;
        list->Param = c.param;
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.log.Texts(mtActionError).join(' ').toStdString();
        // This call also empties the notes, so the next case compares its own requests only.
        EXPECT_EQ(Targets(peer), c.targets);
        EXPECT_EQ(ItemKeys(list->GetValue("XML", false).toText()), c.keys);
    }
}

// The pages are cut at their root elements' markup: declarations, an
// empty last page and a ">" in a root attribute still give one document.
TEST_F(FortnoxActions, PagesWithDeclarationsAndAnEmptyLastPageJoinSoundly)
{
    // The ">" inside the Note attribute is legal XML, so the end of the root tag cannot be found
    // by looking for the first ">". The line break after the end tag must not get in the way
    // either.
    Answer("suppliers", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Suppliers TotalPages=\"3\" Note=\"a > b\">"
                        "<Supplier><Name>S1</Name></Supplier></Suppliers>\r\n");
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the 2 would become part of it. The comment before the root must be passed over as well.
    Answer("suppliers/?page=2", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- page two -->\n"
                                "<Suppliers TotalPages=\"3\"><Supplier><Name>S\xC3\xBC" "2</Name></Supplier></Suppliers>");
    // A root closed in its own tag has no end tag to cut at and adds no items.
    Answer("suppliers/?page=3", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Suppliers TotalPages=\"3\" CurrentPage=\"3\"/>");
    Fx *suppliers = Object("Sup", Fx::foSuppliers);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(Targets(peer).size(), 3);
    EXPECT_EQ(ItemKeys(suppliers->GetValue("XML", false).toText()), (QStringList{"S1", QString::fromUtf8("Sü2")}));
}

TEST_F(FortnoxActions, PageThatIsNoListFailsTheAction)
{
    Answer("invoices", R"(<Invoices TotalPages="2"><Invoice><No>1</No></Invoice></Invoices>)");
    // The answer comes with status 200, so only the name of its root shows that it is not the
    // second page of the list.
    Answer("invoices/?page=2", R"(<ErrorInformation><Code>1</Code></ErrorInformation>)");
    Object("Inv", Fx::foInvoices);
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    // The message names the page that failed, 2, and the root the first page had.
    EXPECT_EQ(LastError(), "Inv: " + ServiceTexts::FortnoxPageNotList.arg(2).arg("Invoices"));
}

TEST_F(FortnoxActions, SingleObjectIdIsUrlEncodedInThePath)
{
    // Each kind of character has its own outcome: the slash becomes %2F, the space a plus sign,
    // the ampersand %26 and ü its two UTF-8 bytes %C3%BC, while the tilde stays.
    config->Text = QString::fromUtf8("A/B 7&ü~");
    // The white space after the root element must not keep the document from loading.
    Answer("orders/A%2FB+7%26%C3%BC~", "<Order><OrderNumber>A/B 7</OrderNumber></Order>\r\n \t");
    Fx *order = Object("Ord", Fx::foOrder, "%Cfg.Text%");
    // Object sets the token to %Cfg.Text%, which holds the order's id in this test, so the plain
    // token has to take its place.
    order->AccessToken = Token;
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(Targets(peer), QStringList{"/canned/3/orders/A%2FB+7%26%C3%BC~"});
    EXPECT_EQ(order->Document()->DocumentElement().FirstChild().Value(), "A/B 7");
    // The message shows the path without the id.
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("Fortnox"), QStringList{"Ord: read from Fortnox with orders/"});
}

TEST_F(FortnoxActions, TemplateIsLoadedWithoutARequest)
{
    Fx *article = Object("Art", Fx::foArticle, "1");
    // The reference inside the template is expected back unchanged below: loading the template
    // does not resolve it.
    article->Template = {"<Article>", "  <ArticleNumber>%Cfg.Text%</ArticleNumber>", "</Article>"};
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    // With a template set, neither the object type nor the id leads to a request.
    EXPECT_EQ(Targets(peer), QStringList());
    EXPECT_EQ(article->Document()->DocumentElement().FirstChild().Value(), "%Cfg.Text%");
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("Fortnox"), QStringList());
    // GetXml gives the template's lines joined by CR LF, not a fresh print of the loaded document.
    EXPECT_EQ(article->GetXml(), article->Template.join("\r\n"));
}

TEST_F(FortnoxActions, RequestsCarryTheTokensAndTheServiceHeaders)
{
    Answer("wayofdeliveries/P1", "<WayOfDelivery><Code>P1</Code></WayOfDelivery>");
    script.HttpTimeout = 45000;
    Object("Way", Fx::foDeliverWay, "P1");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    const QList<Noted> requests = Recorded(peer);
    ASSERT_EQ(requests.size(), 1);
    const Noted &request = requests.first();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/canned/3/wayofdeliveries/P1");
    // Cfg supplied this value, so the reference in AccessToken was resolved before the header was
    // written.
    EXPECT_EQ(request.Header("Access-Token"), Token);
    EXPECT_EQ(request.Header("Client-Secret"), Secret);
    EXPECT_EQ(request.Header("Accept"), "application/xml");
    // The content type is sent with a GET too, although there is no body.
    EXPECT_EQ(request.Header("Content-Type"), "application/xml; charset=utf-8");
    EXPECT_EQ(request.Header("User-Agent"), UserAgent);
    ExpectNoSecretInMessages();
}

TEST_F(FortnoxActions, AnswerOtherThan200FailsWithItsStatus)
{
    // The body explains the error, but the read action reports only the status. The save action,
    // in contrast, takes its message from such a body.
    Answer("articles/gone", "<ErrorInformation><Code>2000513</Code><Message>x</Message></ErrorInformation>", 404);
    Object("Art", Fx::foArticle, "gone");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "Art: Error 404");
    ExpectNoSecretInMessages();
}

TEST_F(FortnoxActions, ScriptsHttpTimeoutLimitsTheWait)
{
    // The peer waits three seconds before it answers this address.
    UseBase(peer.Url("/stall?seconds=3&path="));
    // The limit is in milliseconds, so the action gives up after 0.3 seconds, well before the
    // peer's three seconds are over.
    script.HttpTimeout = 300;
    Object("Art", Fx::foArticles);
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "Art: " + NetTexts::TimedOut.arg(300));
}

TEST_F(FortnoxActions, BaseAddressThatIsNotSetFailsNamingTheKey)
{
    // An empty base address counts as not set, and the action must name the missing key instead of
    // trying to call.
    UseBase(QString());
    Object("Art", Fx::foArticles);
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "Art: " + ServiceTexts::AddressNotSet.arg("FortnoxUrl"));
}

TEST_F(FortnoxActions, GetXmlAsksOnePageOfTheListWithoutItsFilter)
{
    Answer("articles", ArticlesPage(3, {"A1"}));
    Fx *articles = Object("Art", Fx::foArticles, "?filter=active");
    // GetXml is called without running the script. The helper's page ends in a line break that the
    // result does not have, hence the trimming.
    EXPECT_EQ(articles->GetXml(), QString::fromUtf8(ArticlesPage(3, {"A1"})).trimmed());
    // The page count of 3 brings no further requests, and the filter in Param is not sent.
    EXPECT_EQ(Targets(peer), QStringList{"/canned/3/articles"});
}

TEST_F(FortnoxActions, SavePostsANewObjectAndPutsAnUpdate)
{
    // The byte \xF6 is ö in ISO-8859-1 and would be invalid as UTF-8 here, so the text below comes
    // out right only if the declared encoding is followed.
    const QByteArray answer = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Order><DocumentNumber>17</DocumentNumber>"
                              "<Comments>K\xF6p</Comments></Order>";
    // The two answers are bound to their methods, so a save with the wrong method would not get
    // them. Status 201 must count as success just like 200.
    Answer("orders", answer, 201, "POST");
    Answer("orders/A%2FB", answer, 200, "PUT");
    struct Case
    {
        bool isNew;
        QString method;
        QString target;
        QString message;
    };
    // An update puts the encoded id into the path, A%2FB, while its message shows the id as
    // written, A/B. A new object goes to the plain list path, and its id is not used.
    for (const Case &c : {Case{true, "POST", "/canned/3/orders", "S: add to Fortnox with command orders"},
                          Case{false, "PUT", "/canned/3/orders/A%2FB", "S: update on Fortnox with command orders/A/B"}}) {
        SCOPED_TRACE(c.method.toStdString());
        ActionScript run;
        run.Add<TRunTestValue>(run.script, "Cfg")->Text = "A/B";
        auto *order = run.Add<Fx>(run.script, "Ord");
        order->ObjectType = Fx::foOrder;
        order->Param = "%Cfg.Text%";
        order->AccessToken = Token;
        order->ClientSecret = Secret;
        // Split before the 1, which would otherwise be read as another digit of the hex escape.
        order->Template = {"<Order>", "<CustomerNumber>C\xC3\xB6" "1</CustomerNumber>", "</Order>"};
        // Added after the order, whose document must be loaded before this action sends it.
        auto *save = run.Add<TFortnoxSaveAction>(run.script, "S");
        save->SetFortnoxObject(order);
        save->New = c.isNew;
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.log.Texts(mtActionError).join(' ').toStdString();
        const QList<Noted> requests = Recorded(peer);
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests.first().method, c.method);
        EXPECT_EQ(requests.first().target, c.target);
        // The body must equal the order's saved document byte for byte, including how the ö is
        // encoded.
        EXPECT_EQ(requests.first().body, order->Document()->Save());
        EXPECT_EQ(requests.first().Header("Access-Token"), Token);
        EXPECT_EQ(requests.first().Header("Client-Secret"), Secret);
        EXPECT_EQ(run.log.Texts(mtActionExecuted).filter("Fortnox"), QStringList{c.message});
        // The answer is the save action's own document, read in the
        // encoding it declares.
        const XmlNode saved = save->Document()->DocumentElement();
        EXPECT_EQ(saved.FirstChild().Value(), "17");
        EXPECT_EQ(saved.FirstChild().NextSibling().Value(), QString::fromUtf8("Köp"));
        EXPECT_TRUE(save->GetValue("xml", false).toText().contains("<DocumentNumber>17</DocumentNumber>"));
    }
}

TEST_F(FortnoxActions, FailedSaveTellsTheServicesExceptionInformation)
{
    // The message is put together from Code and Message, giving "Error 2000433, Kunde inte hitta
    // kunden"; the Error element does not appear in it.
    Answer("invoices", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ErrorInformation><Error>1</Error>"
                       "<Message>Kunde inte hitta kunden</Message><Code>2000433</Code></ErrorInformation>",
           400, "POST");
    // This body is not XML, so there is no error information to read and the status line is
    // reported instead.
    Answer("suppliers", "internal trouble", 500, "POST");
    struct Case
    {
        Fx::TFortnoxObject type;
        QString error;
    };
    for (const Case &c : {Case{Fx::foInvoice, "S: Error 2000433, Kunde inte hitta kunden"},
                          Case{Fx::foSupplier, "S: HTTP/1.1 500 Internal Server Error"}}) {
        SCOPED_TRACE(c.error.toStdString());
        ActionScript run;
        auto *object = run.Add<Fx>(run.script, "Obj");
        object->ObjectType = c.type;
        object->AccessToken = Token;
        // The template lets the object run without a request, so the failure can only come from
        // the save.
        object->Template = {"<Thing/>"};
        auto *save = run.Add<TFortnoxSaveAction>(run.script, "S");
        save->SetFortnoxObject(object);
        save->New = true;
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        const QStringList errors = run.log.Texts(mtActionError);
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_EQ(errors.last(), c.error);
        // A failed save leaves no document behind, not even the error answer.
        EXPECT_EQ(save->Document(), nullptr);
    }
}

TEST_F(FortnoxActions, SaveOfAListTypeOrWithoutObjectFails)
{
    struct Case
    {
        const char *name;
        bool linked;
        bool objectEnabled;
        Fx::TFortnoxObject type;
        QString error;
    };
    // A list type cannot be saved, and foPaymentTerm is refused in the same way. In the last two
    // cases there is no document to send, and the message names the action at fault: S itself when
    // nothing is linked, Obj when the linked object was disabled and so never loaded its template.
    const QList<Case> cases{
        {"list type", true, true, Fx::foOrders, "S: Unknown ObjectType"},
        {"terms of payment", true, true, Fx::foPaymentTerm, "S: Unknown ObjectType"},
        {"no object", false, true, Fx::foOrder, "S: " + ActionTexts::XmlNoDocument.arg("S")},
        {"object never ran", true, false, Fx::foOrder, "S: " + ActionTexts::XmlNoDocument.arg("Obj")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ActionScript run;
        auto *object = run.Add<Fx>(run.script, "Obj");
        object->ObjectType = c.type;
        object->Template = {"<Order/>"};
        object->SetEnabled(c.objectEnabled);
        auto *save = run.Add<TFortnoxSaveAction>(run.script, "S");
        save->SetFortnoxObject(c.linked ? object : nullptr);
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        // Joining the errors checks their number as well, since a second one would add a "|" and
        // its text.
        EXPECT_EQ(run.log.Texts(mtActionError).join('|'), c.error);
    }
    // Checked once after the loop, so it covers every case: none of them reached the peer.
    EXPECT_EQ(Targets(peer), QStringList());
}

TEST_F(FortnoxActions, ObjectTypeOutsideTheListFails)
{
    // The cast makes a value the action does not know as a type, which must end in an error
    // message and not in a request.
    Object("Art", static_cast<Fx::TFortnoxObject>(15));
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "Art: " + ActionTexts::FortnoxUnknownObjectType);
}

TEST_F(FortnoxActions, SaveActionForgetsAFreedObjectAction)
{
    Fx *object = Object("Obj", Fx::foOrder);
    TFortnoxSaveAction *save = Save("S", object, true);
    // Taken out of the script before it is deleted, so the script does not keep a pointer to a
    // freed action.
    script.Remove(object);
    delete object;
    // The save action must drop its link when the object goes away, as it would use a dangling
    // pointer in the next run otherwise.
    EXPECT_EQ(save->FortnoxObject(), nullptr);
}

TEST_F(FortnoxActions, RenamesAndReferencesReachTheTokens)
{
    Fx *object = Object("Obj", Fx::foOrder, "%Cfg.Text%");
    // Two references stand side by side here, so the double percent sign in the middle must be
    // read as the end of one and the start of the next.
    object->ClientSecret = "x%Cfg.Text%%Tenant%";
    object->FileName = "%Cfg.Text%.xml";
    EXPECT_TRUE(object->References("Cfg"));
    // One rename has to reach the token, the secret and the file name, and must leave the Tenant
    // parameter alone.
    object->RenameAction("Cfg", "Conf");
    EXPECT_EQ(object->AccessToken, "%Conf.Text%");
    EXPECT_EQ(object->ClientSecret, "x%Conf.Text%%Tenant%");
    EXPECT_EQ(object->FileName, "%Conf.Text%.xml");
    object->RenameParameter("Tenant", "Company");
    EXPECT_EQ(object->ClientSecret, "x%Conf.Text%%Company%");

    Fx *tokenOnly = Object("Tok", Fx::foOrder);
    // Here the access token is the only property that names Cfg, so the result depends on that
    // property being searched. Once it holds plain text, the reference is gone.
    EXPECT_TRUE(tokenOnly->References("Cfg"));
    tokenOnly->AccessToken = Token;
    EXPECT_FALSE(tokenOnly->References("Cfg"));
}

TEST_F(FortnoxActions, PaletteTextsAndRegistration)
{
    EXPECT_EQ(Fx::GetActionDescription(), "Fortnox object");
    EXPECT_EQ(TFortnoxSaveAction::GetActionDescription(), "Fortnox save");
    EXPECT_EQ(ActionPalette::Entry("TFortnoxObjectAction").Group, "WebServices");
    EXPECT_EQ(ActionPalette::Entry("TFortnoxObjectAction").Help, "Fortnox object");
    EXPECT_EQ(ActionPalette::Entry("TFortnoxSaveAction").Help, "Save Fortnox object");
    // Both actions use the same image, and the class and the palette entry must agree on its
    // number.
    EXPECT_EQ(ActionPalette::Entry("TFortnoxSaveAction").ImageIndex, 118);
    EXPECT_EQ(Fx::GetImageIndex(), 118);
}

TEST_F(FortnoxActions, StoredScriptKeepsTheTokensInStoredFormAndReadsThemBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    script.FileName = folder.filePath("fortnox.jux");
    Fx *object = Object("Obj", Fx::foOrder, "%Cfg.Text%");
    // The plain token replaces the reference, because only then does the file have something to
    // hide.
    object->AccessToken = Token;
    Save("S", object, true);
    script.SaveToFile();

    QFile file(script.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = CodePage::decode(file.readAll());
    EXPECT_FALSE(text.contains(Token)) << text.toStdString();
    EXPECT_FALSE(text.contains(Secret)) << text.toStdString();
    // The stored form is worked out again here, which requires StorePassword to give the same
    // result each time for the same text.
    EXPECT_TRUE(text.contains("AccessToken = '" + StorePassword(Token) + "'")) << text.toStdString();
    EXPECT_TRUE(text.contains("ClientSecret = '" + StorePassword(Secret) + "'")) << text.toStdString();
    EXPECT_TRUE(text.contains("ObjectType = foOrder")) << text.toStdString();
    // The link between the two actions is written as the object's name and has to be turned back
    // into a pointer on loading.
    EXPECT_TRUE(text.contains("FortnoxObject = Obj")) << text.toStdString();
    EXPECT_TRUE(text.contains("New = True")) << text.toStdString();

    // Loading into a second script makes sure that nothing is taken from the actions still in
    // memory.
    TJuxtornScript loaded;
    loaded.FileName = script.FileName;
    loaded.LoadFromFileReadOnly();
    auto *readObject = qobject_cast<Fx *>(loaded.ActionByName("Obj"));
    auto *readSave = qobject_cast<TFortnoxSaveAction *>(loaded.ActionByName("S"));
    ASSERT_NE(readObject, nullptr);
    ASSERT_NE(readSave, nullptr);
    EXPECT_EQ(readObject->AccessToken, Token);
    EXPECT_EQ(readObject->ClientSecret, Secret);
    EXPECT_EQ(readObject->ObjectType, Fx::foOrder);
    EXPECT_EQ(readObject->Param, "%Cfg.Text%");
    // Compares pointers: the link must lead to the object of the loaded script, not merely to one
    // with the same name.
    EXPECT_EQ(readSave->FortnoxObject(), readObject);
    EXPECT_TRUE(readSave->New);
}
