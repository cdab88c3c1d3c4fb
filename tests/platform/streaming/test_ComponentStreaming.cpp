#include "TestClasses.h"

#include "platform/streaming/ComponentText.h"

#include <gtest/gtest.h>

TEST(ComponentStreaming, Placeholder)
{
    registerTestClasses();
    TTestScript root;
    QStringList lines;
    WriteComponentToText(&root, lines);
    EXPECT_EQ(lines.first(), "object TTestScript");
}
