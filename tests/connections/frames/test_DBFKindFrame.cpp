/*
 * Checks that the DBF settings frame moves a folder between the connection and its edit box, and
 * that a folder comes out ending in a delimiter whether it was typed or browsed for. The frame
 * kind is registered once before the tests, and the modal folder dialog is answered by a queued
 * callback.
 */
#include "connections/TConnectionDBF.h"
#include "connections/frames/TConnectionDBFFrame.h"

#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

class TestDBFKindFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode points the writable standard paths at separate test locations, away from the
        // user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        RegisterDBFKindFrame();
    }

    void folderGoesIntoTheBoxAndBackWithADelimiter()
    {
        TConnectionDBF connection;
        std::unique_ptr<IConnectionFrame> frame(connection.CreateEditFrame());
        QWidget *w = frame->Widget();
        QVERIFY(qobject_cast<TConnectionDBFFrame *>(w));
        QCOMPARE(w->findChild<QGroupBox *>("pFolder")->title(), QString("Definition"));
        QCOMPARE(w->findChild<QToolButton *>("bBrowse")->text(), QString("..."));
        bool labelled = false;
        for (QLabel *label : w->findChildren<QLabel *>())
            labelled |= label->text() == QString("&Database:");
        QVERIFY(labelled);

        connection.SetDatabase("/srv/dbf/");
        connection.GetValues(frame.get());
        auto *box = w->findChild<QLineEdit *>("eDatabase");
        QCOMPARE(box->text(), QString("/srv/dbf/"));
        box->setText("/srv/other");
        connection.SetValues(frame.get());
        // "/srv/other" was typed without a final slash and is stored as "/srv/other/".
        QCOMPARE(connection.Database(), QString("/srv/other/"));
    }

    void chosenFolderIsPutWithADelimiter()
    {
        QTemporaryDir dir;
        TConnectionDBF connection;
        TConnectionDBFFrame frame(&connection);
        auto *box = frame.findChild<QLineEdit *>("eDatabase");
        // The dialog is accepted without a new choice, so the folder in the box is the one that
        // comes back. QTemporaryDir gives its path without a final slash, so the slash expected at
        // the end must come from the frame.
        box->setText(dir.path());
        QString title;
        QTimer::singleShot(0, qApp, [&title] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            // QFileDialog makes accept protected, while QDialog has it public; the cast reaches
            // it, and the virtual call still runs the file dialog's version.
            static_cast<QDialog *>(dialog)->accept();
        });
        frame.BrowseFolder();
        QCOMPARE(title, QString("Select folder"));
        QCOMPARE(box->text(), dir.path() + "/");
    }
};

QTEST_MAIN(TestDBFKindFrame)
#include "test_DBFKindFrame.moc"
