/*
 * Exercises the datasets a report reads its records from: the kind over the report's own memory
 * tables, the kind over a database query, and the base type. Two fixtures build their source in
 * SetUp, and the tests then drive the cursor and read the same record back as values, display
 * texts, pictures or a data tree. The query and the database dataset share one cursor, so moving
 * either shows in the other. The closing tests cover the report's list of datasets: lookup by
 * name, who frees what, and which names are already taken.
 */
#include "core/support/Exception.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/data/TQueryDataSet.h"
#include "report/ReportClasses.h"
#include "report/TqzrDBdataset.h"
#include "report/TqzrForm.h"
#include "report/TqzrMemDataset.h"
#include "report/TqzrMemTables.h"
#include "report/TqzrReport.h"
#include "tests/support/RegionalScope.h"

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Turns an exception into its text so that a table of calls can be checked by comparing strings. A
// call that returns normally gives "no error"; anything thrown that is not an Exception passes
// through and fails the test.
QString raised(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

// A report with a memory table "Items": Name (text, 10), Qty (integer),
// Price (float), Day (date).
class MemoryTable : public ::testing::Test
{
protected:
    // The order matters: the table gets its name and fields first, and only then does
    // UpdateMemTables make the dataset that stands for it. Without that call there would be
    // nothing for DatasetByName to find.
    void SetUp() override
    {
        TqzrMemTable *table = report.MemTables()->Add();
        table->SetName(QStringLiteral("Items"));
        table->Fields()->Add(QStringLiteral("Name"), tdtString, 10);
        table->Fields()->Add(QStringLiteral("Qty"), tdtInteger, 6);
        table->Fields()->Add(QStringLiteral("Price"), tdtFloat, 12);
        table->Fields()->Add(QStringLiteral("Day"), tdtDate, 10);
        report.UpdateMemTables();
        // Asked for in lower case although the table is named Items, so every test of this fixture
        // also relies on names matching without regard to case.
        items = report.DatasetByName(QStringLiteral("items"));
        items->Open();
    }

    // Adds one record through the cursor: Insert starts it, the SetValue calls fill it and Post
    // stores it. Day is left unset, and the null check in the first test depends on that.
    void Append(const QString &name, const Variant &qty, const Variant &price)
    {
        items->Insert();
        items->SetValue(QStringLiteral("Name"), name);
        items->SetValue(QStringLiteral("Qty"), qty);
        items->SetValue(QStringLiteral("Price"), price);
        items->Post();
    }

    // Walks the whole table in its present order and filter. The cursor is left at the end, so a
    // test that reads a record afterwards must first call First or Locate.
    QStringList Names()
    {
        QStringList names;
        for (items->First(); !items->Eof(); items->Next())
            names += items->Value(QStringLiteral("Name")).toText();
        return names;
    }

    TqzrReport report;
    // Borrowed from the report's list of datasets; the fixture does not delete it.
    TqzrDataset *items = nullptr;
};

} // namespace

TEST_F(MemoryTable, MapsTheCursorOntoItsTable)
{
    EXPECT_NE(qobject_cast<TqzrMemDataset *>(items), nullptr);
    Append("Bolt", 3, 2.5);
    Append("ABC", 1, 10.0);
    Append("nut", 7, 0.25);
    EXPECT_EQ(Names(), (QStringList{"Bolt", "ABC", "nut"}));

    // Locate ignores letter case and stays on the match.
    EXPECT_TRUE(items->Locate(QStringLiteral("Name"), {Variant("abc")}));
    EXPECT_EQ(items->Value(QStringLiteral("Qty")).toInt(), 1);
    // Several key fields are joined by semicolons, and the values follow in the same order: NUT
    // with 7 matches the third record. A search without a match returns false and does not raise.
    EXPECT_TRUE(items->Locate(QStringLiteral("Name;Qty"), {Variant("NUT"), Variant(7)}));
    EXPECT_FALSE(items->Locate(QStringLiteral("Name"), {Variant("washer")}));

    // Of the quantities 3, 1 and 7 the condition keeps 3 and 7, so ABC drops out. The empty filter
    // then brings it back at its old place.
    items->SetFilter(QStringLiteral("Qty > 2"));
    EXPECT_EQ(Names(), (QStringList{"Bolt", "nut"}));
    items->SetFilter(QString());
    EXPECT_EQ(Names(), (QStringList{"Bolt", "ABC", "nut"}));

    // The quantities 3, 1, 7 become 1, 3, 7, which moves ABC to the front.
    items->Sort(QStringLiteral("Qty"));
    EXPECT_EQ(Names(), (QStringList{"ABC", "Bolt", "nut"}));

    // Names left the cursor past the last record, so it must return to a record before a field can
    // be tested for null.
    items->First();
    EXPECT_TRUE(items->NullValue(QStringLiteral("Day")));
    EXPECT_TRUE(items->Bof());

    // The tree has one root for the dataset and below it one node per field, in the order SetUp
    // added them; that makes index 3 the Day field. Image 0 marks the dataset and image 1 a field.
    std::vector<DataTreeNode> tree;
    items->FillDataTree(tree);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].Text, "Items");
    EXPECT_EQ(tree[0].ImageIndex, 0);
    ASSERT_EQ(tree[0].Children.size(), 4u);
    EXPECT_EQ(tree[0].Children[3].Text, "Day");
    EXPECT_EQ(tree[0].Children[3].ImageIndex, 1);
}

// One record goes in, and after Close and Open the cursor is at the end straight after First,
// which can only be so when the table holds nothing.
TEST_F(MemoryTable, ClosingEmptiesTheTableForTheNextRun)
{
    Append("Bolt", 3, 2.5);
    items->Close();
    items->Open();
    items->First();
    EXPECT_TRUE(items->Eof());
}

TEST_F(MemoryTable, DisplayTextsFollowTheFieldKindAndTheRegionalSettings)
{
    // Stays in force until the test ends, so it covers the DisplayText calls in the loop below.
    const RegionalScope regional(CommaRegionalSettings());
    items->Insert();
    items->SetValue(QStringLiteral("Name"), "Bolt");
    items->SetValue(QStringLiteral("Qty"), 1234);
    items->SetValue(QStringLiteral("Price"), 1234.5);
    items->SetValue(QStringLiteral("Day"), Variant::fromDateTime(45351)); // 2024-02-29
    items->Post();
    struct Case
    {
        const char *field;
        const char *mask;
        const char *text;
    };
    // A mask is written with a comma for thousands and a point for decimals whatever the region;
    // only the output follows the settings, so 1234 under "#,##0.00" becomes "1.234,00". Without a
    // mask the number gets no thousands separator. A text field ignores its mask, as Bolt under
    // "0.00" shows.
    const Case cases[] = {
        {"Qty", "#,##0.00", "1.234,00"},
        {"Qty", "", "1234"},
        {"Price", "0.0", "1234,5"},
        {"Price", "#,##0.000", "1.234,500"},
        {"Day", "yyyy-mm-dd", "2024-02-29"},
        {"Day", "dd/mm/yy", "29/02/24"},
        {"Name", "0.00", "Bolt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(items->DisplayText(QLatin1String(c.field), QLatin1String(c.mask)), QLatin1String(c.text))
            << c.field << " " << c.mask;
}

// A variable takes its value when the cursor of its dataset moves, not when it is read. The
// dataset is matched by name without regard to case, here ITEMS for Items.
TEST_F(MemoryTable, MovingTheCursorMovesTheVariablesBoundToIt)
{
    Append("Bolt", 3, 2.5);
    Append("Nut", 7, 0.25);
    TqzrVariable *name = report.Variables()->Add();
    name->SetName(QStringLiteral("ItemName"));
    name->SetDataset(QStringLiteral("ITEMS"));
    name->SetField(QStringLiteral("Name"));
    // Has a field name that Items does hold, so that it stays empty only because its dataset name
    // differs.
    TqzrVariable *other = report.Variables()->Add();
    other->SetName(QStringLiteral("Other"));
    other->SetDataset(QStringLiteral("Orders"));
    other->SetField(QStringLiteral("Name"));

    items->First();
    EXPECT_EQ(name->Value().toText(), "Bolt");
    items->Next();
    EXPECT_EQ(name->Value().toText(), "Nut");
    EXPECT_TRUE(other->Value().isEmpty()); // bound to another dataset
    items->Edit();
    items->SetValue(QStringLiteral("Name"), "Washer");
    items->Post();
    EXPECT_EQ(name->Value().toText(), "Nut"); // setting a value does not scroll
    // Steps off the changed record and back onto it, since only a move of the cursor carries the
    // new text into the variable.
    items->Prior();
    items->Last();
    EXPECT_EQ(name->Value().toText(), "Washer");
}

// SetUp has already made the dataset for Items, so the calls here must add one for Totals and
// leave the first alone. The datasets keep the order of the tables.
TEST_F(MemoryTable, UpdatingTwiceKeepsOneDatasetPerTable)
{
    report.MemTables()->Add()->SetName(QStringLiteral("Totals"));
    report.UpdateMemTables();
    report.UpdateMemTables();
    ASSERT_EQ(report.DatasetCount(), 2);
    EXPECT_EQ(report.GetDataset(0)->objectName(), "Items");
    EXPECT_EQ(report.GetDataset(1)->objectName(), "Totals");
    EXPECT_EQ(report.MemTables()->TableByName(QStringLiteral("TOTALS")), report.MemTables()->Items(1));
    // An unknown table gives a null pointer, whereas an unknown dataset name makes DatasetByName
    // raise.
    EXPECT_EQ(report.MemTables()->TableByName(QStringLiteral("None")), nullptr);
}

TEST(ReportDataset, TheBaseRaisesForEveryOperationAKindMustGive)
{
    TqzrDataset base;
    // Each pair holds a call and the full text it must raise. The texts are compared whole, so a
    // change of wording in the base has to be made here too.
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] { base.First(); }, "First not implemented."},
        {[&] { base.Last(); }, "Last not implemented."},
        {[&] { base.Next(); }, "Next not implemented."},
        {[&] { base.Prior(); }, "Prior not implemented."},
        {[&] { base.Insert(); }, "This method in is not implemented."},
        {[&] { base.Edit(); }, "This method in is not implemented."},
        {[&] { base.Delete(); }, "This method in is not implemented."},
        {[&] { base.Post(); }, "This method in is not implemented."},
        {[&] { base.Cancel(); }, "This method in is not implemented."},
        {[&] { base.Sort("A"); }, "This method in is not implemented."},
        {[&] { base.SetValue("A", 1); }, "This method in is not implemented."},
        {[&] { base.SetFilter("A"); }, "This method in is not implemented."},
        {[&] { base.Locate("A", {Variant(1)}); }, "This method in is not implemented."},
        {[&] { base.Eof(); }, "Eof not implemented."},
        {[&] { base.Bof(); }, "Bof not implemented."},
        {[&] { base.NullValue("A"); }, "NulValue not implemented."},
        {[&] { base.Value("A"); }, "Value not implemented."},
        {[&] { base.DisplayText("A", ""); }, "DisplayText not implemented."},
        {[&] { QImage image; base.GetPicture(image, "A"); }, "GetPicture not implemented."},
        {[&] { QStringList lines; base.GetRTF(lines, "A"); }, "GetRTF not implemented."},
    };
    for (const auto &[call, message] : cases)
        EXPECT_EQ(raised(call), QLatin1String(message));
    // These members have a harmless default instead: no fields, an empty name, and an Open and
    // Close that do nothing a caller would notice. A raise from either would end the test as
    // failed.
    EXPECT_EQ(base.FieldCount(), 0);
    EXPECT_EQ(base.FieldName(0), QString());
    base.Open();
    base.Close();
}

namespace {

// An SQLite file with five orders; a real picture in the blob of order 2.
class DatabaseDataset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = dir.filePath(QStringLiteral("orders.db"));
        // The callback gives the connection its file name, which has to be known before the
        // database is opened.
        handle.open([&path](QSqlDatabase &database) { database.setDatabaseName(path); });
        QSqlQuery query(handle.database());
        ASSERT_TRUE(query.exec("CREATE TABLE orders (id INTEGER, customer TEXT, amount REAL, qty INTEGER, "
                               "paid BOOLEAN, note TEXT, picture BLOB)"));
        // Encoded to real PNG bytes in memory. The size of 4 by 3 is what the picture test later
        // recognises.
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Order 2 has a null quantity and an empty note. Order 3 has typed nulls for amount, paid,
        // note and picture. The tests on nulls and pictures depend on these places, so new cases
        // are better added as further rows.
        const QVariantList rows[] = {
            {1, "Anna", 2.5, 3, true, "first\r\nsecond", QByteArray("not a picture")},
            {2, "Ben", 4.25, QVariant(QMetaType::fromType<int>()), false, "", png},
            {3, "Cid", QVariant(QMetaType::fromType<double>()), 7, QVariant(QMetaType::fromType<bool>()),
             QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QByteArray>())},
            {4, "abc", 1.0, 1, true, "x", QByteArray()},
            {5, "Dora", 9.0, 2, true, "y", QByteArray()},
        };
        for (const QVariantList &row : rows) {
            // The placeholders are filled by position, so each row must list its seven values in
            // the order of the columns.
            query.prepare("INSERT INTO orders VALUES (?, ?, ?, ?, ?, ?, ?)");
            for (const QVariant &value : row)
                query.addBindValue(value);
            ASSERT_TRUE(query.exec());
        }
        orders = std::make_unique<TQueryDataSet>(&handle);
        // Sorting by id makes record n the order with id n, which the tests count on when they
        // step with Next.
        orders->SetSQL(QStringLiteral("SELECT * FROM orders ORDER BY id"));
        orders->Open();
        // The dataset only refers to the query; the fixture goes on owning it, which lets a test
        // take it away.
        dataset = AddDBDataset(QStringLiteral("Orders"), orders.get(), &report);
    }

    // Members are destroyed from the last to the first: the report goes before the query it reads,
    // the query before its connection, and the connection before the directory with the file. Keep
    // this order when adding members.
    QTemporaryDir dir;
    SqlDatabaseHandle handle{QStringLiteral("QSQLITE")};
    std::unique_ptr<TQueryDataSet> orders;
    TqzrReport report;
    TqzrDBdataset *dataset = nullptr;
};

} // namespace

// Opening the dataset does not rewind the query, and closing it puts the query back on the record
// where Open found it.
TEST_F(DatabaseDataset, ARunStartsAndEndsOnTheRecordTheQueryStoodOn)
{
    orders->Next();
    orders->Next(); // record 3
    dataset->Open();
    EXPECT_EQ(dataset->Value(QStringLiteral("id")).toInt(), 3);
    QStringList customers;
    // There is no First before this loop, so it starts at record 3 and collects three of the five
    // customers.
    for (; !dataset->Eof(); dataset->Next())
        customers += dataset->Value(QStringLiteral("customer")).toText();
    EXPECT_EQ(customers, (QStringList{"Cid", "abc", "Dora"}));
    // Moves the shared cursor to record 1, so that Close has a distance to make good before the
    // query is asked for its id.
    dataset->First();
    EXPECT_TRUE(dataset->Bof());
    dataset->Close();
    EXPECT_EQ(orders->FieldByName(QStringLiteral("id"))->AsInteger(), 3);
}

// Reading a null gives zero for a number and an empty text for a text field, so a caller who needs
// the difference must ask NullValue.
TEST_F(DatabaseDataset, NullsReadAsTheFieldKindsEmptyValue)
{
    dataset->Open();
    ASSERT_TRUE(dataset->Locate(QStringLiteral("customer"), {Variant("CID")}));
    EXPECT_EQ(dataset->Value(QStringLiteral("id")).toInt(), 3);
    // The kind is checked along with the value, because a result of 0 alone would not show that a
    // number came back.
    EXPECT_TRUE(dataset->Value(QStringLiteral("amount")).isNumber());
    EXPECT_EQ(dataset->Value(QStringLiteral("amount")).toInt(), 0);
    EXPECT_TRUE(dataset->Value(QStringLiteral("note")).isText());
    EXPECT_EQ(dataset->Value(QStringLiteral("note")).toText(), "");
    EXPECT_TRUE(dataset->NullValue(QStringLiteral("note")));
    EXPECT_TRUE(dataset->Value(QStringLiteral("picture")).isNull()); // a blob keeps Null
    ASSERT_TRUE(dataset->Locate(QStringLiteral("customer"), {Variant("ben")}));
    EXPECT_TRUE(dataset->Value(QStringLiteral("qty")).isNumber());
    EXPECT_EQ(dataset->Value(QStringLiteral("qty")).toInt(), 0);
    EXPECT_TRUE(dataset->NullValue(QStringLiteral("note"))); // an empty text counts as null
    EXPECT_FALSE(dataset->NullValue(QStringLiteral("customer")));
    // This kind offers neither Insert nor SetFilter; both raise the same text as the base.
    EXPECT_EQ(raised([&] { dataset->Insert(); }), "This method in is not implemented.");
    EXPECT_EQ(raised([&] { dataset->SetFilter("id = 1"); }), "This method in is not implemented.");
}

TEST_F(DatabaseDataset, PicturesAreRecognisedByTheirContent)
{
    dataset->Open();
    // The 1 by 1 picture serves as a marker: bytes that cannot be read as an image must leave it
    // as it was, while the PNG of order 2 replaces it with one of 4 by 3.
    QImage picture(1, 1, QImage::Format_RGB32);
    dataset->GetPicture(picture, QStringLiteral("picture")); // "not a picture"
    EXPECT_EQ(picture.size(), QSize(1, 1));
    dataset->Next();
    dataset->GetPicture(picture, QStringLiteral("picture"));
    EXPECT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(picture.pixelColor(2, 1), QColor(Qt::red));

    dataset->First();
    QStringList lines;
    // The note "first\r\nsecond" is split at its line break into two entries.
    dataset->GetRTF(lines, QStringLiteral("note"));
    EXPECT_EQ(lines, (QStringList{"first", "second"}));
    EXPECT_EQ(dataset->FieldCount(), 7);
    // Fields count from 0 in the order of the table's columns, so 1 is customer.
    EXPECT_EQ(dataset->FieldName(1), "customer");
    std::vector<DataTreeNode> tree;
    dataset->FillDataTree(tree);
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].Children.size(), 7u);
}

TEST_F(DatabaseDataset, WithoutItsDatasetItSaysSo)
{
    // Destroys the query while the dataset still refers to it. The dataset has to notice and raise
    // with its own name in front.
    orders.reset();
    EXPECT_EQ(raised([&] { dataset->Open(); }), "Orders: Dataset not assigned.");
    // The space makes the name invalid, and that is what is reported even though no query was
    // passed either.
    EXPECT_EQ(raised([&] { AddDBDataset(QStringLiteral("Two words"), nullptr, &report); }),
              "'Two words' is not a valid component name");
}

TEST(ReportDatasetList, FindsAddsAndForgetsDatasets)
{
    QObject owner;
    // The report and the datasets are children of one owner; AddAllDatasets finds them there, as
    // they are not children of the report itself.
    auto *report = new TqzrReport(&owner);
    auto *first = new TqzrDataset(&owner);
    first->setObjectName(QStringLiteral("Orders"));
    auto *second = new TqzrDataset(&owner);
    second->setObjectName(QStringLiteral("ORDERS"));
    report->AddAllDatasets();
    ASSERT_EQ(report->DatasetCount(), 2);
    EXPECT_EQ(first->Report(), report);
    // Both names match without regard to case, and the one earlier in the list wins. Once it is
    // removed, the same lookup gives the second.
    EXPECT_EQ(report->DatasetByName(QStringLiteral("orders")), first);
    EXPECT_EQ(raised([&] { report->DatasetByName(QStringLiteral("Lines")); }),
              "Can't find dataset with name Lines.");

    report->RemoveDataset(first); // frees it
    ASSERT_EQ(report->DatasetCount(), 1);
    EXPECT_EQ(report->DatasetByName(QStringLiteral("orders")), second);
    delete second; // a dataset that goes leaves the list
    EXPECT_EQ(report->DatasetCount(), 0);

    auto *kept = new TqzrDataset(&owner);
    report->AddDataset(kept);
    // Empties the list but leaves the dataset alive, unlike RemoveDataset. The owner frees it at
    // the end of the test.
    report->RemoveAllDatasets();
    EXPECT_EQ(report->DatasetCount(), 0);
    delete report; // the dataset outlives the report it was added to
    // The dataset's pointer to its report must be cleared when the report goes, or it would point
    // to freed memory.
    EXPECT_EQ(kept->Report(), nullptr);
}

// Fills each place a name can come from: a variable, a dataset, a memory table and a control on
// the design form. The name printer is taken without anything being added.
TEST(ReportDatasetList, CheckNameRefusesEveryNameInUse)
{
    RegisterReportClasses();
    TqzrReport report;
    report.Variables()->Add()->SetName(QStringLiteral("Total"));
    auto *dataset = new TqzrDataset(&report);
    dataset->setObjectName(QStringLiteral("Orders"));
    report.AddDataset(dataset);
    report.MemTables()->Add()->SetName(QStringLiteral("Lines"));
    TqzrForm form;
    auto *page = new TqzrControl(&form);
    page->setObjectName(QStringLiteral("qzrPage1"));
    report.SetDesignForm(&form);
    // Every name is asked for in a spelling that differs in case from the stored one, or stands
    // for the printer. The message repeats the spelling that was asked.
    for (const char *name : {"printer", "PRINTER", "total", "orders", "LINES", "QZRPAGE1"})
        EXPECT_EQ(raised([&] { report.CheckName(QLatin1String(name)); }),
                  QStringLiteral("A component named %1 already exists").arg(QLatin1String(name)));
    // One letter longer than the variable Total, which shows that whole names are compared and not
    // their beginnings.
    EXPECT_EQ(raised([&] { report.CheckName(QStringLiteral("Totals")); }), "no error");
}
