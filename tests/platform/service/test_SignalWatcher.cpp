/*
 * Raises two termination signals inside a running event loop and checks that SignalWatcher reports
 * both, in the order raised.
 */
#include "platform/service/SignalWatcher.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>

TEST(SignalWatcher, TerminationSignalsArriveOnTheEventLoop)
{
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QList<int> received;
    {
        SignalWatcher watcher;
        QObject::connect(&watcher, &SignalWatcher::stopRequested, &application, [&](int number) {
            received.append(number);
            if (received.size() == 2)
                application.quit();
        });
        // A zero timer fires only once the loop runs, so quit cannot come before exec.
        QTimer::singleShot(0, [] {
            std::raise(SIGTERM);
            std::raise(SIGINT);
        });
        // Ends the loop if a signal is lost, so the test fails instead of hanging.
        QTimer::singleShot(5000, &application, &QCoreApplication::quit);
        application.exec();
    }
    EXPECT_EQ(received, (QList<int>{SIGTERM, SIGINT}));
}
