/*
 * Runs the stock web service action against a loopback HTTP peer and checks both ends of the call.
 * A test cans an answer under the endpoint path, runs a script that holds the action, and then
 * looks at the request the peer noted, the XML document the action keeps, or the logged error. The
 * service addresses are installed before a run, as the action takes its host from them. Requests
 * noted by the peer are drained when they are read, so the counts cover only what was sent since
 * the last reading.
 */
#include "XmlActionFixture.h"

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TECommerceObjectAction.h"
#include "actions/TVariableAction.h"
#include "actions/TXmlReadAction.h"
#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/PythonXml.h"
#include "tests/support/ServiceAddressesGuard.h"
#include "tests/support/SuitePeerTest.h"

using namespace CannedPeerCalls;

namespace {

// Serves twice: as the key the canned answer is kept under and as the target the request is
// expected to name.
const QString EndpointPath = QStringLiteral("/eCommerceWSProxy/Services/ECommerceWSProxy");
// Holds the same host that SetUp installs as ECommerceNamespaceHost, so the two have to change
// together.
const QString Ns = QStringLiteral("http://stock.shop.test/");

// The non-ASCII first letter of the name makes a wrong decoding of the answer visible.
// StockAnswer(3) carries <pieces>3</pieces>.
QString StockAnswer(int pieces)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<stockBalance><store number=\"17\">"
                          "<pieces>%1</pieces><name>\u00c5re</name></store></stockBalance>")
        .arg(pieces);
}

// The stock service is the loopback test peer: the host setting names the
// peer's port, which the default endpoint keeps.
class ECommerceAction : public SuitePeerTest<XmlActions>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.Started());
        // Works on a copy of the saved addresses, so settings other than the two changed below
        // keep their values.
        ServiceAddresses addresses = addressesGuard.Saved();
        addresses.ECommerceHost = QStringLiteral("127.0.0.1:%1").arg(peer.Port());
        addresses.ECommerceNamespaceHost = "stock.shop.test";
        addresses.Install();
        // The result is dropped on purpose: reading empties the peer's record, so requests of an
        // earlier test are not counted in this one.
        Recorded(peer);
        store = Add<TVariableAction>(script, "Store");
        // Lets %Store.Value% in a parameter line expand to 17.
        store->SetValueSetting(Variant(qint32(17)));
    }

    // Wraps the text in a SOAP answer before canning it. The fatal assertion needs a void function
    // and leaves only this helper, not the calling test.
    void Answer(const QString &text) const
    {
        ASSERT_TRUE(Keep(peer, EndpointPath, SoapTextAnswer("getArticleCountNearestStores", Ns, text)));
    }

    // Adds the action to the fixture's own script, so it takes part in the next RunScript.
    TECommerceObjectAction *Stock(const QStringList &parameters, const QString &name = QStringLiteral("Stock"))
    {
        auto *stock = Add<TECommerceObjectAction>(script, name);
        stock->Parameters = parameters;
        return stock;
    }

    ServiceAddressesGuard addressesGuard;
    TVariableAction *store = nullptr;
};

} // namespace

TEST_F(ECommerceAction, CallsWithTheStoreAndArticleInEitherLineOrder)
{
    Answer(StockAnswer(3));
    for (const QStringList &lines : {QStringList{"storeNumber=%Store.Value%", "articleNumber=1234"},
                                     QStringList{"articleNumber=1234", "storeNumber=%Store.Value%"}}) {
        SCOPED_TRACE(lines.join(' ').toStdString());
        // A fresh script for each order starts with an empty log and no document from the pass
        // before.
        ActionScript run;
        // The reference is resolved in the script that runs, so this one needs its own Store
        // besides the fixture's.
        run.Add<TVariableAction>(run.script, "Store")->SetValueSetting(Variant(qint32(17)));
        auto *stock = run.Add<TECommerceObjectAction>(run.script, "Stock");
        stock->Parameters = lines;
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.log.Texts(mtActionError).join(' ').toStdString();
        // Reading drains the record, which is why the second pass also finds exactly one request.
        const QList<Noted> requests = Recorded(peer);
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests.first().target, EndpointPath);
        // The header is sent with a quoted empty value, not left out.
        EXPECT_EQ(requests.first().Header("SOAPAction"), "\"\"");
        EXPECT_EQ(requests.first().Header("Authorization"), "<none>");
        // Nested elements are indented by two spaces a level, so the six spaces below mean
        // envelope, body, call, parameter. Checking with contains leaves the order of the
        // parameters open.
        const QStringList tree = PythonXml(requests.first().body);
        const QString intType = "[{http://www.w3.org/2001/XMLSchema-instance}type=xsd:int]";
        EXPECT_TRUE(tree.contains("      storeNumber " + intType + " = 17")) << tree.join('\n').toStdString();
        EXPECT_TRUE(tree.contains("      articleNumber " + intType + " = 1234")) << tree.join('\n').toStdString();
        // The filter drops messages of other actions, such as those of Store.
        EXPECT_EQ(run.log.Texts(mtActionExecuted).filter("ECommerce"),
                  QStringList{"Stock: ECommerce get article count nearest stores"});
        // The document is the XML carried as text inside the SOAP answer, not the envelope around
        // it.
        EXPECT_EQ(stock->Document()->DocumentElement().Name(), "stockBalance");
        EXPECT_TRUE(stock->GetValue("XML", false).toText().contains(QString::fromUtf8("<name>Åre</name>")));
    }
}

TEST_F(ECommerceAction, FailingCallKeepsThePreviousDocumentReadable)
{
    TECommerceObjectAction *stock = Stock({"storeNumber=17", "articleNumber=1234"});
    auto *read = Linked<TXmlReadAction>(script, "R", stock);
    // Publishes the text at that path under the name Pieces.
    Item(read->Values(), "/stockBalance/store/pieces", "Pieces");
    Answer(StockAnswer(3));
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(read->GetValue("Pieces", false), Variant("3"));

    // Replaces the canned stock answer at the same path, so the second run meets a fault with
    // status 500.
    ASSERT_TRUE(Keep(peer, EndpointPath, SoapFault("Store 17 is closed"), 500));
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(LastError(), "Stock: Store 17 is closed");
    EXPECT_TRUE(stock->GetValue("XML", false).toText().contains("<pieces>3</pieces>"));
    // Executed directly, outside a run, so it reads whatever document the failed call left behind.
    read->Execute();
    EXPECT_EQ(read->GetValue("Pieces", false), Variant("3"));
}

// Counterpart of the failing call: here the call itself succeeds and only parsing its text fails.
// By then the old document is already gone, so Document() gives null instead of the earlier
// answer.
TEST_F(ECommerceAction, AnswerThatIsNoXmlFailsAfterTheDocumentIsReleased)
{
    TECommerceObjectAction *stock = Stock({"storeNumber=17", "articleNumber=1"});
    Answer(StockAnswer(1));
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    // The inner element is never closed, so the text is not well-formed.
    Answer("<stockBalance><unclosed></stockBalance>");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(stock->Document(), nullptr);
}

TEST_F(ECommerceAction, ValueXmlInAnyLetterCaseOtherNamesFail)
{
    TECommerceObjectAction *stock = Stock({"storeNumber=17", "articleNumber=1234"});
    Answer(StockAnswer(2));
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << LastError().toStdString();
    EXPECT_EQ(stock->GetValue("xml", false), stock->GetValue("XML", false));
    EXPECT_EQ(ErrorOf([&] { stock->GetValue("Count", false); }),
              "Action Stock does not know anything about the Count.");
    QStringList variables;
    stock->GetVariables(variables);
    // The variable is listed as action name, dot, value name, in the upper-case spelling.
    EXPECT_EQ(variables, QStringList{"Stock.XML"});
}

TEST_F(ECommerceAction, MissingOrNonIntegerLineFailsBeforeAnythingIsSent)
{
    struct Case
    {
        QStringList lines;
        QString error;
    };
    // A missing line counts as an empty text, hence the '' in the first message. An unknown value
    // of Store fails while the reference is expanded, before any number is read. 4294967296 is 2
    // to the power of 32 and so does not fit a 32-bit integer.
    const QList<Case> cases{
        {{"storeNumber=17"}, "Stock: '' is not a valid integer value"},
        {{"storeNumber=17", "articleNumber=12a"}, "Stock: '12a' is not a valid integer value"},
        {{"storeNumber=%Store.Missing%", "articleNumber=5"},
         "Stock: Unable to get value from the action Store."},
        {{"storeNumber=4294967296", "articleNumber=5"}, "Stock: '4294967296' is not a valid integer value"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        ActionScript run;
        run.Add<TVariableAction>(run.script, "Store")->SetValueSetting(Variant(qint32(17)));
        run.Add<TECommerceObjectAction>(run.script, "Stock")->Parameters = c.lines;
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esException);
        // value(0) gives an empty text when nothing was logged, so the comparison fails without
        // reading past the list.
        EXPECT_EQ(run.log.Texts(mtActionError).value(0), c.error);
        EXPECT_EQ(Recorded(peer).size(), 0);
    }
}

TEST_F(ECommerceAction, HostThatIsNotSetFailsNamingItsKey)
{
    // Begins with the addresses SetUp installed and clears the host alone, so the error can come
    // from no other setting.
    ServiceAddresses addresses = ServiceAddresses::program();
    addresses.ECommerceHost.clear();
    addresses.Install();
    Stock({"storeNumber=17", "articleNumber=5"});
    RunScript();
    EXPECT_EQ(LastError(), "Stock: " + ServiceTexts::AddressNotSet.arg("ECommerceHost"));
}

TEST_F(ECommerceAction, ParametersFollowRenamesAndAnswerReferences)
{
    TECommerceObjectAction *stock = Stock({"storeNumber=%Store.Value%", "articleNumber=%Art%"});
    EXPECT_TRUE(stock->References("Store"));
    // A reference has to match the whole action name; a prefix of it is not enough.
    EXPECT_FALSE(stock->References("Stor"));
    // An action rename touches the part before the dot in %Store.Value%, while %Art% has no dot
    // and changes only with a parameter rename.
    stock->RenameAction("Store", "Shop");
    EXPECT_EQ(stock->Parameters, (QStringList{"storeNumber=%Shop.Value%", "articleNumber=%Art%"}));
    stock->RenameParameter("Art", "Article");
    EXPECT_EQ(stock->Parameters, (QStringList{"storeNumber=%Shop.Value%", "articleNumber=%Article%"}));
}

TEST_F(ECommerceAction, NewActionCallsTheOnlyFunctionAndHasItsPaletteData)
{
    EXPECT_EQ(TECommerceObjectAction().FunctionToCall, TECommerceObjectAction::ecfGetArticleCountNearestStores);
    RegisterActionClasses();
    const ActionPaletteEntry &entry = ActionPalette::Entry("TECommerceObjectAction");
    EXPECT_EQ(entry.Caption, "ECommerce web service");
    EXPECT_EQ(entry.Group, "WebServices");
    EXPECT_EQ(entry.ImageIndex, 19);
    EXPECT_EQ(entry.Help, ActionTexts::HelpECommerce);
    // Both parameters are valid, so the failure below comes from the function value alone.
    TECommerceObjectAction *stock = Stock({"storeNumber=17", "articleNumber=5"});
    // The cast makes a value that the action knows no function for; it has to be refused before a
    // request goes out.
    stock->FunctionToCall = static_cast<TECommerceObjectAction::TECommerceFunctions>(1);
    RunScript();
    EXPECT_EQ(LastError(), "Stock: Unknown function to call");
    EXPECT_EQ(Recorded(peer).size(), 0);
}
