/*
 * Tests the OpenCart and Systembolaget script actions against a loopback peer. A test keeps canned
 * answers for chosen paths, builds a small script and runs it, then checks the requests the peer
 * noted, the script's outcome, its messages and the JSON the actions hold. The shop is reached
 * over HTTPS with a key in a header, the catalogue over plain HTTP at an address taken from the
 * settings. Reading the peer's notes also empties them, so a case keeps its answers before the run
 * and reads the notes once afterwards. Storage, renames and designer samples are checked without
 * running a script.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/TOpenCartObjectAction.h"
#include "actions/TOpenCartSaveAction.h"
#include "actions/TSystembolagetObjectAction.h"
#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "core/script/TMessageType.h"
#include "core/support/Exception.h"
#include "platform/net/NetSettings.h"
#include "platform/streaming/ComponentText.h"
#include "tests/support/CannedPeerCalls.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ServiceAddressesGuard.h"
#include "tests/support/SuitePeerTest.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using namespace CannedPeerCalls;

namespace {

// Tests search the messages and the saved file for this exact text, so it has to be one that
// nothing else there would contain.
const QString Key = QStringLiteral("oc-key-5f3a9e");
// Start of the shop targets as the peer notes them. Answers are kept without the leading /canned,
// hence the mid(7) on these paths: /canned/api/rest_admin/orders is kept as
// /api/rest_admin/orders.
const QString Rest = QStringLiteral("/canned/api/rest_admin/");

// The method and target of each request noted since the last call.
QStringList Calls(const HttpTestPeer &peer)
{
    QStringList calls;
    // Recorded clears the notes, so a second call with no request in between gives an empty list.
    for (const Noted &request : Recorded(peer))
        calls.append(request.method + u' ' + request.target);
    return calls;
}

// Keeps the answer to a request of path, which may hold a query.
void Answer(const HttpTestPeer &peer, const QString &path, const QByteArray &body, int status = 200)
{
    // A failed ASSERT leaves only this helper; the calling test goes on, already marked as failed.
    ASSERT_TRUE(Keep(peer, path, body, status));
}

// The page of a list as the shop writes it: the array last, nothing after it.
QByteArray ShopPage(int first, int count)
{
    // ShopPage(2001, 500) holds the ids 2001 to 2500; a count of 0 leaves the array empty, which
    // is one of the two ways a list ends.
    QByteArray text = R"({"success":true,"error":[],"data":[)";
    for (int id = first; id < first + count; ++id) {
        if (id > first)
            text += ',';
        text += QStringLiteral(R"({"product_id":%1,"name":"Wine %1"})").arg(id).toUtf8();
    }
    return text + "]}";
}

// The same elements with blanks, line breaks and a member after the array.
QByteArray SpacedPage(int first, int count)
{
    QByteArray text = "{\n  \"success\": true,\n  \"data\": [\n";
    // A comma follows each element but the last: for SpacedPage(1001, 2), 1002 < 1003 puts one
    // after 1001, and 1003 < 1003 puts none after 1002. The member behind the array means that
    // joining pages cannot count on the array closing the document.
    for (int id = first; id < first + count; ++id)
        text += QStringLiteral("    {\"product_id\": %1, \"name\": \"Wine %1\"}%2\n")
                    .arg(id)
                    .arg(id + 1 < first + count ? QStringLiteral(",") : QString())
                    .toUtf8();
    return text + "  ],\n  \"error\": []\n}\n";
}

// The answer to a page beyond the last one. It reports a failure, yet reading a list must take it
// as the end and succeed.
const QByteArray PastTheEnd = R"({"success":false,"error":["No product found"],"data":[]})";

// Parses the document an action holds. Text that is not JSON is reported but does not stop the
// caller, which then works with an empty object; a bare array gives an empty object too.
QJsonObject JsonOf(TJsonObjectAction *action)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(action->GetValue("JSON", false).toText().toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// The run's failure without the failing action's name in front.
QString Failure(const ActionScript &run)
{
    // A marker instead of an empty text, so tables of cases can hold success and error texts in
    // the same column.
    if (run.script.Status() == esSuccess)
        return QStringLiteral("<success>");
    // Strips one leading word and its dash: "Shop - Error 404" becomes "Error 404". A text without
    // such a start stays whole.
    return run.script.ErrorMessage().remove(QRegularExpression(QStringLiteral("^\\w+ - ")));
}

// The shop over HTTPS on loopback (without the test certificate authority
// its peer does not start and the tests are skipped).
class OpenCartActions : public SuitePeerTest<ActionRunTest, HttpTestPeer::Https>
{
protected:
    void SetUp() override
    {
        // Has to come before the check of the peer: without the certificates the peer is not
        // started, and the ASSERT would fail the test instead of skipping it.
        if (!HttpTestPeer::HasTls())
            GTEST_SKIP() << "no test certificate authority";
        ASSERT_TRUE(peer.Started());
        // A copy of the settings found, in which only the certificate authority changes, so that
        // the peer's certificate is accepted.
        NetSettings settings = savedNet;
        settings.CaFile = HttpTestPeer::CaFile();
        settings.Install();
        // Drops requests noted earlier, so a test counts only its own.
        Recorded(peer);
    }
    // Runs after a skip in SetUp as well. That works because savedNet is filled when the fixture
    // is built, not in SetUp.
    void TearDown() override { savedNet.Install(); }

    QString Domain() const { return QStringLiteral("localhost:%1/canned").arg(peer.Port()); }

    // Adds an object action without a template, so running it sends a request of its own. Tests
    // change further properties through the returned pointer before the run.
    TOpenCartObjectAction *Object(ActionScript &run, TOpenCartObjectAction::TOpenCartObject type,
                                  const QString &param = {}, const QString &name = QStringLiteral("Shop")) const
    {
        auto *object = run.Add<TOpenCartObjectAction>(run.script, name);
        object->Domain = Domain();
        object->SecretKey = Key;
        object->ObjectType = type;
        object->Param = param;
        return object;
    }

    // Messages of executed actions that contain the given text, case sensitive. They are trimmed
    // so that they compare equal to plain expected texts.
    static QStringList Executed(const ActionScript &run, const QString &containing)
    {
        QStringList texts;
        for (const QString &text : run.log.Texts(mtActionExecuted).filter(containing))
            texts.append(text.trimmed());
        return texts;
    }

    NetSettings savedNet = NetSettings::program();
};

// Pages of 1000 are requested until one brings no elements. The first case makes four requests,
// for 1000, 1000, 500 and no elements, and joins 2500; the short third page does not end the list,
// only the empty fourth does.
TEST_F(OpenCartActions, ListsAreJoinedPageByPageIntoOneDataArray)
{
    using A = TOpenCartObjectAction;
    struct Case
    {
        const char *name;
        A::TOpenCartObject type;
        // Answers to page 1, 2 and so on. The last one must end the reading and is itself
        // requested.
        QList<QByteArray> pages;
        // Size of the joined array and also its highest id, as the ids run from 1.
        int elements;
    };
    const QList<Case> cases{
        {"2,500 products as the shop writes them", A::ocoProducts,
         {ShopPage(1, 1000), ShopPage(1001, 1000), ShopPage(2001, 500), PastTheEnd}, 2500},
        {"blanks, line breaks and a member after the array", A::ocoManufacturers,
         {SpacedPage(1, 1000), SpacedPage(1001, 2), PastTheEnd}, 1002},
        {"an empty page ends the list", A::ocoProducts, {ShopPage(1, 1000), ShopPage(1, 0)}, 1000},
        {"no products at all", A::ocoProducts, {PastTheEnd}, 0},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = test.type == A::ocoProducts ? QStringLiteral("products") : QStringLiteral("manufacturers");
        QStringList expected;
        for (int page = 1; page <= test.pages.size(); ++page) {
            const QString target = Rest + path + QStringLiteral("/limit/1000/page/%1").arg(page);
            Answer(peer, target.mid(7), test.pages[page - 1]);
            expected.append(QStringLiteral("GET ") + target);
        }
        // A new script for each case, so status and messages of an earlier case cannot be mixed
        // in.
        ActionScript run;
        TOpenCartObjectAction *object = Object(run, test.type);
        run.RunScript();
        ASSERT_EQ(Failure(run), QStringLiteral("<success>"));
        EXPECT_EQ(Calls(peer).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        const QJsonArray data = JsonOf(object)[QStringLiteral("data")].toArray();
        ASSERT_EQ(data.size(), test.elements);
        // Ids that rise from 1 without a gap show that no page was lost, doubled or joined in the
        // wrong place. ASSERT stops at the first wrong one instead of reporting up to 2500.
        for (int i = 0; i < data.size(); ++i)
            ASSERT_EQ(data[i][QStringLiteral("product_id")].toInt(), i + 1) << i;
        // One message for the whole list however many pages it took, and without the paging part
        // of the path.
        EXPECT_EQ(Executed(run, "opencart get"), QStringList{"Shop: opencart get with command " + path});
    }
}

TEST_F(OpenCartActions, OrdersAndSingleObjectsAreReadWithOneRequest)
{
    using A = TOpenCartObjectAction;
    // Param is 7 in all five cases, but only the single objects put it in their path; the list of
    // orders ignores it.
    const QList<std::pair<A::TOpenCartObject, QString>> cases{
        {A::ocoOrders, "orders"},           {A::ocoOrder, "orders/7"},
        {A::ocoProduct, "products/7"},      {A::ocoManufacturer, "manufacturers/7"},
        {A::ocoCancelOrder, "order_cancel/7"},
    };
    for (const auto &[type, path] : cases) {
        SCOPED_TRACE(path.toStdString());
        // A list page would answer too: orders are never paged.
        Answer(peer, (Rest + path).mid(7), R"({"success":true,"data":{"id":7}})");
        Answer(peer, (Rest + path + "/limit/1000/page/1").mid(7), ShopPage(1, 3));
        ActionScript run;
        // The id comes from another action, so a path ending in /7 shows that %Id.Value% is
        // expanded when the script runs.
        run.Add<TRunTestValue>(run.script, QStringLiteral("Id"))->Value = Variant(QStringLiteral("7"));
        TOpenCartObjectAction *object = Object(run, type, QStringLiteral("%Id.Value%"));
        run.RunScript();
        ASSERT_EQ(Failure(run), QStringLiteral("<success>"));
        EXPECT_EQ(Calls(peer), QStringList{"GET " + Rest + path});
        EXPECT_EQ(JsonOf(object)[QStringLiteral("data")][QStringLiteral("id")].toInt(), 7);
        EXPECT_EQ(Executed(run, "opencart get"), QStringList{"Shop: opencart get with command " + path});
    }
}

TEST_F(OpenCartActions, RequestsCarryTheKeyInTheirHeaderAndNowhereElse)
{
    Answer(peer, (Rest + "orders").mid(7), R"({"success":true,"data":[]})");
    ActionScript run;
    TOpenCartObjectAction *object = Object(run, TOpenCartObjectAction::ocoOrders);
    // A user name and password in the address stay out of the messages too.
    object->Domain = QStringLiteral("anna:pw-7781@") + Domain();
    run.RunScript();
    ASSERT_EQ(Failure(run), QStringLiteral("<success>"));

    const QList<Noted> recorded = Recorded(peer);
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded[0].Header("X-Oc-Restadmin-Id"), Key);
    EXPECT_EQ(recorded[0].Header("User-Agent"), ActionTexts::HttpUserAgent);
    EXPECT_EQ(recorded[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(recorded[0].Header("Accept"), "application/json");
    EXPECT_EQ(recorded[0].Header("Accept-Charset"), "utf-8");

    // The address as the message must give it: without the user name and password that Domain
    // holds here.
    const QString url = QStringLiteral("https://localhost:%1/canned/api/rest_admin/orders").arg(peer.Port());
    EXPECT_EQ(Executed(run, "http ok"), QStringList{"Shop: http ok for " + url});
    // Goes through the messages of every type, as a leak in a warning or a debug text would count
    // as well.
    for (const MessageLog::Message &message : run.log.All()) {
        EXPECT_FALSE(message.text.contains(Key)) << message.text.toStdString();
        EXPECT_FALSE(message.text.contains("pw-7781")) << message.text.toStdString();
    }

    // Nor does a failure name the key, even one that holds a line break.
    ActionScript broken;
    // Sent as it stands, this key would end its header at the line break and start a second one,
    // X-Other. The action has to refuse it before a request goes out, hence the count of 0 below.
    Object(broken, TOpenCartObjectAction::ocoOrders)->SecretKey = Key + "\r\nX-Other: 1";
    broken.RunScript();
    EXPECT_EQ(Failure(broken), ServiceTexts::OpenCartKeyLineBreak);
    EXPECT_EQ(Recorded(peer).size(), 0);
}

TEST_F(OpenCartActions, AStatusOtherThan200FailsWithItsNumber)
{
    for (const int status : {404, 500}) {
        // The body reports a failure of its own, but the expected text comes from the status
        // alone, such as "Error 404".
        Answer(peer, (Rest + "orders").mid(7), R"({"success":false})", status);
        ActionScript run;
        Object(run, TOpenCartObjectAction::ocoOrders);
        run.RunScript();
        EXPECT_EQ(Failure(run), QStringLiteral("Error %1").arg(status));
        EXPECT_TRUE(Executed(run, "http ok").isEmpty());
    }
}

TEST_F(OpenCartActions, TypesWithoutARequestFailBeforeAnyIsSent)
{
    using A = TOpenCartObjectAction;
    // The flag is the value for Delete. The lists can be read but not deleted, and an order
    // difference can be saved but not read. Each has to be refused by the action itself, not by an
    // answer of the shop.
    for (const auto &[type, remove] : QList<std::pair<A::TOpenCartObject, bool>>{
             {A::ocoProducts, true}, {A::ocoOrders, true}, {A::ocoOrderDiff, false}}) {
        ActionScript run;
        Object(run, type, QStringLiteral("7"))->Delete = remove;
        run.RunScript();
        EXPECT_EQ(Failure(run), "Unknown ObjectType");
    }
    EXPECT_EQ(Recorded(peer).size(), 0);
}

TEST_F(OpenCartActions, DeleteRemovesOneProductAndFailsWithTheAnswerWhenRefused)
{
    const QByteArray refused = R"({"success":false,"error":["Product not found"]})";
    // Both answers arrive with status 200, so only the success member tells a refusal. The failure
    // text is then the whole answer, unchanged.
    const QList<std::pair<QByteArray, QString>> cases{
        {R"({"success":true})", "<success>"},
        {refused, QString::fromUtf8(refused)},
    };
    for (const auto &[answer, outcome] : cases) {
        Answer(peer, (Rest + "products/42").mid(7), answer);
        ActionScript run;
        TOpenCartObjectAction *object = Object(run, TOpenCartObjectAction::ocoProduct, QStringLiteral("42"));
        object->Delete = true;
        run.RunScript();
        EXPECT_EQ(Failure(run), outcome);
        EXPECT_EQ(Calls(peer), QStringList{"DELETE " + Rest + "products/42"});
        // After a refusal the message must be missing, or the log would report a removal that did
        // not happen.
        EXPECT_EQ(Executed(run, "deleted"),
                  outcome == "<success>" ? QStringList{"Shop: deleted 42"} : QStringList());
    }
}

// A save linked to an object action "Shop" whose template is the document
// the save sends.
class OpenCartSaves : public OpenCartActions
{
protected:
    // Builds the pair in running order: the object action first, which makes the document, then
    // the save that sends it. With a template the object action sends no request, which is why
    // RunCases can demand exactly one.
    TOpenCartSaveAction *Save(ActionScript &run, TOpenCartObjectAction::TOpenCartObject type, bool isNew) const
    {
        TOpenCartObjectAction *object = Object(run, type, QStringLiteral("42"));
        // Two lines that are JSON only when put together, with a letter outside ASCII so that the
        // encoding of the body is tested too.
        object->Template = {QStringLiteral("{\"name\": \"Caf\u00e9\","), QStringLiteral("\"price\": 12.5}")};
        auto *save = run.Add<TOpenCartSaveAction>(run.script, QStringLiteral("Save"));
        save->SetOpencartObject(object);
        save->New = isNew;
        return save;
    }

    struct Case
    {
        bool isNew;
        QByteArray answer;
        // Method and full target as noted, such as PUT /canned/api/rest_admin/products/42.
        QString target;
        // What Failure returns for the run: the success marker or the error without the action's
        // name.
        QString outcome;
        // Expected run messages, empty for a save that has to fail.
        QStringList messages;
    };

    // Runs each case's save and checks the one request it sent, its body
    // (the object's document), the outcome and the save's run message.
    void RunCases(TOpenCartObjectAction::TOpenCartObject type, const QString &messageStart,
                  const QList<Case> &cases) const
    {
        // Compared with the body as parsed objects, so blanks, line breaks and the order of
        // members do not matter.
        const QJsonObject document{{"name", QString::fromUtf8("Caf\u00e9")}, {"price", 12.5}};
        for (const Case &test : cases) {
            SCOPED_TRACE(test.answer.toStdString());
            // Cuts off the method, the blank and /canned. In "PUT /canned/api/..." the blank is at
            // 3, so the kept path starts at 11, with /api.
            Answer(peer, test.target.mid(test.target.indexOf(u' ') + 8), test.answer);
            ActionScript run;
            TOpenCartSaveAction *save = Save(run, type, test.isNew);
            run.RunScript();
            EXPECT_EQ(Failure(run), test.outcome);

            const QList<Noted> recorded = Recorded(peer);
            // Another number of requests ends the remaining cases as well, since recorded[0] might
            // not exist.
            ASSERT_EQ(recorded.size(), 1);
            EXPECT_EQ(recorded[0].method + u' ' + recorded[0].target, test.target);
            const QByteArray body = recorded[0].body;
            EXPECT_EQ(QJsonDocument::fromJson(body).object(), document) << body.toStdString();
            EXPECT_EQ(Executed(run, messageStart), test.messages);
            // The save's document is the shop's answer, failed or not.
            EXPECT_EQ(JsonOf(save), QJsonDocument::fromJson(test.answer).object());
        }
    }
};

TEST_F(OpenCartSaves, ANewProductIsPostedAndAChangedOnePut)
{
    const QByteArray refused = R"({"success":false,"error":{"name":"Name required"}})";
    // A new product goes to the bare list path and its number, 77, is read from product_id in the
    // answer. A change goes to products/42 and reports the 42 from Param, so its answer needs no
    // id. An answer with success but without product_id fails, and a refusal gives the whole
    // answer as the error.
    RunCases(TOpenCartObjectAction::ocoProduct, "article",
             {
                 {true, R"({"success":true,"product_id":77})", "POST " + Rest + "products", "<success>",
                  {"Save: added new article 77"}},
                 {false, R"({"success":true})", "PUT " + Rest + "products/42", "<success>",
                  {"Save: updated article 42"}},
                 {true, refused, "POST " + Rest + "products", QString::fromUtf8(refused), {}},
                 {true, R"({"success":true})", "POST " + Rest + "products",
                  "The shop's answer holds no \"product_id\"", {}},
             });
}

TEST_F(OpenCartSaves, AManufacturerSaveFailsWithTheAnswersError)
{
    // Unlike a product, a new manufacturer's id is read from data.id, and a failure gives only the
    // error member: a string as it is, an array as compact JSON. The empty data of the first PUT
    // shows that a change takes its id from Param. The blanks in the message filter keep out
    // addresses that contain /manufacturers/.
    RunCases(TOpenCartObjectAction::ocoManufacturer, " manufacturer ",
             {
                 {true, R"({"success":true,"data":{"id":5}})", "POST " + Rest + "manufacturers", "<success>",
                  {"Save: added new manufacturer 5"}},
                 {false, R"({"success":true,"data":[]})", "PUT " + Rest + "manufacturers/42", "<success>",
                  {"Save: updated manufacturer 42"}},
                 {true, R"({"success":false,"error":"Name is missing"})", "POST " + Rest + "manufacturers",
                  "Name is missing", {}},
                 {false, R"({"success":false,"error":["Too long","Taken"]})", "PUT " + Rest + "manufacturers/42",
                  R"(["Too long","Taken"])", {}},
             });
}

TEST_F(OpenCartSaves, AnOrderDifferenceIsReportedWithoutAnId)
{
    // Param is 42 here too, yet neither the target nor the message shows it, and the answer needs
    // no id. The answer of the PUT is kept under the path with its closing slash.
    RunCases(TOpenCartObjectAction::ocoOrderDiff, "order diff",
             {
                 {true, R"({"success":true})", "POST " + Rest + "orderdifference", "<success>",
                  {"Save: order diff reported"}},
                 {false, R"({"success":true})", "PUT " + Rest + "orderdifference/", "<success>",
                  {"Save: order diff reported"}},
                 {true, R"({"success":false,"error":"Order closed"})", "POST " + Rest + "orderdifference",
                  "Order closed", {}},
             });
}

TEST_F(OpenCartSaves, ASaveNeedsAnObjectOfASavedTypeWithADocument)
{
    ActionScript unlinked;
    unlinked.Add<TOpenCartSaveAction>(unlinked.script, QStringLiteral("Save"));
    unlinked.RunScript();
    EXPECT_EQ(Failure(unlinked), ActionTexts::OpenCartNoObject);

    ActionScript orders;
    // This object has a template and so a document; it is refused for its type alone.
    Save(orders, TOpenCartObjectAction::ocoOrders, true);
    orders.RunScript();
    EXPECT_EQ(Failure(orders), "Unknown ObjectType");

    // The object action is disabled, so it has built no document.
    ActionScript empty;
    TOpenCartSaveAction *save = Save(empty, TOpenCartObjectAction::ocoProduct, true);
    save->OpencartObject()->SetEnabled(false);
    empty.RunScript();
    EXPECT_EQ(Failure(empty), ActionTexts::JsonNoDocument.arg("Shop"));
    // Covers all three runs above, because the notes were not read in between.
    EXPECT_EQ(Recorded(peer).size(), 0);

    // The reference empties itself when the object action goes.
    ActionScript freed;
    TOpenCartSaveAction *orphan = Save(freed, TOpenCartObjectAction::ocoProduct, true);
    delete orphan->OpencartObject();
    EXPECT_EQ(orphan->OpencartObject(), nullptr);
}

TEST_F(OpenCartSaves, DesignerSamplesOfTheSaveAndTheObject)
{
    ActionScript run;
    TOpenCartSaveAction *save = Save(run, TOpenCartObjectAction::ocoProduct, true);
    // A sample is made without running the script and follows the type of the linked object. It
    // holds the id where the answer to a new save has it: in product_id for a product, in data.id
    // for a manufacturer.
    EXPECT_EQ(save->GetJson(), R"({"success":true,"product_id":0,"error":""})");
    save->OpencartObject()->ObjectType = TOpenCartObjectAction::ocoManufacturer;
    EXPECT_EQ(save->GetJson(), R"({"success":true,"data":{"id":0}})");
    save->OpencartObject()->ObjectType = TOpenCartObjectAction::ocoOrders;
    EXPECT_EQ(ErrorOf([&] { save->GetJson(); }), "Unknown ObjectType");

    // The object's template without its line breaks, else one request.
    TOpenCartObjectAction *object = save->OpencartObject();
    EXPECT_EQ(object->GetJson(), QString::fromUtf8("{\"name\": \"Caf\u00e9\",\"price\": 12.5}"));
    // While the object has a template its sample needs no request; once it is cleared, each call
    // of GetJson sends one.
    object->Template.clear();
    using A = TOpenCartObjectAction;
    // A sample does not use the paging of a run: products are asked for without pages,
    // manufacturers as one page of 10000, and a single manufacturer as the first of the list, not
    // as number 42.
    const QList<std::pair<A::TOpenCartObject, QString>> requests{
        {A::ocoProducts, "products"},
        {A::ocoProduct, "products/42"},
        {A::ocoOrders, "orders"},
        {A::ocoOrder, "order/42"},
        {A::ocoManufacturers, "manufacturers/limit/10000/page/1"},
        {A::ocoManufacturer, "manufacturers/limit/1/page/1"},
    };
    for (const auto &[type, path] : requests) {
        SCOPED_TRACE(path.toStdString());
        Answer(peer, (Rest + path).mid(7), R"({"success":true,"data":[]})");
        object->ObjectType = type;
        EXPECT_EQ(object->GetJson(), R"({"success":true,"data":[]})");
        EXPECT_EQ(Calls(peer), QStringList{"GET " + Rest + path});
    }
    // This type has no sample: the text is empty and nothing is sent, although running it does
    // send a GET.
    object->ObjectType = A::ocoCancelOrder;
    EXPECT_EQ(object->GetJson(), QString());
    EXPECT_EQ(Recorded(peer).size(), 0);
}

TEST(OpenCartObject, KeyIsStoredInItsStoredFormAndReadBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ActionScript run;
    run.script.FileName = folder.filePath(QStringLiteral("shop.jux"));
    auto *object = run.Add<TOpenCartObjectAction>(run.script, QStringLiteral("Shop"));
    object->SecretKey = Key;
    object->Domain = QStringLiteral("shop.example.invalid");
    object->Template = {QStringLiteral("{}")};
    auto *save = run.Add<TOpenCartSaveAction>(run.script, QStringLiteral("Save"));
    save->SetOpencartObject(object);
    run.script.SaveToFile();

    QFile file(run.script.FileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the file can be searched whatever its other
    // bytes are.
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_FALSE(text.contains(Key)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SecretKey = 'EncPwd:"))) << text.toStdString();
    // The link is written as the name of the object action, so loading has to find the action by
    // that name again.
    EXPECT_TRUE(text.contains(QStringLiteral("OpencartObject = Shop"))) << text.toStdString();

    TJuxtornScript loaded;
    QStringList errors;
    // The handler is set for the whole program and refers to the local errors list. It is taken
    // out right after loading, before an ASSERT could leave the test and let the handler outlive
    // the list.
    setReadErrorHandler([&errors](const QString &message) { errors.append(message); });
    loaded.FileName = run.script.FileName;
    loaded.LoadFromFileReadOnly();
    setReadErrorHandler({});
    EXPECT_EQ(errors, QStringList());
    auto *read = qobject_cast<TOpenCartObjectAction *>(loaded.ActionByName(QStringLiteral("Shop")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->SecretKey, Key);
    EXPECT_EQ(read->Template, QStringList{"{}"});
    auto *readSave = qobject_cast<TOpenCartSaveAction *>(loaded.ActionByName(QStringLiteral("Save")));
    ASSERT_NE(readSave, nullptr);
    // Compares pointers: the link must lead to the loaded object action itself, not to an equal
    // copy.
    EXPECT_EQ(readSave->OpencartObject(), read);
}

TEST(OpenCartObject, RenamesFollowIntoItsTemplatesAndReferencesAreFound)
{
    ActionScript run;
    auto *object = run.Add<TOpenCartObjectAction>(run.script, QStringLiteral("Shop"));
    object->Domain = QStringLiteral("%Cfg.Host%");
    object->SecretKey = QStringLiteral("%Cfg.Key%");
    // %Cfg.Id% is the value Id of an action Cfg, %Id% a parameter. Renaming the parameter to
    // Number must leave the first one alone, so the text ends as %Settings.Id%/%Number%.
    object->Param = QStringLiteral("%Cfg.Id%/%Id%");
    auto *catalogue = run.Add<TSystembolagetObjectAction>(run.script, QStringLiteral("Cat"));
    catalogue->Param = QStringLiteral("name=%Cfg.Name%&x=%Id%");
    auto *save = run.Add<TOpenCartSaveAction>(run.script, QStringLiteral("Save"));
    save->SetOpencartObject(object);

    EXPECT_TRUE(object->References(QStringLiteral("Cfg")));
    EXPECT_TRUE(catalogue->References(QStringLiteral("Cfg")));
    EXPECT_TRUE(save->References(QStringLiteral("Shop")));
    // Only the save's own link counts, not what the linked object refers to in turn.
    EXPECT_FALSE(save->References(QStringLiteral("Cfg")));

    // The script has no action named Cfg; the references in the texts are renamed all the same.
    run.script.RenameAction(QStringLiteral("Cfg"), QStringLiteral("Settings"));
    for (TJuxScriptAction *action : run.script.Actions())
        action->RenameParameter(QStringLiteral("Id"), QStringLiteral("Number"));
    EXPECT_EQ(object->Domain, "%Settings.Host%");
    EXPECT_EQ(object->SecretKey, "%Settings.Key%");
    EXPECT_EQ(object->Param, "%Settings.Id%/%Number%");
    EXPECT_EQ(catalogue->Param, "name=%Settings.Name%&x=%Number%");
}

// The catalogue over plain HTTP on loopback; its address is a setting.
class CatalogueActions : public SuitePeerTest<ActionRunTest>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.Started());
        ServiceAddresses addresses = addressesGuard.Saved();
        // Ends in a slash because the action appends a path such as country directly.
        addresses.ProductCatalogueUrl = peer.Url(QStringLiteral("/canned/"));
        addresses.Install();
        Recorded(peer);
    }

    ServiceAddressesGuard addressesGuard;
};

TEST_F(CatalogueActions, TheBareArrayAnswerBecomesTheDataMember)
{
    using A = TSystembolagetObjectAction;
    const QByteArray answer = R"([{"name":"Caf\u00e9 Noir","price":99.5},{"name":"Tavel","price":129}])";
    const QList<std::pair<A::TSystembolagetObject, QString>> cases{
        {A::sboProducts, "product?order_by=price&order=ASC"},
        {A::sboCountries, "country"},
        {A::sboTags, "tag"},
    };
    auto *sort = Add<TRunTestValue>(script, QStringLiteral("Sort"));
    sort->Template = QStringLiteral("price");
    for (const auto &[type, path] : cases) {
        SCOPED_TRACE(path.toStdString());
        Answer(peer, QStringLiteral("/") + path, answer);
        // The loop after the run looks for Cat0 to Cat2, so the test relies on the three types
        // having the values 0, 1 and 2.
        auto *catalogue = Add<A>(script, QStringLiteral("Cat%1").arg(int(type)));
        catalogue->ObjectType = type;
        // Set for all three types, but only the products request carries it; there %Sort.Text%
        // becomes price.
        catalogue->Param = QStringLiteral("order_by=%Sort.Text%&order=ASC");
    }
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    EXPECT_EQ(Calls(peer), (QStringList{"GET /canned/product?order_by=price&order=ASC", "GET /canned/country",
                                              "GET /canned/tag"}));
    const QJsonArray expected = QJsonDocument::fromJson(answer).array();
    for (int type = 0; type < 3; ++type) {
        auto *catalogue = qobject_cast<A *>(script.ActionByName(QStringLiteral("Cat%1").arg(type)));
        ASSERT_NE(catalogue, nullptr);
        EXPECT_EQ(JsonOf(catalogue), (QJsonObject{{"data", expected}}));
    }
    EXPECT_EQ(log.Texts(mtActionExecuted).filter("systembolaget").size(), 3);
    EXPECT_TRUE(log.Texts(mtActionExecuted).filter("systembolaget").first().endsWith(
        "systembolaget get with command product?order_by=price&order=ASC"));
}

TEST_F(CatalogueActions, FailuresOfTheRequest)
{
    // The body is a valid empty array, so only the status can make this run fail.
    Answer(peer, QStringLiteral("/tag"), "[]", 503);
    auto *catalogue = Add<TSystembolagetObjectAction>(script, QStringLiteral("Cat"));
    catalogue->ObjectType = TSystembolagetObjectAction::sboTags;
    RunScript();
    EXPECT_EQ(Failure(*this), "Error 503");

    // The same action runs again with another type. This answer has status 200 and fails only when
    // it is parsed.
    Answer(peer, QStringLiteral("/country"), "not json");
    catalogue->ObjectType = TSystembolagetObjectAction::sboCountries;
    RunScript();
    EXPECT_EQ(Failure(*this), "Cannot parse json.");

    ServiceAddresses unset = addressesGuard.Saved();
    // The type still has an answer kept from the run before, but without an address no request may
    // go out: the count of 2 below belongs to the first two runs.
    unset.ProductCatalogueUrl.clear();
    unset.Install();
    RunScript();
    EXPECT_EQ(Failure(*this), ServiceTexts::AddressNotSet.arg("ProductCatalogueUrl"));
    EXPECT_EQ(Recorded(peer).size(), 2);
}

TEST_F(CatalogueActions, DesignerSampleIsOneRequestAsADocument)
{
    Answer(peer, QStringLiteral("/product?order_by=price&order=ASC"), R"([{"name":"Tavel"}])");
    auto *catalogue = Add<TSystembolagetObjectAction>(script, QStringLiteral("Cat"));
    // Neither the type nor Param was set, so this also fixes the defaults: products, ordered by
    // price ascending. The bare array is wrapped in data just as in a run.
    EXPECT_EQ(catalogue->GetJson(), R"({"data":[{"name":"Tavel"}]})");
    EXPECT_EQ(Calls(peer), QStringList{"GET /canned/product?order_by=price&order=ASC"});
}

} // namespace
