/*
 * Runs the Excel object, read and write actions on real workbook files in a temporary folder and
 * checks the saved files through the workbook fixtures. The object action opens or creates the
 * workbook, the linked actions reach its cells through it, and a changed workbook is saved when
 * the object's parent ends. Most rules tested here follow from that order: when the file appears,
 * how many saves a run makes, and which file an iterator's pass works on. Sheet, column and row
 * are given as texts and count from zero.
 */
#include "ActionTestSupport.h"

#include "actions/TExcelObjectAction.h"
#include "actions/TExcelReadAction.h"
#include "actions/TExcelWriteAction.h"
#include "actions/TFilesAction.h"
#include "actions/TGroupAction.h"
#include "core/support/Exception.h"
#include "tests/support/RegionalScope.h"
#include "tests/support/WorkbookFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Notes whether a file exists at the moment the run passes it.
class TFileProbe : public TJuxScriptAction
{
public:
    using TJuxScriptAction::TJuxScriptAction;
    // Adds one entry each time it runs, so the length of the list also tells how often it was
    // passed.
    void Execute() override { Seen.append(QFile::exists(Path)); }

    // Has to be set before the run; it is used as it stands, without expanding references.
    QString Path;
    QList<bool> Seen;
};

// Turns a thrown Exception into its message, so tests can compare texts. Other exception types
// pass through, and the fixed text at the end makes a call that did not throw show up in the
// comparison.
QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// Positions are passed as texts because an item may hold a reference such as %Col% or a text that
// is no number. For a write item the value is what goes into the cell; for a read item it is the
// name the cell is asked for by.
void addItem(TExcelValues *values, const QString &sheet, const QString &col, const QString &row,
             const QString &value)
{
    TExcelValue *item = values->Add();
    item->Sheet = sheet;
    item->Col = col;
    item->Row = row;
    item->Value = value;
}

class ExcelActionsTest : public ActionRunTest
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so machines without the Python
        // packages report skipped tests, not failures.
        if (!SpreadsheetFixtures::Available())
            GTEST_SKIP() << "python3 with openpyxl, xlwt and xlrd is not installed";
        ASSERT_TRUE(dir.isValid());
        // Puts the sample workbooks the tests open, such as values.xlsx and book.xls, into the
        // folder.
        ASSERT_TRUE(WorkbookFixtures::Make(dir.path()));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // The parent matters: it decides when the workbook is saved. The name is always X, which the
    // trace messages are compared with.
    TExcelObjectAction *Object(TJuxScriptObject &parent, const QString &fileName)
    {
        auto *object = Add<TExcelObjectAction>(parent, QStringLiteral("X"));
        object->FileName = fileName;
        return object;
    }

    // Sets the link that the action reaches its cells through; without it, reading and writing
    // fail with "Excel object not set".
    template<class T>
    T *Linked(TJuxScriptObject &parent, const QString &name, TExcelObjectAction *object)
    {
        auto *action = Add<T>(parent, name);
        action->SetExcelObject(object);
        return action;
    }

    std::string Errors() const { return log.Texts(mtActionError).join(u'|').toStdString(); }

    // Belongs to the fixture object, so each test has its own folder and sees no files changed by
    // another.
    QTemporaryDir dir;
    // Applies default regional settings for the test; the expected date text 02.01.2020 relies on
    // them.
    RegionalScope regional{RegionalSettings()};
};

TEST_F(ExcelActionsTest, MissingFileAppearsWhenTheParentEndsAndIsReloadedNextRun)
{
    const QString file = path(QStringLiteral("new.xlsx"));
    // The group is there to end before the script does; its end is the moment of saving.
    auto *group = Add<TGroupAction>(script, QStringLiteral("G"));
    TExcelObjectAction *object = Object(*group, file);
    auto *write = Linked<TExcelWriteAction>(*group, QStringLiteral("W"), object);
    addItem(write->Values(), "0", "0", "0", "A");
    // Added last, so it runs after the write but before the group ends.
    auto *probe = Add<TFileProbe>(*group, QStringLiteral("Probe"));
    probe->Path = file;
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    // Exactly one false: the write has changed the workbook in memory while no file exists yet.
    EXPECT_EQ(probe->Seen, QList<bool>{false});
    EXPECT_TRUE(Trace().contains(QStringLiteral("X: Create Excel ") + file)) << Trace().join(u'\n').toStdString();
    EXPECT_TRUE(Trace().contains(QStringLiteral("W: Write A to sheet 0 col 0 row 0")));
    // Sheet 0, column 0, row 0 is cell A1 of the first sheet, which is called Sheet1 in a newly
    // created workbook.
    EXPECT_EQ(WorkbookFixtures::CellValue(file, "Sheet1", "A1").toString(), QStringLiteral("A"));

    // Another script reads the file the first one wrote.
    ActionScript other;
    auto *reloaded = other.Add<TExcelObjectAction>(other.script, QStringLiteral("X"));
    reloaded->FileName = file;
    auto *read = other.Add<TExcelReadAction>(other.script, QStringLiteral("R"));
    read->SetExcelObject(reloaded);
    addItem(read->Values(), "0", "0", "0", "Total");
    other.RunScript();
    // The trace says Open here and Create above, which shows that the file was found this time.
    EXPECT_TRUE(other.Trace().contains(QStringLiteral("X: Open Excel ") + file));
    EXPECT_EQ(read->GetValue(QStringLiteral("Total"), false).toText(), QStringLiteral("A"));
    // Item names are matched with their letter case, and a name that no item has gives an empty
    // value, not an error.
    EXPECT_TRUE(read->GetValue(QStringLiteral("total"), false).isEmpty());
    EXPECT_TRUE(read->GetValue(QStringLiteral("Nothing"), false).isEmpty());
    // Reading does not mark the workbook as changed, so the end of the run saves nothing.
    EXPECT_EQ(reloaded->Workbook().SaveCount(), 0);
    EXPECT_EQ(object->Workbook().SaveCount(), 1);
}

TEST_F(ExcelActionsTest, TwoWritesMakeOneSaveAndLaterRunsSaveAgain)
{
    const QString file = path(QStringLiteral("values.xlsx"));
    auto *group = Add<TGroupAction>(script, QStringLiteral("G"));
    TExcelObjectAction *object = Object(*group, file);
    auto *first = Linked<TExcelWriteAction>(*group, QStringLiteral("W1"), object);
    // Row 3 counted from zero is the fourth row, so this is A4; the second write goes to B4 of the
    // second sheet.
    addItem(first->Values(), "0", "0", "3", "one");
    auto *second = Linked<TExcelWriteAction>(*group, QStringLiteral("W2"), object);
    addItem(second->Values(), "1", "1", "3", "two");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_EQ(object->Workbook().SaveCount(), 1);
    const QJsonObject read = WorkbookFixtures::Read(file);
    EXPECT_EQ(read.value("Values").toObject().value("A4").toArray().at(0).toString(), QStringLiteral("one"));
    EXPECT_EQ(read.value("Second").toObject().value("B4").toArray().at(0).toString(), QStringLiteral("two"));
    // A cell that nobody wrote keeps its value through the save.
    EXPECT_EQ(read.value("Values").toObject().value("A1").toArray().at(0).toDouble(), 1.5);

    // Nothing writes in the next run, yet the workbook is saved once more
    // at the parent's end, as the object still holds written cells.
    first->SetEnabled(false);
    second->SetEnabled(false);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    // The count goes on from one run to the next: one save from the first run and one from this.
    EXPECT_EQ(object->Workbook().SaveCount(), 2);
}

TEST_F(ExcelActionsTest, FilesIteratorWritesEveryWorkbook)
{
    QDir().mkpath(path(QStringLiteral("in")));
    const QStringList names{QStringLiteral("a.xlsx"), QStringLiteral("b.xlsx"), QStringLiteral("c.xlsx")};
    for (const QString &name : names)
        ASSERT_TRUE(QFile::copy(path(QStringLiteral("values.xlsx")), path(QStringLiteral("in/") + name)));
    auto *files = Add<TFilesAction>(script, QStringLiteral("F"));
    files->Source = path(QStringLiteral("in/*.xlsx"));
    // The name is expanded anew for each file, so this single object opens the three workbooks one
    // after another.
    TExcelObjectAction *object = Object(*files, QStringLiteral("%F.FileName%"));
    auto *write = Linked<TExcelWriteAction>(*files, QStringLiteral("W"), object);
    // Column 8 counted from zero is I, so every workbook gets its own full path in I1.
    addItem(write->Values(), "0", "8", "0", "%F.FileName%");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    // One save for each pass of the iterator, all counted by the same object.
    EXPECT_EQ(object->Workbook().SaveCount(), 3);
    for (const QString &name : names) {
        const QString file = path(QStringLiteral("in/") + name);
        EXPECT_EQ(WorkbookFixtures::CellValue(file, "Values", "I1").toString(), file) << name.toStdString();
    }
}

TEST_F(ExcelActionsTest, SheetColAndRowMustBeIntegers)
{
    TExcelObjectAction *object = Object(script, path(QStringLiteral("values.xlsx")));
    auto *write = Linked<TExcelWriteAction>(script, QStringLiteral("W"), object);
    auto *read = Linked<TExcelReadAction>(script, QStringLiteral("R"), object);
    // One part is wrong in each case. 1.5 is a number but not an integer, and an empty text is
    // refused, not taken as zero.
    const struct
    {
        QString sheet, col, row, bad;
    } cases[] = {
        {"x", "0", "0", "x"},
        {"0", "1.5", "0", "1.5"},
        {"0", "0", "", ""},
    };
    // Loads the workbook first, so the errors below come from converting the positions and not
    // from a missing workbook.
    object->Execute();
    for (const auto &c : cases) {
        // Items of the previous case would otherwise fail first and give its message again.
        write->Values()->clear();
        read->Values()->clear();
        addItem(write->Values(), c.sheet, c.col, c.row, "v");
        addItem(read->Values(), c.sheet, c.col, c.row, "V");
        const QString message = QStringLiteral("The text \"%1\" cannot be converted to an integer.").arg(c.bad);
        EXPECT_EQ(errorOf([&] { write->Execute(); }), message);
        EXPECT_EQ(errorOf([&] { read->GetValue(QStringLiteral("V"), false); }), message);
    }
    // The conversion fails before a cell is touched, so there is nothing to save.
    EXPECT_FALSE(object->Workbook().Modified());
}

TEST_F(ExcelActionsTest, ReadingGivesCellTexts)
{
    TExcelObjectAction *object = Object(script, path(QStringLiteral("values.xlsx")));
    auto *read = Linked<TExcelReadAction>(script, QStringLiteral("R"), object);
    addItem(read->Values(), "0", "1", "0", "Qty");
    addItem(read->Values(), "0", "3", "0", "Day");
    addItem(read->Values(), "0", "5", "0", "Ok");
    addItem(read->Values(), "0", "7", "0", "Formula");
    addItem(read->Values(), "0", "7", "0", "Formula"); // the first item of a name answers
    // Moves the second Formula item to column 0. That cell, A1, holds 1.5, so the answer 6 below
    // can only come from the first item.
    read->Values()->GetItem(4)->Col = QStringLiteral("0");
    addItem(read->Values(), "5", "0", "0", "Far");
    // The read action itself is not run: its GetValue goes to the workbook when asked, so only the
    // object has to be loaded.
    object->Execute();
    EXPECT_EQ(read->GetValue(QStringLiteral("Qty"), false).toText(), QStringLiteral("42"));
    EXPECT_EQ(read->GetValue(QStringLiteral("Day"), false).toText(), QStringLiteral("02.01.2020"));
    EXPECT_EQ(read->GetValue(QStringLiteral("Ok"), false).toText(), QStringLiteral("TRUE"));
    EXPECT_EQ(read->GetValue(QStringLiteral("Formula"), false).toText(), QStringLiteral("6"));
    // A sheet that does not exist is noticed only when its item is asked for; the other items
    // answer normally.
    EXPECT_EQ(errorOf([&] { read->GetValue(QStringLiteral("Far"), false); }),
              QStringLiteral("Sheet index 5 out of range"));

    QStringList variables;
    read->GetVariables(variables);
    // Variables are listed item by item in their order, so a name used twice appears twice.
    EXPECT_EQ(variables, (QStringList{"R.Qty", "R.Day", "R.Ok", "R.Formula", "R.Formula", "R.Far"}));
}

TEST_F(ExcelActionsTest, XlsIsReadButNotSavedAsXls)
{
    const QString file = path(QStringLiteral("book.xls"));
    // The read comes before the write, and the run fails only when the group's end tries to save
    // the changed workbook.
    auto *group = Add<TGroupAction>(script, QStringLiteral("G"));
    TExcelObjectAction *object = Object(*group, file);
    auto *read = Linked<TExcelReadAction>(*group, QStringLiteral("R"), object);
    addItem(read->Values(), "0", "0", "0", "Name");
    auto *write = Linked<TExcelWriteAction>(*group, QStringLiteral("W"), object);
    addItem(write->Values(), "0", "0", "5", "new");
    RunScript();
    EXPECT_EQ(read->GetValue(QStringLiteral("Name"), false).toText(), QStringLiteral("Name"));
    EXPECT_NE(script.Status(), esSuccess);
    EXPECT_TRUE(log.Texts(mtActionError).join(u'|').contains(
        QStringLiteral("Saving .xls files is not supported; save as .xlsx")))
        << Errors();
}

TEST_F(ExcelActionsTest, WithoutObjectNothingIsReachedButUnknownNamesStayEmpty)
{
    auto *read = Add<TExcelReadAction>(script, QStringLiteral("R"));
    addItem(read->Values(), "0", "0", "0", "Total");
    auto *write = Add<TExcelWriteAction>(script, QStringLiteral("W"));
    addItem(write->Values(), "0", "0", "0", "v");
    EXPECT_EQ(errorOf([&] { read->GetValue(QStringLiteral("Total"), false); }), QStringLiteral("Excel object not set"));
    // The name is looked up before the object is needed, so an unknown name gives an empty value
    // even without a link.
    EXPECT_TRUE(read->GetValue(QStringLiteral("Other"), false).isEmpty());
    EXPECT_EQ(errorOf([&] { write->Execute(); }), QStringLiteral("Excel object not set"));

    // The link empties itself when its object goes.
    TExcelObjectAction *object = Object(script, path(QStringLiteral("x.xlsx")));
    write->SetExcelObject(object);
    // Deletes the object while the write action still points to it; the link must turn to null and
    // not dangle.
    delete object;
    EXPECT_EQ(write->ExcelObject(), nullptr);
}

TEST_F(ExcelActionsTest, SettingsCheckRenamesAndReferences)
{
    TExcelObjectAction *object = Object(script, QString());
    object->Validate();
    EXPECT_EQ(object->Errors, QStringList{QStringLiteral("Define filename.")});

    // Mixes an action reference with a dot and a parameter without one, as each is changed by its
    // own rename call below.
    object->FileName = QStringLiteral("%Dir.Value%/%Name%.xlsx");
    auto *write = Linked<TExcelWriteAction>(script, QStringLiteral("W"), object);
    addItem(write->Values(), "%S.Value%", "%Col%", "0", "%V.Value%");
    auto *read = Linked<TExcelReadAction>(script, QStringLiteral("R"), object);
    addItem(read->Values(), "0", "%C.Value%", "0", "%V.Value%");

    EXPECT_TRUE(object->References(QStringLiteral("Dir")));
    EXPECT_TRUE(write->References(QStringLiteral("V")));
    EXPECT_TRUE(read->References(QStringLiteral("C")));
    EXPECT_FALSE(read->References(QStringLiteral("V"))); // a read item's Value is only a name

    object->RenameAction(QStringLiteral("Dir"), QStringLiteral("Folder"));
    object->RenameParameter(QStringLiteral("Name"), QStringLiteral("Base"));
    write->RenameAction(QStringLiteral("V"), QStringLiteral("Text"));
    write->RenameParameter(QStringLiteral("Col"), QStringLiteral("Column"));
    // A rename does reach a read item's Value, although References above does not count it.
    read->RenameAction(QStringLiteral("V"), QStringLiteral("Text"));
    EXPECT_EQ(object->FileName, QStringLiteral("%Folder.Value%/%Base%.xlsx"));
    EXPECT_EQ(write->Values()->GetItem(0)->Value, QStringLiteral("%Text.Value%"));
    EXPECT_EQ(write->Values()->GetItem(0)->Col, QStringLiteral("%Column%"));
    EXPECT_EQ(read->Values()->GetItem(0)->Value, QStringLiteral("%Text.Value%"));

    // Setting Values copies the items.
    auto *copy = Add<TExcelWriteAction>(script, QStringLiteral("W2"));
    copy->SetValues(write->Values());
    ASSERT_EQ(copy->Values()->count(), 1);
    // Different addresses mean that changing an item of the copy leaves the source alone.
    EXPECT_NE(copy->Values()->GetItem(0), write->Values()->GetItem(0));
    EXPECT_EQ(copy->Values()->GetItem(0)->Sheet, QStringLiteral("%S.Value%"));
}

} // namespace
