/*
 * Checks the save dialog in three stages: working out a default suffix from a filter, setting up a
 * dialog with it, and running the dialog to the end. In the last stage SaveFileName blocks while
 * the dialog is open, so callbacks registered beforehand type the name and answer the question
 * about overwriting.
 */
#include "designer/DesignerFileDialogs.h"
#include "designer/DesignerTexts.h"

#include "tests/support/ModalDialogs.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

// The designer's save dialog takes the suffix of its filter, so a name typed
// without one is completed inside the dialog, before the dialog asks about
// overwriting.
class TestDesignerFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void theDefaultSuffixIsTheFiltersFirst_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("scripts") << DesignerTexts::ScriptFilter << "juxscript";
        // Only the first pattern of the first filter counts, and the suffix comes without its star
        // and dot: "*.txt *.csv" gives "txt".
        QTest::newRow("the first of several") << "Texts (*.txt *.csv)" << "txt";
        QTest::newRow("the first filter") << "Texts (*.txt);;Tables (*.csv)" << "txt";
        // A pattern that allows any ending offers no suffix to add, so the result is empty.
        QTest::newRow("any file") << "All files (*)" << "";
        QTest::newRow("any suffix") << "All files (*.*)" << "";
        QTest::newRow("no filter") << "" << "";
    }

    void theDefaultSuffixIsTheFiltersFirst()
    {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        QCOMPARE(DesignerFileDialogs::DefaultSuffixOf(filter), suffix);
    }

    void theSaveDialogIsSetUpToAskAboutTheFileWritten()
    {
        QFileDialog dialog;
        DesignerFileDialogs::PrepareSaveDialog(dialog, DesignerTexts::ScriptFilter);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
        QCOMPARE(dialog.defaultSuffix(), QStringLiteral("juxscript"));
        QCOMPARE(dialog.nameFilters(), QStringList({DesignerTexts::ScriptFilter}));
        // The dialog itself must ask, because it knows the completed name.
        QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
    }

    void aTypedNameGetsTheSuffixBeforeTheQuestion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("question");
        QTest::newRow("a new file") << "fresh" << "fresh.juxscript" << "";
        QTest::newRow("an existing file") << "orders" << "orders.juxscript"
                                          << "orders.juxscript already exists.";
        // A typed suffix is kept, so the name stays "orders.txt". No such file exists, and the
        // existing orders.juxscript must not raise a question.
        QTest::newRow("a suffix of its own") << "orders.txt" << "orders.txt" << "";
    }

    void aTypedNameGetsTheSuffixBeforeTheQuestion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, question);
        QTemporaryDir folder;
        // An empty file is enough, as only its existence matters.
        QFile existing(folder.filePath("orders.juxscript"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        QString asked;
        WhenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return;
            dialog->selectFile(typed);
            // The second callback is registered before accept(), which opens the question and
            // waits for it.
            if (!question.isEmpty()) {
                WhenModalShows([&](QWidget *box) {
                    if (auto *overwrite = qobject_cast<QMessageBox *>(box)) {
                        asked = overwrite->text();
                        overwrite->button(QMessageBox::Yes)->click();
                    }
                });
            }
            // The call is virtual, so the file dialog's own version still runs, with its suffix
            // and its check for an existing file.
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog hides it
        });
        DesignerFileDialogs dialogs;
        const QString answer = dialogs.SaveFileName(nullptr, QStringLiteral("Save As"), folder.path(),
                                                    DesignerTexts::ScriptFilter);
        QCOMPARE(answer, folder.filePath(chosen));
        // Only the first line of the question is compared. With no question asked the text stays
        // empty, as the other rows expect.
        QCOMPARE(asked.section(u'\n', 0, 0), question);
    }
};

QTEST_MAIN(TestDesignerFileDialogs)
#include "test_DesignerFileDialogs.moc"
