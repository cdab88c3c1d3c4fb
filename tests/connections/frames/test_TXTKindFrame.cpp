/*
 * Tests the edit frame for text file connections and the import wizard behind its Add button, from
 * guessing a file's layout to reading its rows with SQL. The wizard tests click through the pages
 * and read columns, settings and preview state. The frame tests script the file dialog and the
 * modal dialogs. The frame edits a copy of the connection, so new tables reach the original only
 * through SetValues. WhenModalShows has to be set up before the action that opens a dialog,
 * because that action returns only once the dialog is closed.
 */
#include "connections/TConnectionTXT.h"
#include "connections/frames/TConnectionTXTFrame.h"
#include "connections/frames/TTxtImportWizardForm.h"
#include "core/gui/FileDialogs.h"
#include "core/support/MsgBoxTypes.h"
#include "core/support/RecordingNotifier.h"
#include "platform/data/TDataSet.h"
#include "tests/support/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The quoted comma in the second record tells the two ways of reading apart: three columns with
// CSV, four without.
const QByteArray ordersCsv = "Id,Name,Amount\r\n"
                             "1,Ada,12.50\r\n"
                             "2,\"Smith, Jo\",7.25\r\n";

// Fixed width: Id in 4 columns, Name in 6, Amount in 6.
const QByteArray itemsTxt = "1   Ada   1250.5\r\n"
                            "22  Bo    7.2500\r\n";

// Gives the full path of the new file, or a null string if it cannot be opened. The QFile closes
// when it goes out of scope, so the bytes are on disk before the caller uses the path.
QString Write(const QTemporaryDir &folder, const char *name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return file.fileName();
}

// Clicks near the left edge at half height. Radio buttons and check boxes react only over their
// indicator and label, so the middle of a wide one could miss.
void Click(QWidget *root, const char *name)
{
    QAbstractButton *button = FindNamed<QAbstractButton>(root, name);
    // A missing button is reported under its name; the check returns from this helper only.
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

// Reduces the columns to their names, in column order, so that a test can compare them with one
// list.
QStringList Names(const QList<TTxtWizard::TTxtColumn> &Columns)
{
    QStringList names;
    for (const auto &column : Columns)
        names.append(column.Name);
    return names;
}

} // namespace

// The sample files live in one temporary folder that is shared by the tests and deleted together
// with this object. Tests that need other files make a folder of their own.
class TestTXTKindFrame : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QString ordersFile;
    QString itemsFile;

    // The file is set before show, so the wizard comes up with its guess already made. It is shown
    // without exec, which leaves control with the test, and it has to be visible for the mouse
    // clicks and the isVisible checks.
    std::unique_ptr<TTxtImportWizardForm> WizardOn(const QString &FileName)
    {
        auto wizard = std::make_unique<TTxtImportWizardForm>();
        wizard->SetFileName(FileName);
        wizard->show();
        return wizard;
    }

private slots:
    void initTestCase()
    {
        // Needed for CreateEditFrame; the tests that construct TConnectionTXTFrame themselves do
        // not go through it.
        RegisterTXTKindFrame();
        ordersFile = Write(folder, "orders.csv", ordersCsv);
        itemsFile = Write(folder, "items.txt", itemsTxt);
    }

    void startPageGuessesTheLayout()
    {
        auto wizard = WizardOn(ordersFile);
        QCOMPARE(wizard->windowTitle(), QString("Text import wizard (step 1 of 3)"));
        QCOMPARE(wizard->Info(), QString(" Choose the file type that best describes your data"));
        QVERIFY(FindNamed<QRadioButton>(wizard.get(), "rbDelimited")->isChecked());
        // The header is not guessed: the box stays off although the first line holds names.
        QVERIFY(!FindNamed<QCheckBox>(wizard.get(), "cbHeader")->isChecked());
        QCOMPARE(wizard->Wizard()->State(), TxtWizardLayout::msPreview);
        QStringList texts;
        // The explanations are searched for among all labels, so their object names and order do
        // not matter.
        for (QLabel *label : wizard->findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY(texts.contains("- Characters such as commas or tabs separate each field."));
        QVERIFY(texts.contains("- Fields are aligned in columns with spaces between each field."));
        QVERIFY(texts.contains("- Header (Field names) is included in the file"));

        // The second sample has fields padded with blanks and no commas, and the guess changes to
        // fixed width.
        auto fixed = WizardOn(itemsFile);
        QVERIFY(FindNamed<QRadioButton>(fixed.get(), "rbFixed")->isChecked());
    }

    void delimiterOptionsSetCsvFormat()
    {
        auto wizard = WizardOn(ordersFile);
        Click(wizard.get(), "btnNext");
        QCOMPARE(wizard->Info(), QString(" Set delimiter"));
        TTxtWizard *preview = wizard->Wizard();
        // The detected comma is chosen, and with it CSV.
        QVERIFY(FindNamed<QRadioButton>(wizard.get(), "rbComma")->isChecked());
        QVERIFY(preview->CsvFormat());
        QCOMPARE(preview->State(), TxtWizardLayout::msDelimiter);
        // Without a header the names are made from the position, counting from 1.
        QCOMPARE(Names(wizard->Columns()), (QStringList{"Column1", "Column2", "Column3"}));

        // CsvFormat follows the delimiter in both directions: Tab switches it off, and going back
        // to the comma switches it on again.
        Click(wizard.get(), "rbTab");
        QVERIFY(!preview->CsvFormat());
        QCOMPARE(wizard->Delimiter(), QChar(u'\t'));
        Click(wizard.get(), "rbComma");
        QVERIFY(preview->CsvFormat());
        QCOMPARE(wizard->Delimiter(), QChar(u','));

        // "Other" without a character: the plain lines.
        auto *other = FindNamed<QLineEdit>(wizard.get(), "eOther");
        // The box takes input only while "Other" is chosen.
        QVERIFY(!other->isEnabled());
        Click(wizard.get(), "rbOther");
        QVERIFY(other->isEnabled());
        QVERIFY(!preview->CsvFormat());
        QCOMPARE(preview->State(), TxtWizardLayout::msPreview);
        // One typed character is enough: it becomes the delimiter at once and the preview returns
        // from plain lines to split columns.
        QTest::keyClicks(other, "|");
        QCOMPARE(wizard->Delimiter(), QChar(u'|'));
        QCOMPARE(preview->State(), TxtWizardLayout::msDelimiter);
    }

    void headerNamesTheColumns()
    {
        auto wizard = WizardOn(ordersFile);
        FindNamed<QCheckBox>(wizard.get(), "cbHeader")->setChecked(true);
        Click(wizard.get(), "btnNext");
        // The file has three lines; with the header on, the first is taken out and two records
        // remain.
        QCOMPARE(wizard->Wizard()->Layout().Text().size(), 2);
        Click(wizard.get(), "btnNext");
        QCOMPARE(wizard->Info(), QString(" Select each columns and set name and data format"));
        QCOMPARE(wizard->Wizard()->State(), TxtWizardLayout::msDelimiterCols);
        QCOMPARE(Names(wizard->Columns()), (QStringList{"Id", "Name", "Amount"}));
        // The columns page opens with the first column active, so its name is in the box.
        QCOMPARE(FindNamed<QLineEdit>(wizard.get(), "eName")->text(), QString("Id"));

        // Back to the start, header off: the first line is a record again.
        Click(wizard.get(), "btnPrevious");
        QCOMPARE(wizard->Wizard()->State(), TxtWizardLayout::msDelimiter);
        Click(wizard.get(), "btnPrevious");
        FindNamed<QCheckBox>(wizard.get(), "cbHeader")->setChecked(false);
        Click(wizard.get(), "btnNext");
        // All three lines count as records now.
        QCOMPARE(wizard->Wizard()->Layout().Text().size(), 3);
        Click(wizard.get(), "btnNext");
        // The names taken from the header must not outlive it, even though the columns page was
        // already visited with them.
        QCOMPARE(Names(wizard->Columns()), (QStringList{"Column1", "Column2", "Column3"}));
    }

    void columnsPageEditsTheActiveColumn()
    {
        auto wizard = WizardOn(ordersFile);
        FindNamed<QCheckBox>(wizard.get(), "cbHeader")->setChecked(true);
        Click(wizard.get(), "btnNext");
        Click(wizard.get(), "btnNext");
        TTxtWizard *preview = wizard->Wizard();
        // A click inside the second column's area makes it active.
        const int x = (preview->Layout().ColumnStart(1) + 1) * preview->CharWidth() + 1;
        // ColumnStart counts characters, so x is turned into pixels with CharWidth. It lies one
        // cell and one pixel past the column's start: with a start of 2 and cells 8 pixels wide,
        // (2 + 1) * 8 + 1 = 25. The y value is the middle of the header strip.
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(x, preview->HeaderHeight() / 2));
        QCOMPARE(preview->ActiveColumn(), 1);
        auto *name = FindNamed<QLineEdit>(wizard.get(), "eName");
        auto *size = FindNamed<QLineEdit>(wizard.get(), "eSize");
        QCOMPARE(name->text(), QString("Name"));
        // The width comes from the wizard's own measuring, so it is read here and serves as the
        // expected value after the bad input below.
        const int width = wizard->Columns().at(1).Width;
        QCOMPARE(size->text(), QString::number(width));

        name->selectAll();
        QTest::keyClicks(name, "Customer");
        // The name is stored while typing; the box does not have to lose the focus first.
        QCOMPARE(wizard->Columns().at(1).Name, QString("Customer"));
        // A size that is not an integer keeps the width.
        size->selectAll();
        QTest::keyClicks(size, "abc");
        QCOMPARE(wizard->Columns().at(1).Width, width);
        size->selectAll();
        // selectAll lets the first key replace the old text, so the box goes through "4" to "40"
        // and the last value counts.
        QTest::keyClicks(size, "40");
        QCOMPARE(wizard->Columns().at(1).Width, 40);
        // With three columns, index 3 is one past the last, so ColumnStart(3) is the end of the
        // line. The check shows that later starts and the total moved along with the new width.
        QCOMPARE(preview->Layout().MaxWidth(), preview->Layout().ColumnStart(3));

        // The size shows for text only.
        auto *types = FindNamed<QComboBox>(wizard.get(), "cbDataType");
        QCOMPARE(types->count(), 8);
        QCOMPARE(types->itemText(7), QString("Unicode text"));
        QVERIFY(size->isVisible());
        types->setCurrentIndex(3);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it itself.
        emit types->activated(3);
        QCOMPARE(wizard->Columns().at(1).DataType, TxtWizardLayout::tdtCurrency);
        // This says something only because the wizard is shown and the columns page is open; the
        // same box was visible a few lines above.
        QVERIFY(!size->isVisible());
    }

    void fixedWidthBreaksFollowClicks()
    {
        auto wizard = WizardOn(itemsFile);
        Click(wizard.get(), "btnNext");
        QCOMPARE(wizard->Info(), QString(" Set field widths"));
        TTxtWizard *preview = wizard->Wizard();
        QCOMPARE(preview->State(), TxtWizardLayout::msFixed);
        // The guess from the padding: Id takes 4 characters and Name 6, so the breaks are at 4 and
        // 4 + 6 = 10. The end of the line is not a break.
        QCOMPARE(preview->Layout().BreakPositions(), (QList<int>{4, 10}));
        // Just past the middle of cell 1: the break before position 2.
        const int cell = preview->CharWidth();
        // A click goes to the nearest cell border. With cells 8 pixels wide, x = 8 + 4 + 1 = 13,
        // which is nearer to 16 (position 2) than to 8 (position 1).
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(cell + cell / 2 + 1, 40));
        QCOMPARE(preview->Layout().BreakPositions(), (QList<int>{2, 4, 10}));
        // This x lies exactly on the break just made, and a click on an existing break takes it
        // away.
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(2 * cell, 40));
        QCOMPARE(preview->Layout().BreakPositions(), (QList<int>{4, 10}));
        Click(wizard.get(), "btnNext");
        QCOMPARE(preview->State(), TxtWizardLayout::msFixedCols);
        QCOMPARE(Names(wizard->Columns()), (QStringList{"Column1", "Column2", "Column3"}));
        // The last column gets what is left after the last break: the lines are 16 characters
        // long, so 16 - 10 = 6.
        QCOMPARE(wizard->Columns().at(2).Width, 6);
    }

    void advancedSettingsComeBackOnOK()
    {
        auto wizard = WizardOn(ordersFile);
        Click(wizard.get(), "btnNext");
        Click(wizard.get(), "btnNext");
        // The defaults before the dialog is opened, for comparison with the values that come back
        // from it.
        QCOMPARE(wizard->Settings().FloatFormat, QString("#0.00"));
        QCOMPARE(wizard->Settings().DateFormat, QString("dd.mm.yyyy"));
        QCOMPARE(wizard->Settings().BoolTrue, QString("T"));
        QString caption;
        bool csvShown = false;
        // Set up before the click on btnAdvanced, which does not return until the OK at the end of
        // this handler closes the dialog. Caption and check state are copied into locals because
        // they are compared after that.
        WhenModalShows([&](QWidget *dialog) {
            caption = dialog->windowTitle();
            // The dialog has to start from the wizard's current settings; CSV is on because the
            // comma was detected.
            csvShown = FindNamed<QCheckBox>(dialog, "cbCsvFormat")->isChecked();
            FindNamed<QLineEdit>(dialog, "eDecimalSeparator")->setText(",");
            FindNamed<QLineEdit>(dialog, "eFloatFormat")->setText("0.000");
            FindNamed<QLineEdit>(dialog, "eBoolTrue")->setText("Ja");
            FindNamed<QCheckBox>(dialog, "cbCsvFormat")->setChecked(false);
            FindNamed<QCheckBox>(dialog, "cbTrimStrings")->setChecked(true);
            FindNamed<QPushButton>(dialog, "btnOK")->click();
        });
        Click(wizard.get(), "btnAdvanced");
        QCOMPARE(caption, QString("Advanced settings"));
        QVERIFY(csvShown);
        QCOMPARE(wizard->Settings().DecimalSeparator, QChar(u','));
        QCOMPARE(wizard->Settings().FloatFormat, QString("0.000"));
        QCOMPARE(wizard->Settings().BoolTrue, QString("Ja"));
        QVERIFY(wizard->Settings().TrimStrings);
        QVERIFY(!wizard->GetCsvFormat());
        // Without CSV the quoted comma splits the second record.
        QCOMPARE(wizard->Columns().size(), 4);
    }

    void addGivesATableThatTheKindReads()
    {
        TConnectionTXT connection;
        connection.SetDatabase(folder.path());
        std::unique_ptr<IConnectionFrame> frame(connection.CreateEditFrame());
        QWidget *w = frame->Widget();
        // The new frame shows the connection's folder right away, without a GetValues call.
        QCOMPARE(FindNamed<QLineEdit>(w, "eDatabase")->text(), folder.path());
        QCOMPARE(FindNamed<QGroupBox>(w, "gbDefinition")->title(), QString("Definition"));
        QCOMPARE(FindNamed<QPushButton>(w, "bAdd")->text(), QString("&Add"));
        QCOMPARE(FindNamed<QPushButton>(w, "bDelete")->text(), QString("&Delete"));

        auto *dialogs = new ScriptedFileDialogs;
        dialogs->NextAnswer = ordersFile;
        auto previous = InstallFileDialogs(std::unique_ptr<FileDialogs>(dialogs));
        // Goes through the whole wizard: the header is switched on first, since it names the
        // columns, then two steps lead to the columns page, and a third Next finishes there.
        WhenModalShows([](QWidget *dialog) {
            FindNamed<QCheckBox>(dialog, "cbHeader")->setChecked(true);
            FindNamed<QPushButton>(dialog, "btnNext")->click();
            FindNamed<QPushButton>(dialog, "btnNext")->click();
            auto *preview = FindNamed<TTxtWizard>(dialog, "FWizard");
            auto *types = FindNamed<QComboBox>(dialog, "cbDataType");
            preview->SetActiveColumn(0);
            // Only the signal is sent and the current index is left alone, so the type has to come
            // from the argument. It applies to the active column, which is why SetActiveColumn
            // goes first.
            emit types->activated(1); // Integer
            preview->SetActiveColumn(2);
            emit types->activated(3); // Currency
            FindNamed<QPushButton>(dialog, "btnNext")->click();
        });
        FindNamed<QPushButton>(w, "bAdd")->click();
        // Copied before the previous dialogs are put back, since that destroys the scripted ones.
        const QString startFolder = dialogs->LastFolder;
        InstallFileDialogs(std::move(previous));
        QCOMPARE(startFolder, folder.path());

        auto *list = FindNamed<QListWidget>(w, "lbTables");
        QCOMPARE(list->count(), 1);
        // The list shows the file name without its extension, and the same name finds the table
        // later.
        QCOMPARE(list->item(0)->text(), QString("orders"));
        // The table exists only in the frame's copy until SetValues.
        QCOMPARE(connection.Tables()->count(), 0);
        connection.SetValues(frame.get());
        const TTxtTable *table = connection.Tables()->TableByName("orders");
        // The name is stored without its folder; the connection's database is the folder.
        QCOMPARE(table->FileName, QString("orders.csv"));
        QCOMPARE(table->FileType, tftDelimiter);
        QCOMPARE(table->Delimiter, QChar(u','));
        QVERIFY(table->CsvFormat);
        QVERIFY(table->Options.testFlag(tfoHeader));
        QCOMPARE(table->Fields()->Count(), 3);
        QCOMPARE(table->Fields()->GetItem(0).DataType(), TTxtField::tdtInteger);
        QCOMPARE(table->Fields()->GetItem(1).DataType(), TTxtField::tdtString);
        // The wizard's Currency becomes a float field in the table. The second column was not
        // touched and stays text.
        QCOMPARE(table->Fields()->GetItem(2).DataType(), TTxtField::tdtFloat);

        connection.Open();
        // Declared after the connection, so the data set is destroyed first.
        std::unique_ptr<TDataSet> rows(
            connection.OpenQuery(nullptr, "SELECT Id, Name, Amount FROM [orders] ORDER BY Id", {}, false));
        rows->Open();
        QStringList texts;
        for (rows->First(); !rows->Eof(); rows->Next())
            texts.append(rows->GetFieldValue(0).toText() + "|" + rows->GetFieldValue(1).toText() + "|"
                         + rows->GetFieldValue(2).toText());
        // The amount 12.50 comes back as 12.5 because it was read as a number, and the quoted
        // comma stays inside the name.
        QCOMPARE(texts, (QStringList{"1|Ada|12.5", "2|Smith, Jo|7.25"}));
    }

    void aByteOrderMarkGivesUnicodeTextFields()
    {
        QTemporaryDir own;
        // The bytes EF BB BF are the UTF-8 byte order mark; C3 A9 is é and C3 B8 is ø. The
        // semicolon is left for the wizard to detect.
        const QString file = Write(own, "names.csv", "\xEF\xBB\xBFName;City;Zip\r\nJos\xC3\xA9;K\xC3\xB8ge;4600\r\n");
        TConnectionTXT connection;
        connection.SetDatabase(own.path());
        // Constructed directly so that AddTable can be called without going through the button.
        TConnectionTXTFrame frame(&connection);
        auto *dialogs = new ScriptedFileDialogs;
        dialogs->NextAnswer = file;
        auto previous = InstallFileDialogs(std::unique_ptr<FileDialogs>(dialogs));
        WhenModalShows([](QWidget *dialog) {
            FindNamed<QCheckBox>(dialog, "cbHeader")->setChecked(true);
            FindNamed<QPushButton>(dialog, "btnNext")->click();
            FindNamed<QPushButton>(dialog, "btnNext")->click();
            FindNamed<QPushButton>(dialog, "btnNext")->click();
        });
        frame.AddTable();
        InstallFileDialogs(std::move(previous));
        connection.SetValues(&frame);
        const TTxtTable *table = connection.Tables()->TableByName("names");
        QCOMPARE(table->Delimiter, QChar(u';'));
        // The semicolon does not switch CSV on, unlike the comma in orders.csv.
        QVERIFY(!table->CsvFormat);
        QCOMPARE(table->Fields()->Count(), 3);
        // Text columns become wide strings here, where the file without a mark gave tdtString.
        QCOMPARE(table->Fields()->GetItem(0).DataType(), TTxtField::tdtWideString);
        QCOMPARE(table->Fields()->GetItem(1).DataType(), TTxtField::tdtWideString);
        connection.Open();
        // The query finds Name only if the mark was dropped from the header line; otherwise it
        // would be part of the first field's name.
        std::unique_ptr<TDataSet> rows(connection.OpenQuery(nullptr, "SELECT Name, City FROM [names]", {}, false));
        rows->Open();
        // Open leaves the data set on the first record, so the values can be read without First.
        QCOMPARE(rows->GetFieldValue(0).toText(), QString("José"));
        QCOMPARE(rows->GetFieldValue(1).toText(), QString("Køge"));
    }

    void addRefusesAFileOutsideTheFolder()
    {
        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notifier);
        TConnectionTXT connection;
        connection.SetDatabase(folder.path());
        TConnectionTXTFrame frame(&connection);
        auto *dialogs = new ScriptedFileDialogs;
        auto previous = InstallFileDialogs(std::unique_ptr<FileDialogs>(dialogs));

        QTemporaryDir other;
        // The same file name and content as the sample, so the folder is the only reason to refuse
        // it.
        dialogs->NextAnswer = Write(other, "orders.csv", ordersCsv);
        // No handler waits for a modal dialog here, so AddTable has to return before it opens the
        // wizard.
        frame.AddTable();
        QCOMPARE(notifier->Messages().size(), 1);
        QCOMPARE(notifier->Messages().at(0).Text,
                 QString("Table must be in the same folder as defined for a database."));

        // The same folder reached through "..": the same canonical path.
        dialogs->NextAnswer = folder.path() + "/../" + QFileInfo(folder.path()).fileName() + "/orders.csv";
        // The path is accepted this time and the wizard opens; Cancel closes it without a table.
        // The message count below stays at 1.
        WhenModalShows([](QWidget *dialog) { FindNamed<QPushButton>(dialog, "btnCancel")->click(); });
        frame.AddTable();
        QCOMPARE(notifier->Messages().size(), 1);
        InstallFileDialogs(std::move(previous));
        QCOMPARE(frame.EditedConnection()->Tables()->count(), 0);
    }

    void folderStaysOnceTablesExist()
    {
        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notifier);
        TConnectionTXT connection;
        // The folder is given with a trailing slash on purpose; the end of the test compares it
        // with the form without one.
        connection.SetDatabase(folder.path() + "/");
        // The table is there before the frame is made. Table file names carry no folder, so
        // another folder would make them point to other files.
        connection.Tables()->Add()->FileName = "orders.csv";
        TConnectionTXTFrame frame(&connection);
        auto *dialogs = new ScriptedFileDialogs;
        auto previous = InstallFileDialogs(std::unique_ptr<FileDialogs>(dialogs));
        auto *box = FindNamed<QLineEdit>(&frame, "eDatabase");
        box->setText(folder.filePath("elsewhere"));
        // The box writes through to the copy.
        QCOMPARE(frame.EditedConnection()->Database(), folder.filePath("elsewhere"));
        frame.AddTable();
        QCOMPARE(notifier->Messages().size(), 1);
        QCOMPARE(notifier->Messages().at(0).Text, QString("You can not change database folder."));
        // A null LastFolder shows that the refusal came before the file dialog was opened.
        QVERIFY(dialogs->LastFolder.isNull());
        // The same folder written without its delimiter is no change.
        box->setText(folder.path());
        frame.AddTable();
        QCOMPARE(notifier->Messages().size(), 1);
        // Now the dialog was reached, and it started in the folder as the box spells it.
        QCOMPARE(dialogs->LastFolder, folder.path());
        InstallFileDialogs(std::move(previous));
    }

    void deleteAsksFirst()
    {
        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notifier);
        TConnectionTXT connection;
        connection.Tables()->Add()->FileName = "a.csv";
        connection.Tables()->Add()->FileName = "b.txt";
        TConnectionTXTFrame frame(&connection);
        auto *list = FindNamed<QListWidget>(&frame, "lbTables");
        QCOMPARE(list->item(1)->text(), QString("b"));
        list->setCurrentRow(1);
        // The answer is queued first because DeleteTable asks, and gets its answer, within the
        // call.
        notifier->QueueAnswer(mrNo);
        frame.DeleteTable();
        QCOMPARE(list->count(), 2);
        QCOMPARE(notifier->Messages().at(0).Text, QString("Delete selected table?"));
        notifier->QueueAnswer(mrYes);
        // Row 1 is still selected after the No, so the second attempt concerns the same table, and
        // "a" is left.
        frame.DeleteTable();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("a"));
        // The connection keeps both tables because SetValues was not called.
        QCOMPARE(connection.Tables()->count(), 2);
    }

    void browsePutsTheChosenFolderWithADelimiter()
    {
        TConnectionTXT connection;
        TConnectionTXTFrame frame(&connection);
        QCOMPARE(FindNamed<QToolButton>(&frame, "bBrowse")->text(), QString("..."));
        FindNamed<QLineEdit>(&frame, "eDatabase")->setText(folder.path());
        QString title;
        WhenModalShows([&title](QWidget *dialog) {
            title = dialog->windowTitle();
            // Accepted without another choice, the dialog returns the folder it started in, which
            // is the one in the box.
            static_cast<QDialog *>(dialog)->accept();
        });
        frame.BrowseFolder();
        QCOMPARE(title, QString("Select folder"));
        // The temporary folder's path has no slash at its end, so the one seen here was added by
        // BrowseFolder.
        QCOMPARE(frame.EditedConnection()->Database(), folder.path() + "/");
    }
};

QTEST_MAIN(TestTXTKindFrame)
#include "test_TXTKindFrame.moc"
