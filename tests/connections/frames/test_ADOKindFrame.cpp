/*
 * Checks that the ADO settings frame carries a connection string both ways and that its Define
 * dialog composes one from ODBC sources and drivers. The first slot builds a private ODBC
 * catalogue and registers the frame; the tests after it rely on both. Modal dialogs are driven by
 * a timer callback queued before the call that opens them.
 */
#include "connections/TConnectionADO.h"
#include "connections/frames/TConnectionADOFrame.h"
#include "connections/frames/TOdbcSourceForm.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TestADOKindFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The machine's ODBC catalogue, replaced by a private one.
        QFile drivers(m_odbc.filePath("odbcinst.ini"));
        QVERIFY(drivers.open(QIODevice::WriteOnly));
        // No test here opens a connection, so only the section names matter: SQLite3 as the driver
        // and Sales Data as the source are what the dialog must list.
        drivers.write("[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n");
        drivers.close();
        QFile sources(m_odbc.filePath("odbc.ini"));
        QVERIFY(sources.open(QIODevice::WriteOnly));
        sources.write("[Sales Data]\nDriver=SQLite3\nDatabase=/tmp/none.db\n");
        sources.close();
        // unixODBC takes the folder of odbcinst.ini from ODBCSYSINI and the path of the user's
        // odbc.ini from ODBCINI. Both are set before any test can list the catalogue, so the lists
        // do not depend on the machine.
        qputenv("ODBCSYSINI", QFile::encodeName(m_odbc.path()));
        qputenv("ODBCINI", QFile::encodeName(m_odbc.filePath("odbc.ini")));
        RegisterADOKindFrame();
    }

    void theStringGoesIntoTheBoxAndBack()
    {
        TConnectionADO connection;
        std::unique_ptr<IConnectionFrame> frame(connection.CreateEditFrame());
        QWidget *w = frame->Widget();
        QVERIFY(qobject_cast<TConnectionADOFrame *>(w));
        QCOMPARE(w->findChild<QPushButton *>("bDefine")->text(), QString("De&fine"));
        bool labelled = false;
        for (QLabel *label : w->findChildren<QLabel *>())
            labelled |= label->text() == QString("Connection String");
        QVERIFY(labelled);
        connection.SetConnectionString("DSN=a;PWD=b");
        // GetValues copies from the connection into the frame, and SetValues below copies from the
        // frame back into the connection.
        connection.GetValues(frame.get());
        auto *box = w->findChild<QLineEdit *>("eConnectionString");
        QCOMPARE(box->text(), QString("DSN=a;PWD=b"));
        box->setText("DRIVER={SQLite3};Database=/tmp/x.db");
        connection.SetValues(frame.get());
        QCOMPARE(connection.ConnectionString(), QString("DRIVER={SQLite3};Database=/tmp/x.db"));
    }

    void defineComposesFromSourcesAndDrivers()
    {
        TConnectionADO connection;
        TConnectionADOFrame frame(&connection);
        auto *box = frame.findChild<QLineEdit *>("eConnectionString");
        box->setText("old");
        QStringList sourcesShown;
        QStringList driversShown;
        // Define blocks while its dialog is open, so the callback is queued first and runs in the
        // dialog's own event loop. If another kind of window is active it returns early, and the
        // empty lists fail the comparisons.
        QTimer::singleShot(0, qApp, [&] {
            auto *form = qobject_cast<TOdbcSourceForm *>(QApplication::activeModalWidget());
            if (!form)
                return;
            auto *sources = form->findChild<QListWidget *>("lbSources");
            auto *drivers = form->findChild<QListWidget *>("lbDrivers");
            for (int i = 0; i < sources->count(); ++i)
                sourcesShown.append(sources->item(i)->text());
            for (int i = 0; i < drivers->count(); ++i)
                driversShown.append(drivers->item(i)->text());
            // The signal is emitted directly in place of a mouse click. Clicking SQLite3 must
            // replace "old" with "DRIVER={SQLite3};".
            if (drivers->count() > 0)
                emit drivers->itemClicked(drivers->item(0));
            form->accept();
        });
        frame.Define();
        QCOMPARE(sourcesShown, QStringList{"Sales Data"});
        QCOMPARE(driversShown, QStringList{"SQLite3"});
        QCOMPARE(box->text(), QString("DRIVER={SQLite3};"));

        // Cancel leaves the box as it was.
        QTimer::singleShot(0, qApp, [] {
            if (auto *form = qobject_cast<TOdbcSourceForm *>(QApplication::activeModalWidget())) {
                // A source is clicked before the rejection, so the test shows that a choice
                // already made is dropped.
                emit form->findChild<QListWidget *>("lbSources")->itemClicked(
                    form->findChild<QListWidget *>("lbSources")->item(0));
                form->reject();
            }
        });
        frame.Define();
        QCOMPARE(box->text(), QString("DRIVER={SQLite3};"));
    }

private:
    // Lives as long as the test object, so the paths in the environment stay valid through all the
    // slots.
    QTemporaryDir m_odbc;
};

QTEST_MAIN(TestADOKindFrame)
#include "test_ADOKindFrame.moc"
