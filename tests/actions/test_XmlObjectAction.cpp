/*
 * Checks how the document action chooses its source, builds a document from it, and gives it back
 * as text or as encoded bytes. Each test has its own temporary directory for input and output
 * files. Linked read and write actions look at or fill the document during a run, and the external
 * tool xmlstarlet serves as an independent reader of the saved bytes. The document exists only
 * after a successful build, so most checks follow RunScript.
 */
#include "XmlActionFixture.h"

#include "actions/TXmlReadAction.h"
#include "actions/TXmlWriteAction.h"
#include "core/files/StoredPath.h"
#include "core/support/CodePage.h"
#include "tests/support/SharedSettingsGuard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class XmlObjectActions : public XmlActions
{
protected:
    // Returns the full path for direct use as a file name. The file is closed when the method
    // returns, so the bytes are on disk before anything reads them.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // xmlstarlet's answer to the arguments for the file; its exit code must
    // be 0.
    static QString Starlet(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xmlstarlet"), arguments);
        // The wait also fails when the program cannot be started, so a machine without xmlstarlet
        // fails the test rather than skipping it.
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir dir;
    SharedSettingsGuard settings;
};

// In ISO-8859-1 each accented letter is a single byte that is not valid UTF-8 here, so decoding
// with the wrong code page would show. The line breaks match the saved form, because the test
// compares the two texts exactly.
const QString Latin1Xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                         "<city name=\"Köln\">Straße à Zürich</city>\n");

} // namespace

// The cases take away one source after another: with all three set the file wins, then the
// variable, then the template. A blank template gives a document with only its declaration.
TEST_F(XmlObjectActions, BuildsItsDocumentFromEachSourceAndKeepsTheResolvedSource)
{
    // Maps drive C to the temporary directory, so C:\\a.xml opens the file written below and the
    // log shows the local path.
    SetProgramStoredPathDrives({{u'C', dir.path()}});
    // Gives %V.Text% the value x, which tells the expanded variable from the template, where the
    // same text stays as it is. The log message quotes the variable before expansion.
    Add<TRunTestValue>(script, "V")->Text = "x";
    write("a.xml", "<from>file</from>");
    struct Case
    {
        const char *name;
        QStringList lines;
        QString fileName;
        QString variable;
        TXmlObjectAction::TXmlObjectSource resolved;
        QString xml;
        QString message;
    };
    const QString declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const Case cases[] = {
        {"file first", {"<t/>"}, "C:\\a.xml", "<v/>", TXmlObjectAction::xosFile, declaration + "<from>file</from>",
         "load from " + dir.filePath("a.xml")},
        {"then the variable, expanded", {"<t/>"}, {}, "<v>%V.Text%</v>", TXmlObjectAction::xosVariable,
         declaration + "<v>x</v>", "load from <v>%V.Text%</v>"},
        {"then the template, literally", {"<t>", "%V.Text%</t>"}, {}, {}, TXmlObjectAction::xosDoc,
         declaration + "<t>\n%V.Text%</t>", "load from template"},
        {"an empty template", {" "}, {}, {}, TXmlObjectAction::xosDoc, declaration, "empty XML"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // A new action is needed for each case because the run stores the source it settled on in
        // Source, which would then decide the next case.
        auto *object = Add<TXmlObjectAction>(script, "X");
        object->AutoIndent = false;
        object->Template = test.lines;
        object->FileName = test.fileName;
        object->Variable = test.variable;
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess) << Errors();
        EXPECT_EQ(object->Source, test.resolved);
        EXPECT_EQ(object->GetValue("XML", false).toText(), test.xml);
        EXPECT_EQ(log.Texts(mtActionExecuted).last(), "X: " + test.message);
        // Removes the action so that the next run contains a single X.
        delete object;
    }
}

TEST_F(XmlObjectActions, OffersItsTextAsXmlInAnyLetterCase)
{
    TXmlObjectAction *object = Object("<a>\n  <b>1</b>\n</a>");
    // Setting the template builds nothing; the text is available only once the action has run.
    EXPECT_EQ(ErrorOf([&] { object->GetValue("XML", false); }), "Action X has no XML document");
    RunScript();
    // The template has no declaration and no final line break; saving adds both.
    const QString text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n  <b>1</b>\n</a>\n";
    EXPECT_EQ(object->GetValue("XML", false), Variant(text));
    EXPECT_EQ(object->GetValue("xml", false), Variant(text));
    EXPECT_EQ(ErrorOf([&] { object->GetValue("JSON", false); }), "Action X does not know anything about the JSON.");
    QStringList variables;
    object->GetVariables(variables);
    EXPECT_EQ(variables, QStringList{"X.XML"});
}

// Covers a failure while parsing and one caused by the encoding. In both cases the action must end
// up without a document rather than with a partial one.
TEST_F(XmlObjectActions, AFailedBuildLeavesNoDocument)
{
    auto *object = Object("<a>");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(object->Document(), nullptr);
    EXPECT_TRUE(log.Texts(mtActionError).last().startsWith("X: XML parse error"));
    // The template is now well-formed, so only the unknown encoding can make this run fail.
    object->Template = QStringList{"<a/>"};
    object->Encoding = "NO-SUCH-PAGE";
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(object->Document(), nullptr);
}

TEST_F(XmlObjectActions, AnIso88591FileGivesTheRightXmlText)
{
    auto *object = Add<TXmlObjectAction>(script, "X");
    object->FileName = write("latin1.xml", CodePage::fromUnicode(Latin1Xml, "ISO-8859-1"));
    auto *read = Linked<TXmlReadAction>(script, "R", object);
    Item(read->Values(), "/city", "City", "name");
    Item(read->Values(), "/CITY", "Text");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    // The text is Unicode here yet keeps the ISO-8859-1 declaration of the file.
    EXPECT_EQ(object->GetValue("XML", false).toText(), Latin1Xml);
    EXPECT_EQ(read->GetValue("City", false), Variant(QStringLiteral("Köln")));
    EXPECT_EQ(read->GetValue("Text", false), Variant(QStringLiteral("Straße à Zürich")));
}

// The external entity stays unresolved: the run succeeds, but the file's content appears neither
// in the value of the node nor in the document's text.
TEST_F(XmlObjectActions, ADoctypeEntityNamingALocalFileIsNotRead)
{
    const QString secret = write("secret.txt", "TOP-SECRET");
    TXmlObjectAction *object = Object("<!DOCTYPE a [<!ENTITY s SYSTEM \"file://" + secret + "\">]><a>&s;</a>");
    auto *read = Linked<TXmlReadAction>(script, "R", object);
    Item(read->Values(), "/a");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors();
    EXPECT_FALSE(read->GetValue("a", false).toText().contains("TOP-SECRET"));
    EXPECT_FALSE(object->GetValue("XML", false).toText().contains("TOP-SECRET"));
}

TEST_F(XmlObjectActions, XmlstarletReadsWrittenDocumentsInUtf8AndIso88591)
{
    for (const char *encoding : {"UTF-8", "ISO-8859-1"}) {
        SCOPED_TRACE(encoding);
        auto *object = Object("");
        object->Encoding = QString::fromLatin1(encoding);
        auto *writer = Linked<TXmlWriteAction>(script, "W", object);
        Item(writer->Values(), "/Export/Row");
        // The markup characters here and the quotes in the attribute below must be escaped on
        // saving, or xmlstarlet would reject the file or return other text.
        Item(writer->Values(), "/Export/Row/Name", {}, {}, QStringLiteral("Grüße <&> à"));
        // The attribute goes to the newest Row, so it has to come before the item that opens the
        // second one; the query expects it on Row[1].
        Item(writer->Values(), "/Export/Row", {}, "city", QStringLiteral("Köln \"Süd\""));
        Item(writer->Values(), "/Export/Row");
        Item(writer->Values(), "/Export/Row/Name", {}, {}, "second");
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess) << Errors();
        // Save gives the bytes in the chosen encoding, which the Unicode text of the XML value
        // could not show.
        const QString path = write(QStringLiteral("out-%1.xml").arg(encoding), object->Document()->Save());
        EXPECT_EQ(Starlet({"val", "-w", "-q", path}), "");
        EXPECT_EQ(Starlet({"sel", "-T", "-E", "UTF-8", "-t", "-v", "/Export/Row[1]/Name", "-n", "-v",
                           "/Export/Row[1]/@city", "-n", "-v", "count(/Export/Row)", path}),
                  QStringLiteral("Grüße <&> à\nKöln \"Süd\"\n2"));
        delete writer;
        delete object;
    }
}

// GetXml returns the text of the source named by Source and leaves the document unbuilt; with
// xosAuto it gives empty text.
TEST_F(XmlObjectActions, GivesItsSourceTextWithoutBuildingTheDocument)
{
    Add<TRunTestValue>(script, "V")->Text = "x";
    auto *object = Add<TXmlObjectAction>(script, "X");
    object->Template = QStringList{"<a>", "%V.Text%</a>"};
    // The two escaped bytes are the UTF-8 form of ö. The file has no declaration, so it is read as
    // UTF-8.
    object->FileName = write("a.xml", "<city>K\xC3\xB6ln</city>");
    object->Variable = "<v>%V.Text%</v>";
    // Template lines are joined with CR LF here, while the built document has plain LF because an
    // XML parser normalizes line ends.
    const std::pair<TXmlObjectAction::TXmlObjectSource, QString> cases[] = {
        {TXmlObjectAction::xosDoc, "<a>\r\n%V.Text%</a>"},
        {TXmlObjectAction::xosFile, QStringLiteral("<city>Köln</city>")},
        {TXmlObjectAction::xosVariable, "<v>x</v>"},
        {TXmlObjectAction::xosAuto, ""},
    };
    for (const auto &[source, xml] : cases) {
        object->Source = source;
        EXPECT_EQ(object->GetXml(), xml);
        EXPECT_EQ(object->Document(), nullptr);
    }
    // Source is still xosAuto from the last case, so this call has to choose a source itself,
    // takes the file and builds the document.
    object->PrepareDesignTimeValue();
    ASSERT_NE(object->Document(), nullptr);
    EXPECT_EQ(object->Source, TXmlObjectAction::xosFile);
}
