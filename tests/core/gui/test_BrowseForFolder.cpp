/*
 * Runs BrowseForFolder with a real QFileDialog and closes that dialog from inside its own event
 * loop. Each test first queues a callback with whenOpen and then makes the blocking call. The
 * callback copies what the picker shows into a SeenPicker and rejects or accepts the dialog, so
 * the test can compare the result, the folder and the notes once the call has returned.
 */
#include "core/gui/BrowseForFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// What the picker looked like while it was open.
struct SeenPicker
{
    bool open = false;
    QString title;
    bool modal = false;
    QPoint centreOffset;
    QString status;
};

class TestBrowseForFolder : public QObject
{
    Q_OBJECT

private:
    // Notes what the open picker shows, then closes it with close.
    static void whenOpen(SeenPicker &seen, std::function<void(QFileDialog *)> close)
    {
        // A zero timer fires only once an event loop runs, here the one of the modal picker, so
        // whenOpen must come before BrowseForFolder. seen is captured by reference and has to
        // outlive that call; close is copied because the parameter is gone by then.
        QTimer::singleShot(0, qApp, [&seen, close] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen.open = true;
            seen.title = dialog->windowTitle();
            seen.modal = dialog->isModal();
            seen.centreOffset = dialog->frameGeometry().center()
                                - dialog->screen()->geometry().center();
            if (auto *status = dialog->findChild<QLabel *>("status"))
                seen.status = status->text();
            close(dialog);
        });
    }

private slots:
    void initTestCase()
    {
        // The picker remembers its state in the user's settings.
        QStandardPaths::setTestModeEnabled(true);
    }

    void cancelLeavesTheFolder()
    {
        QTemporaryDir dir;
        QString folder = dir.path();
        SeenPicker seen;
        whenOpen(seen, [](QFileDialog *dialog) { dialog->reject(); });
        QVERIFY(!BrowseForFolder("Choose", QString(), folder, false));
        QCOMPARE(folder, dir.path());
        QVERIFY(seen.open);
        QCOMPARE(seen.title, QString("Choose"));
        QVERIFY(seen.modal);
        QVERIFY(qAbs(seen.centreOffset.x()) <= 1 && qAbs(seen.centreOffset.y()) <= 1);
    }

    void chosenFolderIsReturnedAndShownInTheStatusLine()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("root/inner"));
        const QString inner = dir.path() + "/root/inner";
        QString folder = inner;
        SeenPicker seen;
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own accept still runs.
        whenOpen(seen, [](QFileDialog *dialog) { static_cast<QDialog *>(dialog)->accept(); });
        QVERIFY(BrowseForFolder("Choose", dir.path() + "/root", folder, true));
        QCOMPARE(folder, inner);
        QCOMPARE(seen.status, inner);
    }
};

QTEST_MAIN(TestBrowseForFolder)
#include "test_BrowseForFolder.moc"
