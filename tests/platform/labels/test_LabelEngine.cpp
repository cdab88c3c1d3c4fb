#include "core/support/Exception.h"
#include "platform/labels/LabelEngine.h"
#include "platform/labels/RecordingLabelEngine.h"

#include <gtest/gtest.h>

TEST(LabelEngine, TheSystemsBackendSaysNoEngineIsInstalled)
{
    LabelEngine &engine = LabelEngine::Installed();
    try {
        engine.CreateNiceEngine(QStringLiteral("NiceLabel6.Engine"));
        FAIL() << "an engine was created";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Label engine NiceLabel6.Engine is not installed on this system."));
    }
    try {
        engine.CreateDymoSdk(QStringLiteral("{1-2}"));
        FAIL() << "an SDK was created";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Label engine {1-2} is not installed on this system."));
    }
}

TEST(LabelEngine, AnInstalledBackendServesUntilRemoved)
{
    RecordingLabelEngine recording;
    LabelEngine::Install(&recording);
    EXPECT_EQ(&LabelEngine::Installed(), &recording);
    // Passing null takes the recording backend out again. This has to happen before the local
    // object goes out of scope, since its address was what Install received.
    LabelEngine::Install(nullptr);
    EXPECT_NE(&LabelEngine::Installed(), &recording);
}

TEST(LabelEngine, RecordedLabelsListTheirVariablesFromPositionOne)
{
    RecordingLabelEngine recording;
    recording.Variables = {QStringLiteral("Article"), QStringLiteral("Price")};
    auto engine = recording.CreateNiceEngine(QStringLiteral("NiceLabel6.Engine"));
    auto label = engine->OpenLabel(QStringLiteral("a.lbl"));
    ASSERT_EQ(label->VariableCount(), 2);
    // Positions run from 1 to VariableCount, so the first entry of Variables is at 1 and "Price"
    // is at 2.
    EXPECT_EQ(label->VariableAt(1)->Name(), QStringLiteral("Article"));
    auto price = label->VariableAt(2);
    EXPECT_EQ(price->Name(), QStringLiteral("Price"));
    EXPECT_EQ(price->IntegerProperty(6), 1);
    EXPECT_TRUE(recording.Calls().contains(QStringLiteral("variable #2")));
}
