/*
 * Drives the in-memory dataset through its cursor: moving, searching, editing, deleting,
 * filtering, and the errors raised in a wrong state. The fixture gives each of its tests a fresh
 * open table standing on the first person, so a test may change records without touching another.
 * Many checks read the Id under the cursor, because where a call leaves the cursor is part of what
 * it promises. The state test builds a bare dataset instead, since it needs one that is first
 * closed and then open but empty.
 */
#include "core/support/Exception.h"
#include "platform/data/DataTexts.h"
#include "platform/data/TMemoryDataSet.h"

#include <gtest/gtest.h>

namespace {

// Id, Name, City: five people.
class MemoryDataSetTest : public ::testing::Test
{
protected:
    // Columns are defined before Open and records are added after it. The final First undoes
    // whatever position the appends left, so tests can count on starting at Id 1.
    void SetUp() override
    {
        data.FieldDefs().Add("Id", ftInteger);
        data.FieldDefs().Add("Name", ftString, 20);
        data.FieldDefs().Add("City", ftString, 20);
        data.Open();
        data.AppendRecord({1, "Anna", "Oslo"});
        // The lower-case name and the longer "Bertil" below let the Locate table tell exact,
        // partial and case-insensitive matches apart.
        data.AppendRecord({2, "bert", "Bergen"});
        data.AppendRecord({3, "Carl", "Oslo"});
        // The Null City is what a search for empty text has to find.
        data.AppendRecord({4, "Dora", Variant::null()});
        data.AppendRecord({5, "Bertil", "Tromso"});
        data.First();
    }

    // Looks the field up at every call, so the result follows the cursor.
    int id() const { return data.FieldByName("Id")->AsInteger(); }

    TMemoryDataSet data;
};

// Starts at First, so the result does not depend on where the cursor was, and leaves the dataset
// at Eof. Callers that need their old record must go back to it themselves. An empty view gives an
// empty list.
QList<int> forward(TDataSet &data)
{
    QList<int> ids;
    data.First();
    while (!data.Eof()) {
        ids.append(data.FieldByName("Id")->AsInteger());
        data.Next();
    }
    return ids;
}

TEST_F(MemoryDataSetTest, NavigatesBothWays)
{
    EXPECT_EQ(forward(data), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(id(), 5); // Next past the end stays on the last record
    EXPECT_TRUE(data.Eof());

    data.Last();
    EXPECT_TRUE(data.Eof());
    EXPECT_FALSE(data.Bof());
    QList<int> back;
    // Bof becomes true only when Prior finds nothing before the current record, not on arriving at
    // the first one. After 2 is appended, Prior moves to 1 with Bof still false, so 1 is appended
    // too before the next Prior ends the loop.
    while (!data.Bof()) {
        back.append(id());
        data.Prior();
    }
    EXPECT_EQ(back, (QList<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(data.RecordCount(), 5);
    data.First();
    // MoveBy returns the distance really covered. From record 1, three steps reach record 4; of
    // the next ten only one is possible, to record 5; two back end on record 3.
    EXPECT_EQ(data.MoveBy(3), 3);
    EXPECT_EQ(data.RecNo(), 4);
    EXPECT_EQ(data.MoveBy(10), 1);
    EXPECT_EQ(data.MoveBy(-2), -2);
    EXPECT_EQ(id(), 3);
}

TEST_F(MemoryDataSetTest, EmptyDataSetIsBofAndEof)
{
    data.EmptyDataSet();
    EXPECT_TRUE(data.Active());
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_TRUE(data.Bof());
    EXPECT_TRUE(data.Eof());
    EXPECT_EQ(data.RecordCount(), 0);
    // Reading a field without a current record gives Null instead of raising an error, so callers
    // need no check before reading.
    EXPECT_TRUE(data.FieldByName("Name")->IsNull());
    EXPECT_FALSE(data.Locate("Id", 1, {}));
}

TEST_F(MemoryDataSetTest, FieldsByNameAndType)
{
    EXPECT_EQ(data.FieldCount(), 3);
    // The search by name ignores case, while the field keeps the spelling it was defined with.
    EXPECT_EQ(data.FieldByName("name")->FieldName(), "Name");
    EXPECT_EQ(data.FieldByName("NAME")->DataType(), ftString);
    // A missing field has two outcomes: FindField returns nullptr for callers that can go on
    // without it, FieldByName throws.
    EXPECT_EQ(data.FindField("Missing"), nullptr);
    try {
        data.FieldByName("Missing");
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Field 'Missing' not found");
    }
    EXPECT_EQ(data.Fields(0)->Value().type(), Variant::Type::Int32);
}

TEST_F(MemoryDataSetTest, BookmarksSurviveDeletesOfOtherRecords)
{
    data.Locate("Id", 4, {});
    const TBookmark dora = data.GetBookmark();
    data.First();
    const TBookmark anna = data.GetBookmark();
    data.Delete(); // Anna goes; Dora moves up one place
    EXPECT_EQ(id(), 2);
    EXPECT_TRUE(data.BookmarkValid(dora));
    EXPECT_FALSE(data.BookmarkValid(anna));
    data.GotoBookmark(dora);
    EXPECT_EQ(id(), 4);
    EXPECT_THROW(data.GotoBookmark(anna), Exception);
    EXPECT_EQ(id(), 4); // a failed jump leaves the cursor where it was

    // An empty bookmark sorts after a real one, and two empty ones are equal.
    EXPECT_LT(data.CompareBookmarks(dora, TBookmark{}), 0);
    EXPECT_GT(data.CompareBookmarks(TBookmark{}, dora), 0);
    EXPECT_EQ(data.CompareBookmarks(TBookmark{}, TBookmark{}), 0);
}

// One row of the search table. Zero can mean "not found" because the fixture's ids start at 1.
struct LocateCase
{
    const char *keyFields;
    // One value for each column named in keyFields, in the same order; a semicolon separates the
    // columns.
    QList<Variant> keys;
    TLocateOptions options;
    int expectedId; // 0: not found
};

TEST_F(MemoryDataSetTest, LocateTable)
{
    // Where several records match, the earliest wins: "BER" with both options fits "bert" and
    // "Bertil", and gives 2. Without the case option "Ber" fits only "Bertil", hence 5.
    const LocateCase cases[] = {
        {"Name", {"Carl"}, {}, 3},
        {"Name", {"carl"}, {}, 0},
        {"Name", {"carl"}, loCaseInsensitive, 3},
        {"Name", {"Bert"}, {}, 0},                      // "bert" differs in case, "Bertil" in length
        {"Name", {"Ber"}, loPartialKey, 5},
        {"Name", {"ber"}, loPartialKey, 2},
        {"Name", {"BER"}, loPartialKey | loCaseInsensitive, 2},
        {"City;Name", {"oslo", "CARL"}, loCaseInsensitive, 3},
        {"City; Name", {"Oslo", "Carl"}, {}, 3},
        {"City", {""}, {}, 4},                          // Null reads as empty text
        {"Id", {3.0}, {}, 3},                           // compared as text
        {"Id", {"3"}, {}, 3},
        {"Name", {"Zed"}, loPartialKey | loCaseInsensitive, 0},
    };
    for (const LocateCase &c : cases) {
        SCOPED_TRACE(std::string(c.keyFields) + " " + c.keys[0].toText().toStdString());
        // The cursor is not reset between cases, so the table also shows that Locate searches from
        // the start: the case after the one that ends on 5 must find 2.
        const bool found = data.Locate(c.keyFields, c.keys, c.options);
        EXPECT_EQ(found, c.expectedId != 0);
        if (found)
            EXPECT_EQ(id(), c.expectedId);
        else
            EXPECT_TRUE(data.Eof());
    }
}

TEST_F(MemoryDataSetTest, LocateErrors)
{
    EXPECT_THROW(data.Locate("Nope", 1, {}), Exception);
    // Two columns with a single value is an error, not a search on the first column alone.
    EXPECT_THROW(data.Locate("Id;Name", QList<Variant>{1}, {}), Exception);
}

TEST_F(MemoryDataSetTest, LocateNextTestsTheCurrentRecordFirst)
{
    ASSERT_TRUE(data.Locate("City", "Oslo", {}));
    EXPECT_EQ(id(), 1);
    EXPECT_TRUE(data.LocateNext("City", {"Oslo"}, {}));
    EXPECT_EQ(id(), 1);
    // Without this step LocateNext would find record 1 again. From record 2 the search reaches 3;
    // after the next step, from record 4, no "Oslo" is left and the cursor ends at Eof.
    data.Next();
    EXPECT_TRUE(data.LocateNext("City", {"Oslo"}, {}));
    EXPECT_EQ(id(), 3);
    data.Next();
    EXPECT_FALSE(data.LocateNext("City", {"Oslo"}, {}));
    EXPECT_TRUE(data.Eof());
}

TEST_F(MemoryDataSetTest, LookupReturnsToTheStartRecord)
{
    // Starting away from the first record shows that Lookup restores the position, after a hit and
    // after a miss.
    data.Locate("Id", 2, {});
    EXPECT_EQ(data.Lookup("Name", {"Carl"}, "City"), Variant("Oslo"));
    EXPECT_EQ(id(), 2);
    EXPECT_TRUE(data.Lookup("Name", {"carl"}, "City").isNull()); // exact match only
    EXPECT_EQ(id(), 2);
    // The values come back in the order in which the result fields are named.
    EXPECT_EQ(data.LookupValues("Id", {5}, "Name;City"),
              (QList<Variant>{Variant("Bertil"), Variant("Tromso")}));
}

// The steps build on each other: the posted edit changes Id 2 to 22, and the cancelled append must
// later return to that record.
TEST_F(MemoryDataSetTest, EditPostAndCancel)
{
    data.Locate("Id", 2, {});
    data.Edit();
    EXPECT_EQ(data.State(), dsEdit);
    data.FieldByName("Name")->SetValue("Berit");
    data.FieldByName("Id")->SetValue("22"); // converted to the column's type
    EXPECT_EQ(data.FieldByName("Id")->Value(), Variant(22));
    data.Post();
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.FieldByName("Name")->AsString(), "Berit");

    data.Edit();
    data.FieldByName("Name")->SetValue("Lost");
    data.Cancel();
    EXPECT_EQ(data.FieldByName("Name")->AsString(), "Berit");

    data.Append();
    EXPECT_EQ(data.State(), dsInsert);
    EXPECT_TRUE(data.FieldByName("Name")->IsNull());
    data.FieldByName("Id")->SetValue(6);
    data.Cancel();
    EXPECT_EQ(data.RecordCount(), 5);
    EXPECT_EQ(id(), 22); // back on the record it left

    data.Insert(); // appended at the end
    data.FieldByName("Id")->SetValue(6);
    data.Post();
    EXPECT_EQ(data.RecordCount(), 6);
    EXPECT_EQ(forward(data).last(), 6);
}

TEST_F(MemoryDataSetTest, FailedConversionKeepsTheEdit)
{
    data.Edit();
    // The text is converted in SetValue, not in Post, so the error appears at the assignment. The
    // edit stays open, and the caller can set another value or cancel.
    EXPECT_THROW(data.FieldByName("Id")->SetValue("abc"), EConvertError);
    EXPECT_EQ(data.State(), dsEdit);
    data.Cancel();
    EXPECT_EQ(id(), 1);
}

TEST_F(MemoryDataSetTest, NavigationPostsAPendingEdit)
{
    data.Edit();
    data.FieldByName("Name")->SetValue("Annie");
    // Moving stores the open edit first. A change that must not be kept has to be cancelled before
    // the cursor moves.
    data.Next();
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(data.Lookup("Id", {1}, "Name"), Variant("Annie"));
}

TEST_F(MemoryDataSetTest, DeleteMovesToTheNextRecordOrTheLast)
{
    data.Locate("Id", 3, {});
    data.Delete();
    EXPECT_EQ(id(), 4);
    // Record 5 has no successor, so deleting it falls back to the one before, 4.
    data.Last();
    data.Delete();
    EXPECT_EQ(id(), 4);
    EXPECT_EQ(forward(data), (QList<int>{1, 2, 4}));
    data.First();
    // Each delete lands on a remaining record, so three in a row clear the table without any move
    // between them. The fourth has no record to remove and throws.
    data.Delete();
    data.Delete();
    data.Delete();
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_THROW(data.Delete(), Exception);
}

// One call made in a wrong state. The message is compared because the exception type is the same
// for all the cases and would not tell which rule was broken.
struct StateErrorCase
{
    const char *name;
    std::function<void(TDataSet &)> action;
    QString message;
};

TEST(DataSetStateTest, ErrorsOfTheWrongState)
{
    TMemoryDataSet data;
    data.FieldDefs().Add("Id", ftInteger);
    const StateErrorCase closedCases[] = {
        {"First", [](TDataSet &d) { d.First(); }, DataTexts::DataSetClosed},
        {"Edit", [](TDataSet &d) { d.Edit(); }, DataTexts::DataSetClosed},
        {"Append", [](TDataSet &d) { d.Append(); }, DataTexts::DataSetClosed},
        {"Value", [](TDataSet &d) { d.GetFieldValue(0); }, DataTexts::DataSetClosed},
        {"RecordCount", [](TDataSet &d) { d.RecordCount(); }, DataTexts::DataSetClosed},
    };
    for (const StateErrorCase &c : closedCases) {
        SCOPED_TRACE(c.name);
        try {
            c.action(data);
            // Unlike FAIL, this records the failure and lets the loop go on with the remaining
            // cases.
            ADD_FAILURE() << "no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // Now open but without records: writing and posting fail because no edit was started, editing
    // and deleting because there is no record.
    data.Open();
    const StateErrorCase openCases[] = {
        {"SetValue", [](TDataSet &d) { d.SetFieldValue(0, 1); }, DataTexts::NotEditing},
        {"Post", [](TDataSet &d) { d.Post(); }, DataTexts::NotEditing},
        {"Edit empty", [](TDataSet &d) { d.Edit(); }, DataTexts::DataSetEmpty},
        {"Delete empty", [](TDataSet &d) { d.Delete(); }, DataTexts::DataSetEmpty},
    };
    for (const StateErrorCase &c : openCases) {
        SCOPED_TRACE(c.name);
        try {
            c.action(data);
            ADD_FAILURE() << "no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    EXPECT_NO_THROW(data.Cancel()); // nothing to cancel
}

TEST_F(MemoryDataSetTest, FilterHidesRecordsFromNavigationAndLocate)
{
    // The callback reads the record under test through the dataset's own fields, so it sees one
    // candidate at a time.
    data.SetOnFilterRecord(
        [](TDataSet &d) { return d.FieldByName("City")->AsString() == QLatin1String("Oslo"); });
    EXPECT_EQ(forward(data), (QList<int>{1, 2, 3, 4, 5})); // not filtered yet
    data.SetFiltered(true);
    EXPECT_EQ(forward(data), (QList<int>{1, 3}));
    data.Last();
    EXPECT_EQ(id(), 3);
    data.Prior();
    EXPECT_EQ(id(), 1);
    EXPECT_FALSE(data.Locate("Id", 2, {}));
    EXPECT_TRUE(data.Locate("Id", 3, {}));
    data.Edit(); // a record leaving the filter stays current after post
    data.FieldByName("City")->SetValue("Rome");
    data.Post();
    EXPECT_EQ(id(), 3);
    // The changed record drops out only when the view is walked again.
    EXPECT_EQ(forward(data), (QList<int>{1}));
    data.SetFiltered(false);
    EXPECT_EQ(forward(data).size(), 5);
}

TEST_F(MemoryDataSetTest, FilterRejectingEverythingLeavesAnEmptyView)
{
    data.SetOnFilterRecord([](TDataSet &) { return false; });
    data.SetFiltered(true);
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_TRUE(data.FieldByName("Id")->IsNull());
    EXPECT_EQ(data.RecordCount(), 5); // counts the records, not the view
}

TEST_F(MemoryDataSetTest, RecordsStayWhenClosed)
{
    data.Close();
    EXPECT_FALSE(data.Active());
    // Opening again puts the cursor on the first record; no call to First is needed.
    data.Open();
    EXPECT_EQ(data.RecordCount(), 5);
    EXPECT_EQ(id(), 1);
}

} // namespace
