#pragma once

#include "actions/RegisterActionClasses.h"
#include "core/script/TJuxtornScript.h"
#include "tests/support/ScriptTestActions.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (const QString &text : list) {
        PrintTo(text, os);
        *os << (&text == &list.last() ? "" : ", ");
    }
    *os << '}';
}

// A script that runs inline on the test's thread, with every action class
// and the run engine's test actions registered.
class ActionScript
{
public:
    ActionScript()
    {
        RegisterScriptTestActions();
        RegisterActionClasses();
        log.Attach(script);
        script.SetWaitForExecute(true);
    }

    void RunScript()
    {
        script.PrepareForRun();
        script.Run();
    }

    // The action messages of the run in order (executed steps, infos of the
    // test log actions, action errors), without their indentation.
    QStringList Trace() const
    {
        QStringList lines;
        for (const MessageLog::Message &message : log.All()) {
            if (message.type == mtActionExecuted || message.type == mtInfo
                || message.type == mtActionError)
                lines.append(message.text.trimmed());
        }
        return lines;
    }

    // The last action error of the run; empty when there is none.
    QString LastError() const
    {
        const QStringList errors = log.Texts(mtActionError);
        return errors.isEmpty() ? QString() : errors.last();
    }

    template<class T>
    T *Add(TJuxScriptObject &parent, const QString &name)
    {
        return AddAction<T>(script, parent, name);
    }

    // A test log action that says "ran".
    TRunTestLog *Log(TJuxScriptObject &parent, const QString &name)
    {
        auto *action = Add<TRunTestLog>(parent, name);
        action->Text = QStringLiteral("ran");
        return action;
    }

    MessageLog log;
    TJuxtornScript script;
};

class ActionRunTest : public ::testing::Test, public ActionScript
{
};
