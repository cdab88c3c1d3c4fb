#pragma once

#include "core/script/TCustomConnection.h"
#include "core/script/TJuxScriptActionContainer.h"
#include "core/script/TJuxScriptActionIterator.h"
#include "core/script/TJuxtornScript.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// A small set of actions for the run engine's tests, registered once by
// RegisterScriptTestActions().

// Adds its Text as an info message; Advance moves the test clock on.
class TRunTestLog : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(int Advance MEMBER Advance)
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test log"); }
    void Execute() override;
    QString Text;
    int Advance = 0;
};

// Fails with its Text.
class TRunTestFail : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test fail"); }
    void Execute() override;
    // Asks for a text; an empty one is a missing setting.
    void Validate() override;
    QString Text = QStringLiteral("boom");
};

// Raises the stop action's exception (Abort false) or the abort action's
// (Abort true) with its Text.
class TRunTestStop : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(bool Abort MEMBER Abort)
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test stop"); }
    void Execute() override;
    // Fails the check itself, as an action whose check opens a connection
    // that is not there.
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    QString Text;
    bool Abort = false;
};

// Waits until the test opens its gate or the script is cancelled.
class TRunTestSleep : public TJuxScriptAction
{
    Q_OBJECT
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test sleep"); }
    void Execute() override;

    // The gate all sleep actions wait at.
    static void Reset();
    static void WaitUntilSleeping();
    static void Open();
    static bool SawCancel();

private:
    static std::mutex s_mutex;
    static std::condition_variable s_changed;
    static bool s_sleeping;
    static bool s_open;
    static bool s_sawCancel;
};

// Asks the nearest enclosing loop to end its pass.
class TRunTestBreak : public TJuxScriptAction
{
    Q_OBJECT
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test break"); }
    void Execute() override;
};

// Raises the script's exit flag.
class TRunTestExit : public TJuxScriptAction
{
    Q_OBJECT
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test exit"); }
    void Execute() override;
};

// Opens the script database named by its Text.
class TRunTestOpen : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test open"); }
    void Execute() override;
    QString Text;
};

class TRunTestGroup : public TJuxScriptActionContainer
{
    Q_OBJECT
public:
    using TJuxScriptActionContainer::TJuxScriptActionContainer;
    static QString GetActionDescription() { return QStringLiteral("Test group"); }
};

// A group that still runs after the exit flag was raised.
class TRunTestFinally : public TJuxScriptActionContainer
{
    Q_OBJECT
public:
    using TJuxScriptActionContainer::TJuxScriptActionContainer;
    static QString GetActionDescription() { return QStringLiteral("Test finally"); }
    bool AlwaysExecute() const override { return true; }
};

// Runs its children Count times, ending early when a pass does.
class TRunTestLoop : public TJuxScriptActionIterator
{
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER Count)
public:
    using TJuxScriptActionIterator::TJuxScriptActionIterator;
    static QString GetActionDescription() { return QStringLiteral("Test loop"); }
    void Execute() override;
    int Count = 1;
};

// Offers the values "Value" and "Text" (names in any letter case). Running
// it sets Value to its Expression's result when it has one, and Text to its
// Template expanded, which it also logs; a test may set Value itself. The
// value "Broken" fails with a message that quotes Secret.
class TRunTestValue : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER Expression)
    Q_PROPERTY(QString Template MEMBER Template)
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test value"); }
    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    void PrepareDesignTimeValue() override { ++DesignTimePrepared; }

    QString Expression;
    QString Template;
    Variant Value;
    QString Text;
    QString Secret = QStringLiteral("s3cret");
    int DesignTimePrepared = 0;
};

// Adds one row to the script's mobile-app reply: Values are "name=value"
// lines, a value of digits is an integer, one with a point a real number,
// anything else text. With Echo the row also carries the request the run
// was given ("request") and its header text ("headers").
class TRunTestRow : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString RowId MEMBER RowId)
    Q_PROPERTY(QStringList Values MEMBER Values)
    Q_PROPERTY(bool Echo MEMBER Echo)
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test row"); }
    void Execute() override;
    QString RowId;
    QStringList Values;
    bool Echo = false;
};

// Names its Text as the file to send to the app; with Custom set, replaces
// the whole reply by the text Custom instead.
class TRunTestReply : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(QString Custom MEMBER Custom)
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Test reply"); }
    void Execute() override;
    QString Text;
    QString Custom;
};

// A connection that only records what is done to it.
class TRunTestConnection : public TCustomConnection
{
    Q_OBJECT
    Q_PROPERTY(QString Server MEMBER Server)
    Q_PROPERTY(int Port MEMBER Port)
    Q_PROPERTY(QString Password MEMBER Password)
public:
    using TCustomConnection::TCustomConnection;
    void Open() override;
    void Close() override;
    bool Connected() const override { return m_connected; }
    QString Modified(const QString &text) const { return ModifiedString(text); }

    QString Server;
    int Port = 0;
    // Expanded when the connection opens, into UsedPassword.
    QString Password;
    QString UsedPassword;
    std::atomic<int> Opens{0};
    std::atomic<int> Closes{0};
    std::thread::id OpenedOn;
    std::thread::id ClosedOn;

private:
    bool m_connected = false;
};

void RegisterScriptTestActions();

// Adds a new action of class T named name as the last child of parent, owned
// by the script.
template<class T>
T *AddAction(TJuxtornScript &script, TJuxScriptObject &parent, const QString &name)
{
    auto *action = new T(&script);
    action->setObjectName(name);
    parent.Add(action);
    return action;
}

// Collects the messages a script sends, from whichever thread sends them.
class MessageLog
{
public:
    struct Message
    {
        TMessageType type;
        QString text;
        quint32 profileTime;
    };

    void Attach(TJuxtornScript &script);
    std::vector<Message> All() const;
    // The texts of the messages of one type, in order.
    QStringList Texts(TMessageType type) const;

private:
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
};

// The test clock: GetTickCount reads it while installed.
class TestClock
{
public:
    TestClock();
    ~TestClock();
    static void Set(quint32 now);
    static void Advance(quint32 ms);
};
