/*
 * Writes envelopes for the shared test port types and compares them with the expected elements,
 * line by line. The envelope goes through PythonXml, which returns one line per element: two
 * blanks of indent per level, the name with its namespace in braces, attributes in square brackets
 * and the text after an equals sign. Comparing parsed lines makes the tests independent of element
 * prefixes and escaping style. Where the bytes themselves matter, as with the encoding, the tests
 * search the raw envelope.
 */
#include "tests/support/PythonXml.h"
#include "SoapTestTypes.h"

#include "core/support/Exception.h"
#include "platform/soap/SoapEnvelopeWriter.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace SoapTestTypes;

namespace {

// Namespaces in braces, as the parsed lines show them, ready to be put before a local name.
const QString Env = QStringLiteral("{http://schemas.xmlsoap.org/soap/envelope/}");
const QString Xsi = QStringLiteral("{http://www.w3.org/2001/XMLSchema-instance}");

// Each test gets a new fixture and so a registry of its own, filled before the test body runs.
class SoapEnvelopeWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { Fill(registry); }

    // Finds the port and operation by name, so a test states only names and arguments. The
    // arguments must be in the order of the operation's parameters.
    QByteArray Write(const QString &portType, const QString &operation, const QList<SoapValue> &arguments) const
    {
        const SoapPortType &port = registry.PortType(portType);
        return SoapEnvelopeWriter::Write(registry, port, port.Operation(operation), arguments);
    }

    // The element lines of the parsed envelope (namespace declarations
    // left out), with the two envelope lines checked and dropped.
    static QStringList BodyLines(const QByteArray &envelope)
    {
        QStringList lines;
        for (const QString &line : PythonXml(envelope))
            if (!line.startsWith(QLatin1String("xmlns ")))
                lines << line;
        // An ASSERT macro cannot be used here, as it returns without a value. The calls below cope
        // with a short list instead: value gives an empty text and mid an empty list.
        EXPECT_GE(lines.size(), 2);
        EXPECT_EQ(lines.value(0), Env + "Envelope");
        // The body is one level deep, so the lines that remain start with four blanks or more.
        EXPECT_EQ(lines.value(1), "  " + Env + "Body");
        return lines.mid(2);
    }

    SoapRegistry registry;
};

TEST_F(SoapEnvelopeWriterTest, RpcEncodedCallWritesTypedPartsAndOnlyTheAssignedOptionalFields)
{
    SoapRecord request = registry.NewRecord(QStringLiteral("punchRequest"));
    // Assigned in reverse on purpose: the expected lines have fromDate first, as registered.
    // employeeId and approved stay unassigned and must be missing from the envelope.
    request.SetDate(QStringLiteral("toDate"), QDate(2024, 3, 31));
    request.SetDate(QStringLiteral("fromDate"), QDate(2024, 3, 1));
    // The bare ampersand would make the XML invalid, so it must be escaped in the bytes and come
    // back as one character after parsing.
    request.SetText(QStringLiteral("name_"), QStringLiteral("A & B"));

    const QByteArray envelope
        = Write(QStringLiteral("StaffPortType"), QStringLiteral("getPunches"),
                {SoapValue::FromText(QStringLiteral("key")), SoapValue::FromRecord(request)});

    // A parser resolves prefixes in element names, but a type value such as "ns2:punchRequest" is
    // mere text to it. The declarations are therefore checked by prefix, so that those values
    // point to the right namespace.
    const QStringList declarations = PythonXml(envelope).filter(QRegularExpression(QStringLiteral("^xmlns ")));
    EXPECT_TRUE(declarations.contains("xmlns SOAP-ENC=http://schemas.xmlsoap.org/soap/encoding/")) << declarations.join('\n').toStdString();
    EXPECT_TRUE(declarations.contains("xmlns xsd=http://www.w3.org/2001/XMLSchema"));
    EXPECT_TRUE(declarations.contains("xmlns ns1=" + StaffNs));
    EXPECT_TRUE(declarations.contains("xmlns ns2=" + StaffTypesNs));
    EXPECT_EQ(BodyLines(envelope),
              (QStringList{"    {" + StaffNs + "}getPunches [" + Env + "encodingStyle=http://schemas.xmlsoap.org/soap/encoding/]",
                           "      apiKey [" + Xsi + "type=xsd:string] = key",
                           "      request [" + Xsi + "type=ns2:punchRequest]",
                           "        fromDate [" + Xsi + "type=xsd:date] = 2024-03-01",
                           "        toDate [" + Xsi + "type=xsd:date] = 2024-03-31",
                           "        name [" + Xsi + "type=xsd:string] = A & B"}));
    EXPECT_TRUE(envelope.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
}

TEST_F(SoapEnvelopeWriterTest, RpcEncodedArrayOfRecordsIsASoapEncodingArray)
{
    QList<SoapValue> units;
    for (int id = 1; id <= 3; ++id) {
        SoapRecord unit = registry.NewRecord(QStringLiteral("Unit_"));
        // Only the id is set, which leaves the name to be written without a value.
        unit.SetInt(QStringLiteral("id"), id);
        units << SoapValue::FromRecord(unit);
    }
    const QByteArray envelope = Write(QStringLiteral("StaffPortType"), QStringLiteral("putUnits"),
                                      {SoapValue::FromText(QStringLiteral("key")), SoapValue::FromArray(units)});

    // The number in brackets is the item count, and the type carries its XML name "Unit", not the
    // registered "Unit_".
    const QString arrayAttributes = "[{http://schemas.xmlsoap.org/soap/encoding/}arrayType=ns2:Unit[3] " + Xsi
                                    + "type=SOAP-ENC:Array]";
    QStringList expected{"    {" + StaffNs + "}putUnits [" + Env + "encodingStyle=http://schemas.xmlsoap.org/soap/encoding/]",
                         "      apiKey [" + Xsi + "type=xsd:string] = key", "      units " + arrayAttributes};
    for (int id = 1; id <= 3; ++id)
        // Fields that are not optional are always written: the name is
        // an empty text.
        expected << "        item [" + Xsi + "type=ns2:Unit]" << QStringLiteral("          id [%1type=xsd:int] = %2").arg(Xsi).arg(id)
                 << "          name [" + Xsi + "type=xsd:string]";
    EXPECT_EQ(BodyLines(envelope), expected);
}

TEST_F(SoapEnvelopeWriterTest, RpcEncodedArrayOfTextsNamesItsItemType)
{
    // The second text looks like a tag; it must return as the text "<b>" and not as a child
    // element.
    const QByteArray envelope
        = Write(QStringLiteral("StaffPortType"), QStringLiteral("putTags"),
                {SoapValue::FromArray({SoapValue::FromText(QStringLiteral("a")), SoapValue::FromText(QStringLiteral("<b>"))})});
    // Skips the operation's line, so the comparison starts at the parameter.
    EXPECT_EQ(BodyLines(envelope).mid(1),
              (QStringList{"      tags [{http://schemas.xmlsoap.org/soap/encoding/}arrayType=xsd:string[2] " + Xsi
                               + "type=SOAP-ENC:Array]",
                           "        item [" + Xsi + "type=xsd:string] = a",
                           "        item [" + Xsi + "type=xsd:string] = <b>"}));
}

TEST_F(SoapEnvelopeWriterTest, DocumentLiteralRecordWithOneAssignedFieldWritesOneQualifiedElement)
{
    SoapRecord request = registry.NewRecord(QStringLiteral("ORDER_REQUEST"));
    request.SetText(QStringLiteral("ORDER_NO"), QStringLiteral("PO-17"));

    const QByteArray envelope = Write(QStringLiteral("gatewayPortType"), QStringLiteral("get_order"),
                                      {SoapValue::FromRecord(request)});

    // The record stands directly in the body, with no element for the operation, and its fields
    // carry the schema's namespace. The unassigned FROM_DATE and LINES are left out.
    EXPECT_EQ(BodyLines(envelope), (QStringList{"    {" + OrderRequestNs + "}ORDER_REQUEST",
                                                "      {" + OrderRequestNs + "}ORDER_NO = PO-17"}));
    // With literal use the schema settles the types, so neither attribute may appear in the
    // message.
    EXPECT_FALSE(envelope.contains("xsi:type"));
    EXPECT_FALSE(envelope.contains("encodingStyle"));
    EXPECT_TRUE(envelope.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST_F(SoapEnvelopeWriterTest, DocumentLiteralArrayOfThreeRecordsIsOneElementHoldingTheItems)
{
    QList<SoapValue> lines;
    for (int number = 1; number <= 3; ++number) {
        SoapRecord line = registry.NewRecord(QStringLiteral("ORDER_LINE2"));
        line.SetText(QStringLiteral("ORDER_NO"), QStringLiteral("PO-17"));
        // Gives 1.5, 2.5 and 3.5, which a double holds exactly, so the written text has no
        // rounding digits.
        line.SetDouble(QStringLiteral("LINE_NO"), number + 0.5);
        // Only the middle line gets an arrival, which shows that optional fields are decided for
        // each item separately.
        if (number == 2)
            line.SetDateTime(QStringLiteral("ARRIVAL"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC));
        lines << SoapValue::FromRecord(line);
    }
    SoapRecord request = registry.NewRecord(QStringLiteral("ORDER_REQUEST"));
    // Assigned before FROM_DATE but expected after it, again in the registered order.
    request.Set(QStringLiteral("LINES"), SoapValue::FromArray(lines));
    // Assigned without a value object: nillable, so written as nil.
    request.Set(QStringLiteral("FROM_DATE"), SoapValue::FromDate(QDate()));

    const QByteArray envelope = Write(QStringLiteral("gatewayPortType"), QStringLiteral("get_order"),
                                      {SoapValue::FromRecord(request)});

    const QString ns = "{" + OrderRequestNs + "}";
    QStringList expected{"    " + ns + "ORDER_REQUEST", "      " + ns + "FROM_DATE [" + Xsi + "nil=true]",
                         "      " + ns + "LINES"};
    for (int number = 1; number <= 3; ++number) {
        // "%2.5" is the placeholder %2 followed by the literal ".5", not a number format: for
        // number 1 the line ends in "1.5".
        expected << "        " + ns + "ORDER_LINE" << "          " + ns + "ORDER_NO = PO-17"
                 << QStringLiteral("          %1LINE_NO = %2.5").arg(ns).arg(number);
        // The time was set in UTC, hence the closing Z.
        if (number == 2)
            expected << "          " + ns + "ARRIVAL = 2024-05-06T07:08:09Z";
    }
    EXPECT_EQ(BodyLines(envelope), expected);
}

TEST_F(SoapEnvelopeWriterTest, Latin1MessageHoldsItsBytesAndReferencesForOtherCharacters)
{
    // The first three letters exist in ISO-8859-1 and take one byte each: E5, E4 and F6. The euro
    // sign (U+20AC, 8364) and the last character (U+1F600, 128512) do not, so they become numeric
    // references. QString holds the last one as two surrogates, which must be joined into one
    // reference, not written as two.
    const QString key = QStringLiteral("\u00e5\u00e4\u00f6 \u20ac\U0001F600");
    const QByteArray envelope = Write(QStringLiteral("StaffPortType"), QStringLiteral("getUnits"),
                                      {SoapValue::FromText(key), SoapValue::FromInt(-5), SoapValue::FromText(QString())});

    EXPECT_TRUE(envelope.contains("\xe5\xe4\xf6 &#8364;&#128512;</apiKey>")) << envelope.toStdString();
    // Parsing turns the references back into characters, so the key must read exactly as it was
    // passed in.
    EXPECT_EQ(BodyLines(envelope).value(1), "      apiKey [" + Xsi + "type=xsd:string] = " + key);
    EXPECT_EQ(BodyLines(envelope).value(2), "      sectionId [" + Xsi + "type=xsd:int] = -5");
}

TEST_F(SoapEnvelopeWriterTest, RpcTextResultPortWritesIntParametersAndNoAction)
{
    const QByteArray envelope = Write(QStringLiteral("StockProxy"), QStringLiteral("getCount"),
                                      {SoapValue::FromInt(17), SoapValue::FromInt(1234)});
    // The values go to the parameters by position: 17 to storeNumber and 1234 to articleNumber.
    EXPECT_EQ(BodyLines(envelope),
              (QStringList{"    {http://stock.test/}getCount [" + Env + "encodingStyle=http://schemas.xmlsoap.org/soap/encoding/]",
                           "      storeNumber [" + Xsi + "type=xsd:int] = 17",
                           "      articleNumber [" + Xsi + "type=xsd:int] = 1234"}));
    EXPECT_TRUE(envelope.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
}

TEST_F(SoapEnvelopeWriterTest, WrongArgumentsAreRefused)
{
    // One argument for an operation with two parameters.
    EXPECT_THROW(Write(QStringLiteral("StockProxy"), QStringLiteral("getCount"), {SoapValue::FromInt(17)}), Exception);
    // The count is right here, but a text is passed where the operation takes a record.
    EXPECT_THROW(Write(QStringLiteral("gatewayPortType"), QStringLiteral("get_order"), {SoapValue::FromText("x")}),
                 Exception);
    // No envelope is involved: the record itself refuses a field its type does not have, as soon
    // as the value is assigned.
    EXPECT_THROW(registry.NewRecord(QStringLiteral("ORDER_REQUEST")).SetText(QStringLiteral("NOPE"), "x"), Exception);
}

} // namespace
