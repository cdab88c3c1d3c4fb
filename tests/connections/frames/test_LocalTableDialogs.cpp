#include "connections/ConnectionTexts.h"
#include "connections/TConnectionABS.h"
#include "connections/TConnectionLocal.h"
#include "connections/frames/TConnectionABSFrame.h"
#include "connections/frames/TConnectionLocalFrame.h"
#include "connections/frames/TDefineFieldForm.h"
#include "connections/frames/TDefineTableForm.h"
#include "core/gui/FileDialogs.h"
#include "core/support/RecordingNotifier.h"

#include "tests/support/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Searches all descendants, not just direct children, and gives null when no widget of that type
// has the name. The tests use the result unchecked, so a renamed control stops them at once.
template<class T>
T *Named(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// One input for the field dialog with its expected outcome. A null message means that OK must
// accept the input.
struct FieldCase
{
    const char *name;
    const char *type;
    const char *size;
    const char *message;
};

} // namespace

class TestLocalTableDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registration has to precede the CreateEditFrame calls below, which find their frames
        // through it.
        RegisterLocalKindFrame();
        RegisterABSKindFrame();
    }

    void defineFieldShowsStringAndSizesItOnlyForStrings()
    {
        TDefineFieldForm dialog;
        QCOMPARE(dialog.windowTitle(), QString("Define field"));
        auto *type = Named<QComboBox>(&dialog, "cbDataType");
        auto *size = Named<QLineEdit>(&dialog, "eSize");
        auto *sizeLabel = Named<QLabel>(&dialog, "lSize");
        QStringList listed;
        for (int i = 0; i < type->count(); ++i)
            listed.append(type->itemText(i));
        QCOMPARE(listed, (QStringList{"String", "Integer", "Float", "Boolean", "Date", "Time", "DateTime"}));
        QCOMPARE(type->currentText(), QString("String"));
        // String is the type at the start, and it is the one type tested here that takes a size.
        QVERIFY(size->isEnabled() && sizeLabel->isEnabled());

        type->setCurrentText("Integer");
        QVERIFY(!size->isEnabled() && !sizeLabel->isEnabled());
        QCOMPARE(size->text(), QString());
        type->setCurrentText("String");
        QCOMPARE(size->text(), QString("50"));
        // A size of 0 is put in twice: Date clears it, and a return to String from a type without
        // a size gives 50 again, even over a 0 entered meanwhile.
        size->setText("0");
        type->setCurrentText("Date");
        QCOMPARE(size->text(), QString());
        size->setText("0");
        type->setCurrentText("String");
        QCOMPARE(size->text(), QString("50"));
        size->setText("20");
        // String is already the current type, so this is no change of type and the 20 is kept
        // rather than reset to 50.
        type->setCurrentText("String");
        QCOMPARE(size->text(), QString("20"));
    }

    void aWideStringFieldEditsAsString()
    {
        TDefineFieldForm dialog;
        // WideString is not in the combo's list, so the dialog shows it as String and keeps the
        // size of 100. The lower-case "integer" below is matched to the listed Integer.
        dialog.SetField("Notes", "WideString", "100");
        QCOMPARE(dialog.TypeName(), QString("String"));
        QCOMPARE(dialog.SizeText(), QString("100"));
        QVERIFY(Named<QLineEdit>(&dialog, "eSize")->isEnabled());
        dialog.SetField("Count", "integer", "");
        QCOMPARE(dialog.TypeName(), QString("Integer"));
        QVERIFY(!Named<QLineEdit>(&dialog, "eSize")->isEnabled());
    }

    void okShowsEachFailureOnceAndStaysOpen()
    {
        // The names cover empty, a leading digit and a hyphen further on. The sizes cover empty,
        // text and both sides of each limit: 0 and 256 fail, 1 and 255 pass. Messages are compared
        // letter for letter with the dialog's text.
        const FieldCase cases[] = {
            {"", "String", "50", "Enter field name."},
            {"1abc", "String", "50", "Enter field must start with a valid character."},
            {"a-b", "String", "50", "Field name must include only valid characters."},
            {"Name", "String", "", "Size is not a valid number."},
            {"Name", "String", "x", "Size is not a valid number."},
            {"Name", "String", "0", "Size must be betwen 1 and 255."},
            {"Name", "String", "1", nullptr},
            {"Name", "String", "255", nullptr},
            {"Name", "String", "256", "Size must be betwen 1 and 255."},
        };
        for (const FieldCase &c : cases) {
            // A new recorder for each case makes the count of one message belong to that case
            // alone.
            auto notifier = std::make_shared<RecordingNotifier>();
            ScopedNotifier scope(notifier);
            TDefineFieldForm dialog;
            dialog.SetField(c.name, c.type, c.size);
            // Shown without exec, so the click returns at once and the test can see whether the
            // dialog stayed open.
            dialog.show();
            Named<QPushButton>(&dialog, "bOK")->click();
            // Names the failing case in the output, for example "Name/256".
            const QString label = QStringLiteral("%1/%2").arg(c.name, c.size);
            if (c.message) {
                QVERIFY2(dialog.isVisible(), qPrintable(label));
                QCOMPARE(notifier->Messages().size(), 1);
                QCOMPARE(notifier->Messages().first().Text, QString(c.message));
                QCOMPARE(notifier->Messages().first().Image, mbiError);
            } else {
                QVERIFY2(!dialog.isVisible(), qPrintable(label));
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
                QVERIFY(notifier->Messages().isEmpty());
            }
        }
    }

    void defineTableAddsEditsAndDeletesFields()
    {
        TDefineTableForm dialog;
        QCOMPARE(dialog.windowTitle(), QString("Define table"));
        auto *list = Named<QTreeWidget>(&dialog, "lvFields");
        QCOMPARE(list->headerItem()->text(0), QString("Field name"));
        QCOMPARE(list->headerItem()->text(1), QString("Data type"));
        QCOMPARE(list->headerItem()->text(2), QString("Size"));

        // The click on bAdd returns only when the field dialog has closed, so the answer must be
        // armed before it. Integer clears the size, which is why the new row ends in an empty
        // string.
        WhenModalShows([](QWidget *modal) {
            Named<QLineEdit>(modal, "eFieldName")->setText("Code");
            Named<QComboBox>(modal, "cbDataType")->setCurrentText("Integer");
            Named<QPushButton>(modal, "bOK")->click();
        });
        Named<QPushButton>(&dialog, "bAdd")->click();
        QCOMPARE(dialog.Rows(), (QList<LocalFieldRow>{{"Code", "Integer", ""}}));

        // The test selects no row itself, yet Edit must open on Code, the only field. Changing its
        // type from Integer to String fills in the size 50 that the row then shows.
        WhenModalShows([](QWidget *modal) {
            QCOMPARE(Named<QLineEdit>(modal, "eFieldName")->text(), QString("Code"));
            Named<QLineEdit>(modal, "eFieldName")->setText("Label");
            Named<QComboBox>(modal, "cbDataType")->setCurrentText("String");
            Named<QPushButton>(modal, "bOK")->click();
        });
        Named<QPushButton>(&dialog, "bEdit")->click();
        QCOMPARE(dialog.Rows(), (QList<LocalFieldRow>{{"Label", "String", "50"}}));

        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scope(notifier);
        // The answer is queued before the click because the question is asked during it. No keeps
        // the row and Yes removes it, and each click leaves one message, two in all.
        notifier->QueueAnswer(mrNo);
        Named<QPushButton>(&dialog, "bDelete")->click();
        QCOMPARE(dialog.Rows().size(), 1);
        notifier->QueueAnswer(mrYes);
        Named<QPushButton>(&dialog, "bDelete")->click();
        QVERIFY(dialog.Rows().isEmpty());
        QCOMPARE(notifier->Messages().size(), 2);
        QCOMPARE(notifier->Messages().first().Text, QString("Delete field Label"));
    }

    void localFrameEditsItsOwnCopyOfTheTables()
    {
        TConnectionLocal connection;
        // The table is filled on the connection before GetValues, which gives the frame its own
        // copy to edit.
        TLocalTable *notes = connection.Tables()->Add();
        notes->TableName = "Notes";
        notes->FieldDefs()->Add("Text", ftWideString, 100);
        notes->FieldDefs()->Add("Count", ftInteger);
        std::unique_ptr<IConnectionFrame> frame(connection.CreateEditFrame());
        QWidget *w = frame->Widget();
        connection.GetValues(frame.get());
        auto *list = Named<QListWidget>(w, "lbTables");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("Notes"));

        // Edit shows the columns by their type names; OK rebuilds them.
        QList<LocalFieldRow> shown;
        // The rows are captured here and compared after the dialog has closed, so a mismatch is
        // reported by the test itself and not inside the callback.
        WhenModalShows([&shown](QWidget *modal) {
            auto *table = qobject_cast<TDefineTableForm *>(modal);
            shown = table->Rows();
            Named<QLineEdit>(modal, "eTableName")->setText("Memo");
            Named<QPushButton>(modal, "bOK")->click();
        });
        list->setCurrentRow(0);
        Named<QPushButton>(w, "bEdit")->click();
        // A column defined without a size shows "0" when it comes from a stored table, unlike the
        // empty size of a row entered through the field dialog.
        QCOMPARE(shown, (QList<LocalFieldRow>{{"Text", "WideString", "100"}, {"Count", "Integer", "0"}}));
        QCOMPARE(list->item(0)->text(), QString("Memo"));
        QCOMPARE(connection.Tables()->GetItem(0)->TableName, QString("Notes")); // not stored yet

        // Add takes the dialog's name and rows.
        WhenModalShows([](QWidget *modal) {
            auto *table = qobject_cast<TDefineTableForm *>(modal);
            // The mixed spelling is deliberate input: "date" in lower case must still become
            // ftDate, as checked below on item 1.
            table->SetTable("Orders", {{"Id", "Integer", ""}, {"Due", "date", ""}, {"Who", "String", "30"}});
            Named<QPushButton>(modal, "bOK")->click();
        });
        Named<QPushButton>(w, "bAdd")->click();
        QCOMPARE(list->count(), 2);

        // Only this call writes the frame's copy to the connection: the renamed table and the
        // added one appear together.
        connection.SetValues(frame.get());
        TLocalTables *tables = connection.Tables();
        QCOMPARE(tables->count(), 2);
        QCOMPARE(tables->GetItem(0)->TableName, QString("Memo"));
        // Pressing OK rebuilt every column from its row, even those not touched. WideString
        // therefore comes back as ftString, while its size of 100 survives.
        QCOMPARE(tables->GetItem(0)->FieldDefs()->GetItem(0)->DataType, ftString); // not a listed type
        QCOMPARE(tables->GetItem(0)->FieldDefs()->GetItem(0)->Size, 100);
        const TFieldDefs orders = tables->FindTable("Orders")->FieldDefs()->ToFieldDefs();
        QCOMPARE(orders.Count(), 3);
        QCOMPARE(orders.Items(1).DataType, ftDate);
        QCOMPARE(orders.Items(2).Size, 30);

        // Delete asks first.
        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scope(notifier);
        notifier->QueueAnswer(mrYes);
        list->setCurrentRow(0);
        Named<QPushButton>(w, "bDelete")->click();
        QCOMPARE(notifier->Messages().size(), 1);
        QCOMPARE(notifier->Messages().first().Text, QString("Delete table Memo"));
        // The deletion touched the frame's copy, so the connection drops from two tables to one
        // only after this second SetValues, and Orders moves up to index 0.
        connection.SetValues(frame.get());
        QCOMPARE(connection.Tables()->count(), 1);
        QCOMPARE(connection.Tables()->GetItem(0)->TableName, QString("Orders"));
    }

    void embeddedFrameSettingsAndFileDialog()
    {
        TConnectionABS connection;
        connection.SetDatabaseName("/data/shop.abs");
        connection.SetPassword("pw");
        std::unique_ptr<IConnectionFrame> frame(connection.CreateEditFrame());
        QWidget *w = frame->Widget();
        connection.GetValues(frame.get());
        QCOMPARE(Named<QLineEdit>(w, "eDatabaseName")->text(), QString("/data/shop.abs"));
        QCOMPARE(Named<QLineEdit>(w, "ePassword")->text(), QString("pw"));
        QCOMPARE(Named<QLineEdit>(w, "ePassword")->echoMode(), QLineEdit::Password);
        // The password is shown even though saving it is off; the two settings travel separately.
        QVERIFY(!Named<QCheckBox>(w, "cbSavePassword")->isChecked());
        QStringList labels;
        for (const QLabel *label : w->findChildren<QLabel *>())
            labels.append(label->text());
        QCOMPARE(labels, (QStringList{"Database", "&Password:"}));
        QCOMPARE(Named<QCheckBox>(w, "cbSavePassword")->text(), QString("Save password"));

        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        // Ownership moves into InstallFileDialogs on the next line, so a plain pointer is kept for
        // scripting the answer and reading what was asked. The former dialogs are held in old and
        // put back below, for the tests that follow.
        ScriptedFileDialogs *scripted = dialogs.get();
        auto old = InstallFileDialogs(std::move(dialogs));
        scripted->NextAnswer = "/data/other.abs";
        Named<QToolButton>(w, "bBrowse")->click();
        // The dialog is started from the box's whole text, file name included, not from its folder
        // alone.
        QCOMPARE(scripted->LastFolder, QString("/data/shop.abs"));
        InstallFileDialogs(std::move(old));
        Named<QCheckBox>(w, "cbSavePassword")->setChecked(true);
        Named<QLineEdit>(w, "ePassword")->setText("new");
        connection.SetValues(frame.get());
        // The new name was never typed: it went from the scripted answer into the box, and from
        // there to the connection.
        QCOMPARE(connection.DatabaseName(), QString("/data/other.abs"));
        QCOMPARE(connection.Password(), QString("new"));
        QVERIFY(connection.SavePassword());

        // Always saved: checked and hidden.
        TConnectionABS forced;
        // Set before the frame is made and filled, so it is in force whichever of the two steps
        // reads it.
        forced.AlwaysSavePassword = true;
        std::unique_ptr<IConnectionFrame> forcedFrame(forced.CreateEditFrame());
        forced.GetValues(forcedFrame.get());
        auto *save = Named<QCheckBox>(forcedFrame->Widget(), "cbSavePassword");
        QVERIFY(save->isChecked());
        // The frame is never shown, so isVisible would be false for every control. isHidden is
        // true only for a control that was hidden explicitly.
        QVERIFY(save->isHidden());
    }
};

QTEST_MAIN(TestLocalTableDialogs)
#include "test_LocalTableDialogs.moc"
