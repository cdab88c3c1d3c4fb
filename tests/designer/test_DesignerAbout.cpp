/*
 * Triggers the designer's Info command and checks the caption, product line and version of the
 * modal box it opens, with no message sent to the notifier on the way.
 */
#include "core/files/FileUtils.h"
#include "core/support/FileVersionInfo.h"
#include "designer/TMainDesignerForm.h"

#include "tests/designer/DesignerTestSupport.h"
#include "tests/support/DataFolderGuard.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QTest>

// The designer's About command shows the shared About box with the
// designer's own product line.
class TestDesignerAbout : public QObject
{
    Q_OBJECT

private slots:
    void aboutShowsTheBoxOfTheDesigner()
    {
        DataFolderGuard data; // no "Shared.ini": no address, nothing asked
        DesignerTestBed bed;
        TMainDesignerForm form;
        QString caption, product, version;
        // Set up before trigger() because the box is modal: the call below returns only after the
        // box is closed, so this callback has to read the labels and then accept it.
        WhenModalShows([&](QWidget *box) {
            caption = box->windowTitle();
            product = box->findChild<QLabel *>("lblProduct")->text();
            version = box->findChild<QLabel *>("lblVersion")->text();
            static_cast<QDialog *>(box)->accept();
        });
        form.Command(DesignerCommandId::Info)->trigger();
        QCOMPARE(caption, QString("About Juxtorn"));
        QCOMPARE(product, QString("Juxtorn Brim Vale Designer"));
        QCOMPARE(version, FileVersionStr(ExeName(), 3));
        QVERIFY(bed.notifier->Messages().isEmpty());
    }
};

QTEST_MAIN(TestDesignerAbout)
#include "test_DesignerAbout.moc"
