/*
 * Checks that file dialogs can be replaced by scripted answers, which lets code that asks for a
 * file run without a user.
 */
#include "core/gui/FileDialogs.h"

#include <QTest>

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void installedDialogsAnswerInsteadOfThePlatform()
    {
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        // The raw pointer is taken before the move, because scripted is empty afterwards. It stays
        // usable only while the scripted dialogs are installed.
        ScriptedFileDialogs *answers = scripted.get();
        auto previous = InstallFileDialogs(std::move(scripted));
        answers->NextAnswer = "/tmp/orders.juxscript";
        QCOMPARE(CurrentFileDialogs().OpenFileName(nullptr, "Open", "/tmp", "*.juxscript"),
                 QString("/tmp/orders.juxscript"));
        QCOMPARE(answers->LastCaption, QString("Open"));
        QCOMPARE(answers->LastFolder, QString("/tmp"));
        // Without a prepared answer the dialog reads as cancelled.
        QCOMPARE(CurrentFileDialogs().SaveFileName(nullptr, "Save", "/tmp", ""), QString());
        // The dialogs are global, so the former ones have to be put back for whatever runs next.
        InstallFileDialogs(std::move(previous));
    }
};

QTEST_MAIN(TestFileDialogs)
#include "test_FileDialogs.moc"
