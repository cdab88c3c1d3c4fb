#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

// An element's markup is what a service is sent when one element of a
// document travels on its own: everything it holds, escaped again, and
// nothing of its siblings.
TEST(XmlNodeMarkup, ElementGivesItsOwnMarkupWithEverythingItHolds)
{
    XmlDocument doc;
    doc.LoadFromText(QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                       "<Articles pages=\"1\">\n  <Article kind=\"a &amp; b\">\n"
                                       "    <id>7</id>\n    <name>Br\xC3\xB6""d &lt;1&gt;</name>\n"
                                       "    <!-- note -->\n  </Article>\n  <Article><id>8</id></Article>\n</Articles>\n"));
    const XmlNode first = doc.DocumentElement().FirstChild();
    EXPECT_EQ(first.Xml(), QString::fromUtf8("<Article kind=\"a &amp; b\"><id>7</id><name>Br\xC3\xB6""d &lt;1&gt;</name>"
                                             "<!-- note --></Article>"));
    EXPECT_EQ(first.FirstChild().Xml(), "<id>7</id>");
    EXPECT_EQ(XmlNode().Xml(), QString());
}
