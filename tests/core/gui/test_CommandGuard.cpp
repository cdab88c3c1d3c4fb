/*
 * Checks how RunCommand turns exceptions from a command into a result and a message. Each row
 * picks by kind what the command throws; a RecordingNotifier put in place by ScopedNotifier
 * collects what the user would have been shown, and the test reads it afterwards.
 */
#include "core/gui/CommandGuard.h"
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"

#include <QTest>

#include <stdexcept>

class TestCommandGuard : public QObject
{
    Q_OBJECT

private slots:
    void errorsAreShownAndTheAbortIsSilent_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("shown");
        QTest::newRow("runs through") << 0 << true << QString();
        QTest::newRow("system error") << 1 << false << QString("Disk full");
        // EAbort ends the command like an error, so the result is false, but nothing is shown. An
        // empty shown stands for "no message at all", not for a message without text.
        QTest::newRow("silent abort") << 2 << false << QString();
        QTest::newRow("library error") << 3 << false << QString("bad alloc here");
    }

    void errorsAreShownAndTheAbortIsSilent()
    {
        QFETCH(int, kind);
        QFETCH(bool, finished);
        QFETCH(QString, shown);
        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notifier);
        const bool result = RunCommand([kind] {
            if (kind == 1)
                throw Exception("Disk full");
            if (kind == 2)
                throw EAbort();
            if (kind == 3)
                throw std::runtime_error("bad alloc here");
        });
        QCOMPARE(result, finished);
        // Exactly one message per error: a second one would mean that the same exception was
        // reported twice.
        QCOMPARE(notifier->Messages().size(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(notifier->Messages().first().Text, shown);
            QCOMPARE(notifier->Messages().first().Caption, QString("Error"));
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandGuard)
#include "test_CommandGuard.moc"
