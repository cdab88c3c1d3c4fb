/*
 * Checks a text file format made of named sections, each between an opening and a closing tag on
 * lines of their own. Sections are built or loaded in memory, saved, and compared both as raw
 * bytes and as names with their lines. Other tests cover lookup by name, unclosed sections and
 * Windows line endings.
 */
#include "core/files/SectionFile.h"
#include "core/support/Exception.h"

#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the message of a failed load, or an empty string on success. The file object keeps
// whatever was read before the error, which the callers then inspect.
QString errorOf(TqzSectionFile &file, const QStringList &lines)
{
    try {
        file.LoadFromStrings(lines);
    } catch (const Exception &error) {
        return error.message();
    }
    return {};
}

TEST(SectionFile, FileRoundTrip)
{
    TqzSectionFile written;
    TSection &info = written.Sections.Add();
    info.Name = "INFO";
    info.Strings = QStringList({"Title=Sales", "", QString::fromUtf8("Größe=1")});
    TSection &code = written.Sections.Add();
    code.Name = "CODE";
    code.Strings = QStringList({"begin", "  <PAGE>", "end"});
    written.Sections.Add().Name = "PAGE";

    QTemporaryDir dir;
    const QString path = dir.path() + "/report.rpt";
    written.SaveToFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each closing tag is followed by a blank line, and a section without lines still gets both
    // tags.
    EXPECT_EQ(file.readAll(), QString::fromUtf8("<INFO>\nTitle=Sales\n\nGröße=1\n</INFO>\n\n"
                                                "<CODE>\nbegin\n  <PAGE>\nend\n</CODE>\n\n"
                                                "<PAGE>\n</PAGE>\n\n")
                                  .toUtf8());

    TqzSectionFile read;
    read.LoadFromFile(path);
    ASSERT_EQ(read.Sections.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.Sections[i].Name, written.Sections[i].Name);
        EXPECT_EQ(read.Sections[i].Strings, written.Sections[i].Strings);
    }
}

TEST(SectionFile, ReadingTable)
{
    TqzSectionFile file;
    // Inside CODE, the tags of other sections are plain lines, and so is "</code>", because a
    // closing tag must match in case. "</CODE> rest" does close it, despite the trailing text.
    // Lines outside a section are dropped, and the last two entries don't count as opening tags.
    file.LoadFromStrings({"outside", "<CODE>", "<PAGE>", "x", "</PAGE>", "</code>", "</CODE> rest",
                          "between", "<PAGE>", "p", "</PAGE>", "<not a tag> x", "<a>b>"});
    ASSERT_EQ(file.Sections.Count(), 2);
    EXPECT_EQ(file.Sections[0].Name, "CODE");
    EXPECT_EQ(file.Sections[0].Strings, QStringList({"<PAGE>", "x", "</PAGE>", "</code>"}));
    EXPECT_EQ(file.Sections[1].Name, "PAGE");
    EXPECT_EQ(file.Sections[1].Strings, QStringList({"p"}));
}

TEST(SectionFile, LookupIgnoresCase)
{
    TqzSectionFile file;
    file.LoadFromStrings({"<PAGE>", "1", "</PAGE>", "<page>", "2", "</page>"});
    // Both sections match when case is ignored; the first one wins.
    EXPECT_EQ(&file.SectionByName("page"), &file.Sections[0]);
    EXPECT_EQ(file.FindSection("Page"), &file.Sections[0]);
    EXPECT_TRUE(file.SectionExists("pAgE"));
    EXPECT_FALSE(file.SectionExists("CODE"));
    EXPECT_EQ(file.FindSection("CODE"), nullptr);
    try {
        file.SectionByName("CODE");
        FAIL() << "a missing section was found";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Section CODE doesn't exists");
    }
}

TEST(SectionFile, UnclosedSectionKeepsWhatWasRead)
{
    TqzSectionFile file;
    EXPECT_EQ(errorOf(file, {"<INFO>", "a", "</INFO>", "<CODE>", "begin", "</Code>"}),
              "Section CODE is not closed.");
    ASSERT_EQ(file.Sections.Count(), 2);
    EXPECT_EQ(file.Sections[0].Strings, QStringList({"a"}));
    EXPECT_EQ(file.Sections[1].Strings, QStringList({"begin", "</Code>"}));
    EXPECT_EQ(errorOf(file, {"<INFO>"}), "Section INFO is not closed.");
    // Loading nothing succeeds and also clears the sections left by the previous load.
    EXPECT_EQ(errorOf(file, {}), QString());
    EXPECT_EQ(file.Sections.Count(), 0);
}

TEST(SectionFile, WindowsLineEndingsAndSetField)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/crlf.rpt";
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<INFO>\r\nline\r\n</INFO>\r\n\r\n");
    out.close();
    TqzSectionFile file;
    file.LoadFromFile(path);
    ASSERT_EQ(file.Sections.Count(), 1);
    EXPECT_EQ(file.Sections[0].Strings, QStringList({"line"}));

    TSection replacement;
    replacement.Name = "PAGE";
    replacement.Strings = {"copied"};
    // SetField copies into the existing section rather than replacing the object, so references
    // such as this one stay valid and see the new content.
    TSection &kept = file.Sections[0];
    file.Sections.SetField(0, replacement);
    EXPECT_EQ(&kept, &file.Sections[0]);
    EXPECT_EQ(kept.DisplayName(), "PAGE");
    EXPECT_EQ(kept.Strings, QStringList({"copied"}));
    QStringList saved{"old"};
    file.SaveToStrings(saved);
    EXPECT_EQ(saved, QStringList({"<PAGE>", "copied", "</PAGE>", ""}));
    EXPECT_THROW(file.LoadFromFile(dir.path() + "/missing.rpt"), Exception);
}

} // namespace
