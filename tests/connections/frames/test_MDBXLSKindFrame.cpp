/*
 * Checks that the Excel and Access settings frame carries the file name and the read-only flag
 * both ways, and that its browse dialog gets a Qt-style filter and returns the file. The kind is
 * registered before the tests, and the modal file dialog is answered by a callback queued ahead of
 * it.
 */
#include "connections/TConnectionMDBXLS.h"
#include "connections/frames/TConnectionMDBXLSFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

class TestMDBXLSKindFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegisterMDBXLSKindFrame();
    }

    void settingsGoIntoTheControlsAndBack()
    {
        TConnectionMDBXLS connection;
        std::unique_ptr<IConnectionFrame> frame(connection.CreateEditFrame());
        QWidget *w = frame->Widget();
        QVERIFY(qobject_cast<TConnectionMDBXLSFrame *>(w));
        QCOMPARE(w->findChild<QToolButton *>("bBrowse")->text(), QString("..."));
        auto *readOnly = w->findChild<QCheckBox *>("cbReadOnly");
        QCOMPARE(readOnly->text(), QString("Read only (does not lock Excel file)"));
        bool labelled = false;
        for (QLabel *label : w->findChildren<QLabel *>())
            labelled |= label->text() == QString("Filename");
        QVERIFY(labelled);

        // A path with a drive letter and backslashes must reach the box unchanged on every
        // platform, with no separators converted.
        connection.SetFileName("C:\\Data\\Book.xlsx");
        connection.SetReadOnlySetting(true);
        connection.GetValues(frame.get());
        auto *box = w->findChild<QLineEdit *>("eFileName");
        QCOMPARE(box->text(), QString("C:\\Data\\Book.xlsx"));
        QVERIFY(readOnly->isChecked());
        // Both controls are changed from what GetValues put there, so the checks after SetValues
        // cannot pass on old values.
        box->setText("/srv/other.xls");
        readOnly->setChecked(false);
        connection.SetValues(frame.get());
        QCOMPARE(connection.FileName(), QString("/srv/other.xls"));
        QVERIFY(!connection.ReadOnlySetting());
    }

    void fileDialogFiltersAndPutsTheChosenFile()
    {
        // The input holds a description and its patterns split by "|", with ";" between patterns.
        // Qt wants the patterns in brackets with spaces between, so "*.xls;*.xlsx" becomes "*.xls
        // *.xlsx".
        QCOMPARE(TConnectionMDBXLSFrame::NameFilter("All Files (*.xls;*.xlsx;*.mdb)|*.xls;*.xlsx;*.mdb"),
                 QString("All Files (*.xls *.xlsx *.mdb)"));
        QTemporaryDir dir;
        const QString file = dir.filePath("book.xlsx");
        // Creates an empty file, so the dialog has an existing one to accept. The temporary QFile
        // closes it at the end of the statement.
        QFile(file).open(QIODevice::WriteOnly);
        TConnectionMDBXLS connection;
        TConnectionMDBXLSFrame frame(&connection);
        auto *box = frame.findChild<QLineEdit *>("eFileName");
        box->setText(file);
        QStringList filters;
        // Runs inside the dialog's event loop while BrowseFile is blocked. It accepts without
        // choosing, so the file already in the box must come back.
        QTimer::singleShot(0, qApp, [&filters] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            filters = dialog->nameFilters();
            // The call goes through QDialog because QFileDialog declares accept as protected.
            static_cast<QDialog *>(dialog)->accept();
        });
        frame.BrowseFile();
        QCOMPARE(filters, QStringList{"All Files (*.xls *.xlsx *.mdb)"});
        QCOMPARE(box->text(), file);
    }
};

QTEST_MAIN(TestMDBXLSKindFrame)
#include "test_MDBXLSKindFrame.moc"
