/*
 * Opens the editor frames of flow actions on scripts built in memory, works their widgets as a
 * user would and compares the result with what Save stores in the action. Data moves into the
 * widgets when OpenEditor makes the frame and back on Save, so the tests prepare the action first
 * and read it last. Modal dialogs are answered by a callback handed to WhenModalShows ahead of the
 * click that opens them. One test also changes the program-wide regional settings, which a scope
 * guard puts back. Text that cannot be converted leaves Save as an EConvertError.
 */
#include "actions/TExpressionAction.h"
#include "actions/TReadKeyAction.h"
#include "actions/TVariableAction.h"
#include "core/gui/CodeEditor.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/RegionalSettings.h"
#include "designer/editors/TEditorFormExpression.h"

#include "tests/designer/editors/EditorTestSupport.h"
#include "tests/support/ModalDialogs.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Lets Variant serve as a column type in addColumn and QFETCH. The macro has to stand outside any
// class or namespace and before the first such use.
Q_DECLARE_METATYPE(Variant)

// The expression, variable, read-key, if and while-loop editors over real
// actions in a real script.
class TestFlowEditors : public QObject
{
    Q_OBJECT

    static QStringList itemsOf(const QComboBox *list)
    {
        // Returns the texts in list order, so that one comparison covers the content, the order
        // and the number of entries.
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->itemText(i));
        return items;
    }

    // Sets the program's regional settings for one test and puts them back.
    struct ProgramSettings
    {
        // This initializer runs before the constructor body, so it catches the settings as they
        // were before the change.
        RegionalSettings saved = RegionalSettings::program();
        explicit ProgramSettings(QChar decimal)
        {
            // Starting from a copy keeps all other settings as they are; only the two separators
            // differ.
            RegionalSettings settings = saved;
            settings.DecimalSeparator = decimal;
            // The thousand separator takes the other sign, so the two can never be equal: a
            // decimal comma gives a thousand point, any other decimal sign gives a thousand comma.
            settings.ThousandSeparator = decimal == u',' ? u'.' : u',';
            RegionalSettings::setProgram(settings);
        }
        // The failing Qt Test macros return from the test function, and a destructor still runs
        // then, so the settings do not leak into the next row.
        ~ProgramSettings() { RegionalSettings::setProgram(saved); }
    };

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    void emptyResultTargetShowsAndStoresThis()
    {
        TJuxtornScript script;
        auto *action = static_cast<TExpressionAction *>(
            AddAction(script, QStringLiteral("TExpressionAction"), QStringLiteral("Calc")));
        // Only the expression is set. The result target stays as a new action has it, which is the
        // case under test.
        action->Expression = QStringLiteral("1+1");
        auto frame = OpenEditor(action);
        QCOMPARE(frame->findChild<QLineEdit *>(QStringLiteral("eResultTo"))->text(), QStringLiteral("this"));
        frame->Save();
        // The save writes the shown "this" into the action, although nobody edited the box.
        QCOMPARE(action->AssignResultTo, QStringLiteral("this"));
        QCOMPARE(frame->findChild<CodeEditor *>(QStringLiteral("eExpression"))->Text(), QStringLiteral("1+1"));
    }

    // The chooser offers "this", the writable system variables and every
    // other action that takes a value, never the edited action.
    void resultTargetChooserListsOtherValueActions()
    {
        TJuxtornScript script;
        AddAction(script, QStringLiteral("TVariableAction"), QStringLiteral("Total"));
        auto *action = AddAction(script, QStringLiteral("TExpressionAction"), QStringLiteral("Calc"));
        // A log action takes no value and is here to be left out of the list.
        AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        AddAction(script, QStringLiteral("TExpressionAction"), QStringLiteral("Other"));
        auto frame = OpenEditor(action);
        QStringList names;
        for (const TFindActionForm::Item1 &item : static_cast<TEditorFormExpression *>(frame.get())->ResultTargetItems())
            names.append(item.Text);
        // The fixed entries come first, then the actions in script order. "Calc" takes a value as
        // well but is the edited action, so it is missing between "Total" and "Other".
        QCOMPARE(names, QStringList({"this", "Script.Mockup", "Response.NewId", "Total", "Other"}));
    }

    // The chooser opens with "this" on top; OK puts the chosen entry into
    // the box, Cancel leaves it.
    void resultTargetChooserFillsTheBox()
    {
        TJuxtornScript script;
        AddAction(script, QStringLiteral("TVariableAction"), QStringLiteral("Total"));
        auto *action = static_cast<TExpressionAction *>(
            AddAction(script, QStringLiteral("TExpressionAction"), QStringLiteral("Calc")));
        auto frame = OpenEditor(action);
        frame->show();
        auto *editor = static_cast<TEditorFormExpression *>(frame.get());
        auto *box = frame->findChild<QLineEdit *>(QStringLiteral("eResultTo"));
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->property("Tag").toInt(), 100);

        QStringList offered;
        // The callback has to be in place before Button1Click, which does not return until the
        // dialog is closed. It may use the locals by reference because it runs inside that call.
        WhenModalShows([&](QWidget *dialog) {
            auto *form = qobject_cast<TFindActionForm *>(dialog);
            QVERIFY(form);
            for (int row = 0; row < form->ListBox1()->count(); ++row)
                offered.append(form->ListBox1()->item(row)->text());
            // The row is looked up by text, so the test does not depend on how many system
            // variables stand above "Total".
            form->ListBox1()->setCurrentRow(int(offered.indexOf(QStringLiteral("Total"))));
            QTest::keyClick(form->ListBox1(), Qt::Key_Return);
        });
        editor->Button1Click();
        QCOMPARE(offered.first(), QStringLiteral("this"));
        QVERIFY(!offered.contains(QStringLiteral("Calc")));
        QCOMPARE(box->text(), QStringLiteral("Total"));

        // Cancel is tried while the box already holds "Total", so both a cleared box and a return
        // to "this" would be noticed.
        WhenModalShows([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
        editor->Button1Click();
        QCOMPARE(box->text(), QStringLiteral("Total"));
        frame->Save();
        QCOMPARE(action->AssignResultTo, QStringLiteral("Total"));
    }

    // "..." edits the expression in the selector: OK takes its text,
    // Cancel leaves the box as it was.
    void defineButtonEditsInTheSelector()
    {
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, QStringLiteral("TIfAction"), QStringLiteral("If1"));
        // The expression is set by property name, so the test needs no header of the if action.
        action->setProperty("Expression", QStringLiteral("a > 1"));
        auto frame = OpenEditor(action);
        frame->show();
        auto *box = frame->findChild<CodeEditor *>(QStringLiteral("eExpression"));
        auto *define = frame->findChild<QPushButton *>(QStringLiteral("btnDefine"));

        QString shown;
        // The callback first notes the text the selector opened with, then replaces it and presses
        // OK. The noted text is compared outside, because a failing macro in here would leave only
        // the callback, not the test.
        WhenModalShows([&](QWidget *dialog) {
            auto *expression = FindNamed<CodeEditor>(dialog, QStringLiteral("eExpression"));
            shown = expression->Text();
            expression->SetText(QStringLiteral("a > 2"));
            FindNamed<QPushButton>(dialog, QStringLiteral("btnOK"))->click();
        });
        define->click();
        QCOMPARE(shown, QStringLiteral("a > 1"));
        QCOMPARE(box->Text(), QStringLiteral("a > 2"));

        // The text is changed before the dialog is rejected; otherwise a cancel that wrongly
        // copied the text back would go unnoticed.
        WhenModalShows([](QWidget *dialog) {
            FindNamed<CodeEditor>(dialog, QStringLiteral("eExpression"))->SetText(QStringLiteral("other"));
            static_cast<QDialog *>(dialog)->reject();
        });
        define->click();
        QCOMPARE(box->Text(), QStringLiteral("a > 2"));
    }

    void typedValue_data()
    {
        // A row reads from left to right as the course of the test: the value stored beforehand,
        // the type and text the frame must show for it, the type index and text then entered, and
        // the value expected after Save. The indexes follow the type list: 0 String, 1 Number, 2
        // Date, 3 Boolean.
        QTest::addColumn<QString>("className");
        QTest::addColumn<Variant>("stored");
        QTest::addColumn<QString>("shownType");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<int>("savedType");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Variant>("saved");

        // Both classes must treat typed values alike, so the rows are made once for each. The
        // class name at the front keeps the row names distinct.
        for (const char *kind : {"TExpressionAction", "TVariableAction"}) {
            const QString name = QString::fromLatin1(kind);
            // There is no integer type in the list: 42 opens as "String", and saving it untouched
            // turns the number into the text "42".
            QTest::addRow("%s integer as string", kind)
                << name << Variant(42) << "String" << "42" << 0 << "42" << Variant(QStringLiteral("42"));
            QTest::addRow("%s TRUE", kind) << name << Variant() << "String" << "" << 3 << "TRUE" << Variant(true);
            // A Boolean text that is not recognised does not fail the save, unlike a bad number or
            // date. "yes" is simply stored as false, while "TRUE" above is accepted although the
            // frame itself writes "True".
            QTest::addRow("%s yes", kind) << name << Variant(true) << "Boolean" << "True" << 3 << "yes"
                                          << Variant(false);
            QTest::addRow("%s float", kind) << name << Variant(2.5) << "Number" << "2.5" << 1 << "2.5"
                                            << Variant(2.5);
            QTest::addRow("%s date", kind)
                << name << Variant::fromDateTime(DateTimeCodec::encodeDate(2025, 12, 24)) << "Date"
                << "24.12.2025" << 2 << "24.12.2025" << Variant::fromDateTime(DateTimeCodec::encodeDate(2025, 12, 24));
            // Unset and null look the same in the frame, an empty "String". Save must still keep
            // them apart, so it cannot build the value from the widgets alone.
            QTest::addRow("%s unset stays unset", kind) << name << Variant() << "String" << "" << 0 << ""
                                                        << Variant();
            QTest::addRow("%s null stays null", kind) << name << Variant::null() << "String" << "" << 0 << ""
                                                      << Variant::null();
            // Here a text was stored before, so clearing the box gives an empty text and not an
            // unset value.
            QTest::addRow("%s empty text over text", kind) << name << Variant(QStringLiteral("a")) << "String" << "a"
                                                           << 0 << "" << Variant(QString());
        }
    }

    void typedValue()
    {
        QFETCH(QString, className);
        QFETCH(Variant, stored);
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, className, QStringLiteral("Value1"));
        // The expression action keeps its value in DefaultValue, the variable action behind
        // SetValueSetting and Value(). The cast in the else branch holds only while the data names
        // no third class.
        if (auto *expression = qobject_cast<TExpressionAction *>(action))
            expression->DefaultValue = stored;
        else
            static_cast<TVariableAction *>(action)->SetValueSetting(stored);

        auto frame = OpenEditor(action);
        auto *type = frame->findChild<QComboBox *>(QStringLiteral("eValueType"));
        auto *text = frame->findChild<QLineEdit *>(QStringLiteral("eValue"));
        QCOMPARE(itemsOf(type), QStringList({"String", "Number", "Date", "Boolean"}));
        // QTEST compares with the column of that name in the current row, so these two need no
        // QFETCH.
        QTEST(type->currentText(), "shownType");
        QTEST(text->text(), "shownText");
        QCOMPARE(text->property("Tag").toInt(), 100);

        QFETCH(int, savedType);
        QFETCH(QString, typed);
        type->setCurrentIndex(savedType);
        text->setText(typed);
        frame->Save();
        const Variant result = qobject_cast<TExpressionAction *>(action)
                                   ? static_cast<TExpressionAction *>(action)->DefaultValue
                                   : static_cast<TVariableAction *>(action)->Value();
        QFETCH(Variant, saved);
        // The type is compared by name as well as the value, so a 42 saved in place of "42" fails
        // with both types named.
        QCOMPARE(Variant::typeName(result.type()), Variant::typeName(saved.type()));
        QVERIFY2(result == saved, qPrintable(result.toText()));
    }

    // "Number" reads by the program's regional settings, whatever the
    // process locale says: only the decimal separator in force is a decimal
    // separator; a text with the other one fails the save.
    void numberFollowsTheProgramSettings_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("reads");
        QTest::newRow("1,5 under comma") << QChar(u',') << "1,5" << true;
        QTest::newRow("1.5 under point") << QChar(u'.') << "1.5" << true;
        // The point is the thousand separator in this row. "1.5" must still be refused and not be
        // read as 15 with the point skipped.
        QTest::newRow("1.5 under comma") << QChar(u',') << "1.5" << false;
        QTest::newRow("1,5 under point") << QChar(u'.') << "1,5" << false;
    }

    void numberFollowsTheProgramSettings()
    {
        QFETCH(QChar, decimal);
        QFETCH(QString, typed);
        QFETCH(bool, reads);
        // The guard needs a name: an unnamed temporary would put the old settings back at the end
        // of this very line.
        const ProgramSettings settings(decimal);
        TJuxtornScript script;
        auto *action = static_cast<TVariableAction *>(
            AddAction(script, QStringLiteral("TVariableAction"), QStringLiteral("Amount")));
        auto frame = OpenEditor(action);
        frame->findChild<QComboBox *>(QStringLiteral("eValueType"))->setCurrentIndex(1);
        frame->findChild<QLineEdit *>(QStringLiteral("eValue"))->setText(typed);
        // In the refused case the new variable must still be empty afterwards, and nothing is left
        // to reopen, so the test ends here.
        if (!reads) {
            QVERIFY_THROWS_EXCEPTION(EConvertError, frame->Save());
            QVERIFY(action->Value().isEmpty());
            return;
        }
        frame->Save();
        // The type is checked too, since a stored text "1,5" would show the same in the box.
        QVERIFY(action->Value().isFloat());
        QCOMPARE(action->Value().toDouble(), 1.5);
        // Shown again in the same settings.
        auto again = OpenEditor(action);
        // A fresh frame has to format 1.5 with the separator in force, which gives back exactly
        // what was typed.
        QCOMPARE(again->findChild<QLineEdit *>(QStringLiteral("eValue"))->text(), typed);
        QCOMPARE(again->findChild<QComboBox *>(QStringLiteral("eValueType"))->currentText(), QStringLiteral("Number"));
    }

    // A text that is no number or no date fails the save; the frame keeps
    // what was typed and the action its value.
    void unconvertibleTextFailsTheSave_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::newRow("number") << 1 << "12abc";
        // Nothing typed is an error for "Number", whereas "String" accepts an empty box.
        QTest::newRow("empty number") << 1 << "";
        QTest::newRow("date") << 2 << "not a date";
    }

    void unconvertibleTextFailsTheSave()
    {
        TJuxtornScript script;
        auto *action = static_cast<TExpressionAction *>(
            AddAction(script, QStringLiteral("TExpressionAction"), QStringLiteral("Calc")));
        // The earlier value differs from anything a row could produce, so a partly finished save
        // would show up in the last comparison.
        action->DefaultValue = Variant(7.5);
        auto frame = OpenEditor(action);
        QFETCH(int, type);
        QFETCH(QString, typed);
        frame->findChild<QComboBox *>(QStringLiteral("eValueType"))->setCurrentIndex(type);
        frame->findChild<QLineEdit *>(QStringLiteral("eValue"))->setText(typed);
        QVERIFY_THROWS_EXCEPTION(EConvertError, frame->Save());
        QCOMPARE(frame->findChild<QLineEdit *>(QStringLiteral("eValue"))->text(), typed);
        QCOMPARE(action->DefaultValue, Variant(7.5));
    }

    void readKeyDanglingTargetBecomesThis()
    {
        TJuxtornScript script;
        AddAction(script, QStringLiteral("TVariableAction"), QStringLiteral("Total"));
        auto *action = static_cast<TReadKeyAction *>(
            AddAction(script, QStringLiteral("TReadKeyAction"), QStringLiteral("Lookup")));
        AddAction(script, QStringLiteral("TLogAction"), QStringLiteral("Log1"));
        // No action in the script has this name, as if the target had been deleted after it was
        // chosen.
        action->AssignResultTo = QStringLiteral("Deleted");
        auto frame = OpenEditor(action);
        auto *targets = frame->findChild<QComboBox *>(QStringLiteral("eResultTo"));
        // The log action and the edited "Lookup" itself are not offered, and the dangling name is
        // not added as an entry either.
        QCOMPARE(itemsOf(targets), QStringList({"this", "Total"}));
        QCOMPARE(targets->currentText(), QStringLiteral("this"));
        // Opening and saving is enough to replace the dangling name in the action for good.
        frame->Save();
        QCOMPARE(action->AssignResultTo, QStringLiteral("this"));

        // The counterpart: a target that does exist must be selected as it is and not fall back to
        // "this".
        action->AssignResultTo = QStringLiteral("Total");
        auto again = OpenEditor(action);
        QCOMPARE(again->findChild<QComboBox *>(QStringLiteral("eResultTo"))->currentText(), QStringLiteral("Total"));
    }

    // The condition boxes: one line of expression, "..." beside it, no
    // "Values" in their popup.
    void conditionBoxesTakeOneLine_data()
    {
        // All five classes go through the same steps, so each needs an "Expression" property and
        // an editor with controls named eExpression and btnDefine.
        QTest::addColumn<QString>("className");
        QTest::newRow("if") << "TIfAction";
        QTest::newRow("while") << "TWhileLoopAction";
        QTest::newRow("expression") << "TExpressionAction";
        QTest::newRow("switch") << "TSwitchAction";
        QTest::newRow("case") << "TCaseAction";
    }

    void conditionBoxesTakeOneLine()
    {
        QFETCH(QString, className);
        TJuxtornScript script;
        TJuxScriptAction *action = AddAction(script, className, QStringLiteral("Cond"));
        action->setProperty("Expression", QStringLiteral("a"));
        auto frame = OpenEditor(action);
        frame->show();
        auto *box = frame->findChild<CodeEditor *>(QStringLiteral("eExpression"));
        QVERIFY(box->OneLine());
        QCOMPARE(box->Highlighting(), CodeEditor::Expression);
        QVERIFY(frame->findChild<QPushButton *>(QStringLiteral("btnDefine")));
        // The page is switched before focus is set, because a widget on a hidden page cannot
        // receive it.
        frame->PageControl1->setCurrentIndex(1);
        // The keys go to the scroll area inside the box, since simulated key events are sent to
        // exactly the widget that is named.
        QWidget *surface = box->findChild<QAbstractScrollArea *>();
        surface->setFocus();
        // Puts the cursor behind the "a"; from the start of the line the later "b" would give
        // "ba".
        QTest::keyClick(surface, Qt::Key_End);
        // Return, Shift+Return and Tab must each leave the text alone. A line break or tab that
        // got through would stand between the letters, and the result would no longer be "ab".
        QTest::keyClick(surface, Qt::Key_Return);
        QTest::keyClick(surface, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(surface, Qt::Key_Tab);
        QTest::keyClicks(surface, "b");
        frame->Save();
        QCOMPARE(action->property("Expression").toString(), QStringLiteral("ab"));
    }
};

QTEST_MAIN(TestFlowEditors)
#include "test_FlowEditors.moc"
