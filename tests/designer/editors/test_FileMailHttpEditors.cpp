// The editors of the file, mail, SMS, HTTP and TCP actions over the real
// actions: the memo and line texts, the enumeration lists, the port boxes,
// the header grid and the mock-up highlighting.

#include "actions/THttpAction.h"
#include "actions/TSendMailAction.h"
#include "actions/TTcpIpAction.h"
#include "actions/TWriteToFileAction.h"
#include "core/gui/FileDialogs.h"
#include "core/support/Exception.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TEditorFormHttp.h"
#include "designer/editors/TEditorFormWriteToFile.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The lookup goes by object name and widget class together, so a control that exists under this
// name but has another class counts as missing too. qFatal ends the whole test program instead of
// failing one row, which is why callers use the returned pointer without a null check.
template <typename Control>
Control *control(const TActionEditFrame &frame, const QString &name)
{
    auto *found = frame.findChild<Control *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

} // namespace

// Data flows from the action into the widgets when OpenEditor makes the frame, and back into the
// action on Save. A test therefore sets action fields before opening and reads them after saving.
// The script is declared ahead of the frame in each test, so the frame, which works on an action
// of that script, is destroyed first.
class TestFileMailHttpEditors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the test functions, so the editors are registered by the
    // time the first OpenEditor asks for one.
    void initTestCase() { RegisterEditorsOnce(); }

    // --- Write to file --------------------------------------------------------

    void writeToFileStoresEveryLineWithABreak_data()
    {
        // QFETCH in the test function finds these columns by name and type, so a renamed or
        // retyped column has to change in both places.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("one line without break") << "Hello" << "Hello\n";
        QTest::newRow("two lines") << "a\nb" << "a\nb\n";
        // The memo holds two lines here, "a" and an empty last one. The empty last line adds no
        // break of its own, so the result is "a\n" and not "a\n\n".
        QTest::newRow("already ends with a break") << "a\n" << "a\n";
        QTest::newRow("empty line kept inside") << "a\n\nb" << "a\n\nb\n";
        // A memo without text stores nothing at all, not a single break.
        QTest::newRow("empty memo") << "" << "";
    }

    // The action starts without a text from the test, so what is compared comes from the memo
    // alone, by way of Save.
    void writeToFileStoresEveryLineWithABreak()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TJuxtornScript script;
        auto *action = static_cast<TWriteToFileAction *>(AddAction(script, "TWriteToFileAction", "Write1"));
        auto frame = OpenEditor(action);
        control<QPlainTextEdit>(*frame, "eText")->setPlainText(typed);
        frame->Save();
        QCOMPARE(action->Text, stored);
    }

    // A text stored with Windows line breaks opens as its lines.
    void writeToFileLoadsTheTextAsLines()
    {
        TJuxtornScript script;
        auto *action = static_cast<TWriteToFileAction *>(AddAction(script, "TWriteToFileAction", "Write1"));
        // The text goes straight into the action, before the frame is opened, because the memo is
        // filled while opening.
        action->Text = QStringLiteral("one\r\ntwo\r\n");
        auto frame = OpenEditor(action);
        // The final break closes the second line and does not show as an empty third one.
        QCOMPARE(control<QPlainTextEdit>(*frame, "eText")->toPlainText(), QStringLiteral("one\ntwo"));
        frame->Save();
        // Saving without typing still rewrites the line breaks: "one\r\ntwo\r\n" comes back as
        // "one\ntwo\n".
        QCOMPARE(action->Text, QStringLiteral("one\ntwo\n"));
    }

    void writeToFileBrowsesWithoutAFilterAndKeepsTheTextOnCancel()
    {
        TJuxtornScript script;
        auto *action = static_cast<TWriteToFileAction *>(AddAction(script, "TWriteToFileAction", "Write1"));
        action->FileName = QStringLiteral("/data/old.txt");
        auto frame = OpenEditor(action);
        auto dialogs = std::make_unique<ScriptedFileDialogs>();
        // The plain pointer has to be taken before the move below empties the owning one; the test
        // sets its answers through it.
        ScriptedFileDialogs *answers = dialogs.get();
        auto previous = InstallFileDialogs(std::move(dialogs));
        auto *box = control<QLineEdit>(*frame, "eFileName");
        auto *browse = control<QPushButton>(*frame, "btnBrowseFile");

        // An empty answer plays the part of a cancelled dialog, and the path already in the box
        // has to survive it.
        answers->NextAnswer.clear();
        browse->click();
        QCOMPARE(box->text(), QStringLiteral("/data/old.txt"));
        answers->NextAnswer = QStringLiteral("/data/new.txt");
        browse->click();
        QCOMPARE(box->text(), QStringLiteral("/data/new.txt"));
        // Hands the earlier dialogs back, so that later tests do not meet the scripted answers.
        InstallFileDialogs(std::move(previous));
    }

    // --- Mail ------------------------------------------------------------------

    void mailTlsListStoresTheEnumerationPosition_data()
    {
        // The expected values are written as enumerators, not as repeated indexes, so a changed
        // order in either the list or the enumeration fails a row.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("stored");
        QTest::newRow("No TLS support") << 0 << int(TSendMailAction::utNoTLSSupport);
        QTest::newRow("Implicit TLS") << 1 << int(TSendMailAction::utUseImplicitTLS);
        QTest::newRow("Require TLS") << 2 << int(TSendMailAction::utUseRequireTLS);
        QTest::newRow("Explicit TLS") << 3 << int(TSendMailAction::utUseExplicitTLS);
    }

    // Covers both directions: a chosen index must be saved as the matching enumeration value, and
    // a new frame over the same action must show the text at that index again.
    void mailTlsListStoresTheEnumerationPosition()
    {
        QFETCH(int, index);
        QFETCH(int, stored);
        TJuxtornScript script;
        auto *action = static_cast<TSendMailAction *>(AddAction(script, "TSendMailAction", "Mail1"));
        auto frame = OpenEditor(action);
        auto *tls = control<QComboBox>(*frame, "eTLS");
        // The count is checked first because a combo box given an index beyond its end drops its
        // selection instead of reporting an error.
        QCOMPARE(tls->count(), 4);
        tls->setCurrentIndex(index);
        frame->Save();
        QCOMPARE(int(action->TLS), stored);

        // A second frame is needed to test loading, since the first one still shows what the test
        // itself selected.
        auto reopened = OpenEditor(action);
        QCOMPARE(control<QComboBox>(*reopened, "eTLS")->currentText(), EditorTexts::Transfer::TlsModes.at(index));
    }

    void mailPortShowsDecimalAndRefusesText()
    {
        TJuxtornScript script;
        auto *action = static_cast<TSendMailAction *>(AddAction(script, "TSendMailAction", "Mail1"));
        action->Port = 25;
        auto frame = OpenEditor(action);
        auto *port = control<QLineEdit>(*frame, "ePort");
        QCOMPARE(port->text(), QStringLiteral("25"));

        port->setText(QStringLiteral("smtp"));
        // The failed save must leave both sides alone: the box keeps "smtp" for the user to
        // correct and the action keeps 25.
        QVERIFY_THROWS_EXCEPTION(EConvertError, frame->Save());
        QCOMPARE(port->text(), QStringLiteral("smtp"));
        QCOMPARE(action->Port, 25);

        // The same frame is used again on purpose, to show that a refused save does not block a
        // later one.
        port->setText(QStringLiteral("587"));
        frame->Save();
        QCOMPARE(action->Port, 587);
    }

    void mailBodyGoesLineByLineAndPasswordIsMasked()
    {
        TJuxtornScript script;
        auto *action = static_cast<TSendMailAction *>(AddAction(script, "TSendMailAction", "Mail1"));
        // The empty middle entry must become an empty line in the memo, not vanish.
        action->Body = {QStringLiteral("Dear %Name%,"), QString(), QStringLiteral("regards")};
        action->Password = QStringLiteral("secret");
        auto frame = OpenEditor(action);
        auto *body = control<QPlainTextEdit>(*frame, "eBody");
        QCOMPARE(body->toPlainText(), QStringLiteral("Dear %Name%,\n\nregards"));
        QCOMPARE(control<QLineEdit>(*frame, "ePassword")->echoMode(), QLineEdit::Password);
        QVERIFY(control<QPushButton>(*frame, "btnBrowse"));

        body->setPlainText(QStringLiteral("one\ntwo"));
        frame->Save();
        // The body is kept as one list entry per line without breaks, unlike the write-to-file
        // text, which is a single string with a break after its lines.
        QCOMPARE(action->Body, QStringList({QStringLiteral("one"), QStringLiteral("two")}));
        // Masking concerns the display only; a save that never touched the password box must write
        // back the real text, not the mask.
        QCOMPARE(action->Password, QStringLiteral("secret"));
    }

    void smsPasswordIsMaskedAndProviderIsAList()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, "TSendSmsAction", "Sms1");
        auto frame = OpenEditor(action);
        QCOMPARE(control<QLineEdit>(*frame, "ePassword")->echoMode(), QLineEdit::Password);
        auto *provider = control<QComboBox>(*frame, "eProvider");
        // The list position is what gets stored, so the entry at position 1 is pinned by its text
        // before 1 is expected in the action.
        QCOMPARE(provider->itemText(1), QStringLiteral("Infobip"));
        provider->setCurrentIndex(1);
        frame->Save();
        // The property is read by name through the base class. A misspelt name would give an
        // invalid value that converts to 0, so expecting 1 also catches that.
        QCOMPARE(action->property("Provider").toInt(), 1);
    }

    // --- HTTP and TCP ----------------------------------------------------------

    void httpHeadersOpenAsOneRowEach_data()
    {
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<int>("rows");
        QTest::newRow("three headers") << QStringList{"Accept=text/xml", "X-Id=%Id%", "Empty="} << 3;
        // An action without headers still opens with one blank row, which gives the user a place
        // to type.
        QTest::newRow("no headers: one empty row") << QStringList() << 1;
    }

    void httpHeadersOpenAsOneRowEach()
    {
        QFETCH(QStringList, headers);
        QFETCH(int, rows);
        TJuxtornScript script;
        auto *action = static_cast<THttpAction *>(AddAction(script, "THttpAction", "Http1"));
        action->Headers = headers;
        auto frame = OpenEditor(action);
        auto *grid = control<QTableWidget>(*frame, "eHeaders");
        QCOMPARE(grid->rowCount(), rows);
        // Row 1 has filled cells only in the data row with headers; the other one has a single
        // row, and item(1, 0) would be null there.
        if (!headers.isEmpty()) {
            QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("X-Id"));
            QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("%Id%"));
        }
        frame->Save();
        // The list must come back unchanged. For the row without headers this means that the blank
        // grid row is not saved as a header "=".
        QCOMPARE(action->Headers, headers);
    }

    void httpHeaderRowsWithoutNameAreDropped()
    {
        TJuxtornScript script;
        auto *action = static_cast<THttpAction *>(AddAction(script, "THttpAction", "Http1"));
        auto frame = OpenEditor(action);
        auto *grid = control<QTableWidget>(*frame, "eHeaders");
        const QList<QStringList> cells = {
            {"Accept", "text/xml"}, {"", "orphan value"}, {"X-Empty", ""}, {"", ""}, {"Last", "1"}};
        // The rows have to exist before they are filled, because the table ignores an item set
        // outside its range.
        grid->setRowCount(int(cells.size()));
        // The table takes ownership of the items, so they are not deleted here.
        for (int row = 0; row < cells.size(); ++row)
            for (int column = 0; column < 2; ++column)
                grid->setItem(row, column, new QTableWidgetItem(cells.at(row).at(column)));
        frame->Save();
        // The name decides whether a row is kept. "orphan value" goes because its name is empty,
        // while "X-Empty" stays with an empty value, and the remaining rows keep their order.
        QCOMPARE(action->Headers, QStringList({"Accept=text/xml", "X-Empty=", "Last=1"}));
    }

    void httpHeaderPopupOnlyInTheValueColumn()
    {
        TJuxtornScript script;
        auto frame = OpenEditor(AddAction(script, "THttpAction", "Http1"));
        auto *http = static_cast<TEditorFormHttp *>(frame.get());
        QLineEdit nameEditor;
        QLineEdit valueEditor;
        // The handler is called directly with loose line edits in place of real cell editors; the
        // second argument is the column, 0 for the name and 1 for the value. A new line edit has
        // the default policy, so both calls must actually set one.
        http->eHeadersGetEditText(&nameEditor, 0);
        http->eHeadersGetEditText(&valueEditor, 1);
        QCOMPARE(nameEditor.contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(valueEditor.contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void mockupHighlightingFollowsTheFirstCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("XML answer") << "<a>1</a>" << int(CodeEditor::Json) << int(CodeEditor::Xml);
        QTest::newRow("JSON array") << "[1, 2]" << int(CodeEditor::Xml) << int(CodeEditor::Json);
        QTest::newRow("JSON object") << "{\"a\": 1}" << int(CodeEditor::PlainText) << int(CodeEditor::Json);
        // Only the very first character counts. The blank is not skipped, so the brace behind it
        // does not switch the language to JSON.
        QTest::newRow("blank before brace keeps XML") << " {\"a\": 1}" << int(CodeEditor::Xml) << int(CodeEditor::Xml);
        QTest::newRow("plain text keeps JSON") << "OK" << int(CodeEditor::Json) << int(CodeEditor::Json);
        QTest::newRow("empty keeps plain") << "" << int(CodeEditor::PlainText) << int(CodeEditor::PlainText);
    }

    void mockupHighlightingFollowsTheFirstCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, before);
        QFETCH(int, after);
        // The rule is tested first as a plain function, then again through the editor's own text
        // box further down.
        QCOMPARE(int(TEditorFormHttp::MockupHighlighting(text, CodeEditor::Language(before))), after);

        TJuxtornScript script;
        auto frame = OpenEditor(AddAction(script, "THttpAction", "Http1"));
        auto *http = static_cast<TEditorFormHttp *>(frame.get());
        http->eMockupResponse->SetHighlighting(CodeEditor::Language(before));
        // The language is set before the text because the new text is what triggers the choice:
        // with "<a>1</a>" the box goes from JSON to XML at this call.
        http->eMockupResponse->SetText(text);
        QCOMPARE(int(http->eMockupResponse->Highlighting()), after);
    }

    void mockupLoadedFromTheActionIsHighlighted()
    {
        TJuxtornScript script;
        auto *action = static_cast<THttpAction *>(AddAction(script, "THttpAction", "Http1"));
        // The lines are in the action before the frame opens, so the "<" of the first one has to
        // select XML during loading, without any typing.
        action->MockupResponse = {QStringLiteral("<r>"), QStringLiteral("</r>")};
        auto frame = OpenEditor(action);
        QCOMPARE(static_cast<TEditorFormHttp *>(frame.get())->eMockupResponse->Highlighting(), CodeEditor::Xml);
    }

    void tcpPortMustBeAWholeNumber()
    {
        TJuxtornScript script;
        auto *action = static_cast<TTcpIpAction *>(AddAction(script, "TTcpIpAction", "Tcp1"));
        action->Port = 9100;
        auto frame = OpenEditor(action);
        auto *port = control<QLineEdit>(*frame, "ePort");
        QCOMPARE(port->text(), QStringLiteral("9100"));
        port->setText(QStringLiteral("91x"));
        // The text must be refused as a whole; reading just the leading 91 would quietly store a
        // wrong port.
        QVERIFY_THROWS_EXCEPTION(EConvertError, frame->Save());
        QCOMPARE(action->Port, 9100);
    }

    // Each editor of the family is the registered one of its action.
    void editorsAreRegistered_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("editor");
        // The entries are the middle part of the class names: "Http" gives THttpAction and
        // TEditorFormHttp. A pair that does not follow this pattern cannot be added here.
        const QStringList kinds = {"CopyFile", "DeleteFile", "ExtractFilePart", "Files", "FileExists",
                                   "FolderExists", "WriteToFile", "SendMail", "SendSms", "Http", "TcpIp",
                                   "ExcelObject", "ExcelRead", "ExcelWrite", "NiceLabel", "DymoLabel"};
        for (const QString &kind : kinds)
            QTest::newRow(qPrintable(kind)) << QStringLiteral("T%1Action").arg(kind)
                                            << QStringLiteral("TEditorForm%1").arg(kind);
    }

    void editorsAreRegistered()
    {
        QFETCH(QString, action);
        QFETCH(QString, editor);
        TJuxtornScript script;
        auto frame = OpenEditor(AddAction(script, action, "A1"));
        // metaObject() is virtual and names the real class of the frame. An editor class without
        // Q_OBJECT would report its base class here and fail.
        QCOMPARE(QString::fromLatin1(frame->metaObject()->className()), editor);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below, after the
// class.
QTEST_MAIN(TestFileMailHttpEditors)
#include "test_FileMailHttpEditors.moc"
