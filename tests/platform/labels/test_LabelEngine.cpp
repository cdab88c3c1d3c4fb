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
    LabelEngine::Install(nullptr);
    EXPECT_NE(&LabelEngine::Installed(), &recording);
}
