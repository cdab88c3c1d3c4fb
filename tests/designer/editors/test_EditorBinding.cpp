/*
 * Moves settings between an object's properties and a widget's controls through a table of
 * bindings, and checks both directions. Each row names a control, a property and the kind of
 * conversion between them. LoadBindings fills the controls from the object, a test may then edit
 * them, and SaveBindings writes them back in row order. A small settings object and a frame of
 * named controls stand in for a real action and its editor, so the names in the table must match
 * theirs exactly.
 */
#include "core/support/Exception.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// Settings of every kind a binding row converts.
class BoundSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(TMode Mode MEMBER Mode)
    Q_PROPERTY(bool Flag MEMBER Flag)
    Q_PROPERTY(QStringList Lines MEMBER Lines)
    Q_PROPERTY(QStringList Pairs MEMBER Pairs)
    Q_PROPERTY(QString Password MEMBER Password)

public:
    enum TMode { mFirst, mSecond, mThird };
    // Registering the enum with the meta-object system lets the Mode property be read and written
    // by name with its ordinal.
    Q_ENUM(TMode)

    QString Text;
    int Count = 0;
    TMode Mode = mFirst;
    bool Flag = false;
    QStringList Lines;
    QStringList Pairs;
    QString Password;
};

class BoundFrame : public QWidget
{
public:
    BoundFrame()
    {
        add(eText = new QLineEdit, "eText");
        add(eCount = new QLineEdit, "eCount");
        add(cbMode = new QComboBox, "cbMode");
        // The entries follow the order of TMode, because the index in the list is the stored
        // ordinal: Third is index 2, as mThird is.
        cbMode->addItems({"First", "Second", "Third"});
        add(cbFlag = new QCheckBox, "cbFlag");
        add(mLines = new QPlainTextEdit, "mLines");
        add(vlPairs = new TqzValueListEditor, "vlPairs");
        add(ePassword = new QLineEdit, "ePassword");
    }

    // The row order matters to the failure test: Text comes before Count, so it is already written
    // when Count raises an error.
    static EditorBindings Bindings()
    {
        return {
            {"eText", "Text", EditorBinding::Text},
            {"eCount", "Count", EditorBinding::Integer},
            {"cbMode", "Mode", EditorBinding::Ordinal},
            {"cbFlag", "Flag", EditorBinding::Check},
            {"mLines", "Lines", EditorBinding::Lines},
            {"vlPairs", "Pairs", EditorBinding::NameValues},
            {"ePassword", "Password", EditorBinding::Secret},
        };
    }

    QLineEdit *eText, *eCount, *ePassword;
    QComboBox *cbMode;
    QCheckBox *cbFlag;
    QPlainTextEdit *mLines;
    TqzValueListEditor *vlPairs;

private:
    // The parent owns the control and deletes it with the frame. The object name is what the
    // binding rows refer to, so a control without one could not be bound.
    void add(QWidget *control, const char *name)
    {
        control->setParent(this);
        control->setObjectName(QLatin1String(name));
    }
};

class TestEditorBinding : public QObject
{
    Q_OBJECT

private slots:
    void everyKindGoesBothWays()
    {
        BoundSettings settings;
        settings.Text = "%Total%"; // templates stay unexpanded
        settings.Count = -42;
        settings.Mode = BoundSettings::mThird;
        settings.Flag = true;
        // The empty middle line and the pair with an empty value below are edge cases that must
        // survive the round trip.
        settings.Lines = {"one", "", "three"};
        settings.Pairs = {"Id=%Id%", "Name="};
        settings.Password = "stored-form";
        BoundFrame frame;
        LoadBindings(BoundFrame::Bindings(), &frame, &settings);
        QCOMPARE(frame.eText->text(), QStringLiteral("%Total%"));
        QCOMPARE(frame.eCount->text(), QStringLiteral("-42"));
        QCOMPARE(frame.cbMode->currentIndex(), 2);
        QVERIFY(frame.cbFlag->isChecked());
        QCOMPARE(frame.mLines->toPlainText(), QStringLiteral("one\n\nthree"));
        QCOMPARE(frame.vlPairs->Value("Id"), QStringLiteral("%Id%"));
        QCOMPARE(frame.ePassword->echoMode(), QLineEdit::Password);

        // A fresh object starts with defaults that differ from every value set above, so equality
        // proves that the save wrote each property.
        BoundSettings saved;
        SaveBindings(BoundFrame::Bindings(), &frame, &saved);
        QCOMPARE(saved.Text, settings.Text);
        QCOMPARE(saved.Count, settings.Count);
        QCOMPARE(saved.Mode, settings.Mode);
        QCOMPARE(saved.Flag, settings.Flag);
        QCOMPARE(saved.Lines, settings.Lines);
        QCOMPARE(saved.Pairs, settings.Pairs);
        QCOMPARE(saved.Password, settings.Password);
    }

    // A stored ordinal past the list's end shows no entry and is saved
    // back as it was, not as -1.
    void aListShowingNoEntryKeepsTheValue()
    {
        // Binds the list to the int property, which can hold a number that has no entry. The list
        // has indexes 0 to 2, so the stored 7 selects nothing; after the user picks index 1, the
        // save writes 1.
        const EditorBindings numbered{{"cbMode", "Count", EditorBinding::Ordinal}};
        BoundSettings settings;
        settings.Count = 7;
        BoundFrame frame;
        LoadBindings(numbered, &frame, &settings);
        QCOMPARE(frame.cbMode->currentIndex(), -1);
        SaveBindings(numbered, &frame, &settings);
        QCOMPARE(settings.Count, 7);
        frame.cbMode->setCurrentIndex(1);
        SaveBindings(numbered, &frame, &settings);
        QCOMPARE(settings.Count, 1);
    }

    // Qt Test runs the test below once for each of these rows. The hex row shows that only decimal
    // notation is accepted.
    void aNumberBoxThatHoldsNoNumberRaises_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "12a";
        QTest::newRow("empty") << "";
        QTest::newRow("decimal") << "1.5";
        QTest::newRow("hex") << "0x10";
    }

    void aNumberBoxThatHoldsNoNumberRaises()
    {
        QFETCH(QString, typed);
        BoundSettings settings;
        BoundFrame frame;
        LoadBindings(BoundFrame::Bindings(), &frame, &settings);
        frame.eText->setText("kept");
        frame.eCount->setText(typed);
        try {
            SaveBindings(BoundFrame::Bindings(), &frame, &settings);
            // Reached only if the save raises nothing; QFAIL then ends the test.
            QFAIL("no failure");
        } catch (const EConvertError &error) {
            QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(typed));
        }
        QCOMPARE(settings.Text, QStringLiteral("kept")); // rows before it were written
        QCOMPARE(settings.Count, 0);
    }

    void anUnknownControlOrPropertyIsReported()
    {
        BoundSettings settings;
        BoundFrame frame;
        // The first call fails on the control name and the second on the property name, so neither
        // kind of mistake is passed over silently.
        QVERIFY_THROWS_EXCEPTION(Exception, LoadBindings({{"eMissing", "Text"}}, &frame, &settings));
        QVERIFY_THROWS_EXCEPTION(Exception, LoadBindings({{"eText", "Missing"}}, &frame, &settings));
    }

    void rowsAskingForThePopupGetIt()
    {
        BoundFrame frame;
        EditorBindings rows = BoundFrame::Bindings();
        // Row 0 is eText. The other rows keep the default, which is why eCount must still have its
        // normal context menu.
        rows[0].Popup = true;
        AttachBindingPopups(rows, &frame);
        QCOMPARE(frame.eText->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(frame.eCount->contextMenuPolicy(), Qt::DefaultContextMenu);
    }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT classes are defined in this source file, not in a header.
QTEST_MAIN(TestEditorBinding)
#include "test_EditorBinding.moc"
