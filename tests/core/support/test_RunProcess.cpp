/*
 * Runs small system programs to check what RunProcess returns and how it splits its parameter
 * text. When waiting, the result is the program's exit code; without waiting it is 0 once the
 * program has started. A failed start gives -1 in both modes.
 */
#include "core/support/RunProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(RunProcess, WaitingReturnsTheExitCode)
{
    struct Case { QString params; int expected; };
    // The quotes keep "exit 3" together as the one argument that sh expects after -c.
    const Case cases[] = {
        {"-c \"exit 0\"", 0},
        {"-c \"exit 3\"", 3},
        {"-c \"exit 255\"", 255},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunProcess("/bin/sh", true, c.params, false), c.expected) << c.params.toStdString();
}

TEST(RunProcess, AMissingProgramGivesMinusOne)
{
    EXPECT_EQ(RunProcess("/nonexistent/program", true, "", true), -1);
    EXPECT_EQ(RunProcess("/nonexistent/program", false, "", true), -1);
}

TEST(RunProcess, ParametersAreNeverReadByAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.filePath("marker");
    // Through a shell the second command would create the marker file.
    const int code = RunProcess("/bin/echo", true, "hello; touch " + marker, false);
    EXPECT_EQ(code, 0);
    // The semicolon and everything after it reach echo as plain arguments.
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(RunProcess, ArgumentsKeepTheirQuotedBlanks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Without the quotes the path would split at its blank, and touch would create two other
    // files.
    const QString target = dir.filePath("with blank");
    EXPECT_EQ(RunProcess("/usr/bin/touch", true, "\"" + target + "\"", false), 0);
    EXPECT_TRUE(QFile::exists(target));
}

TEST(RunProcess, WithoutWaitingReturnsZeroOnceStarted)
{
    EXPECT_EQ(RunProcess("/bin/true", false, "", false), 0);
}
