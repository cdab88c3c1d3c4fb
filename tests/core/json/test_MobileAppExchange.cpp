/*
 * Checks the object that takes a mobile app's request and builds the response text row by row.
 * SetRequest comes first and fixes the protocol version, and AddResponseLine then adds rows whose
 * shape depends on it: version 2 writes "Rows" of plain members with their data types, version 1
 * "Lines" of column descriptions that reuse names from the request. A custom response replaces the
 * built text until ResetResponse is called. The texts are compared whole, so the order of members
 * counts.
 */
#include "core/json/MobileAppExchange.h"

#include "core/json/JsonReader.h"
#include "core/support/Exception.h"

#include <gtest/gtest.h>

namespace {
// Keeps the columns in the order given, which is also their order in the response.
TResponseRecs columns(std::initializer_list<std::pair<const char *, Variant>> values)
{
    TResponseRecs result;
    for (const auto &[name, value] : values)
        result.append({QString::fromLatin1(name), value});
    return result;
}
} // namespace

TEST(MobileAppExchange, Version2RowsWithDataTypesFromTheFirstRow)
{
    MobileAppExchange exchange;
    exchange.SetRequest(R"({"cmd":"get","table":"Items"})", 2);
    // An empty id is replaced by the row's number, here 1. Below, "007" is written as the number
    // 7, and "x", which is no number, gives way to row number 3.
    exchange.AddResponseLine("", columns({{"No", 17}, {"Name", "Bolt"}}));
    exchange.AddResponseLine("007", columns({{"No", 2.5}, {"Name", Variant::null()}}));
    exchange.AddResponseLine("x", columns({{"No", 3}, {"Name", "Nut"}}));
    // The type of "No" comes from the 17 in the first row and stays INTEGER despite the 2.5 in the
    // second. Values are written as strings, a null as an empty one.
    EXPECT_EQ(exchange.ResponseText(),
              R"({"Rows":[{"id":"1","No":"17","Name":"Bolt"},{"id":"7","No":"2.5","Name":""},)"
              R"({"id":"3","No":"3","Name":"Nut"}],"DataTypes":{"No":"INTEGER","Name":"TEXT"}})");
}

TEST(MobileAppExchange, DataTypeWords)
{
    struct Case { Variant value; const char *word; };
    // Values that are neither integers nor fractions count as TEXT, including booleans, dates and
    // null.
    const Case cases[] = {
        {Variant::fromInt8(1), "INTEGER"}, {Variant(qlonglong(1) << 40), "INTEGER"},
        {Variant(7u), "INTEGER"}, {Variant(1.5f), "REAL"}, {Variant(1.5), "REAL"},
        {Variant(Currency::fromDouble(2.25)), "REAL"}, {Variant("t"), "TEXT"},
        {Variant(true), "TEXT"}, {Variant::fromDateTime(45000), "TEXT"}, {Variant::null(), "TEXT"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MobileAppExchange::DataTypeOf(c.value), c.word) << c.value.typeName().toStdString();
}

TEST(MobileAppExchange, Version1ColumnsCarryTheRequestsPublicNames)
{
    MobileAppExchange exchange;
    // The request's column is matched by its CDSInternalName, so the value "Name" goes out under
    // the public name "Article". "Qty" is not in the request and uses its own name for both.
    exchange.SetRequest(R"({"Type":"get","Lines":[{"columns":[)"
                        R"({"DbInternalName":"","DbPublicName":"Article","CDSInternalName":"Name","DataValue":""}]}]})",
                        1);
    exchange.AddResponseLine("12", columns({{"Name", "Bolt"}, {"Qty", 4}}));
    EXPECT_EQ(exchange.ResponseText(),
              R"({"Lines":[{"columns":[)"
              R"({"DbInternalName":"Unique_Id","DbPublicName":"Rownumber","CDSInternalName":"ItemNom","DataValue":"12"},)"
              R"({"DbInternalName":"","DbPublicName":"Article","CDSInternalName":"Name","DataValue":"Bolt"},)"
              R"({"DbInternalName":"","DbPublicName":"Qty","CDSInternalName":"Qty","DataValue":"4"}]}]})");
}

TEST(MobileAppExchange, ValuesAreEscapedAsProtocolStrings)
{
    MobileAppExchange exchange;
    exchange.SetRequest("{}", 2);
    exchange.AddResponseLine("1", columns({{"Memo", QString::fromUtf8("a\nb\"c\td\xC5\xA1")}}));
    EXPECT_EQ(exchange.ResponseText(),
              QString::fromUtf8(R"({"Rows":[{"id":"1","Memo":"a\nb\"c\td)" "\xC5\xA1" R"("}],"DataTypes":{"Memo":"TEXT"}})"));
}

TEST(MobileAppExchange, NewIdOnlyWhenSet)
{
    MobileAppExchange exchange;
    exchange.SetRequest("{}", 2);
    // Without rows there is no first row to take types from, so "DataTypes" is left out.
    exchange.PrepareResponse();
    EXPECT_EQ(exchange.ResponseText(), R"({"Rows":[]})");
    exchange.NewId = "42";
    exchange.PrepareResponse();
    EXPECT_EQ(exchange.ResponseText(), R"({"Rows":[],"newid":"42"})");
}

TEST(MobileAppExchange, RequestsThatAreNoObjects)
{
    MobileAppExchange exchange;
    // Text that cannot be parsed does not throw; it only leaves the exchange without a request,
    // and a response can still be built.
    exchange.SetRequest("{not json", 2);
    EXPECT_FALSE(exchange.Request().has_value());
    EXPECT_EQ(exchange.ResponseText(), R"({"Rows":[]})");

    exchange.SetRequest(R"({"cmd":"get"})", 1);
    exchange.AddResponseLine("", {});
    try {
        // This text is valid JSON but an array, which throws, unlike the unparsable text above.
        exchange.SetRequest("[1,2]", 2);
        ADD_FAILURE();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Invalid class typecast");
    }
    EXPECT_FALSE(exchange.Request().has_value());
    // The failed call asked for version 2, yet the response still has the form of version 1, so
    // the version changes only when the request is accepted.
    EXPECT_EQ(exchange.ResponseText().left(10), R"({"Lines":[)");
}

TEST(MobileAppExchange, AParsedRequestIsTakenAsTheTextWouldBe)
{
    MobileAppExchange fromText;
    fromText.SetRequest(R"({"cmd":"Search","search1":"x"})", 2);
    MobileAppExchange parsed;
    parsed.SetRequest(JsonReader::parse(uR"({"cmd":"Search","search1":"x"})"), 2);
    ASSERT_TRUE(parsed.Request().has_value());
    EXPECT_EQ(*parsed.Request(), *fromText.Request());
    EXPECT_EQ(parsed.ApiVer(), 2);

    // The refused array also clears the request accepted before it, so no old request is answered
    // by mistake.
    EXPECT_THROW(parsed.SetRequest(JsonReader::parse(u"[1,2]"), 1), Exception);
    EXPECT_FALSE(parsed.Request().has_value());
}

TEST(MobileAppExchange, CustomResponseMustBeAnObject)
{
    MobileAppExchange exchange;
    exchange.SetCustomResponse(R"({"b":1,"a":[true]})");
    EXPECT_TRUE(exchange.CustomResponse());
    EXPECT_EQ(exchange.ResponseText(), R"({"b":1,"a":[true]})");
    // Unlike SetRequest, this throws for unparsable text as well as for an array, and the earlier
    // custom response stays in force.
    EXPECT_THROW(exchange.SetCustomResponse("[]"), Exception);
    EXPECT_THROW(exchange.SetCustomResponse("{"), Exception);
    EXPECT_EQ(exchange.ResponseText(), R"({"b":1,"a":[true]})");
    exchange.ResetResponse();
    EXPECT_FALSE(exchange.CustomResponse());
}

TEST(MobileAppExchange, HeadersJoinedAsNameEqualsValue)
{
    MobileAppExchange exchange;
    exchange.SetHeaders({"appid: 17", "Host: localhost:8090", "X-Empty:"});
    // Only the colon after the name becomes an equals sign, so the one before the port stays. A
    // header without a value is kept as it came.
    EXPECT_EQ(exchange.Headers, "appid=17;Host=localhost:8090;X-Empty:");
}

TEST(MobileAppExchange, DesignTimeRequestOfBothVersions)
{
    const DesignTimeRequestValues sample{"get", "Items", "bo", "Name", "", {"Name=Bolt", "Qty=4"}};
    MobileAppExchange version2;
    version2.SetRequest("not json", 2);
    // The text given is no request, so the fields come from the sample: the part of each
    // "name=value" pair before the equals sign.
    EXPECT_EQ(version2.GetRequestFields(sample), (QStringList{"Name", "Qty"}));
    MobileAppExchange version1;
    version1.SetRequest("not json", 1);
    EXPECT_EQ(version1.GetRequestFields(sample), (QStringList{"Name", "Qty"}));
    // The sample becomes the request: version 1 rows now carry its public names.
    version1.AddResponseLine("", columns({{"Name", "x"}}));
    EXPECT_TRUE(version1.ResponseText().contains(R"("DbPublicName":"Name","CDSInternalName":"Name")"));
}
