/*
 * Drives the XML import wizard and the XML connection frame through their real widgets, found by
 * object name, and checks the shown texts and the resulting table settings. The tests share one
 * temporary folder holding shop.xml, which initTestCase writes before the others run; most wizard
 * tests start from WizardOn, which opens that file with a chosen element selected. Modal dialogs
 * are answered by a callback given to WhenModalShows before the call that opens them, since that
 * call does not return until the dialog closes. File dialogs and message boxes are replaced by
 * scripted ones that record what they were asked. The frame works on its own copy of the
 * connection, so the tests look at both sides before and after SetValues.
 */
#include "connections/TConnectionXML.h"
#include "connections/frames/TConnectionXMLFrame.h"
#include "connections/frames/TXmlImportWizardForm.h"
#include "connections/frames/XmlFieldGridDelegate.h"
#include "core/gui/FileDialogs.h"
#include "core/support/MsgBoxTypes.h"
#include "core/support/RecordingNotifier.h"
#include "platform/data/TDataSet.h"
#include "tests/support/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// The first Order carries the special cases: two attributes, an Address holding only nested
// elements plus an attribute of its own, and a repeated Note. The later orders leave parts out, so
// loading has to cope with absent children. Group has no direct text children, and Leaf occurs
// under both Sub and Other, which tests merging of equal names. The expected values in the tests
// below depend on this exact content.
const QByteArray shopXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<Shop>
  <Info>head office</Info>
  <Orders region="north">
    <Order id="1" status="open">
      <Customer>Ada</Customer>
      <Total>12.50</Total>
      <Address city="Oslo"><Street>Main 1</Street><Zip>0150</Zip></Address>
      <Note>first</Note>
      <Note>second</Note>
    </Order>
    <Order id="2"><Customer>Bo</Customer><Total>7.25</Total></Order>
    <Order id="3"><Customer>Cy</Customer></Order>
  </Orders>
  <Group><Sub><Leaf>1</Leaf></Sub><Other><Leaf>2</Leaf><Twig>3</Twig></Other></Group>
</Shop>
)";

// Walks down from the top level, one name per step, and takes the first child whose text matches.
// For Shop, Orders, Order that is the order with id 1, although three siblings have the same name.
// Answers null when a step finds no match, and also for an empty path.
QTreeWidgetItem *ItemAt(QTreeWidget *tree, const QStringList &path)
{
    QTreeWidgetItem *item = nullptr;
    for (const QString &name : path) {
        QTreeWidgetItem *found = nullptr;
        // No item yet means the first step, so the candidates are the tree's top-level items
        // instead of children.
        const int count = item ? item->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !found; ++i) {
            QTreeWidgetItem *child = item ? item->child(i) : tree->topLevelItem(i);
            if (child->text(0) == name)
                found = child;
        }
        if (!found)
            return nullptr;
        item = found;
    }
    return item;
}

// Collects the column's texts from top to bottom. Each cell in the column needs an item, because
// item() answers null for an unset cell.
QStringList GridColumn(QTableWidget *grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts.append(grid->item(row, column)->text());
    return texts;
}

// The open in-place editor of that name (closed ones wait hidden for their
// deletion).
template <typename Editor>
Editor *OpenEditor(QTableWidget *grid, const QString &name)
{
    // Several editors of one name can be present at once, so the visible one is picked. This works
    // only while the grid itself is shown, which WizardOn takes care of.
    for (Editor *editor : grid->findChildren<Editor *>(name)) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Sends the click to the header's viewport, since a scroll area gets its mouse events there. The
// section position is already relative to that viewport, so a scrolled grid needs no correction.
void ClickHeader(QTableWidget *grid, int section)
{
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

} // namespace

// The slots run in the order of their declaration, with initTestCase first. The temporary folder
// lives as long as the test object, so the file paths stay valid across the slots.
class TestXMLKindFrame : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Full path of shop.xml, empty until initTestCase has run.
    QString shopFile;

    // A shown wizard on the shop file with the element at path chosen.
    std::unique_ptr<TXmlImportWizardForm> WizardOn(const QStringList &path)
    {
        // The file is set before the tree is searched, because the items come from it. The wizard
        // has to be shown so that its in-place editors can become visible. The caller owns the
        // result, and grid or tree pointers taken from it die with it.
        auto wizard = std::make_unique<TXmlImportWizardForm>();
        wizard->SetFileName(shopFile);
        wizard->show();
        auto *tree = wizard->findChild<QTreeWidget *>("TreeView1");
        tree->setCurrentItem(ItemAt(tree, path));
        return wizard;
    }

private slots:
    // QtTest calls this once before the other slots. The registration comes ahead of the call to
    // CreateEditFrame in addGivesATableThatLoadsRows, and the local QFile writes out its buffer
    // and closes on return, so later readers find the whole document.
    void initTestCase()
    {
        RegisterXMLKindFrame();
        shopFile = folder.filePath("shop.xml");
        QFile file(shopFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(shopXml);
    }

    // The record path names the chosen element and the root path names its parent. Neither carries
    // an index, so the paths are the same whichever of the three orders is chosen.
    void recordAndRootPaths()
    {
        auto wizard = WizardOn({"Shop", "Orders", "Order"});
        QCOMPARE(wizard->windowTitle(), QString("Xml import wizard (step 1 of 2)"));
        QCOMPARE(wizard->Info(), QString(" Choose the the first recod node"));
        auto *tree = wizard->findChild<QTreeWidget *>("TreeView1");
        QCOMPARE(tree->topLevelItemCount(), 1);
        // Info, Orders and Group: the attributes of an element do not count as child items. The
        // next check gives 3 for the three Order elements, so repeated elements are not merged in
        // the tree.
        QCOMPARE(ItemAt(tree, {"Shop"})->childCount(), 3);
        QCOMPARE(ItemAt(tree, {"Shop", "Orders"})->childCount(), 3);
        QCOMPARE(wizard->GetRecord(), QString("/Shop/Orders/Order"));
        QCOMPARE(wizard->GetRoot(), QString("/Shop/Orders"));
        tree->setCurrentItem(ItemAt(tree, {"Shop"}));
        QCOMPARE(wizard->GetRecord(), QString("/Shop"));
        // The document element has no parent element, so its root path is empty.
        QCOMPARE(wizard->GetRoot(), QString());
        QCOMPARE(wizard->findChild<QCheckBox *>("cbAttributesAsFields")->text(), QString("Attributes are fields"));
        QCOMPARE(wizard->findChild<QCheckBox *>("cbExpandNodeAsFields")->text(), QString("Expand nodes as fields"));
    }

    // Columns follow document order, with the record's attributes after its child elements.
    // Address holds only nested elements, so it is left out unless nodes are expanded; then Street
    // and Zip take its place, between Total and Note. Its own city attribute yields no column even
    // with both boxes on. The two Note elements make one column.
    void gridPerPairOfCheckBoxes_data()
    {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<bool>("attributes");
        QTest::addColumn<bool>("expand");
        QTest::addColumn<QStringList>("columns");
        const QStringList order{"Shop", "Orders", "Order"};
        QTest::newRow("order, both off") << order << false << false << QStringList{"Customer", "Total", "Note"};
        QTest::newRow("order, attributes") << order << true << false
                                           << QStringList{"Customer", "Total", "Note", "id", "status"};
        QTest::newRow("order, expanded") << order << false << true
                                         << QStringList{"Customer", "Total", "Street", "Zip", "Note"};
        QTest::newRow("order, both on") << order << true << true
                                        << QStringList{"Customer", "Total", "Street", "Zip", "Note", "id", "status"};
        // Sub and Other have no text of their own, so without expansion no column is left and the
        // grid is empty.
        QTest::newRow("only nested children, both off") << QStringList{"Shop", "Group"} << false << false
                                                        << QStringList{};
        // Sub gives Leaf, Other gives Leaf and Twig. The second Leaf is merged with the first,
        // which leaves two columns.
        QTest::newRow("only nested children, expanded") << QStringList{"Shop", "Group"} << false << true
                                                        << QStringList{"Leaf", "Twig"};
    }

    void gridPerPairOfCheckBoxes()
    {
        QFETCH(QStringList, record);
        auto wizard = WizardOn(record);
        QFETCH(bool, attributes);
        QFETCH(bool, expand);
        // Both boxes are set before Next is clicked, because the field list of the second step
        // depends on them.
        wizard->findChild<QCheckBox *>("cbAttributesAsFields")->setChecked(attributes);
        wizard->findChild<QCheckBox *>("cbExpandNodeAsFields")->setChecked(expand);
        QTest::mouseClick(wizard->findChild<QPushButton *>("btnNext"), Qt::LeftButton);
        QCOMPARE(wizard->Info(), QString(" Define fields"));
        QCOMPARE(wizard->windowTitle(), QString("Xml import wizard (step 2 of 2)"));
        auto *grid = wizard->findChild<QTableWidget *>("eList2");
        QFETCH(QStringList, columns);
        QCOMPARE(GridColumn(grid, 0), columns);
        // New columns start as String of size 50. QStringList(n, text) repeats the text n times,
        // so the row with no columns compares against an empty list here and in the next check.
        QCOMPARE(GridColumn(grid, 1), QStringList(columns.size(), "String"));
        QCOMPARE(GridColumn(grid, 2), QStringList(columns.size(), "50"));
        QTest::mouseClick(wizard->findChild<QPushButton *>("btnPrevious"), Qt::LeftButton);
        QCOMPARE(wizard->Info(), QString(" Choose the the first recod node"));
    }

    // Follows edits from the in-place boxes into the grid and on into Columns(). The row changes
    // midway: the first part works on row 0 and the second on row 1.
    void typeAndSizeEditThroughTheirBoxes()
    {
        auto wizard = WizardOn({"Shop", "Orders", "Order"});
        QTest::mouseClick(wizard->findChild<QPushButton *>("btnNext"), Qt::LeftButton);
        auto *grid = wizard->findChild<QTableWidget *>("eList2");
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Column"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("DataType"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QString("Size"));
        // The column name cell must not be editable; only type and size are.
        QCOMPARE(grid->item(0, 0)->flags() & Qt::ItemIsEditable, Qt::ItemFlags());

        // No row focused: the header starts editing the first row.
        grid->setCurrentItem(nullptr);
        ClickHeader(grid, 2);
        auto *size = OpenEditor<QLineEdit>(grid, "eSize");
        QVERIFY(size);
        // The editor opens with its whole text selected, so the first key typed replaces the old
        // value instead of adding to it.
        QCOMPARE(size->selectedText(), QString("50"));
        // Letters are no size. Moving to another cell ends the editing, and the cell must still
        // hold 50.
        QTest::keyClicks(size, "abc");
        // Besides ending the edit, this makes row 1 current, so the header clicks below open the
        // editors of row 1 instead of row 0.
        grid->setCurrentCell(1, 1);
        QCOMPARE(grid->item(0, 2)->text(), QString("50"));

        ClickHeader(grid, 1);
        auto *types = OpenEditor<QComboBox>(grid, "eDataType");
        QVERIFY(types);
        QCOMPARE(types->count(), 9);
        QCOMPARE(types->itemText(8), QString("Memo"));
        // Uses the enum value as the index, so the entries in the box must stay in the order of
        // the data type enum.
        types->setCurrentIndex(int(xdtCurrency));
        // A click on another header ends the open type editor, which stores Currency in row 1
        // before the size editor opens.
        ClickHeader(grid, 2);
        QCOMPARE(grid->item(1, 1)->text(), QString("Currency"));
        size = OpenEditor<QLineEdit>(grid, "eSize");
        QVERIFY(size);
        // Replaces the selected 50, so the size becomes 12 and not 5012.
        QTest::keyClicks(size, "12");
        // Finish stores the edit in progress before it closes the dialog.
        QTest::mouseClick(wizard->findChild<QPushButton *>("btnNext"), Qt::LeftButton);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        const auto columns = wizard->Columns();
        // Row 0 kept its size after the rejected letters, while row 1 has the new type and size.
        // The edit of one row does not spill over to the other.
        QCOMPARE(columns.at(0).Size, quint16(50));
        QCOMPARE(columns.at(1).DataType, xdtCurrency);
        QCOMPARE(columns.at(1).Size, quint16(12));

        auto *delegate = qobject_cast<XmlFieldGridDelegate *>(grid->itemDelegate());
        // Empty text is displayed as five spaces, not as an empty cell.
        QCOMPARE(delegate->displayText(QString(), QLocale::c()), QString("     "));
    }

    // Opens the advanced dialog twice: first to store values, then to see that they are shown
    // again and that a separator can be removed.
    void advancedSettingsComeBackOnOK()
    {
        auto wizard = WizardOn({"Shop", "Orders", "Order"});
        QTest::mouseClick(wizard->findChild<QPushButton *>("btnNext"), Qt::LeftButton);
        QString caption;
        // The callback must be in place before btnAdvanced is clicked, because the click returns
        // only after the dialog has closed. Capturing caption by reference is fine, since it
        // outlives that click.
        WhenModalShows([&caption](QWidget *dialog) {
            caption = dialog->windowTitle();
            FindNamed<QLineEdit>(dialog, "eThousandSeparator")->setText(".");
            // A separator is a single character: of the two typed here only the comma is kept, as
            // the check on DecimalSeparator shows.
            FindNamed<QLineEdit>(dialog, "eDecimalSeparator")->setText(",x");
            FindNamed<QLineEdit>(dialog, "eDateFormat")->setText("dd.mm.yyyy");
            FindNamed<QLineEdit>(dialog, "eBoolTrue")->setText("Ja");
            FindNamed<QPushButton>(dialog, "btnOK")->click();
        });
        wizard->findChild<QPushButton *>("btnAdvanced")->click();
        QCOMPARE(caption, QString("Advanced settings"));
        QCOMPARE(wizard->Formats().ThousandSeparator, QChar(u'.'));
        QCOMPARE(wizard->Formats().DecimalSeparator, QChar(u','));
        QCOMPARE(wizard->Formats().DateFormat, QString("dd.mm.yyyy"));
        QCOMPARE(wizard->Formats().BoolTrue, QString("Ja"));

        // The second dialog starts from the stored formats and shows only the comma. An emptied
        // separator box comes back as a null QChar, meaning no separator, and not as a blank.
        WhenModalShows([](QWidget *dialog) {
            QCOMPARE(FindNamed<QLineEdit>(dialog, "eDecimalSeparator")->text(), QString(","));
            FindNamed<QLineEdit>(dialog, "eThousandSeparator")->clear();
            FindNamed<QPushButton>(dialog, "btnOK")->click();
        });
        wizard->findChild<QPushButton *>("btnAdvanced")->click();
        QVERIFY(wizard->Formats().ThousandSeparator.isNull());
    }

    // Runs the whole way from the Add button through file choice and wizard to a table in the
    // connection, then loads rows with the settings the wizard produced.
    void addGivesATableThatLoadsRows()
    {
        TConnectionXML connection;
        connection.SetDatabase(folder.path());
        std::unique_ptr<IConnectionFrame> frame(connection.CreateEditFrame());
        QWidget *w = frame->Widget();
        QCOMPARE(FindNamed<QLineEdit>(w, "eDatabase")->text(), folder.path());
        bool labelled = false;
        for (QLabel *label : w->findChildren<QLabel *>())
            labelled |= label->text() == QString("&Database name:");
        QVERIFY(labelled);

        // InstallFileDialogs takes ownership. The raw pointer is kept only to script the answer
        // and to read what was asked while the object is installed.
        auto *dialogs = new ScriptedFileDialogs;
        dialogs->NextAnswer = shopFile;
        auto previous = InstallFileDialogs(std::unique_ptr<FileDialogs>(dialogs));
        // The first click on btnNext leads to the field list, the second one finishes the wizard.
        WhenModalShows([](QWidget *dialog) {
            auto *tree = FindNamed<QTreeWidget>(dialog, "TreeView1");
            tree->setCurrentItem(ItemAt(tree, {"Shop", "Orders", "Order"}));
            FindNamed<QCheckBox>(dialog, "cbAttributesAsFields")->setChecked(true);
            FindNamed<QPushButton>(dialog, "btnNext")->click();
            FindNamed<QPushButton>(dialog, "btnNext")->click();
        });
        FindNamed<QPushButton>(w, "bAdd")->click();
        // Copied before the previous dialogs are put back, because the scripted object is
        // destroyed by that exchange.
        const QString startFolder = dialogs->LastFolder;
        InstallFileDialogs(std::move(previous));
        QCOMPARE(startFolder, folder.path());

        auto *list = FindNamed<QListWidget>(w, "lbTables");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("shop"));
        // The new table is so far only in the frame's copy. It reaches the connection when
        // SetValues is called.
        QCOMPARE(connection.Tables()->count(), 0);
        // The folder box is not read back: the copy keeps its folder.
        FindNamed<QLineEdit>(w, "eDatabase")->setText("/somewhere/else/");
        connection.SetValues(frame.get());
        QCOMPARE(connection.Database(), folder.path());
        const TXmlTable *table = connection.Tables()->TableByName("shop");
        // The file name is stored without its folder, as the folder belongs to the connection.
        QCOMPARE(table->FileName, QString("shop.xml"));
        QCOMPARE(table->Root, QString("/Shop/Orders"));
        QCOMPARE(table->RecordNode, QString("/Shop/Orders/Order"));
        QVERIFY(table->AttributesAsFields);
        QVERIFY(!table->ExpandNodeAsFields);
        connection.Open();
        // id is an attribute and can be selected as a column because cbAttributesAsFields was
        // checked in the wizard.
        std::unique_ptr<TDataSet> rows(connection.OpenQuery(nullptr, "SELECT id, Customer, Note FROM shop", {}, false));
        rows->Open();
        QStringList texts;
        for (rows->First(); !rows->Eof(); rows->Next())
            texts.append(rows->GetFieldValue(0).toText() + "|" + rows->GetFieldValue(1).toText() + "|"
                         + rows->GetFieldValue(2).toText());
        // Order 1 has two Note elements and the last one wins, so the row reads 1, Ada, second.
        // Orders 2 and 3 have no Note and give empty text.
        QCOMPARE(texts, (QStringList{"1|Ada|second", "2|Bo|", "3|Cy|"}));
    }

    // Checks both refusals and one accepted path in a single frame. The message count tells them
    // apart: it goes from 1 to 2 and then stays at 2.
    void addRefusesAnotherFolderOrAFileOutsideIt()
    {
        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notifier);
        TConnectionXML connection;
        connection.SetDatabase(folder.path());
        TConnectionXMLFrame frame(&connection);
        auto *dialogs = new ScriptedFileDialogs;
        auto previous = InstallFileDialogs(std::unique_ptr<FileDialogs>(dialogs));

        FindNamed<QLineEdit>(&frame, "eDatabase")->setText(folder.filePath("elsewhere"));
        frame.AddTable();
        QCOMPARE(notifier->Messages().size(), 1);
        QCOMPARE(notifier->Messages().at(0).Text, QString("You can not change database folder."));
        // Null strings show that the refusal comes before a file dialog is opened.
        QVERIFY(dialogs->LastCaption.isNull() && dialogs->LastFolder.isNull());

        QTemporaryDir other;
        // The copy has the same name and content, so only its folder can be the reason for the
        // refusal.
        QFile::copy(shopFile, other.filePath("shop.xml"));
        // Puts the original folder back, as otherwise the first refusal would come again and the
        // file would not be looked at.
        FindNamed<QLineEdit>(&frame, "eDatabase")->setText(folder.path());
        dialogs->NextAnswer = other.filePath("shop.xml");
        frame.AddTable();
        QCOMPARE(notifier->Messages().size(), 2);
        QCOMPARE(notifier->Messages().at(1).Text,
                 QString("Table must be in the same folder as defined for a database."));
        // The same folder reached through "..": the same canonical path.
        dialogs->NextAnswer = folder.path() + "/../" + QFileInfo(folder.path()).fileName() + "/shop.xml";
        // An accepted path goes on to the wizard, which has to be answered. Cancelling it adds no
        // table, so the count at the end stays 0.
        WhenModalShows([](QWidget *dialog) { FindNamed<QPushButton>(dialog, "btnCancel")->click(); });
        frame.AddTable();
        QCOMPARE(notifier->Messages().size(), 2);
        InstallFileDialogs(std::move(previous));
        QCOMPARE(frame.EditedConnection()->Tables()->count(), 0);
    }

    void browsePutsTheChosenFolderWithADelimiter()
    {
        TConnectionXML connection;
        TConnectionXMLFrame frame(&connection);
        QCOMPARE(FindNamed<QToolButton>(&frame, "bBrowse")->text(), QString("..."));
        FindNamed<QLineEdit>(&frame, "eDatabase")->setText(folder.path());
        QString title;
        WhenModalShows([&title](QWidget *dialog) {
            title = dialog->windowTitle();
            // Accepts the folder dialog without a choice, so the result is the folder it was
            // opened with.
            static_cast<QDialog *>(dialog)->accept();
        });
        frame.BrowseFolder();
        QCOMPARE(title, QString("Select folder"));
        // QTemporaryDir gives its path without a final slash, so the one expected here was added
        // by BrowseFolder.
        QCOMPARE(FindNamed<QLineEdit>(&frame, "eDatabase")->text(), folder.path() + "/");
    }

    // Asks twice about the same row, first answered with no and then with yes.
    void deleteAsksFirst()
    {
        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notifier);
        TConnectionXML connection;
        connection.Tables()->Add()->FileName = "a.xml";
        connection.Tables()->Add()->FileName = "b.xml";
        connection.Tables()->GetItem(0)->TableName = "a";
        connection.Tables()->GetItem(1)->TableName = "b";
        TConnectionXMLFrame frame(&connection);
        auto *list = FindNamed<QListWidget>(&frame, "lbTables");
        list->setCurrentRow(1);
        // Answers are queued ahead of the call, since DeleteTable asks and reads the answer within
        // that call.
        notifier->QueueAnswer(mrNo);
        frame.DeleteTable();
        QCOMPARE(list->count(), 2);
        QCOMPARE(notifier->Messages().at(0).Text, QString("Delete selected table?"));
        notifier->QueueAnswer(mrYes);
        frame.DeleteTable();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("a"));
        // Only the frame's copy lost the table. The connection still has two, because SetValues
        // was not called.
        QCOMPARE(connection.Tables()->count(), 2);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestXMLKindFrame)
#include "test_XMLKindFrame.moc"
