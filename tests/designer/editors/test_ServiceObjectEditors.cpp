// The object editors of the outside services (accounting, point of sale,
// shop, product catalogue): kind lists by value, bindings, masked secrets,
// the copy step of a new action and the template samples, which are read
// back by xmlstarlet and python3's json module.

#include "actions/services/ServiceAddresses.h"
#include "core/support/RecordingNotifier.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/ServiceKindList.h"
#include "designer/editors/ServiceTemplateSamples.h"
#include "designer/editors/TCopyPropertiesForm.h"
#include "designer/editors/TEditorFormServiceObject.h"
#include "tests/designer/editors/ServiceEditorSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

using namespace EditorTexts::Services;

namespace {

// Each test adds an action to a fresh script by class name, opens its editor frame, reads or works
// the controls and compares the action's properties after Save. Messages the editors raise land in
// a recording notifier, so a test can check both the text shown and that nothing was shown. The
// template samples are checked as text and through external programs fed on standard input, so
// those tests need the programs installed. Script, notifier and service addresses are set up anew
// for each data row, and frames are local to a test, so they are gone before cleanup drops the
// script.
const char *const ObjectType = "ObjectType";

// Gives the frame as the service object editor, or null if OpenEditor built another kind of frame.
// The pointer is borrowed: it is valid only as long as the caller keeps the frame.
TEditorFormServiceObject *ObjectEditor(const std::unique_ptr<TActionEditFrame> &frame)
{
    return qobject_cast<TEditorFormServiceObject *>(frame.get());
}

// Collects the captions in list order, so comparing the result checks the order and the number of
// entries as well as their wording.
QStringList Captions(const QComboBox *list)
{
    QStringList captions;
    for (int i = 0; i < list->count(); ++i)
        captions.append(list->itemText(i));
    return captions;
}

// The accounting service's article sample as its users know it.
const QString FortnoxArticle = QStringLiteral(R"(<Article>
  <ArticleNumber>2</ArticleNumber>
  <Bulky>false</Bulky>
  <ConstructionAccount>0</ConstructionAccount>
  <Depth/>
  <Description>Spoon</Description>
  <DisposableQuantity>12</DisposableQuantity>
  <EAN>99999999</EAN>
  <EUAccount>3000</EUAccount>
  <EUVATAccount>3000</EUVATAccount>
  <ExportAccount>3000</ExportAccount>
  <Height/>
  <Housework>false</Housework>
  <HouseworkType/>
  <Manufacturer>Holvan1</Manufacturer>
  <ManufacturerArticleNumber/>
  <Note/>
  <PurchaseAccount>4000</PurchaseAccount>
  <PurchasePrice>10</PurchasePrice>
  <QuantityInStock>32</QuantityInStock>
  <ReservedQuantity>20</ReservedQuantity>
  <SalesAccount>3000</SalesAccount>
  <StockGoods>true</StockGoods>
  <StockPlace>102A</StockPlace>
  <StockValue>320</StockValue>
  <StockWarning/>
  <SupplierName/>
  <SupplierNumber/>
  <Type>STOCK</Type>
  <Unit/>
  <VAT>0</VAT>
  <WebshopArticle>false</WebshopArticle>
  <Weight>200</Weight>
  <Width/>
  <Expired>false</Expired>
  <SalesPrice/>
</Article>)");

// Pipes the document to xmlstarlet, where "-" stands for standard input, and returns the value of
// the XPath expression. The output is trimmed to drop the line end, so leading or trailing blanks
// of a value can't be tested this way. A node that doesn't exist reads as an empty string, and
// numbers come back as text for the caller to convert.
QString Xmlstarlet(const QString &xml, const QString &expression)
{
    return QString::fromUtf8(
        RunWithInput(QStringLiteral("xmlstarlet"), {"sel", "-t", "-v", expression, "-"}, xml).trimmed());
}

// Checks well-formedness only, not a schema. The quiet option suppresses the report, so the exit
// code is the whole verdict.
bool WellFormed(const QString &xml)
{
    // Starting from -1 makes a run that never reports an exit code count as not well-formed.
    int exitCode = -1;
    RunWithInput(QStringLiteral("xmlstarlet"), {"val", "-q", "-w", "-"}, xml, &exitCode);
    return exitCode == 0;
}

} // namespace

class TestServiceObjectEditors : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, while init and cleanup run around every data
    // row.
    void initTestCase() { RegisterEditorsOnce(); }

    // Gives each data row its own script and an empty message record, so counts such as "exactly
    // one message" hold without clearing anything inside the tests.
    void init()
    {
        script = std::make_unique<TJuxtornScript>();
        notifier = std::make_shared<RecordingNotifier>();
        // The guard from the previous row was already released in cleanup. Assigning over a live
        // one would construct the new guard before destroying the old.
        scoped = std::make_unique<ScopedNotifier>(notifier);
        // Default-constructed addresses stand for "nothing configured", which the tests that don't
        // install their own rely on.
        ServiceAddresses().Install();
    }

    // Runs even when a check has failed and left the test function early, so anything that must be
    // undone belongs here and not at the end of a test.
    void cleanup()
    {
        scoped.reset();
        script.reset();
        // Takes back addresses a test has installed, such as the accounting address in
        // accountingSamples, before other code can pick them up.
        ServiceAddresses().Install();
    }

    // Each caption carries its kind's value; the list shows the value the
    // action holds and saves the selected one back by value.
    void kindListsGoByValue_data()
    {
        QTest::addColumn<QString>("actionClass");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("values");
        // The two lists of a row run in parallel: position 4 pairs "Orders" with foOrders, and the
        // same position is the index expected in the list. An entry added to one list needs its
        // partner at the same place in the other.
        QTest::newRow("accounting") << "TFortnoxObjectAction"
                                    << QStringList{"Articles", "Article", "Customers", "Customer", "Orders",
                                                   "Order", "Suppliers", "Supplier", "Invoices", "Invoice",
                                                   "Terms of payment", "Term of payment", "Way of Deliveries",
                                                   "Way of Delivery"}
                                    << QStringList{"foArticles", "foArticle", "foCustomers", "foCustomer",
                                                   "foOrders", "foOrder", "foSuppliers", "foSupplier",
                                                   "foInvoices", "foInvoice", "foPaymentTerms", "foPaymentTerm",
                                                   "foDeliversWay", "foDeliverWay"};
        QTest::newRow("point of sale") << "TOpenSolutionObjectAction"
                                       << QStringList{"Articles", "Article", "Categories", "Category", "Accouts",
                                                      "Inventory transactions", "Inventory articles",
                                                      "Inventory units", "Stock transactions"}
                                       << QStringList{"osoArticles", "osoArticle", "osoCategories", "osoCategory",
                                                      "osoAccounts", "osoInventoryTransactions",
                                                      "osoInventoryArticles", "osoInventoryUnits",
                                                      "osoStockTransactions"};
        QTest::newRow("shop") << "TOpenCartObjectAction"
                              << QStringList{"Products", "Product", "Orders", "Order", "Manufacturers",
                                             "Manufacturer", "Order difference", "Cancel order"}
                              << QStringList{"ocoProducts", "ocoProduct", "ocoOrders", "ocoOrder",
                                             "ocoManufacturers", "ocoManufacturer", "ocoOrderDiff",
                                             "ocoCancelOrder"};
        QTest::newRow("catalogue") << "TSystembolagetObjectAction"
                                   << QStringList{"Products", "Countries", "Tags"}
                                   << QStringList{"sboProducts", "sboCountries", "sboTags"};
    }

    // Walks through every kind of a service twice over: once as the value held when the editor
    // opens, and once as the value chosen in the list and saved.
    void kindListsGoByValue()
    {
        QFETCH(QString, actionClass);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, values);
        TJuxScriptAction *action = AddAction(*script, actionClass, "Object1");
        for (int i = 0; i < values.size(); ++i) {
            // The byte array has to be a named variable, since constData() is used again in the
            // check at the end of the round.
            const QByteArray value = values.at(i).toLatin1();
            action->setProperty(ObjectType, EnumValue(action, ObjectType, value.constData()));
            // A new frame is opened in each round, because the test is about what the list shows
            // for the value held at opening.
            auto frame = OpenEditor(action);
            ServiceKindList *list = ObjectEditor(frame)->eAction;
            // The captions are compared letter for letter and before the index, so a wrong list is
            // reported as such and not as a wrong selection.
            QCOMPARE(Captions(list), captions);
            QCOMPARE(list->currentIndex(), i);
            QCOMPARE(list->currentText(), captions.at(i));
            // Another entry saved goes back as its own value.
            const int other = (i + 1) % values.size();
            list->setCurrentIndex(other);
            frame->Save();
            // The message on failure names the value the editor was opened with, not the one that
            // should have been saved.
            QVERIFY2(HoldsValue(action, ObjectType, values.at(other).toLatin1().constData()), value.constData());
        }
    }

    // Pins one position by number, independently of the parallel lists above, and proves that Save
    // takes its value from the list.
    void inventoryTransactionsIsSixthAndSavedBackByValue()
    {
        TJuxScriptAction *action = AddAction(*script, "TOpenSolutionObjectAction", "Pos1");
        action->setProperty(ObjectType, EnumValue(action, ObjectType, "osoInventoryTransactions"));
        auto frame = OpenEditor(action);
        // Indexes count from 0, so the sixth entry is 5.
        QCOMPARE(ObjectEditor(frame)->eAction->currentIndex(), 5);
        QCOMPARE(ObjectEditor(frame)->eAction->currentText(), QString("Inventory transactions"));
        // The action is changed behind the open frame. Without this step the last check would pass
        // even if Save wrote nothing, as the action would still hold its first value.
        action->setProperty(ObjectType, EnumValue(action, ObjectType, "osoArticles"));
        frame->Save();
        QVERIFY(HoldsValue(action, ObjectType, "osoInventoryTransactions"));
    }

    // A kind without a sample must answer Load with a message and leave the text in the box alone.
    void invoicesHaveNoTemplateSample()
    {
        TJuxScriptAction *action = AddAction(*script, "TFortnoxObjectAction", "Fortnox1");
        action->setProperty(ObjectType, EnumValue(action, ObjectType, "foInvoices"));
        // Gives the box some text to lose, so that a refused load which emptied it would be
        // noticed.
        action->setProperty("Template", QStringList{"<Invoice>", "</Invoice>"});
        auto frame = OpenEditor(action);
        TEditorFormServiceObject *editor = ObjectEditor(frame);
        QCOMPARE(editor->eAction->currentText(), QString("Invoices"));
        QTest::mouseClick(editor->btnLoad, Qt::LeftButton);
        // The text is spelled out here instead of taken from the shared constant, which pins the
        // wording itself.
        QCOMPARE(notifier->Texts(), QStringList{"Cannot use template on this object type"});
        // Reading first() is fine because the check above leaves the test unless there is exactly
        // one message.
        QCOMPARE(notifier->Messages().first().Image, mbiInfo);
        // The property holds a list of lines and the box joins them with line feeds, with none
        // after the last.
        QCOMPARE(editor->eTemplate->Text(), QString("<Invoice>\n</Invoice>"));
    }

    // Follows the template through load, save, clear and save on a single frame, so it also shows
    // that a frame can be saved more than once.
    void loadPutsTheSampleOfTheKindAndClearEmptiesIt()
    {
        TJuxScriptAction *action = AddAction(*script, "TFortnoxObjectAction", "Fortnox1");
        action->setProperty(ObjectType, EnumValue(action, ObjectType, "foArticle"));
        // An older template is present, so the checks show that Load replaces the text and doesn't
        // append to it or ask first.
        action->setProperty("Template", QStringList{"<Old/>"});
        auto frame = OpenEditor(action);
        TEditorFormServiceObject *editor = ObjectEditor(frame);
        QTest::mouseClick(editor->btnLoad, Qt::LeftButton);
        QVERIFY(notifier->Texts().isEmpty());
        QCOMPARE(editor->eTemplate->Text(), FortnoxArticle);
        frame->Save();
        // The property gets one entry for each line: the article sample has 36 elements plus the
        // root's end tag, hence 37 entries.
        QCOMPARE(action->property("Template").toStringList(), FortnoxArticle.split(u'\n'));
        QTest::mouseClick(editor->btnClear, Qt::LeftButton);
        QCOMPARE(editor->eTemplate->Text(), QString());
        frame->Save();
        // An empty box must be saved as an empty list. Splitting an empty string at line feeds
        // would give a list with one empty entry, which is not the same.
        QCOMPARE(action->property("Template").toStringList(), QStringList());
    }

    // Every sample the accounting editor offers is well-formed, one element
    // a line with two spaces a level, and only the order's mail body is
    // empty between a start and an end tag.
    void accountingSamples_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("root");
        // The number of elements includes the root.
        QTest::addColumn<int>("elements");
        QTest::addColumn<QString>("url");
        // An empty url means that the root element carries no such attribute.
        QTest::newRow("article") << "foArticle" << "Article" << 36 << "";
        QTest::newRow("customer") << "foCustomer" << "Customer" << 67 << "customers/2";
        QTest::newRow("order") << "foOrder" << "Order" << 67 << "orders/2";
        QTest::newRow("supplier") << "foSupplier" << "Supplier" << 42 << "suppliers/2";
    }

    // Asks for the samples directly by the name of the kind, without an editor, and checks their
    // layout by comparing line counts with element counts.
    void accountingSamples()
    {
        QFETCH(QString, kind);
        QFETCH(QString, root);
        QFETCH(int, elements);
        QFETCH(QString, url);
        ServiceAddresses addresses;
        addresses.FortnoxUrl = "https://books.example.test/3/";
        // The address must be installed before the sample is requested, as the expected links are
        // built from it.
        addresses.Install();
        const QString sample = ServiceTemplateSamples::Fortnox(kind);
        QVERIFY(WellFormed(sample));
        // The expression names the root element whatever it is called, so a wrong root shows up as
        // its actual name.
        QCOMPARE(Xmlstarlet(sample, "name(/*)"), root);
        QCOMPARE(Xmlstarlet(sample, "count(//*)").toInt(), elements);
        // Each element takes one line for its start or empty tag, each nested element with child
        // elements takes another for its end tag, and the final 1 is the root's own end tag. For
        // the article, with no nested groups, that is 36 + 0 + 1 = 37 lines.
        QCOMPARE(sample.count(u'\n') + 1, elements + Xmlstarlet(sample, "count(/*//*[*])").toInt() + 1);
        // A missing attribute and an empty one both read as an empty string, so this row can't
        // tell them apart.
        QCOMPARE(Xmlstarlet(sample, "/*/@url"), url.isEmpty() ? QString() : addresses.FortnoxUrl + url);
        const QStringList lines = sample.split(u'\n');
        for (const QString &line : lines) {
            // The position of the first "<" is the width of the indentation, since the next check
            // requires the trimmed line to begin with it. A line without any "<" gives -1, and -1
            // % 2 is not 0, so it fails as well.
            const qsizetype indent = line.indexOf(u'<');
            QVERIFY2(indent % 2 == 0 && line.trimmed().startsWith(u'<'), qPrintable(line));
            // The back-reference matches a start tag followed at once by its own end tag, which
            // should have been written as an empty element. Only the mail body may take the long
            // form.
            QVERIFY2(!line.contains(QRegularExpression("<(\\w+)></\\1>")) || line.trimmed() == "<EmailBody></EmailBody>",
                     qPrintable(line));
        }
        // Without a url the first line must be exactly the bare start tag, such as "<Article>".
        // With one, the rest of the line is copied from the sample itself: for "Customer" the copy
        // starts at 9, after "<Customer", so only the element's name is compared and its
        // attributes are left to the check above.
        QCOMPARE(lines.first(), QStringLiteral("<%1").arg(root) + (url.isEmpty() ? ">" : lines.first().mid(root.size() + 1)));
        QCOMPARE(lines.last(), QStringLiteral("</%1>").arg(root));
    }

    // Samples a few places of the order that the counts can't vouch for: texts, nesting, the
    // position of a group and the second link.
    void orderSampleDetails()
    {
        const QString sample = ServiceTemplateSamples::Fortnox("foOrder");
        // The braces are part of the expected text: the sample carries the placeholder as it
        // stands.
        QCOMPARE(Xmlstarlet(sample, "/Order/EmailInformation/EmailSubject"), QString("Order {no} bifogas"));
        QCOMPARE(Xmlstarlet(sample, "/Order/OrderRows/OrderRow/Description"), QString("My first article"));
        // The line feeds on both sides make the match cover a whole line, so the four blanks are
        // its complete indentation, two levels deep.
        QVERIFY(sample.contains("\n    <EmailBody></EmailBody>\n"));
        QVERIFY(sample.contains("\n    <OrderRow>\n      <AccountNumber>1130</AccountNumber>\n"));
        QVERIFY(sample.contains("\n  <DeliveryDate>2015-10-13</DeliveryDate>\n"));
        // XPath positions start at 1, so this is the twenty-first child of the order.
        QCOMPARE(Xmlstarlet(sample, "name(/Order/*[21])"), QString("EmailInformation"));
        // No address is installed here, so the link must begin with whatever address the samples
        // report for the unconfigured case.
        QVERIFY(Xmlstarlet(sample, "/Order/@urlTaxReductionList").startsWith(ServiceTemplateSamples::FortnoxAddress()));
    }

    // Without a configured service address the samples name no host that
    // could be reached.
    void samplesWithoutAServiceAddressPointNowhere()
    {
        const QString sample = ServiceTemplateSamples::Fortnox("foCustomer");
        const QString url = Xmlstarlet(sample, "/Customer/@url");
        // Comparing with the reported address first shows that the host checked next really is the
        // fallback and not some other link.
        QCOMPARE(url, ServiceTemplateSamples::FortnoxAddress() + "customers/2");
        // The top-level domain "invalid" is reserved and never resolves, so a sample sent
        // unchanged can't end up at a real server.
        QVERIFY2(QUrl(url).host().endsWith(".invalid"), qPrintable(url));
    }

    // Loads the only kind of this service that has a sample, then switches the list to a kind
    // without one and loads again.
    void pointOfSaleArticleSample()
    {
        TJuxScriptAction *action = AddAction(*script, "TOpenSolutionObjectAction", "Pos1");
        action->setProperty(ObjectType, EnumValue(action, ObjectType, "osoArticle"));
        auto frame = OpenEditor(action);
        QTest::mouseClick(ObjectEditor(frame)->btnLoad, Qt::LeftButton);
        const QString sample = ObjectEditor(frame)->eTemplate->Text();
        QVERIFY(WellFormed(sample));
        // The long literals fix the first and last lines with their indentation, and the count
        // below covers the fields between them.
        QVERIFY(sample.startsWith("<Articles>\n  <Article>\n    <id>0</id>\n    <kategori>4</kategori>\n"
                                  "    <benamning>DESCRIPTION</benamning>\n    <pris>0</pris>\n    <moms></moms>\n"));
        QVERIFY(sample.endsWith("\n    <bokforingsplit></bokforingsplit>\n  </Article>\n</Articles>"));
        // Counts only the direct children of the article, so neither the article nor its enclosing
        // list is included.
        QCOMPARE(Xmlstarlet(sample, "count(/Articles/Article/*)").toInt(), 64);
        // Unlike most empty fields in the accounting samples, empty ones here are written as a
        // start and an end tag.
        QVERIFY(!sample.contains("/>"));
        // The other kinds have none.
        ObjectEditor(frame)->eAction->setCurrentIndex(0);
        QTest::mouseClick(ObjectEditor(frame)->btnLoad, Qt::LeftButton);
        // Exactly one message in all also shows that the first, successful load raised none.
        QCOMPARE(notifier->Texts(), QStringList{CannotUseTemplate});
        QCOMPARE(ObjectEditor(frame)->eTemplate->Text(), sample);
    }

    // Parses the sample with a real JSON reader, since comparing text alone wouldn't show that it
    // is valid.
    void shopProductSampleIsValidJson()
    {
        TJuxScriptAction *action = AddAction(*script, "TOpenCartObjectAction", "Shop1");
        action->setProperty(ObjectType, EnumValue(action, ObjectType, "ocoProduct"));
        auto frame = OpenEditor(action);
        // The shop's template is JSON, so the box must not use the XML highlighting of the
        // accounting editor.
        QCOMPARE(ObjectEditor(frame)->eTemplate->Highlighting(), CodeEditor::PlainText);
        QTest::mouseClick(ObjectEditor(frame)->btnLoad, Qt::LeftButton);
        const QString sample = ObjectEditor(frame)->eTemplate->Text();
        // python3 reads it and reports what it found.
        int exitCode = -1;
        // The script prints three lines: the top-level names, some picked values, and the number
        // of top-level values that are empty strings. Invalid JSON raises an exception and gives a
        // nonzero exit code. Python keeps names in the order of the document, so the first line
        // checks their order too.
        const QByteArray report = RunWithInput(
            "python3",
            {"-c", "import json,sys\n"
                   "d=json.load(sys.stdin)\n"
                   "print(','.join(d))\n"
                   "print(d['date_available'],d['product_description'][0]['language_id'],"
                   "','.join(d['product_description'][0]),len(d['other_images']))\n"
                   "print(sum(1 for v in d.values() if v==''))"},
            sample, &exitCode);
        QCOMPARE(exitCode, 0);
        const QList<QByteArray> lines = report.trimmed().split('\n');
        // The number of lines is checked before they are read, because at() must not be given an
        // index past the end.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QByteArray("model,sku,quantity,price,keyword,tax_class_id,manufacturer_id,sort_order,"
                                         "status,upc,ean,jan,isbn,mpn,location,stock_status_id,reward,points,image,"
                                         "other_images,date_available,weight,weight_class_id,length,width,height,"
                                         "length_class_id,subtract,minimum,product_store,product_category,"
                                         "product_description,product_option,product_attribute,product_special,"
                                         "product_related"));
        // Date, language id, the names inside the first description and the length of the image
        // list, which is 0 for an empty list.
        QCOMPARE(lines.at(1), QByteArray("2009-02-03 1 language_id,name,meta_description,meta_title,meta_keyword,"
                                         "description,tag 0"));
        // Numbers, lists and the texts nested in the description are not part of this count.
        QCOMPARE(lines.at(2), QByteArray("27"));
        // Two spaces a level.
        QVERIFY(sample.contains("\n  \"product_description\": [\n    {\n      \"language_id\": 1,\n"));
    }

    // The boxes show and save what the action holds; secrets are masked
    // and kept in their stored form.
    void bindingsRoundTrip_data()
    {
        QTest::addColumn<QString>("actionClass");
        QTest::addColumn<QStringList>("textRows");   // control=property
        QTest::addColumn<QStringList>("secretRows"); // control=property
        // Each entry is split at "=": the object name of the box comes before it and the property
        // of the action after it.
        QTest::newRow("accounting") << "TFortnoxObjectAction" << QStringList{"eParameter=Param"}
                                    << QStringList{"eAccessToken=AccessToken", "eClientSecret=ClientSecret"};
        QTest::newRow("point of sale") << "TOpenSolutionObjectAction" << QStringList{"eParameter=Param"}
                                       << QStringList{"eApiKey=ApiKey"};
        QTest::newRow("shop") << "TOpenCartObjectAction" << QStringList{"eDomain=Domain", "eParameter=Param"}
                              << QStringList{"eSecretKey=SecretKey"};
        QTest::newRow("catalogue") << "TSystembolagetObjectAction" << QStringList{"eParameter=Param"}
                                   << QStringList{};
    }

    // Sets every property, opens the editor, compares and overwrites every box, and then saves
    // once for all of them.
    void bindingsRoundTrip()
    {
        QFETCH(QString, actionClass);
        QFETCH(QStringList, textRows);
        QFETCH(QStringList, secretRows);
        TJuxScriptAction *action = AddAction(*script, actionClass, "Object1");
        // Each value contains its own property's name, so two boxes bound the wrong way round
        // would be caught. The percent signs check that a placeholder is shown as stored and isn't
        // replaced by a variable's value.
        for (const QString &row : textRows + secretRows)
            action->setProperty(row.section('=', 1).toLatin1().constData(), "%Var%-" + row.section('=', 1));
        auto frame = OpenEditor(action);
        for (const QString &row : textRows + secretRows) {
            auto *box = frame->findChild<QLineEdit *>(row.section('=', 0, 0));
            // Stops with the row's text if no line edit has that object name, before the pointer
            // is used.
            QVERIFY2(box, qPrintable(row));
            QCOMPARE(box->text(), "%Var%-" + row.section('=', 1));
            // Masking changes only how the box is drawn: text() still returns the stored value, as
            // the check above shows for secrets too.
            QCOMPARE(box->echoMode(), secretRows.contains(row) ? QLineEdit::Password : QLineEdit::Normal);
            box->setText("new-" + row.section('=', 1));
        }
        frame->Save();
        // Read back only after the single save, so a box that overwrote another's property would
        // be found.
        for (const QString &row : textRows + secretRows)
            QCOMPARE(action->property(row.section('=', 1).toLatin1().constData()).toString(),
                     "new-" + row.section('=', 1));
    }

    void labelsAndPages()
    {
        TJuxScriptAction *action = AddAction(*script, "TFortnoxObjectAction", "Fortnox1");
        auto frame = OpenEditor(action);
        // The labels are looked up through the details frame, a base the generic frame pointer
        // doesn't offer. The cast is unchecked and relies on the class name given above.
        auto *editor = static_cast<TDetailsEditFrame *>(frame.get());
        const QList<QPair<QString, QString>> labels = {{"eAccessToken", "Access token:"},
                                                       {"eClientSecret", "Client secret:"},
                                                       {"eAction", "Action:"},
                                                       {"eParameter", "Parameter:"}};
        for (const auto &[control, label] : labels)
            QCOMPARE(editor->LabelOf(frame->findChild<QWidget *>(control))->text(), label);
        // One page stands before "Details", and the template page makes it three. The catalogue's
        // editor, which has no template page, is checked for two elsewhere.
        QCOMPARE(frame->PageControl1->count(), 3);
        QCOMPARE(frame->PageControl1->tabText(1), QString("Details"));
        QCOMPARE(frame->PageControl1->tabText(2), QString("Template"));
        QCOMPARE(ObjectEditor(frame)->eTemplate->Highlighting(), CodeEditor::Xml);
        QCOMPARE(ObjectEditor(frame)->btnLoad->text(), QString("Load"));
        QCOMPARE(ObjectEditor(frame)->btnClear->text(), QString("Clear"));
    }

    // Every text box offers the editor popup; the kind list does not.
    void textBoxesOfferTheEditorPopup_data()
    {
        QTest::addColumn<QString>("actionClass");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("accounting") << "TFortnoxObjectAction"
                                    << QStringList{"eAccessToken", "eClientSecret", "eParameter", "eTemplate"};
        QTest::newRow("point of sale") << "TOpenSolutionObjectAction"
                                       << QStringList{"eApiKey", "eParameter", "eTemplate"};
        QTest::newRow("shop") << "TOpenCartObjectAction"
                              << QStringList{"eDomain", "eSecretKey", "eParameter", "eTemplate"};
        // The catalogue has no template box, so only its parameter is listed.
        QTest::newRow("catalogue") << "TSystembolagetObjectAction" << QStringList{"eParameter"};
    }

    void textBoxesOfferTheEditorPopup()
    {
        QFETCH(QString, actionClass);
        QFETCH(QStringList, boxes);
        auto frame = OpenEditor(AddAction(*script, actionClass, "Object1"));
        // The custom policy makes Qt emit a signal on a right click instead of showing the
        // widget's own menu, which is how a popup can be attached. The test checks the policy and
        // doesn't open the popup.
        for (const QString &box : boxes)
            QVERIFY2(frame->findChild<QWidget *>(box)->contextMenuPolicy() == Qt::CustomContextMenu,
                     qPrintable(box));
        QVERIFY(ObjectEditor(frame)->eAction->contextMenuPolicy() != Qt::CustomContextMenu);
    }

    void theShopsDeleteSwitch()
    {
        TJuxScriptAction *action = AddAction(*script, "TOpenCartObjectAction", "Shop1");
        // Starts from true, so that the value after saving can only be false if the cleared box
        // was written.
        action->setProperty("Delete", true);
        auto frame = OpenEditor(action);
        auto *check = frame->findChild<QCheckBox *>("cbDelete");
        QCOMPARE(check->text(), QString("Delete"));
        QVERIFY(check->isChecked());
        check->setChecked(false);
        frame->Save();
        QCOMPARE(action->property("Delete").toBool(), false);
    }

    // Checks a default that is filled in by the editor: it appears only when the property is
    // empty, and saving makes it permanent.
    void anEmptyCatalogueParameterShowsThePriceOrder()
    {
        TJuxScriptAction *action = AddAction(*script, "TSystembolagetObjectAction", "Catalogue1");
        auto frame = OpenEditor(action);
        QCOMPARE(frame->findChild<QLineEdit *>("eParameter")->text(), QString("order_by=price&order=ASC"));
        QCOMPARE(frame->PageControl1->count(), 2);
        frame->Save();
        // Nothing was typed, yet the default is now stored in the action. Opening and saving
        // therefore changes an action whose parameter was empty.
        QCOMPARE(action->property("Param").toString(), QString("order_by=price&order=ASC"));

        TJuxScriptAction *own = AddAction(*script, "TSystembolagetObjectAction", "Catalogue2");
        // A parameter of the action's own must be shown unchanged, without the default being put
        // in or added to it.
        own->setProperty("Param", "order_by=name");
        auto second = OpenEditor(own);
        QCOMPARE(second->findChild<QLineEdit *>("eParameter")->text(), QString("order_by=name"));
    }

    // A new action offers the other actions of its service and copies their
    // credentials.
    void aNewActionCopiesAnothersSettings_data()
    {
        QTest::addColumn<QString>("actionClass");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("properties");
        QTest::newRow("accounting") << "TFortnoxObjectAction"
                                    << "Copy access token and client secret from another Fortnox action."
                                    << QStringList{"AccessToken", "ClientSecret"};
        QTest::newRow("point of sale") << "TOpenSolutionObjectAction" << CopyOpenSolutionPrompt
                                       << QStringList{"ApiKey"};
        QTest::newRow("shop") << "TOpenCartObjectAction"
                              << "Copy access token and client secret from another Opencart action."
                              << QStringList{"Domain", "SecretKey"};
    }

    // Opens the editor of a freshly added action, answers the copy form from a timer and checks
    // what was offered and what was copied.
    void aNewActionCopiesAnothersSettings()
    {
        QFETCH(QString, actionClass);
        QFETCH(QString, prompt);
        QFETCH(QStringList, properties);
        // An action of an unrelated class, which must not turn up among the sources offered.
        AddAction(*script, "TLogAction", "Log1");
        TJuxScriptAction *source = AddAction(*script, actionClass, "Source1");
        for (const QString &property : properties)
            source->setProperty(property.toLatin1().constData(), "from-" + property);
        // Marks a property that isn't a credential, so that copying too much would be noticed at
        // the end.
        source->setProperty("Param", "not copied");
        TJuxScriptAction *added = AddAction(*script, actionClass, "Added1");

        QString shownPrompt;
        QStringList listed;
        // Has to be queued before OpenEditor, which doesn't return while the modal form is open:
        // the timer fires inside the form's own event loop. The lambda writes to the locals above
        // by reference. If no form appears, the prompt stays empty and the first check fails.
        QTimer::singleShot(0, qApp, [&] {
            if (auto *form = qobject_cast<TCopyPropertiesForm *>(QApplication::activeModalWidget())) {
                shownPrompt = form->Label1->text();
                for (int i = 0; i < form->ListBox1->count(); ++i)
                    listed.append(form->ListBox1->item(i)->text());
                // A row must be chosen before OK, since the chosen row tells the form which action
                // to copy from.
                form->ListBox1->setCurrentRow(0);
                form->OkClick();
            }
        });
        // The second argument marks the action as new, which is what brings up the copy step.
        auto frame = OpenEditor(added, true);
        QCOMPARE(shownPrompt, prompt);
        // The single entry shows that neither the log action nor the new action itself is offered.
        QCOMPARE(listed, QStringList{"Source1"});
        for (const QString &property : properties)
            QCOMPARE(added->property(property.toLatin1().constData()).toString(), "from-" + property);
        QCOMPARE(added->property("Param").toString(), QString());
    }

    void aNewActionAloneOfItsKindAsksNothing()
    {
        // An object action of a different service doesn't count as a source, so its presence must
        // not bring up the form.
        AddAction(*script, "TOpenCartObjectAction", "Shop1");
        TJuxScriptAction *added = AddAction(*script, "TFortnoxObjectAction", "Fortnox1");
        int shown = 0;
        // If the form did appear, it would be counted and rejected, so the test would fail instead
        // of waiting for a user.
        QTimer::singleShot(0, qApp, [&] {
            if (auto *form = qobject_cast<TCopyPropertiesForm *>(QApplication::activeModalWidget())) {
                ++shown;
                form->reject();
            }
        });
        auto frame = OpenEditor(added, true);
        QCOMPARE(shown, 0);
    }

private:
    // Tests keep plain pointers to the actions they add here and never delete them, so such a
    // pointer must not outlive the test.
    std::unique_ptr<TJuxtornScript> script;
    // Shared with the guard below, so the test can read the messages while the editors send them.
    std::shared_ptr<RecordingNotifier> notifier;
    // Declared after the notifier, and members are destroyed in reverse order, so the guard goes
    // first.
    std::unique_ptr<ScopedNotifier> scoped;
};

// Creates the QApplication that widgets need and runs the slots. The moc include after it is
// required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestServiceObjectEditors)
#include "test_ServiceObjectEditors.moc"
