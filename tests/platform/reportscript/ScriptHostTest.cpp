/*
 * Checks how scripts work with host objects: properties, methods, class tests, ownership and the
 * error texts. The fixture declares a label class, a shape class derived from it and a few types,
 * then offers one object of each to scripts as Label1 and Shape1. Its run method compiles and runs
 * a program on a new engine and returns the global R as debug text, in which strings are quoted.
 * The library and both objects last for the whole test, so changes made by a script can be checked
 * on the C++ side and are seen by later runs.
 */
#include "TestObjects.h"

#include "platform/reportscript/ScriptEngine.h"
#include "platform/reportscript/ScriptError.h"
#include "platform/reportscript/ScriptLibrary.h"

#include "ScriptTestSupport.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

class ScriptHost : public testing::Test
{
protected:
    void SetUp() override
    {
        library.declareType("TLabelKind", "(lkPlain, lkBold, lkFramed)");
        library.declareType("TLabelStyle", "(lsUnderline, lsItalic, lsStrike)");
        library.declareType("TLabelStyles", "set of TLabelStyle");
        library.declareClass("TObject", "TestLabel");
        // Caption, Kind and Style are declared without accessors, yet scripts read and write them
        // on the object. Width, Fixed and Partner are used by the tests without a declaration
        // here.
        library.declareProperty("TestLabel", "Caption", "String", false);
        library.declareProperty("TestLabel", "Kind", "TLabelKind", false);
        library.declareProperty("TestLabel", "Style", "TLabelStyles", false);
        // The true marks the property as read-only; ErrorsOfMembers checks the message for an
        // assignment to Count.
        library.declareProperty(
            "TestLabel", "Count", "Integer", true,
            [](QObject *self, ScriptArgs) {
                return ScriptValue(Variant(qint64(static_cast<TestLabel *>(self)->items.size())));
            });
        // The index in the brackets is a parameter like those of a method: it reaches both
        // accessors as index[0], apart from the value to be written.
        library.declareProperty(
            "TestLabel", "Items[Index: Integer]", "String", false,
            [](QObject *self, ScriptArgs index) {
                return ScriptValue(Variant(static_cast<TestLabel *>(self)->items.value(index[0]->scalar.toInt())));
            },
            [](QObject *self, ScriptArgs index, const ScriptValue &value) {
                static_cast<TestLabel *>(self)->items[index[0]->scalar.toInt()] = value.scalar.toText();
            });
        // Calls is a var parameter, so a[1] points to the caller's variable and assigning through
        // it changes that variable. The casts to TestLabel also hold for a TestShape, which
        // inherits this method.
        library.declareMethod("TestLabel", "function Describe(const Prefix: String; var Calls: Integer): String",
                              [](QObject *self, ScriptArgs a) {
                                  *a[1] = Variant(a[1]->scalar.toInt64() + 1);
                                  return ScriptValue(Variant(a[0]->scalar.toText()
                                                             + static_cast<TestLabel *>(self)->m_caption));
                              });
        library.declareMethod("TestLabel", "function Sum(const Values: array of Integer): Integer",
                              [](QObject *, ScriptArgs a) {
                                  qint64 sum = 0;
                                  // An open array arrives as one argument whose items are in
                                  // elements.
                                  for (const ScriptValue &value : a[0]->elements)
                                      sum += value.scalar.toInt64();
                                  return ScriptValue(Variant(sum));
                              });
        // Declared without an implementation, for the error case that calls it.
        library.declareMethod("TestLabel", "procedure Unbound");
        library.declareClass("TestLabel", "TestShape");
        library.declareFunction("function Twice(X: Integer): Integer", [](QObject *, ScriptArgs a) {
            return ScriptValue(Variant(a[0]->scalar.toInt64() * 2));
        });
        label.m_caption = QStringLiteral("label");
        shape.m_caption = QStringLiteral("shape");
    }

    // Runs the program with Label1 and Shape1 and gives R's debug text.
    QString run(const QString &program)
    {
        // The engine lives for this one run, so R has to be read before returning; script globals
        // do not carry over to the next run.
        ScriptEngine engine;
        engine.addLibrary(&library);
        engine.setGlobal("Label1", &label);
        engine.setGlobal("Shape1", &shape);
        engine.compile(program);
        engine.run();
        return engine.globalValue("R").debugText();
    }

    ScriptLibrary library;
    TestLabel label;
    TestShape shape;
};

TEST_F(ScriptHost, ReadsAndWritesDeclaredAndPublishedProperties)
{
    // Width is 7 and the label starts with two items, so the sum in the middle is 9. The last
    // access spells the object and the property in lower case.
    EXPECT_EQ(run("var R: String; begin Label1.Caption := 'new'; Label1.Width := 7; "
                  "R := Label1.Caption + IntToStr(Label1.Width + Label1.Count) + label1.fixed; end."),
              QStringLiteral("'new9fixed'"));
    EXPECT_EQ(label.m_caption, QStringLiteral("new"));
    EXPECT_EQ(label.m_width, 7);
}

TEST_F(ScriptHost, EnumerationsAndSets)
{
    EXPECT_EQ(run("var R: Boolean; begin Label1.Kind := lkFramed; Label1.Style := [lsUnderline, lsStrike]; "
                  "R := (Label1.Kind = lkFramed) and (lsStrike in Label1.Style) and not (lsItalic in Label1.Style); end."),
              QStringLiteral("True"));
    EXPECT_EQ(label.m_kind, TestLabel::lkFramed);
    EXPECT_EQ(int(label.m_style), TestLabel::lsUnderline | TestLabel::lsStrike);
}

TEST_F(ScriptHost, MethodsWithVarParametersAndOpenArrays)
{
    // N starts at 0, and each Describe call adds 1 to it. The text is "a label" and "b shape",
    // followed by N = 2, the sum 1 + 2 + 3 = 6 and Twice(4) = 8.
    EXPECT_EQ(run("var R: String; N: Integer; begin R := Label1.Describe('a ', N) + Shape1.Describe('b ', N); "
                  "R := R + IntToStr(N) + IntToStr(Shape1.Sum([1, 2, 3])) + IntToStr(Twice(4)); end."),
              QStringLiteral("'a labelb shape268'"));
}

TEST_F(ScriptHost, IndexedProperties)
{
    // Item 0 is "zero" from the start, and the script replaces item 1.
    EXPECT_EQ(run("var R: String; begin Label1.Items[1] := 'uno'; R := Label1.Items[0] + Label1.Items[1]; end."),
              QStringLiteral("'zerouno'"));
    EXPECT_EQ(label.items.at(1), QStringLiteral("uno"));
}

TEST_F(ScriptHost, IsAsAndTypecasts)
{
    // A shape is both a TestShape and a TestLabel, which gives "s" and "l"; the plain label is no
    // TestShape, which gives "n". The as operator and the typecast then both reach the shape's
    // caption through a variable declared as TObject.
    EXPECT_EQ(run("var R: String; O: TObject;\nbegin O := Shape1;\n"
                  "if O is TestShape then R := R + 's';\nif O is TestLabel then R := R + 'l';\n"
                  "if not (Label1 is TestShape) then R := R + 'n';\n"
                  "R := R + (O as TestLabel).Caption + TestLabel(O).Caption; end."),
              QStringLiteral("'slnshapeshape'"));
    // as checks the object's real class, and a label is not a shape, so this fails at run time.
    EXPECT_THROW(run("var O: TObject; begin O := (Label1 as TestShape); end."), EScriptRuntimeError);
}

TEST_F(ScriptHost, WithReachesMembers)
{
    // Inside the with block bare names refer to members of Label1, for writing as well as for
    // reading.
    EXPECT_EQ(run("var R: String; begin with Label1 do begin Caption := 'w'; R := Caption + Fixed; end; end."),
              QStringLiteral("'wfixed'"));
}

TEST_F(ScriptHost, ObjectPropertiesAndNil)
{
    // The object property takes another host object and then nil, which afterwards compares equal
    // to nil.
    EXPECT_EQ(run("var R: String; begin Label1.Partner := Shape1; R := Label1.Partner.Caption; "
                  "Label1.Partner := nil; if Label1.Partner = nil then R := R + '-nil'; end."),
              QStringLiteral("'shape-nil'"));
}

struct HostError
{
    const char *program;
    const char *message;
};

TEST_F(ScriptHost, ErrorsOfMembers)
{
    // All six programs compile and fail only when run. A member nobody knows is reported in upper
    // case, while declared and published ones appear in their declared spelling.
    const HostError cases[] = {
        {"begin Label1.NoSuch := 1; end.", "Unknown member 'NOSUCH'"},
        {"begin Label1.Count := 1; end.", "Property 'Count' is read-only"},
        {"begin Label1.Fixed := 'x'; end.", "Property 'Fixed' is read-only"},
        {"begin Label1.Unbound; end.", "'Unbound' is declared but not bound"},
        {"var O: TObject; begin O.Caption := 'x'; end.", "Object is nil"},
        {"begin Label1.Width := 'wide'; end.", "Type mismatch"},
    };
    for (const HostError &error : cases) {
        try {
            run(QString::fromUtf8(error.program));
            // Reached only when the program ends without an error. An exception of another type is
            // not caught here and fails the test.
            ADD_FAILURE() << error.program;
        } catch (const EScriptRuntimeError &raised) {
            EXPECT_EQ(raised.message(), QString::fromUtf8(error.message)) << error.program;
        }
    }
}

TEST_F(ScriptHost, FreeReleasesOnlyObjectsHandedToTheScript)
{
    // A QPointer turns null when its object is deleted, so it shows later whether Free really
    // released the label without touching freed memory.
    QPointer<QObject> made;
    library.declareFunction("function MakeLabel: TestLabel", [&](QObject *, ScriptArgs) {
        auto *object = new TestLabel;
        // This dynamic property hands the object to the script. Label1 lacks it, so Free must
        // leave it alone; it is a member of the fixture, and deleting it would be an error in C++.
        object->setProperty("ScriptOwned", true);
        made = object;
        return ScriptValue::fromObject(object);
    });
    EXPECT_EQ(run("var R: String; L: TestLabel; begin L := MakeLabel; L.Caption := 'made'; R := L.Caption; "
                  "L.Free; Label1.Free; end."),
              QStringLiteral("'made'"));
    EXPECT_TRUE(made.isNull());
    EXPECT_EQ(label.m_caption, QStringLiteral("label")); // still there
}

TEST_F(ScriptHost, CompletionLinesOwnMembersLastFirstThenAncestors)
{
    // TestFrame derives from TestShape, which declares nothing itself, and that class from
    // TestLabel. This gives three levels to walk up.
    library.declareClass("TestShape", "TestFrame");
    library.declareProperty("TestFrame", "Pen", "TPen", false);
    library.declareMethod("TestFrame", "function Value: Variant");
    const QStringList lines = library.completionLines("TESTFRAME");
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(0), QStringLiteral("Value: Variant|function"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Pen: TPen|property"));
    // Unbound follows straight after TestFrame's two lines because it is the last member declared
    // for TestLabel. Caption, declared there first, ends the list.
    EXPECT_EQ(lines.at(2), QStringLiteral("Unbound|procedure"));
    EXPECT_EQ(lines.last(), QStringLiteral("Caption: String|property"));
    // The name is cut out of a completion line whether it is followed by a type or a parameter
    // list, and a leading "function" is skipped.
    EXPECT_EQ(ScriptLibrary::declarationName(lines.at(0)), QStringLiteral("Value"));
    EXPECT_EQ(ScriptLibrary::declarationName(lines.at(1)), QStringLiteral("Pen"));
    EXPECT_EQ(ScriptLibrary::declarationName("function Sum(const Values: array of Integer): Integer|function"),
              QStringLiteral("Sum"));
}

} // namespace
