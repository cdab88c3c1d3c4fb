/*
 * Exercises the XML document class through its nodes: texts are loaded from strings or from files
 * in a temporary folder, walked from the document element, changed, and saved again. Nodes act on
 * the document they came from, so a change made through one shows up in the next save. Expected
 * failures are compared as the text that ErrorOf gives for a lambda. The file tests cover how
 * bytes are decoded by the declared encoding and encoded again on saving.
 */
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The file is closed, and so flushed, when this returns, which lets the caller load it at once. It
// lasts only as long as dir, whose destructor removes the folder.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

TEST(XmlDocument, IndentedDocumentIteratesItsElementsOnly)
{
    XmlDocument doc;
    doc.LoadFromText("<?xml version=\"1.0\"?>\n<Orders>\n  <Order no=\"1\"><Id>7</Id></Order>\n"
                     "  <!-- note -->\n  <Order no=\"2\"/>\n</Orders>\n");
    const XmlNode orders = doc.DocumentElement();
    EXPECT_EQ(orders.Name(), "Orders");
    // The line breaks and indentation between the elements are not children, but the comment is:
    // Order, comment, Order.
    ASSERT_EQ(orders.ChildCount(), 3);
    EXPECT_EQ(orders.Child(0).Attribute("no"), "1");
    EXPECT_EQ(orders.Child(1).NodeKind(), XmlNode::Comment);
    EXPECT_EQ(orders.Child(2).Attribute("no"), "2");
    EXPECT_EQ(orders.Child(0).FirstChild().Value(), "7");
    // A missing attribute reads as empty, so this call cannot tell it from one that is present
    // with an empty value.
    EXPECT_EQ(orders.Child(2).Attribute("missing"), "");
    // Only the document element: the declaration is not a node.
    EXPECT_EQ(doc.Top().ChildCount(), 1);
}

TEST(XmlDocument, ValueRulesOfElements)
{
    XmlDocument doc;
    doc.LoadFromText("<a xmlns:x=\"urn:x\"><x:b>one &amp; <![CDATA[two]]></x:b><c/><d><e/></d></a>");
    const XmlNode a = doc.DocumentElement();
    EXPECT_EQ(a.Child(0).Name(), "x:b");
    // Text and CDATA are joined in order, and the space before the CDATA section is kept: "one & "
    // plus "two".
    EXPECT_EQ(a.Child(0).Value(), "one & two");
    EXPECT_EQ(a.Child(1).Value(), "");
    // An element that holds another element raises instead of giving an empty value, unlike the
    // empty c.
    EXPECT_EQ(ErrorOf([&] { a.Child(2).Value(); }), "XML node d has no text value");
}

TEST(XmlDocument, AttributesInDocumentOrderWithTheirValuesDecoded)
{
    XmlDocument document;
    document.LoadFromText("<Order no=\"7\" Note=\"a &amp; b\" x=\"\"><Line/></Order>");
    // A list of pairs, so the order is checked too: sorting by name would put "Note" before "no".
    const QList<std::pair<QString, QString>> expected{{"no", "7"}, {"Note", "a & b"}, {"x", ""}};
    EXPECT_EQ(document.DocumentElement().Attributes(), expected);
    EXPECT_TRUE(document.DocumentElement().FirstChild().Attributes().isEmpty());
    EXPECT_TRUE(document.Top().Attributes().isEmpty());
}

TEST(XmlDocument, SetValueReplacesTheChildrenWithOneText)
{
    XmlDocument doc;
    doc.LoadFromText("<a><b>x</b><c/></a>");
    XmlNode a = doc.DocumentElement();
    a.SetValue("new <text>");
    EXPECT_EQ(a.ChildCount(), 1);
    EXPECT_EQ(a.Value(), "new <text>");
    // Without indentation nothing is put between the declaration and the element, nor after it, so
    // the whole text can be compared as one line. The value went in as plain text and is escaped
    // only here.
    doc.SetAutoIndent(false);
    EXPECT_EQ(doc.SaveToText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>new &lt;text&gt;</a>");
}

TEST(XmlDocument, BuildsADocumentAndRejectsASecondDocumentElementAndBadNames)
{
    XmlDocument doc;
    XmlNode root = doc.Top().AddChild("Export");
    root.AddChild("Row").SetAttribute("id", "1");
    EXPECT_EQ(ErrorOf([&] { doc.Top().AddChild("Other"); }),
              "The XML document already has the document element Export");
    EXPECT_EQ(ErrorOf([&] { root.AddChild("1st"); }), "Invalid XML node name \"1st\"");
    EXPECT_EQ(ErrorOf([&] { root.AddChild(""); }), "Invalid XML node name \"\"");
    // Shows also that the refused children left no trace: Row is still the only child of Export.
    EXPECT_EQ(doc.SaveToText(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Export>\n  <Row id=\"1\" />\n</Export>\n");
}

TEST(XmlDocument, MalformedTextRaisesAndLeavesTheDocumentEmpty)
{
    XmlDocument doc;
    // Only the start of the message is compared, which leaves the offset and the parser's own
    // wording free.
    EXPECT_TRUE(ErrorOf([&] { doc.LoadFromText("<a><b></a>"); }).startsWith("XML parse error at offset"));
    EXPECT_TRUE(doc.DocumentElement().IsNull());
}

TEST(XmlDocument, FileInIso88591IsReadAndSavedInItsEncoding)
{
    QTemporaryDir dir;
    const QByteArray bytes = CodePage::fromUnicode(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>Grüße àé</a>\n"),
        "ISO-8859-1");
    XmlDocument doc;
    doc.LoadFromFile(WriteFile(dir, "latin1.xml", bytes));
    EXPECT_EQ(doc.DocumentElement().Value(), QStringLiteral("Grüße àé"));
    EXPECT_EQ(doc.Encoding(), "ISO-8859-1");
    const QByteArray saved = doc.Save();
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // and the "e" is one.
    EXPECT_TRUE(saved.contains("Gr\xFC\xDF" "e \xE0\xE9"));
    EXPECT_TRUE(doc.SaveToText().contains(QStringLiteral("Grüße àé")));
    // A character the code page cannot hold is saved as a reference.
    doc.DocumentElement().SetValue(QStringLiteral("5 € 😀"));
    // Each reference is the number of a whole code point: U+20AC is 8364, and U+1F600 is 128512, a
    // single reference although QString holds it as two units.
    EXPECT_TRUE(doc.Save().contains("<a>5 &#8364; &#128512;</a>"));
    XmlDocument again;
    again.LoadFromFile(WriteFile(dir, "again.xml", doc.Save()));
    EXPECT_EQ(again.DocumentElement().Value(), QStringLiteral("5 € 😀"));
}

TEST(XmlDocument, FileInUtf16IsReadNatively)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>Ωmega</a>");
    // The byte order mark for little-endian UTF-16. The text after it is copied in the machine's
    // own byte order, which has to agree with the mark.
    QByteArray bytes("\xFF\xFE", 2);
    // size() counts 16-bit units, so the length in bytes is twice that.
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    XmlDocument doc;
    doc.LoadFromFile(WriteFile(dir, "utf16.xml", bytes));
    EXPECT_EQ(doc.DocumentElement().Value(), QStringLiteral("Ωmega"));
}

TEST(XmlDocument, UnknownEncodingNameRaises)
{
    XmlDocument doc;
    // Checks only that some error is raised, whatever its wording; a known name is still accepted
    // afterwards.
    EXPECT_NE(ErrorOf([&] { doc.SetEncoding("NO-SUCH-CODE-PAGE"); }), "<no error>");
    doc.SetEncoding("windows-1252");
    EXPECT_EQ(doc.Encoding(), "windows-1252");
}

TEST(XmlDocument, DoctypeEntitiesAreNeitherExpandedNorFetched)
{
    QTemporaryDir dir;
    // The file really exists and can be read, so a parser that followed the entity would bring its
    // content into the value and fail the check below.
    const QString secret = WriteFile(dir, "secret.txt", "TOP-SECRET");
    const QString text = QStringLiteral("<!DOCTYPE a [<!ENTITY x SYSTEM \"file://%1\"><!ENTITY y \"inner\">]>"
                                        "<a>&x;&y;&lt;&#65;</a>")
                             .arg(secret);
    XmlDocument doc;
    doc.LoadFromFile(WriteFile(dir, "doctype.xml", text.toUtf8()));
    const QString value = doc.DocumentElement().Value();
    EXPECT_FALSE(value.contains("TOP-SECRET"));
    EXPECT_FALSE(value.contains("inner"));
    // The built-in &lt; and the character reference &#65; ("A") are still decoded; only entities
    // declared in the doctype are left unexpanded.
    EXPECT_TRUE(value.endsWith("<A"));
    // The doctype is not counted as a child of the document.
    EXPECT_EQ(doc.Top().ChildCount(), 1);
}
