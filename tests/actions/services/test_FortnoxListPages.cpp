#include "actions/services/FortnoxListPages.h"
#include "actions/services/ServiceTexts.h"
#include "core/support/Exception.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// The names of the document element's children, read back by the XML
// model: a joined text that is not well-formed raises here.
QStringList ItemIds(const QString &text)
{
    XmlDocument doc;
    doc.LoadFromText(text);
    QStringList ids;
    for (XmlNode item = doc.DocumentElement().FirstChild(); !item.IsNull(); item = item.NextSibling()) {
        if (item.NodeKind() == XmlNode::Element)
            ids.append(item.Attribute(QStringLiteral("id")));
    }
    return ids;
}

QString Joined(const QStringList &pages)
{
    FortnoxListPages joined(QStringLiteral("Articles"), pages.first());
    for (int n = 1; n < pages.size(); ++n)
        joined.Append(pages.at(n), n + 1);
    return joined.Text();
}

} // namespace

TEST(FortnoxListPages, JoinsTheItemsOfEveryPageUnderTheFirstPagesRoot)
{
    struct Case
    {
        const char *name;
        QStringList pages;
        QStringList ids;
    };
    const QList<Case> cases{
        {"plain pages",
         {R"(<Articles TotalPages="2"><Article id="1"/></Articles>)",
          R"(<Articles TotalPages="2"><Article id="2"/><Article id="3"/></Articles>)"},
         {"1", "2", "3"}},
        {"every page declared, with a comment before its root",
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Articles TotalPages=\"3\">\n  <Article id=\"1\"/>\n</Articles>",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- <Articles> page 2 -->\n<Articles TotalPages=\"3\">"
          "<Article id=\"2\"/></Articles>",
          "\xEF\xBB\xBF<?xml version=\"1.0\"?><Articles TotalPages=\"3\"><Article id=\"3\"/></Articles>"},
         {"1", "2", "3"}},
        {"an empty last page",
         {R"(<Articles TotalPages="2"><Article id="1"/></Articles>)", R"(<Articles TotalPages="2" CurrentPage="2"/>)"},
         {"1"}},
        {"an empty first page",
         {R"(<Articles TotalPages="2" />)", R"(<Articles TotalPages="2"><Article id="2"/></Articles>)"},
         {"2"}},
        {"a '>' in a root attribute and blanks in the closing tag",
         {R"(<Articles TotalPages="2" Note="a > b"><Article id="1"/></Articles >)",
          R"(<Articles Note='x>y' TotalPages="2"><Article id="2"/></Articles  >)"},
         {"1", "2"}},
        {"root names in another letter case",
         {R"(<articles TotalPages="2"><Article id="1"/></articles>)",
          R"(<ARTICLES TotalPages="2"><Article id="2"/></ARTICLES>)"},
         {"1", "2"}},
        {"an item whose name begins like the root's",
         {R"(<Articles TotalPages="2"><Articles2 id="1"/></Articles>)",
          R"(<Articles TotalPages="2"><Articles2 id="2"/></Articles>)"},
         {"1", "2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = Joined(c.pages);
        EXPECT_EQ(ItemIds(text), c.ids) << text.toStdString();
    }
}

TEST(FortnoxListPages, KeepsTheFirstPagesDeclarationAndRootAttributes)
{
    const QString text = Joined({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Articles TotalPages=\"2\"><Article id=\"1\"/></Articles>",
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Articles TotalPages=\"2\"><Article id=\"2\"/></Articles>"});
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Articles TotalPages=\"2\"><Article id=\"1\"/>"
                    "<Article id=\"2\"/></Articles>");
}

TEST(FortnoxListPages, PageThatIsNoListOfTheRootRaises)
{
    const QString first = R"(<Articles TotalPages="2"><Article id="1"/></Articles>)";
    const QString expected = ServiceTexts::FortnoxPageNotList.arg(2).arg("Articles");
    for (const QString &page : {QStringLiteral("<ErrorInformation><Code>1</Code></ErrorInformation>"),
                               QStringLiteral("<Articles TotalPages=\"2\"><Article id=\"2\"/></Articles><!-- end -->"),
                               QStringLiteral("<Articles TotalPages=\"2\"><Article id=\"2\"/>"),
                               QStringLiteral("no markup at all"), QString()}) {
        SCOPED_TRACE(page.toStdString());
        FortnoxListPages joined(QStringLiteral("Articles"), first);
        try {
            joined.Append(page, 2);
            ADD_FAILURE() << "no error";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), expected);
        }
    }
}
