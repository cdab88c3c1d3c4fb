/*
 * Checks the message functions against two notifiers. The functions take no notifier argument;
 * they reach the one handed to a ScopedNotifier, which must therefore exist before the first call.
 * RecordingNotifier keeps each message and gives back answers queued beforehand, while
 * HeadlessNotifier writes each message as a line and answers by a fixed rule.
 */
#include "core/support/Notifier.h"

#include "core/support/Exception.h"
#include "core/support/HeadlessNotifier.h"
#include "core/support/RecordingNotifier.h"

#include <gtest/gtest.h>

TEST(Notifier, EntryPointsUseTheirCaptionButtonsAndImage)
{
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(recorder);
    ErrorMsg("e");
    InfoMsg("i");
    WarningMsg("w");
    // No answers are queued here, since only the recorded messages matter and the results are
    // ignored.
    OkCancelMsg("oc");
    YesNoMsg("yn");
    YesNoCancelMsg("ync");
    struct Expected { QString text; QString caption; TMsgBoxButtons buttons; TMsgBoxImages image; };
    const Expected expected[] = {
        {"e", "Error", mbbOK, mbiError},
        {"i", "Info", mbbOK, mbiInfo},
        {"w", "Warning", mbbOK, mbiWarning},
        {"oc", "Question", mbbOKCancel, mbiQuestion},
        {"yn", "Question", mbbYesNo, mbiQuestion},
        {"ync", "Question", mbbYesNoCancel, mbiQuestion},
    };
    // This has to be an ASSERT: the loop below indexes the recorded messages by the size of the
    // expected table.
    ASSERT_EQ(recorder->Messages().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const RecordingNotifier::Message &message = recorder->Messages()[qsizetype(i)];
        EXPECT_EQ(message.Text, expected[i].text);
        EXPECT_EQ(message.Caption, expected[i].caption);
        EXPECT_EQ(message.Buttons, expected[i].buttons);
        EXPECT_EQ(message.Image, expected[i].image);
    }
}

TEST(Notifier, QuestionsReturnTheChosenAnswer)
{
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(recorder);
    // Answers are used up in the order they were queued, one for each question.
    recorder->QueueAnswer(mrOk);
    recorder->QueueAnswer(mrYes);
    recorder->QueueAnswer(mrNo);
    recorder->QueueAnswer(mrYes);
    EXPECT_TRUE(OkCancelMsg("?"));
    EXPECT_TRUE(YesNoMsg("?"));
    EXPECT_FALSE(YesNoMsg("?"));
    EXPECT_EQ(YesNoCancelMsg("?"), mrYes);
    // The four queued answers are spent by now, so the recorder falls back to mrCancel.
    EXPECT_EQ(YesNoCancelMsg("?"), mrCancel);
}

// The message goes out once, as an error, before EAbort unwinds the caller.
TEST(Notifier, AbortMsgReportsThenAbortsSilently)
{
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(recorder);
    EXPECT_THROW(AbortMsg("Stopped."), EAbort);
    ASSERT_EQ(recorder->Messages().size(), 1);
    EXPECT_EQ(recorder->Messages()[0].Caption, "Error");
    EXPECT_EQ(recorder->Messages()[0].Text, "Stopped.");
}

TEST(HeadlessNotifier, LogsEveryMessageAndAnswersWithoutChangingAnything)
{
    // The lambda holds a reference to this list, so it is declared before the notifier and
    // outlives it.
    QStringList lines;
    auto headless = std::make_shared<HeadlessNotifier>([&](const QString &line) { lines.append(line); });
    ScopedNotifier scope(headless);
    ErrorMsg("Disk full.");
    EXPECT_FALSE(OkCancelMsg("Overwrite?"));
    EXPECT_FALSE(YesNoMsg("Delete?"));
    EXPECT_EQ(YesNoCancelMsg("Save?"), mrCancel);
    EXPECT_EQ(lines, (QStringList{"Error: Disk full.", "Question: Overwrite?", "Question: Delete?",
                                  "Question: Save?"}));
    // Cancel is the answer wherever the buttons offer it, otherwise No; OK is given only when it
    // is the sole button.
    const struct { TMsgBoxButtons buttons; int answer; } answers[] = {
        {mbbOK, mrOk}, {mbbOKCancel, mrCancel}, {mbbYesNo, mrNo}, {mbbYesNoCancel, mrCancel},
        {mbbYesNoCancelAll, mrCancel}, {mbbCancel, mrCancel}, {mbbYesNoAll, mrNo},
    };
    for (const auto &c : answers)
        EXPECT_EQ(HeadlessNotifier::DefaultAnswer(c.buttons), c.answer) << c.buttons;
}
