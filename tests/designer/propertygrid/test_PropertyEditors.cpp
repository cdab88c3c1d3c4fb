/*
 * Checks the property editors directly, without a grid. An editor is fetched for one or more
 * sample objects and a property name, text goes in through SetValue and comes back through
 * GetValue in normalised form, and a refusal arrives as an Exception. A recording designer counts
 * modifications and supplies the components that references and names are checked against. The
 * editor registry and the method store are shared by all tests in the process, so initTestCase
 * fills the registry first and entries added by one test can be seen by later ones.
 */
#include "designer/formdesign/PropertyEditorRegistry.h"
#include "designer/formdesign/StandardTypeProperties.h"
#include "designer/formdesign/TMethodProperty.h"
#include "designer/formdesign/TMethods.h"
#include "designer/formdesign/TStringProperty.h"
#include "designer/propertygrid/RegisterPropertyEditors.h"
#include "core/support/Exception.h"
#include "core/values/RegionalSettings.h"

#include "tests/designer/formdesign/FormDesignTestSupport.h"
#include "tests/designer/propertygrid/PropertyGridTestSupport.h"
#include "tests/support/RegionalScope.h"

#include <QtTest>

// A plain component of the design that is no Sample.
class Plain : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)

public:
    using TComponent::TComponent;
    // Same name and type as the sample's Text, which makes it one of the properties a mixed
    // selection has in common.
    QString Text;
};

// An editor the tests register for one property name.
class CountOnSampleProperty : public TStringProperty
{
public:
    using TStringProperty::TStringProperty;
    QString GetValue() const override { return QStringLiteral("special"); }
};

class PropertyEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test. The parameter list registered for TSampleEvent
    // is what the method test later reads back from the store's entry.
    void initTestCase()
    {
        RegisterPropertyEditors();
        RegisterMethodType("TSampleEvent", QStringLiteral("Sender: TObject"));
    }

    // Each row names a property, the text typed, the text shown afterwards and the expected error.
    // An empty error means the value is accepted, and "*" stands for any message that is not
    // empty. For refused rows the shown text is the sample's starting value, such as 0 for Count
    // or DEFAULT_CHARSET for Charset.
    void valueTexts_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("error");
        const QString invalid = QStringLiteral("Invalid property value");
        QTest::newRow("integer") << QByteArray("Count") << "42" << "42" << "";
        QTest::newRow("negative integer") << QByteArray("Count") << "-7" << "-7" << "";
        // A dollar sign marks hexadecimal: $1F is 1 * 16 + 15 = 31, and the value is shown in
        // decimal.
        QTest::newRow("hexadecimal integer") << QByteArray("Count") << "$1F" << "31" << "";
        QTest::newRow("integer text") << QByteArray("Count") << "abc" << "0"
                                      << "'abc' is not a valid integer value";
        QTest::newRow("byte out of range") << QByteArray("Small") << "300" << "0" << "Value must be between 0 and 255";
        QTest::newRow("byte below range") << QByteArray("Small") << "-1" << "0" << "Value must be between 0 and 255";
        // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value; read as signed it would show
        // as -1.
        QTest::newRow("unsigned shows unsigned") << QByteArray("Big") << "4294967295" << "4294967295" << "";
        QTest::newRow("character") << QByteArray("Letter") << "B" << "B" << "";
        QTest::newRow("character by code") << QByteArray("Letter") << "#65" << "A" << "";
        QTest::newRow("control character") << QByteArray("Letter") << "#7" << "#7" << "";
        // A blank would be invisible in a row, so it is shown by its code, 32, just like a control
        // character.
        QTest::newRow("blank shows its code") << QByteArray("Letter") << " " << "#32" << "";
        QTest::newRow("two letters") << QByteArray("Letter") << "AB" << "A" << invalid;
        QTest::newRow("character code out of range") << QByteArray("Letter") << "#300" << "A"
                                                      << "Value must be between 0 and 255";
        // Names match in any case, but the row then shows the spelling of the declaration.
        QTest::newRow("enumeration any case") << QByteArray("Choice") << "B" << "b" << "";
        QTest::newRow("enumeration unknown") << QByteArray("Choice") << "d" << "a" << invalid;
        QTest::newRow("boolean") << QByteArray("Flag") << "true" << "True" << "";
        QTest::newRow("boolean unknown") << QByteArray("Flag") << "yes" << "False" << invalid;
        QTest::newRow("single") << QByteArray("Ratio") << "1.5" << "1.5" << "";
        // A single is shown with seven significant digits and a double, in the next row, with
        // fifteen, so that no digits beyond the type's precision appear.
        QTest::newRow("single third") << QByteArray("Ratio") << "0.333333333333" << "0.3333333" << "";
        QTest::newRow("double third") << QByteArray("Amount") << "0.333333333333333333" << "0.333333333333333" << "";
        QTest::newRow("float text") << QByteArray("Amount") << "x" << "0" << "*";
        QTest::newRow("string") << QByteArray("Text") << "hello" << "hello" << "";
        // 9000000000 does not fit in 32 bits, so this fails if the value passes through an int on
        // the way.
        QTest::newRow("64-bit") << QByteArray("Huge") << "9000000000" << "9000000000" << "";
        QTest::newRow("colour name") << QByteArray("Color") << "clred" << "clRed" << "";
        // A number that equals a named colour is shown by that name; one without a name, as in the
        // next row, is shown as a dollar sign and eight hexadecimal digits.
        QTest::newRow("colour number with a name") << QByteArray("Color") << "255" << "clRed" << "";
        QTest::newRow("colour number") << QByteArray("Color") << "$00123456" << "$00123456" << "";
        QTest::newRow("empty colour") << QByteArray("Color") << "" << "clBlack" << "";
        QTest::newRow("system colour") << QByteArray("Color") << "clBtnFace" << "clBtnFace" << "";
        QTest::newRow("charset name") << QByteArray("Charset") << "ANSI_CHARSET" << "ANSI_CHARSET" << "";
        // No charset name belongs to 3, so the number itself is shown. Numbers must still fit in a
        // byte, which is why 256 is refused in the next row.
        QTest::newRow("charset number") << QByteArray("Charset") << "3" << "3" << "";
        QTest::newRow("charset out of range") << QByteArray("Charset") << "256" << "DEFAULT_CHARSET"
                                              << "Value must be between 0 and 255";
        QTest::newRow("brush style") << QByteArray("Brush") << "bsCross" << "bsCross" << "";
        QTest::newRow("modal result name") << QByteArray("Result") << "MRCANCEL" << "mrCancel" << "";
        QTest::newRow("modal result number") << QByteArray("Result") << "20" << "20" << "";
        QTest::newRow("shortcut") << QByteArray("Key") << "Shift+Ctrl+F1" << "Shift+Ctrl+F1" << "";
        QTest::newRow("shortcut letter") << QByteArray("Key") << "ctrl+a" << "Ctrl+A" << "";
        QTest::newRow("no shortcut") << QByteArray("Key") << "(none)" << "(None)" << "";
        // Day, month and year in this order with dots come from the default regional settings,
        // which valueTexts puts in force for its duration.
        QTest::newRow("date") << QByteArray("Day") << "05.03.2021" << "05.03.2021" << "";
        // An empty text is a valid date value meaning no date. It counts as a modification even
        // though the sample's day was already empty.
        QTest::newRow("empty date") << QByteArray("Day") << "" << "" << "";
        QTest::newRow("date text") << QByteArray("Day") << "someday" << "" << "*";
        QTest::newRow("date-time") << QByteArray("Moment") << "05.03.2021 10:20:30" << "05.03.2021 10:20:30" << "";
        QTest::newRow("time") << QByteArray("Clock") << "10:20:30" << "10:20:30" << "";
        QTest::newRow("shortcut unparsable") << QByteArray("Key") << "Ctrl+Banana" << "(None)" << invalid;
    }
    void valueTexts()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, error);
        // Pins the date and number formats for this test, so the result does not depend on
        // settings left in force elsewhere.
        const RegionalScope regional{RegionalSettings()};
        Sample sample;
        RecordingDesigner designer;
        const auto editor = EditorFor({&sample}, property.constData(), &designer);
        QVERIFY(editor);
        QString raised;
        try {
            // Only the project's own Exception counts as a refusal; any other exception type
            // escapes and fails the test.
            editor->SetValue(typed);
        } catch (const Exception &e) {
            raised = e.message();
        }
        if (error == u"*")
            QVERIFY(!raised.isEmpty());
        else
            QCOMPARE(raised, error);
        // Checked for accepted and refused texts alike: "$1F" must read back as 31, and after the
        // refused "abc" Count must still read 0.
        QCOMPARE(editor->GetValue(), shown);
        // A refused value leaves the design unmodified.
        QCOMPARE(designer.modified, raised.isEmpty() ? 1 : 0);
    }

    // Each row gives the first entries, the last entry and the number of entries. An empty last or
    // a count of -1 switches that check off, which suits lists whose exact length is not to be
    // fixed here.
    void valueLists_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("count");
        QTest::newRow("enumeration") << QByteArray("Choice") << QStringList{"a", "b", "c"} << "c" << 3;
        QTest::newRow("boolean") << QByteArray("Flag") << QStringList{"False", "True"} << "True" << 2;
        QTest::newRow("colours") << QByteArray("Color") << QStringList{"clBlack", "clMaroon"} << "Other..." << -1;
        QTest::newRow("modal results") << QByteArray("Result") << QStringList{"mrNone", "mrOk"} << "mrYesToAll" << 15;
        QTest::newRow("charsets") << QByteArray("Charset") << QStringList{"ANSI_CHARSET", "DEFAULT_CHARSET"}
                                  << "OEM_CHARSET" << -1;
        QTest::newRow("brush styles") << QByteArray("Brush") << QStringList{"bsSolid", "bsClear"} << "bsDiagCross" << 8;
        // 109 entries are the 108 standard shortcuts, a number shortcutTexts checks, plus "(None)"
        // at the top.
        QTest::newRow("shortcuts") << QByteArray("Key") << QStringList{"(None)", "Ctrl+A"} << "Shift+Alt+Backspace"
                                   << 109;
        QTest::newRow("integer has none") << QByteArray("Count") << QStringList{} << "" << 0;
    }
    void valueLists()
    {
        QFETCH(QByteArray, property);
        QFETCH(QStringList, first);
        QFETCH(QString, last);
        QFETCH(int, count);
        Sample sample;
        // The editor is a temporary that is gone after this statement; the list lives on in
        // values.
        const QStringList values = EditorFor({&sample}, property.constData())->GetValues();
        QCOMPARE(values.mid(0, first.size()), first);
        // Taking the last entry of an empty list is not allowed, so the row for integers, which
        // has no list, relies on this guard.
        if (!last.isEmpty())
            QCOMPARE(values.last(), last);
        if (count >= 0)
            QCOMPARE(values.size(), count);
    }

    // The flags are compared as a whole number, so an additional flag fails a row just as a
    // missing one does.
    void attributes_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<int>("attributes");
        QTest::newRow("integer") << QByteArray("Count") << int(paMultiSelect | paRevertable);
        QTest::newRow("enumeration")
            << QByteArray("Choice") << int(paMultiSelect | paValueList | paSortList | paRevertable);
        // A set is read-only as a text but has child rows; it is changed through its elements, not
        // by typing the bracketed list.
        QTest::newRow("set") << QByteArray("Set")
                             << int(paMultiSelect | paSubProperties | paReadOnly | paRevertable);
        QTest::newRow("font") << QByteArray("Font")
                              << int(paSubProperties | paDialog | paMultiSelect | paReadOnly);
        QTest::newRow("reference")
            << QByteArray("Buddy") << int(paMultiSelect | paValueList | paSortList | paRevertable);
        QTest::newRow("charset") << QByteArray("Charset") << int(paMultiSelect | paValueList | paSortList);
        // The name has no flags at all. Lacking paMultiSelect, its row disappears as soon as
        // several objects are selected.
        QTest::newRow("name") << QByteArray("objectName") << 0;
    }
    void attributes()
    {
        QFETCH(QByteArray, property);
        QFETCH(int, attributes);
        Sample sample;
        QCOMPARE(int(EditorFor({&sample}, property.constData())->GetAttributes()), attributes);
    }

    // Starts at the last value to catch the wrap: c goes to a, then a goes to b.
    void editCyclesThroughEnumerationValues()
    {
        Sample sample;
        sample.Choice = Sample::c;
        const auto editor = EditorFor({&sample}, "Choice");
        editor->Edit();
        QCOMPARE(sample.Choice, Sample::a);
        editor->Edit();
        QCOMPARE(sample.Choice, Sample::b);
    }

    void setsShowTheirElementsAndHaveOneChildRowEach()
    {
        Sample sample;
        RecordingDesigner designer;
        const auto editor = EditorFor({&sample}, "Set", &designer);
        QCOMPARE(editor->GetValue(), QStringLiteral("[x,z]"));
        std::vector<std::unique_ptr<TPropertyEditor>> children;
        // Ownership of each child editor passes to the callback, so the vector has to keep them
        // alive for the checks below.
        editor->GetProperties([&children](std::unique_ptr<TPropertyEditor> child) { children.push_back(std::move(child)); });
        QCOMPARE(NamesOf(children), QStringList({"x", "y", "z"}));
        QCOMPARE(children[0]->GetValue(), QStringLiteral("True"));
        QCOMPARE(children[1]->GetValue(), QStringLiteral("False"));
        QCOMPARE(children[1]->GetValues(), QStringList({"False", "True"}));
        // Elements x and z are set at first. Adding y gives [x,y,z], then taking out x gives
        // [y,z]. The parent's text follows at once, so parent and children work on the same stored
        // value.
        children[1]->SetValue(QStringLiteral("TRUE"));
        QCOMPARE(editor->GetValue(), QStringLiteral("[x,y,z]"));
        // An element row takes "no" as false without an error, unlike the boolean property, which
        // refuses "yes".
        children[0]->SetValue(QStringLiteral("no"));
        QCOMPARE(editor->GetValue(), QStringLiteral("[y,z]"));
        QCOMPARE(designer.modified, 2);
    }

    // The parent row shows only the class of the held object in brackets. Its children edit that
    // object itself, so setting Size changes the sample's own font, and the change is reported to
    // the designer given to the parent.
    void classPropertiesShowTheHeldObjectsPropertiesAsChildRows()
    {
        Sample sample;
        RecordingDesigner designer;
        const auto editor = EditorFor({&sample}, "Font", &designer);
        QCOMPARE(editor->GetValue(), QStringLiteral("(TFont)"));
        std::vector<std::unique_ptr<TPropertyEditor>> children;
        editor->GetProperties([&children](std::unique_ptr<TPropertyEditor> child) { children.push_back(std::move(child)); });
        const QStringList names = NamesOf(children);
        QVERIFY2(names.contains("Size") && names.contains("Name") && names.contains("Color"), qPrintable(names.join(',')));
        QCOMPARE(Named(children, "Color")->GetValue(), QStringLiteral("clWindowText"));
        Named(children, "Size")->SetValue(QStringLiteral("12"));
        QCOMPARE(sample.font()->Size(), 12);
        QCOMPARE(designer.modified, 1);
        // The style is a set of its own with child rows.
        QCOMPARE(Named(children, "Style")->GetValue(), QStringLiteral("[]"));
    }

    void componentReferencesOfferOnlyComponentsOfTheirClass()
    {
        QObject form;
        auto *first = new Sample(&form);
        first->setObjectName("First");
        auto *second = new Sample(&form);
        second->setObjectName("Second");
        auto *plain = new Plain(&form);
        plain->setObjectName("Plain1");
        // The designer is built on the form because the candidates for a reference are the
        // components found there. Both samples are offered, including the one being edited; Plain1
        // is left out for its class.
        RecordingDesigner designer(&form);
        const auto editor = EditorFor({first}, "Buddy", &designer);
        QCOMPARE(editor->GetValue(), QString());
        QCOMPARE(editor->GetValues(), QStringList({"First", "Second"}));
        editor->SetValue(QStringLiteral("Second"));
        QCOMPARE(first->Buddy, second);
        QCOMPARE(editor->GetValue(), QStringLiteral("Second"));
        // A component of the wrong class and a name nobody bears are both refused, and the
        // reference set before stays. An empty text, in contrast, is accepted and clears it.
        QVERIFY_THROWS_EXCEPTION(Exception, editor->SetValue(QStringLiteral("Plain1")));
        QVERIFY_THROWS_EXCEPTION(Exception, editor->SetValue(QStringLiteral("Nobody")));
        QCOMPARE(first->Buddy, second);
        editor->SetValue(QString());
        QCOMPARE(first->Buddy, nullptr);
    }

    void severalObjectsShowOnlyMultiSelectRowsAndTakeTheValueTogether()
    {
        Sample one, two;
        one.setObjectName("One");
        two.setObjectName("Two");
        one.Text = "left";
        two.Text = "right";
        RecordingDesigner designer;
        const auto single = CollectEditors({&one}, &designer);
        // Collecting for two objects makes one editor per shared property, and each of these
        // writes to both objects.
        const auto both = CollectEditors({&one, &two}, &designer);
        QVERIFY(NamesOf(single).contains("Name"));
        QVERIFY(!NamesOf(both).contains("Name"));
        for (const auto &editor : both)
            QVERIFY2(editor->GetAttributes().testFlag(paMultiSelect), qPrintable(editor->GetName()));
        TPropertyEditor *text = Named(both, "Text");
        QVERIFY(text);
        // Differing values give an empty visual text rather than the first object's value, so
        // "left" is not mistaken for the value of both.
        QCOMPARE(text->GetVisualValue(), QString());
        text->SetValue(QStringLiteral("same"));
        QCOMPARE(one.Text, QStringLiteral("same"));
        QCOMPARE(two.Text, QStringLiteral("same"));
        QCOMPARE(text->GetVisualValue(), QStringLiteral("same"));
        // Two objects changed, but it was one edit, so the designer hears of it once.
        QCOMPARE(designer.modified, 1);
    }

    void selectionsOfDifferentClassesShowTheirCommonProperties()
    {
        Sample sample;
        Plain plain;
        sample.setObjectName("S");
        plain.setObjectName("P");
        // Compares the complete list: the name is a shared property too, but does not qualify for
        // several objects. Tag comes before Text because the rows are sorted.
        QCOMPARE(NamesOf(CollectEditors({&sample, &plain})), QStringList({"Tag", "Text"}));
    }

    void rowsAreSortedByNameAndLeaveOutMethods()
    {
        Sample sample;
        const QStringList names = NamesOf(CollectEditors({&sample}));
        QStringList sorted = names;
        // The comparison ignores case, as the sort order of the rows does; a case-sensitive sort
        // would put all capitals first.
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
        QVERIFY(!names.contains("OnChange"));
        // Method properties are left out by the default filter and have to be asked for with
        // tkAny.
        QVERIFY(NamesOf(CollectEditors({&sample}, nullptr, tkAny)).contains("OnChange"));
        // An empty selection is valid input and gives no editors.
        QCOMPARE(CollectEditors({}).size(), std::size_t(0));
    }

    void theMostSpecificRegistrationWins()
    {
        Sample sample;
        Plain plain;
        const TPropertyEditorClass *special = EditorClass<CountOnSampleProperty>("CountOnSampleProperty");
        // Taken before anything is added, as the baseline for the sample's Text. This test removes
        // none of the entries it adds, so a test placed after it finds them in the registry.
        QCOMPARE(FindPropertyEditorClass(SampleProperty("Text"), &sample)->Name, QByteArray("TStringProperty"));
        // A later entry for the type and the class only, then one naming the
        // property: the named one wins, and only for its class.
        AddPropertyEditorClass(TPropertyType::Named("QString"), &Sample::staticMetaObject, QStringLiteral("text"),
                               special);
        // This broader entry is added after the one naming the property, so a lookup that simply
        // preferred the newest entry would pick TCaptionProperty and fail.
        AddPropertyEditorClass(TPropertyType::Named("QString"), &Sample::staticMetaObject, QString(),
                               EditorClass<TCaptionProperty>("TCaptionProperty"));
        // Compares the pointer itself, not just the name. The entry was registered for "text" and
        // still matches Text, so property names are compared without regard to case.
        QCOMPARE(FindPropertyEditorClass(SampleProperty("Text"), &sample), special);
        QCOMPARE(FindPropertyEditorClass(plain.metaObject()->property(plain.metaObject()->indexOfProperty("Text")),
                                         &plain)->Name,
                 QByteArray("TStringProperty"));
        // Class types match their descendants; the menu-item registration
        // is more specific than the component one.
        QCOMPARE(FindPropertyEditorClass(SampleProperty("Buddy"), &sample)->Name, QByteArray("TComponentProperty"));
        QCOMPARE(FindPropertyEditorClass(SampleProperty("Font"), &sample)->Name, QByteArray("TFontProperty"));
    }

    void methodPropertiesKeepHandlerNamesInTheStore()
    {
        QObject form;
        auto *sample = new Sample(&form);
        sample->setObjectName("Sample1");
        RecordingDesigner designer(&form);
        const auto editor = EditorFor({sample}, "OnChange", &designer);
        // The kind is tkMethod although the stored value is just a handler name kept outside the
        // component.
        QCOMPARE(TypeKindOf(SampleProperty("OnChange")), tkMethod);
        QCOMPARE(editor->GetValue(), QString());
        // Editing an empty method property makes up a handler name from the component's name and
        // the event without its "On": Sample1 and OnChange give Sample1Change. The designer is
        // then asked to create that method.
        editor->Edit();
        QCOMPARE(editor->GetValue(), QStringLiteral("Sample1Change"));
        QCOMPARE(designer.createdMethods, QStringList({"Sample1Change"}));
        // The lookup by "onchange" succeeds, so event names are found in any case. The display
        // name keeps the full event name, Sample1OnChange, and so differs from the handler's name.
        const TMethodItem *entry = TMethods::Instance().Find(sample, QStringLiteral("onchange"));
        QVERIFY(entry);
        QCOMPARE(entry->Parameters(), QStringLiteral("Sender: TObject"));
        QCOMPARE(entry->DisplayName(), QStringLiteral("Sample1OnChange"));
        // An existing method is not created again; empty removes the entry.
        designer.existingMethods = QStringList{"Other"};
        // The designer already knows Other, so the list of created methods stays at one entry
        // while the handler is changed.
        editor->SetValue(QStringLiteral("Other"));
        QCOMPARE(designer.createdMethods.size(), 1);
        editor->SetValue(QString());
        QVERIFY(!TMethods::Instance().Find(sample, QStringLiteral("OnChange")));
        // The entries of a destroyed component vanish.
        editor->SetValue(QStringLiteral("Again"));
        // The store is a single instance for the whole process and may hold entries of other
        // components, so only the difference of one is checked.
        const int before = TMethods::Instance().Events()->count();
        delete sample;
        QCOMPARE(TMethods::Instance().Events()->count(), before - 1);
    }

    void componentNamesAreIdentifiersNoOtherComponentBears()
    {
        QObject form;
        auto *first = new Sample(&form);
        first->setObjectName("First");
        auto *second = new Sample(&form);
        second->setObjectName("Second");
        RecordingDesigner designer(&form);
        // The Qt property objectName is presented to the user as Name.
        const auto editor = EditorFor({first}, "objectName", &designer);
        QCOMPARE(editor->GetName(), QStringLiteral("Name"));
        // A name already taken, a name starting with a digit and an empty name are each refused,
        // and the old name stays.
        QVERIFY_THROWS_EXCEPTION(Exception, editor->SetValue(QStringLiteral("Second")));
        QVERIFY_THROWS_EXCEPTION(Exception, editor->SetValue(QStringLiteral("1st")));
        QVERIFY_THROWS_EXCEPTION(Exception, editor->SetValue(QString()));
        QCOMPARE(first->objectName(), QStringLiteral("First"));
        // Changing only the case of the component's own name must work, so the check for
        // duplicates may not count the component itself. Digits and underscores, as in Renamed_2,
        // are fine after the first letter.
        editor->SetValue(QStringLiteral("first"));
        QCOMPARE(first->objectName(), QStringLiteral("first"));
        editor->SetValue(QStringLiteral("Renamed_2"));
        QCOMPARE(first->objectName(), QStringLiteral("Renamed_2"));
        try {
            editor->SetValue(QStringLiteral("Second"));
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("A component named Second already exists"));
        }
    }

    void shortcutTexts()
    {
        // The list has no "(None)" entry; the editor puts that in front, which explains its 109
        // values.
        QCOMPARE(StandardShortCuts().size(), 108);
        QCOMPARE(StandardShortCuts().first(), QStringLiteral("Ctrl+A"));
        // Indexes 0 to 25 hold the 26 letters with Ctrl, so index 26 is the first entry of the
        // next group, Ctrl+Alt.
        QCOMPARE(StandardShortCuts().at(26), QStringLiteral("Ctrl+Alt+A"));
        // A round trip through the text must give back the same number, here 0x402E, whose text is
        // Ctrl+Del.
        QCOMPARE(TextToShortCut(ShortCutToText(0x4000 | 0x2E)), quint16(0x4000 | 0x2E));
        QCOMPARE(ShortCutToText(0x4000 | 0x2E), QStringLiteral("Ctrl+Del"));
    }
};

// The included moc outputs supply the meta-objects of the classes declared here and in the shared
// header; without them the program does not link.
QTEST_MAIN(PropertyEditorsTest)
#include "test_PropertyEditors.moc"
// The sample classes of the shared header.
#include "moc_PropertyGridTestSupport.cpp"
