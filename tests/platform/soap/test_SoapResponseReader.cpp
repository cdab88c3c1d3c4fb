/*
 * Feeds hand-written SOAP answers to the reader and checks the typed values that come back. A test
 * names a port type and an operation and wraps its body XML in Envelope; Read then looks both
 * names up in the registry, so the registered types and not just the XML decide how elements are
 * read. The cases run from RPC records and arrays through document answers and charsets to faults,
 * malformed answers, entities and references within the body.
 */
#include "SoapTestTypes.h"

#include "core/support/Exception.h"
#include "platform/soap/ESOAPFault.h"
#include "platform/soap/SoapResponseReader.h"

#include <gtest/gtest.h>

using namespace SoapTestTypes;

namespace {

// Binds the prefixes soap, xsi and enc for the bodies. Prefixes such as ns2 and xsd stand only
// inside attribute values there, where an XML parser asks for no binding. An empty declaration
// leaves the prolog out, so that a test can supply its own or rely on the charset argument.
QByteArray Envelope(const QByteArray &body, const QByteArray &declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
{
    return declaration
           + "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
             " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
             " xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"><soap:Body>"
           + body + "</soap:Body></soap:Envelope>";
}

class SoapResponseReaderTest : public ::testing::Test
{
protected:
    // Google Test builds a new fixture for each test, so the registry has to be filled here again
    // before Read can find a port type.
    void SetUp() override { Fill(registry); }

    // The charset plays the part of the one in a Content-Type header; left empty, the reader has
    // only the bytes to go by.
    SoapValue Read(const QString &portType, const QString &operation, const QByteArray &bytes,
                   const QByteArray &charset = QByteArray()) const
    {
        const SoapPortType &port = registry.PortType(portType);
        return SoapResponseReader::Read(registry, port, port.Operation(operation), bytes, charset);
    }

    SoapRegistry registry;
};

TEST_F(SoapResponseReaderTest, RpcRecordWithEncodedArraysNilAndMissingFields)
{
    // The first item has all four fields, one of them nil. The second lacks punchIn and hours and
    // carries an element the type does not know, which must be passed over without an error.
    const SoapValue result = Read(QStringLiteral("StaffPortType"), QStringLiteral("getPunches"), Envelope(R"(
<ns1:getPunchesResponse xmlns:ns1="urn:test:staff"><return xsi:type="ns2:PunchResponse">
  <punches xsi:type="enc:Array" enc:arrayType="ns2:Punch[2]">
    <item><id>7</id><punchIn>2024-03-01T08:00:00+01:00</punchIn><hours>7.50</hours><comment xsi:nil="true"/></item>
    <item><id>8</id><comment>late &amp; tired</comment><unknown>skipped</unknown></item>
  </punches>
</return></ns1:getPunchesResponse>)"));

    const SoapRecord &response = result.Record();
    EXPECT_EQ(response.Type().Name, QStringLiteral("PunchResponse"));
    const QList<SoapRecord> punches = response.Records(QStringLiteral("punches"));
    ASSERT_EQ(punches.size(), 2);
    EXPECT_EQ(punches[0].Value(QStringLiteral("id")).ToInt(), 7);
    // +01:00 is 3600 seconds: the offset written in the answer is kept, not converted away.
    EXPECT_EQ(punches[0].Value(QStringLiteral("punchIn")).ToDateTime().offsetFromUtc(), 3600);
    // A decimal keeps its digits as text. Passed through a double, the trailing zero would be lost
    // and 7.5 come out.
    EXPECT_EQ(punches[0].Value(QStringLiteral("hours")).ToText(), QStringLiteral("7.50"));
    // A nil element counts as not set, and Text still gives an empty string for it. QString
    // compares null and empty as equal, so either would do here.
    EXPECT_FALSE(punches[0].IsSet(QStringLiteral("comment")));
    EXPECT_EQ(punches[0].Text(QStringLiteral("comment")), QString());
    EXPECT_TRUE(punches[1].IsSet(QStringLiteral("comment")));
    EXPECT_EQ(punches[1].Text(QStringLiteral("comment")), QStringLiteral("late & tired"));
    // Missing elements: no flag, and no object for the date-time and decimal.
    EXPECT_FALSE(punches[1].IsSet(QStringLiteral("punchIn")));
    EXPECT_TRUE(punches[1].Value(QStringLiteral("punchIn")).IsNone());
    EXPECT_TRUE(punches[1].Value(QStringLiteral("hours")).IsNone());
    // The array that is not in the answer is an empty one.
    EXPECT_FALSE(response.IsSet(QStringLiteral("errors")));
    EXPECT_TRUE(response.Value(QStringLiteral("errors")).Items().isEmpty());
}

TEST_F(SoapResponseReaderTest, RpcArrayResultReadsItemsWhateverTheirNames)
{
    // The result element is called units and its entries Unit, where other answers say return and
    // item. The place in the answer counts, not the name.
    const SoapValue result = Read(QStringLiteral("StaffPortType"), QStringLiteral("getUnits"), Envelope(R"(
<getUnitsResponse><units><Unit><id>1</id><name>North</name></Unit><Unit><id>2</id><name/></Unit></units></getUnitsResponse>)"));
    ASSERT_EQ(result.Items().size(), 2);
    // The XML element is name while the record's field is name_, so the reader has to match by the
    // element name and store under the field name.
    EXPECT_EQ(result.Items()[0].Record().Text(QStringLiteral("name_")), QStringLiteral("North"));
    // An element that is present but empty is set, unlike one that is nil or missing.
    EXPECT_TRUE(result.Items()[1].Record().IsSet(QStringLiteral("name_")));
    EXPECT_EQ(result.Items()[1].Record().Value(QStringLiteral("id")).ToInt(), 2);
}

TEST_F(SoapResponseReaderTest, ArrayOfTextsKeepsNilItemsAsEmptyTexts)
{
    // The three entries are a plain text, a nil and one under another element name with blanks
    // around its text.
    const SoapValue result = Read(QStringLiteral("StaffPortType"), QStringLiteral("putTags"), Envelope(R"(
<putTagsResponse><return enc:arrayType="xsd:string[3]"><item>x</item><item xsi:nil="true"/><tag> y </tag></return></putTagsResponse>)"));
    QStringList texts;
    for (const SoapValue &item : result.Items())
        texts << item.ToText();
    // The nil entry keeps its place as an empty text; dropping it would move the third entry to
    // index 1. The blanks around y are content and stay.
    EXPECT_EQ(texts, (QStringList{"x", "", " y "}));
}

TEST_F(SoapResponseReaderTest, DocumentLiteralResponseRecordAndMissingArray)
{
    // All three lines share the order number but differ in the rest: a whole LINE_NO with a date,
    // a fractional LINE_NO without one, and a nil date with no LINE_NO at all.
    const SoapValue withLines = Read(QStringLiteral("gatewayPortType"), QStringLiteral("get_order"), Envelope(R"(
<r:ORDER_RESPONSE xmlns:r="urn:test:schemas:order_response"><r:STATE>Released</r:STATE><r:LINES>
  <r:ORDER_LINE><r:ORDER_NO>PO-1</r:ORDER_NO><r:LINE_NO>1</r:LINE_NO><r:DUE>2024-07-01</r:DUE></r:ORDER_LINE>
  <r:ORDER_LINE><r:ORDER_NO>PO-1</r:ORDER_NO><r:LINE_NO>2.5</r:LINE_NO></r:ORDER_LINE>
  <r:ORDER_LINE><r:ORDER_NO>PO-1</r:ORDER_NO><r:DUE xsi:nil="true"/></r:ORDER_LINE>
</r:LINES></r:ORDER_RESPONSE>)"));
    const QList<SoapRecord> lines = withLines.Record().Records(QStringLiteral("LINES"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].Value(QStringLiteral("DUE")).ToDate(), QDate(2024, 7, 1));
    EXPECT_EQ(lines[1].Value(QStringLiteral("LINE_NO")).ToDouble(), 2.5);
    EXPECT_FALSE(lines[2].IsSet(QStringLiteral("DUE")));
    // A missing number reads as 0.0, so only IsSet can tell it from a zero that was sent.
    EXPECT_EQ(lines[2].Value(QStringLiteral("LINE_NO")).ToDouble(), 0.0);

    // The same elements come without a namespace here and are still matched. With LINES left out,
    // Records must give an empty list and not raise.
    const SoapValue withoutLines = Read(QStringLiteral("gatewayPortType"), QStringLiteral("get_order"),
                                        Envelope("<ORDER_RESPONSE><STATE>Open</STATE></ORDER_RESPONSE>"));
    EXPECT_EQ(withoutLines.Record().Text(QStringLiteral("STATE")), QStringLiteral("Open"));
    EXPECT_FALSE(withoutLines.Record().IsSet(QStringLiteral("LINES")));
    EXPECT_TRUE(withoutLines.Record().Records(QStringLiteral("LINES")).isEmpty());
}

TEST_F(SoapResponseReaderTest, TextResultHoldingXmlAndLatin1Answer)
{
    // The markup inside return is escaped, so it is one text and not child elements. The byte e5
    // is å in Latin-1 but no valid UTF-8 before an ampersand, which makes a wrongly chosen charset
    // show up in the text.
    const QByteArray body = "<getCountResponse><return xsi:type=\"xsd:string\">&lt;stock store=\"17\"&gt;\xe5&lt;/stock&gt;"
                            "</return></getCountResponse>";
    // No charset is passed, so the encoding named in the XML declaration has to be used.
    const SoapValue latin1 = Read(QStringLiteral("StockProxy"), QStringLiteral("getCount"),
                                  Envelope(body, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_EQ(latin1.ToText(), QStringLiteral("<stock store=\"17\">\u00e5</stock>"));
    // Without a declaration the Content-Type's charset decides.
    EXPECT_EQ(Read(QStringLiteral("StockProxy"), QStringLiteral("getCount"), Envelope(body, ""), "ISO-8859-1").ToText(),
              latin1.ToText());
}

TEST_F(SoapResponseReaderTest, FaultRaisesItsFaultString)
{
    // Only ESOAPFault is caught. Another exception type leaves the test body, and Google Test
    // reports that as a failure.
    try {
        Read(QStringLiteral("StockProxy"), QStringLiteral("getCount"), Envelope(R"(<soap:Fault>
<faultcode>soap:Server</faultcode><faultstring>Unknown store 17</faultstring></soap:Fault>)"));
        // Reached only when Read returns normally; FAIL records the failure and leaves the test.
        FAIL() << "no fault raised";
    } catch (const ESOAPFault &fault) {
        EXPECT_EQ(fault.message(), QStringLiteral("Unknown store 17"));
        EXPECT_EQ(fault.FaultCode(), QStringLiteral("soap:Server"));
        // A fault without a detail element gives an empty detail, not an error of its own.
        EXPECT_EQ(fault.ErrorDetail(), QString());
    }
}

TEST_F(SoapResponseReaderTest, FaultWithErrorDetailRaisesTheFaultTextAndKeepsTheDetail)
{
    try {
        // The detail sits two levels down, in errordetail inside an error element with its own
        // namespace. The fault string still wins as the message, and the detail and stack trace
        // are kept beside it.
        Read(QStringLiteral("gatewayPortType"), QStringLiteral("get_order"), Envelope(R"(<soap:Fault>
<faultcode>soap:Client</faultcode><faultstring>Order PO-9 does not exist</faultstring>
<detail><e:error xmlns:e="urn:test:schemas:error"><e:errordetail>ORA-20110: PO-9 not found</e:errordetail>
<e:stacktrace>at line 12</e:stacktrace></e:error></detail></soap:Fault>)"));
        FAIL() << "no fault raised";
    } catch (const ESOAPFault &fault) {
        EXPECT_EQ(fault.message(), QStringLiteral("Order PO-9 does not exist"));
        EXPECT_EQ(fault.ErrorDetail(), QStringLiteral("ORA-20110: PO-9 not found"));
        EXPECT_EQ(fault.StackTrace(), QStringLiteral("at line 12"));
    }
    // Without a fault string the error detail is the message.
    try {
        // Here the error elements have no prefix and are found all the same.
        Read(QStringLiteral("gatewayPortType"), QStringLiteral("get_order"), Envelope(R"(<soap:Fault>
<faultcode>soap:Client</faultcode><detail><error><errordetail>no rights</errordetail></error></detail></soap:Fault>)"));
        FAIL() << "no fault raised";
    } catch (const ESOAPFault &fault) {
        EXPECT_EQ(fault.message(), QStringLiteral("no rights"));
    }
}

TEST_F(SoapResponseReaderTest, AnswersThatAreNoEnvelopeAreErrors)
{
    // In order: another root element, an envelope without a body, an empty body, markup that
    // breaks off, and no bytes at all.
    const QByteArray cases[] = {
        "<html>not soap</html>",
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"/>",
        Envelope(""),
        "<broken",
        "",
    };
    for (const QByteArray &bytes : cases)
        EXPECT_THROW(Read(QStringLiteral("StockProxy"), QStringLiteral("getCount"), bytes), Exception) << bytes.data();
}

TEST_F(SoapResponseReaderTest, ExternalEntitiesAreNeverLoaded)
{
    // A DOCTYPE has to stand between the XML declaration and the root element, so the prolog is
    // written here and Envelope gets an empty declaration.
    const QByteArray bytes = "<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                             + Envelope("<getCountResponse><return>&x;</return></getCountResponse>", "");
    try {
        const SoapValue value = Read(QStringLiteral("StockProxy"), QStringLiteral("getCount"), bytes);
        // Account files at that path normally hold a line starting with root:, so finding it would
        // mean the file was read into the text.
        EXPECT_FALSE(value.ToText().contains(QStringLiteral("root:")));
    } catch (const Exception &) {
        // Refusing the entity is as good as leaving it unexpanded.
    }
}

} // namespace

namespace {

// An href names the id of another element in the body, and the reader has to put that element's
// content in its place. The return element leads to list, whose items lead on to u1, to an id that
// does not exist and to an element that refers to itself.
TEST_F(SoapResponseReaderTest, EncodedReferencesAreFollowedWithinTheBody)
{
    const SoapValue result = Read(QStringLiteral("StaffPortType"), QStringLiteral("getUnits"), Envelope(R"(
<getUnitsResponse><return href="#list"/></getUnitsResponse>
<list id="list" xsi:type="enc:Array"><item href="#u1"/><item href="#missing"/><item href="#loop"/></list>
<Unit id="u1"><id>5</id><name>South</name></Unit>
<Unit id="loop" href="#loop"/>)"));
    // Each item keeps its place whether or not its reference resolves. Getting here also shows
    // that the self-reference ends instead of being followed forever; what it yields is not
    // checked.
    ASSERT_EQ(result.Items().size(), 3);
    EXPECT_EQ(result.Items()[0].Record().Text(QStringLiteral("name_")), QStringLiteral("South"));
    // A reference without a target gives no value and does not fail the whole answer.
    EXPECT_TRUE(result.Items()[1].IsNone());
}

} // namespace
