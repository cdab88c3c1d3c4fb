/*
 * Runs a report's variables, expression functions, page and band geometry against expected values,
 * change counts and error texts. The fixture registers the report classes before each of its
 * tests, because pages are built from layout text that names them, and owns one report whose
 * override counts change notices. Expressions need a loaded page, so the evaluating helper loads a
 * minimal layout when there is none and keeps it for later calls. A test that wants its own page
 * properties must therefore load its layout before it evaluates anything.
 */
#include "core/support/Exception.h"
#include "report/ReportClasses.h"
#include "report/ReportUnits.h"
#include "report/TqzPrinter.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrDataset.h"
#include "report/TqzrBand.h"
#include "report/TqzrForm.h"
#include "report/TqzrMemTables.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"
#include "tests/support/RegionalScope.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Turns the outcome of a call into text, so that one comparison covers both that it raised and
// what it said. An exception of another type passes through and fails the test.
QString raised(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

// A report that counts the change notices of its variables.
class CountingReport : public TqzrReport
{
public:
    // The inherited handling is not called, so counting is the whole effect of a notice here.
    void VariableChanged(TqzrVariable *) override { ++changes; }
    int changes = 0;
};

// pageBody lands directly before the page's "end", so its last line must bring its own newline or
// the two would merge. With an empty body the result is four lines: the form, the page and their
// two ends.
QStringList pageLayout(const QString &pageBody = QString())
{
    return QStringLiteral("object Form1: TqzrForm\n  object qzrPage1: TqzrPage\n%1  end\nend\n")
        .arg(pageBody)
        .split(u'\n', Qt::SkipEmptyParts);
}

class ReportVariables : public ::testing::Test
{
protected:
    void SetUp() override { RegisterReportClasses(); }

    // The variable goes into the report's own collection, which is how its changes reach the
    // counter. Setting the name and type is not counted: the first test expects exactly 1 after
    // its first value.
    TqzrVariable *Add(const QString &name, TqzrVariable::TqzrVariableType type = TqzrVariable::itString)
    {
        TqzrVariable *variable = report.Variables()->Add();
        variable->SetName(name);
        variable->SetDataType(type);
        return variable;
    }

    // Evaluates an expression on the page of a freshly loaded layout.
    Variant Calculate(const QString &expression)
    {
        // A page that is already loaded is kept, be it from an earlier call or from a layout the
        // test loaded itself, such as the one with two side pages.
        if (!report.PageRuntime()) {
            report.SetPage(pageLayout());
            report.LoadLayout();
        }
        return report.PageRuntime()->CalculateExpression(expression);
    }

    // GoogleTest builds a new fixture object for each test, so the count starts at zero and no
    // variables carry over.
    CountingReport report;
};

} // namespace

TEST_F(ReportVariables, TheSameTextKeepsTheOldValueWithoutANotice)
{
    TqzrVariable *count = Add(QStringLiteral("Count"));
    count->SetNarrowValue(Variant("5"));
    EXPECT_EQ(report.changes, 1);
    // The number 5 reads as the text "5" that is already held. That is no change, so there is no
    // notice and the held value even stays a text instead of becoming a number.
    count->SetValue(Variant(5));
    EXPECT_EQ(report.changes, 1);
    EXPECT_TRUE(count->HeldValue().isText());
    // 6 differs from "5", so the value is replaced together with its type, and the count goes to
    // 2.
    count->SetValue(Variant(6));
    EXPECT_EQ(report.changes, 2);
    EXPECT_EQ(count->HeldValue(), Variant(6));
}

TEST_F(ReportVariables, AnEmptyTextLeavesAVariableWithoutValueAsking)
{
    TqzrVariable *asked = Add(QStringLiteral("Asked"));
    int questions = 0;
    asked->OnGetValue = [&questions](TqzrVariable *, Variant &Value) {
        ++questions;
        Value = Variant("given");
    };
    // An empty text counts as no change on a variable without a value. It stays without one,
    // rather than holding an empty text, and so the next read still calls the handler.
    asked->SetValue(Variant(QString()));
    EXPECT_TRUE(asked->HeldValue().isEmpty());
    EXPECT_EQ(report.changes, 0);
    // Read twice on purpose: the first read asks the handler, the second must use the kept answer,
    // which leaves questions at 1.
    EXPECT_EQ(asked->Value().toText(), "given");
    EXPECT_EQ(asked->Value().toText(), "given");
    EXPECT_EQ(questions, 1);
}

TEST_F(ReportVariables, NarrowTextReadsAsItsDataTypeWideTextAsText)
{
    const RegionalScope regional(CommaRegionalSettings()); // 2,5  mm/dd/yyyy  hh.nn
    struct Case
    {
        TqzrVariable::TqzrVariableType type;
        const char *text;
        Variant narrow;
    };
    // A date is a count of days, so 29 February 2024 is 45351, and a time is a fraction of a day:
    // half past ten is 10.5 / 24 = 0.4375.
    const Case cases[] = {
        {TqzrVariable::itString, "12", Variant("12")},
        {TqzrVariable::itInteger, "12", Variant(12)},
        {TqzrVariable::itFloat, "2,5", Variant(2.5)},
        {TqzrVariable::itCurrency, "3,25", Variant(Currency::fromDouble(3.25))},
        {TqzrVariable::itDate, "02/29/2024", Variant::fromDateTime(45351)},
        {TqzrVariable::itTime, "10.30", Variant::fromDateTime(0.4375)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Each pass adds three more variables under the same names. The checks go through the
        // returned pointers, so the duplicates do no harm.
        TqzrVariable *narrow = Add(QStringLiteral("Narrow"), c.type);
        narrow->SetNarrowValue(Variant(QLatin1String(c.text)));
        EXPECT_EQ(narrow->Value(), c.narrow);
        TqzrVariable *stored = Add(QStringLiteral("Stored"), c.type);
        stored->SetStoredValue(QVariant(QLatin1String(c.text))); // as the layout holds it
        EXPECT_EQ(stored->Value(), c.narrow);
        // The wide setter keeps the text whatever the data type is: "12" in an itInteger variable
        // reads back as the text "12", not as the number.
        TqzrVariable *wide = Add(QStringLiteral("Wide"), c.type);
        wide->SetValue(Variant(QLatin1String(c.text)));
        EXPECT_EQ(wide->Value(), Variant(QLatin1String(c.text)));
    }
    TqzrVariable *bad = Add(QStringLiteral("Bad"), TqzrVariable::itInteger);
    // Storing a text that does not fit the type succeeds. The conversion happens on reading, so
    // the exception comes from Value().
    bad->SetNarrowValue(Variant("twelve"));
    EXPECT_THROW(bad->Value(), Exception);
}

TEST_F(ReportVariables, UnknownNamesAreAskedOnceOrRaise)
{
    // Without a handler an unknown name raises, with the same wording from an expression and from
    // a direct lookup.
    EXPECT_EQ(raised([&] { Calculate(QStringLiteral("VARVALUE('Customer.Name')")); }),
              "Can't find variable with name Customer.Name.");
    EXPECT_EQ(raised([&] { report.Variables()->VarByName(QStringLiteral("X")); }),
              "Can't find variable with name X.");

    QStringList asked;
    // The handler answers by giving the variable it is passed a value. Recording the names shows
    // how often, and in which spelling, the report asks.
    report.OnGetVar = [&asked](QObject *Sender) {
        auto *variable = qobject_cast<TqzrVariable *>(Sender);
        asked.append(variable->Name());
        variable->SetValue(Variant(QStringLiteral("%1 from the host").arg(variable->Name())));
    };
    EXPECT_EQ(Calculate(QStringLiteral("VARVALUE('Customer.Name')")).toText(), "Customer.Name from the host");
    // Names match without regard to case. This spelling finds the variable the previous line
    // created, so the text still shows the first spelling.
    EXPECT_EQ(Calculate(QStringLiteral("VARVALUE('customer.name') + '!'")).toText(),
              "Customer.Name from the host!");
    EXPECT_EQ(Calculate(QStringLiteral("Region + '/' + REGION")).toText(),
              "Region from the host/Region from the host");
    // Four references in three expressions led to two questions, since an answer stays with the
    // report as a variable.
    EXPECT_EQ(asked, (QStringList{"Customer.Name", "Region"}));

    bool isVariable = false;
    report.IsReportVariable(nullptr, QStringLiteral("region"), isVariable);
    EXPECT_TRUE(isVariable);
    Variant value = Variant("unchanged");
    report.OnGetVar = nullptr;
    // AddReportVariable does not raise for an unknown name as VarByName does: it leaves value as
    // it was. REGION is still found below because the earlier answer was kept.
    report.AddReportVariable(nullptr, QStringLiteral("Nobody"), value);
    EXPECT_EQ(value.toText(), "unchanged");
    report.AddReportVariable(nullptr, QStringLiteral("REGION"), value);
    EXPECT_EQ(value.toText(), "Region from the host");
}

TEST_F(ReportVariables, FieldReferencesNameADatasetAndAField)
{
    TqzrMemTable *table = report.MemTables()->Add();
    table->SetName(QStringLiteral("Orders"));
    table->Fields()->Add(QStringLiteral("Amount"), tdtFloat, 10);
    // This field deliberately shares its table's name, to show below how a reference without a dot
    // is read.
    table->Fields()->Add(QStringLiteral("Orders"), tdtString, 10);
    report.UpdateMemTables();
    TqzrDataset *orders = report.DatasetByName(QStringLiteral("Orders"));
    orders->Open();
    orders->Insert();
    orders->SetValue(QStringLiteral("Amount"), 12.5);
    orders->SetValue(QStringLiteral("Orders"), "self");
    orders->Post();
    // The posted record has to be the current one, because field references read the current
    // record.
    orders->First();
    EXPECT_EQ(Calculate(QStringLiteral("[Orders.Amount] * 2")).toDouble(), 25.0);
    // "orders" names both the dataset and one of its fields; without a dot it yields the field's
    // text.
    EXPECT_EQ(Calculate(QStringLiteral("[orders]")).toText(), "self");
    EXPECT_EQ(Calculate(QStringLiteral("SUM([Orders.Amount])")).toDouble(), 0.0); // no rows summed yet
    EXPECT_EQ(raised([&] { Calculate(QStringLiteral("[Lines.Amount]")); }), "Can't find dataset with name Lines.");
}

TEST_F(ReportVariables, PageNumberCountsSidePagesAsOne)
{
    // This layout must be loaded before the first Calculate, which would otherwise load one
    // without the SidePages setting.
    report.SetPage(pageLayout(QStringLiteral("    SidePages = 2\n")));
    report.LoadLayout();
    TqzPrinter *printer = report.Printer();
    printer->BeginDoc();
    printer->AddSidePage();
    EXPECT_EQ(Calculate(QStringLiteral("PAGENUMBER()")).toInt(), 1);
    // The first two sheets together were page 1. NewPage and the next AddSidePage bring the third
    // and fourth, which together are page 2.
    printer->NewPage();
    printer->AddSidePage();
    EXPECT_EQ(Calculate(QStringLiteral("PAGENUMBER()")).toInt(), 2);
    printer->EndDoc();
    const TRPNFunctionClass *function = report.ExprEnvironment()->FindFunctionClass(QStringLiteral("VarValue"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->Group, "Report");
    EXPECT_EQ(function->ParamNames, "variable name");
    EXPECT_EQ(function->ParamTypes, "S");
}

TEST_F(ReportVariables, AssignCopiesEverySetting)
{
    // The settings below all differ from one another, so a copy that mixed up two of them would
    // show.
    TqzrVariable *source = Add(QStringLiteral("Source"), TqzrVariable::itInteger);
    source->SetNarrowValue(Variant("42"));
    source->SetDefaultValue(Variant(7));
    source->SetCategory(QStringLiteral("Totals"));
    source->SetTag(3);
    source->SetPrompt(false);
    source->SetDataset(QStringLiteral("Orders"));
    source->SetField(QStringLiteral("Amount"));
    source->SetLookupDataset(QStringLiteral("Lookup"));
    source->SetLookupField(QStringLiteral("Key"));
    // The copy belongs to no report, so assigning and reading must work without one. It receives
    // the text "42" along with the integer type and reads as the number 42.
    TqzrVariables copy(nullptr);
    copy.Assign(*report.Variables());
    TqzrVariable *target = copy.Items(0);
    EXPECT_EQ(target->Name(), "Source");
    EXPECT_EQ(target->Value(), Variant(42));
    EXPECT_EQ(target->DefaultValue(), Variant(7));
    EXPECT_EQ(target->Category(), "Totals");
    EXPECT_EQ(target->Tag(), 3);
    EXPECT_FALSE(target->Prompt());
    EXPECT_EQ(target->Dataset(), "Orders");
    EXPECT_EQ(target->Field(), "Amount");
    EXPECT_EQ(target->DataType(), TqzrVariable::itInteger);
    EXPECT_EQ(target->LookupDataset(), "Lookup");
    EXPECT_EQ(target->LookupField(), "Key");
    // Reset replaces the copied 42 with the default 7, so it has to follow the check of the copied
    // value.
    target->Reset();
    EXPECT_EQ(target->Value(), Variant(7));
}

TEST_F(ReportVariables, LoadingALayoutGivesItsPageToTheReport)
{
    // Path is set before loading, since LoadLayout hands it to the form it creates. The page's
    // title, subject and keywords reach the printer in the same call.
    report.Path = QStringLiteral("/srv/scripts/");
    report.SetPage(pageLayout(QStringLiteral("    Title = 'T'\n    Subject = 'S'\n    Keywords = 'K'\n")));
    report.LoadLayout();
    TqzrPage *first = report.PageRuntime();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Report(), &report);
    EXPECT_EQ(report.LayoutForm()->Path, "/srv/scripts/");
    EXPECT_EQ(report.Printer()->Title(), "T");
    EXPECT_EQ(report.Printer()->Subject(), "S");
    EXPECT_EQ(report.Printer()->Keywords(), "K");
    // A form without a page makes loading fail, and the page of the previous layout is not kept:
    // first must not be used from here on.
    report.SetPage(QStringList{"object Form1: TqzrForm", "end"});
    EXPECT_EQ(raised([&] { report.LoadLayout(); }), "Can't find TqzrPage");
    EXPECT_EQ(report.PageRuntime(), nullptr);
}

TEST(ReportPage, SidePagesBackgroundAndSidePagePositions)
{
    RegisterReportClasses();
    TqzrReport report;
    report.SetPage(pageLayout());
    report.LoadLayout();
    TqzrPage *page = report.PageRuntime();
    EXPECT_EQ(page->PageSettings()->Margins()->Top(), 100);
    const int width = page->Width();
    // The width spans all side pages next to each other, so two of them double it. Zero is ignored
    // below and the count stays 2.
    page->SetSidePages(2);
    EXPECT_EQ(page->Width(), 2 * width);
    page->SetSidePages(0);
    EXPECT_EQ(page->SidePages(), 2);

    report.Printer()->PageSettings()->Margins()->SetLeft(100);
    // Both are results, and mmLeft is also the input. The first side page takes 2000 tenths of a
    // millimetre here, so 2500 becomes 500 on side page 1, counted from 0. The -1 cannot be
    // mistaken for a result.
    int mmLeft = 2500, sidePage = -1;
    page->CalcSidePageAndMMLeft(mmLeft, sidePage);
    EXPECT_EQ(sidePage, 1);
    EXPECT_EQ(mmLeft, 500);

    QTemporaryDir dir;
    // A file that cannot be found raises nothing: the picture stays null and the printer is not
    // told to print a background.
    page->SetBackground(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_TRUE(page->BackgroundPicture().isNull());
    EXPECT_FALSE(report.Printer()->PrintBackground());
    const QString picture = dir.filePath(QStringLiteral("paper.png"));
    // The sides are unequal so that a swap of width and height would show in the size check.
    QImage image(5, 7, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    page->SetBackground(picture);
    EXPECT_EQ(page->BackgroundPicture().size(), QSize(5, 7));
    EXPECT_TRUE(report.Printer()->PrintBackground());
    EXPECT_EQ(report.Printer()->Background(), picture);
}

TEST(ReportBand, HeightFollowsTheTenthsAndTheDesignView)
{
    TqzrPage page;
    auto *band = new TqzrBand(&page);
    band->setObjectName(QStringLiteral("Loop"));
    // 254 tenths of a millimetre are one inch, 96 pixels at the default resolution. The opposite
    // way below, 48 pixels give 127 tenths.
    band->SetMMHeight(254);
    EXPECT_EQ(band->Height(), MMToScreen(254));
    band->SetHeight(48); // sized in the design view
    EXPECT_EQ(band->MMHeight(), ScreenToMM(48));
    band->SetMMHeight(200);
    // Collapsing changes the height on screen but keeps the 200 tenths. Expanding works the pixel
    // height out from them again, which is why sizing must not touch them in between.
    band->SetCollapsed(true);
    EXPECT_EQ(band->Height(), TqzrCustomBand::CollapsedHeight);
    band->SetHeight(10); // no sizing while collapsed
    EXPECT_EQ(band->MMHeight(), 200);
    band->SetCollapsed(false);
    EXPECT_EQ(band->Height(), MMToScreen(200));
    // A band has at least one column, so zero becomes 1.
    band->SetColumns(0);
    EXPECT_EQ(band->Columns(), 1);
    EXPECT_EQ(band->GetPage(), &page);
    // A band without a parent is valid and has level 0. Asking for its page raises, and the
    // message uses the object name.
    TqzrBand loose;
    loose.setObjectName(QStringLiteral("Loose"));
    EXPECT_EQ(loose.Level(), 0);
    EXPECT_EQ(raised([&] { loose.GetPage(); }), "Loose is not on a page.");
}
