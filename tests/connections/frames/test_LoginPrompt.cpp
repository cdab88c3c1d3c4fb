/*
 * Checks the login dialog's texts and enabled boxes, how DialogLoginPrompter hands the typed
 * values back through its reference arguments, and how the factory makes a frame bound to its
 * connection. The caller's strings change only on OK; Cancel and Escape return false and leave
 * them alone.
 */
#include "connections/ConnectionFrameFactory.h"
#include "connections/TConnection.h"
#include "connections/frames/TConnectionFrame.h"
#include "connections/frames/TLoginPrompt.h"
#include "core/support/Exception.h"

#include "tests/support/ModalDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Without Q_OBJECT this class has no meta-object of its own and reports its base's class name. A
// frame registered under "TConnection" is therefore the one it gets.
class TFramedConnection : public TConnection
{
public:
    using TConnection::TConnection;
};

class TFramedConnectionFrame : public TConnectionFrame
{
public:
    using TConnectionFrame::TConnectionFrame;
};

} // namespace

class TestLoginPrompt : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTextsAndEnablesAsTold()
    {
        // The last two arguments enable the user name and the password box in that order, so here
        // only the name can be edited.
        TLoginPrompt dialog("sa", "", true, false);
        QCOMPARE(dialog.windowTitle(), QString("Login"));
        auto *user = dialog.findChild<QLineEdit *>("eUserName");
        auto *password = dialog.findChild<QLineEdit *>("ePassword");
        QVERIFY(user && password);
        QCOMPARE(user->text(), QString("sa"));
        QVERIFY(user->isEnabled());
        QVERIFY(!password->isEnabled());
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QStringList labels;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            labels.append(label->text());
        QCOMPARE(labels, (QStringList{"User name:", "Password:"}));
        auto *ok = dialog.findChild<QPushButton *>("bOK");
        QVERIFY(ok && ok->isDefault());
        QCOMPARE(ok->text(), QString("OK"));
        QCOMPARE(dialog.findChild<QPushButton *>("bCancel")->text(), QString("Cancel"));
    }

    void okCopiesBothTextsBack()
    {
        QString user = "sa";
        QString password;
        // Armed first, because LoginPrompt blocks until the dialog closes.
        WhenModalShows([](QWidget *modal) {
            FindNamed<QLineEdit>(modal, "eUserName")->setText("admin");
            FindNamed<QLineEdit>(modal, "ePassword")->setText("pw");
            FindNamed<QPushButton>(modal, "bOK")->click();
        });
        QVERIFY(DialogLoginPrompter().LoginPrompt(user, password, true, true));
        QCOMPARE(user, QString("admin"));
        QCOMPARE(password, QString("pw"));
    }

    void cancelAndEscapeLeaveTheTextsUnchanged()
    {
        QString user = "sa";
        QString password = "old";
        WhenModalShows([](QWidget *modal) {
            // A new name is typed before Cancel, so the check on "sa" shows that an edit is
            // discarded, not merely that nothing was entered.
            FindNamed<QLineEdit>(modal, "eUserName")->setText("other");
            FindNamed<QPushButton>(modal, "bCancel")->click();
        });
        QVERIFY(!DialogLoginPrompter().LoginPrompt(user, password, true, true));
        QCOMPARE(user, QString("sa"));
        // QDialog treats Escape as a rejection, so this takes the same way out as Cancel without
        // touching a button.
        WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QVERIFY(!DialogLoginPrompter().LoginPrompt(user, password, true, true));
        QCOMPARE(password, QString("old"));
    }

    void registeredFramesAreMadeBoundToTheirConnection()
    {
        // The creator receives the connection and passes it to the frame, which is what the check
        // on Connection relies on. It must be registered before CreateEditFrame is called.
        ConnectionFrameFactory::registerFrame(
            "TConnection", [](TConnection *c) -> IConnectionFrame * { return new TFramedConnectionFrame(c); });
        TFramedConnection connection;
        std::unique_ptr<IConnectionFrame> frame(connection.CreateEditFrame());
        QVERIFY(frame);
        QCOMPARE(frame->Connection(), &connection);
        QVERIFY(qobject_cast<QFrame *>(frame->Widget()));
    }
};

QTEST_MAIN(TestLoginPrompt)
#include "test_LoginPrompt.moc"
