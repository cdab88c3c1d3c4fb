/*
 * Feeds each file of the fuzz fixture folder, decoded as UTF-8, to CheckScriptText and names the
 * file when a check fails.
 */
#include "ScriptFuzzCheck.h"
#include "ScriptTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Inputs the fuzzer once found troublesome stay checked here.
TEST(ScriptFuzzFixtures, EndAsPromised)
{
    const QDir folder(QStringLiteral(BRIMVALE_FIXTURES "/reportscript/fuzz"));
    const QStringList names = folder.entryList(QDir::Files);
    // Without this check a missing or empty folder would let the test pass with nothing tested.
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(CheckScriptText(QString::fromUtf8(file.readAll()))) << name.toStdString();
    }
}

} // namespace
