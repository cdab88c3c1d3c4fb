/*
 * Runs the NiceLabel and Dymo label actions against a RecordingLabelEngine, which notes down the
 * calls that label software would get. The fixture installs its engine and creates a label file; a
 * test then sets up an action, runs the script and compares the engine's calls with the executed
 * and error messages. Tests that go through several failures install a new engine and script for
 * each pass. The last tests take the engine away, and save and load a script holding both actions.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/NiceLabelSupport.h"
#include "actions/TDymoLabelAction.h"
#include "actions/TNiceLabelAction.h"
#include "platform/streaming/ComponentText.h"
#include "platform/labels/RecordingLabelEngine.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The class id by which the Dymo action asks for its engine; it appears in the connect call and in
// the message about a missing engine.
const QString DymoId = QStringLiteral("{186CA338-3EE9-485C-896A-647A4E9019D0}");

class LabelActions : public ActionRunTest
{
protected:
    // The label file is left empty, as the runs below need it only to exist. The engine is a
    // member, so the installed pointer stays valid while a test runs.
    LabelActions()
    {
        LabelEngine::Install(&engine);
        QFile label(LabelFile());
        EXPECT_TRUE(label.open(QIODevice::WriteOnly));
    }
    // Also clears the pointer to an engine that a test installed inside its loop and that no
    // longer exists by now, so the next test does not start with it.
    ~LabelActions() override { LabelEngine::Install(nullptr); }

    QString LabelFile() const { return m_folder.filePath("shelf.nlbl"); }

    TNiceLabelAction *AddNice()
    {
        auto *nice = Add<TNiceLabelAction>(script, "N");
        nice->FileName = LabelFile();
        return nice;
    }

    TDymoLabelAction *AddDymo()
    {
        auto *dymo = Add<TDymoLabelAction>(script, "D");
        dymo->FileName = LabelFile();
        return dymo;
    }

    QStringList Executed() const { return log.Texts(mtActionExecuted); }
    QStringList Errors() const { return log.Texts(mtActionError); }

    QTemporaryDir m_folder;
    RecordingLabelEngine engine;
};

} // namespace

TEST(NiceLabelSupport, TheProgIdFollowsTheVersionAndTheConnectFile)
{
    QTemporaryDir without, with;
    QFile connect(with.filePath("ConnectToNice.txt"));
    ASSERT_TRUE(connect.open(QIODevice::WriteOnly));
    struct Case { QString version; QString folder; QString progId; };
    const Case cases[] = {
        {"2017", without.path(), "NiceLabel2017.Engine"},
        {"2017", with.path(), "NiceLabel2017.Application"},
        {"6", without.path(), "NiceLabel6.Engine"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NiceProgId(c.version, c.folder), c.progId) << c.folder.toStdString();
}

// The engine is created or connected before the file is looked for, and it is still quit or
// disconnected after the failure. With no version set, the NiceLabel action asks for version 6.
TEST_F(LabelActions, AMissingLabelFailsBeforeTheEngineOpensAnything)
{
    struct Case { bool nice; QStringList calls; };
    const Case cases[] = {
        {true, {"create NiceLabel6.Engine", "quit"}},
        {false, {"connect " + DymoId, "disconnect"}},
    };
    for (const Case &c : cases) {
        // An engine and a script for each pass keep the calls and the log to one action's run.
        RecordingLabelEngine recording;
        LabelEngine::Install(&recording);
        ActionScript run;
        const QString missing = m_folder.filePath("missing.nlbl");
        if (c.nice)
            run.Add<TNiceLabelAction>(run.script, "L")->FileName = missing;
        else
            run.Add<TDymoLabelAction>(run.script, "L")->FileName = missing;
        run.RunScript();
        EXPECT_EQ(run.log.Texts(mtActionError), QStringList{"L: Label " + missing + " does not exist"});
        EXPECT_EQ(recording.Calls(), c.calls);
    }
}

TEST_F(LabelActions, NiceLabelFillsTheVariablesItHasAndPrints)
{
    auto *value = Add<TRunTestValue>(script, "V");
    value->Value = Variant(QStringLiteral("Bob"));
    // Disabled, so that it adds no message of its own to the executed ones, while %V.Value% can
    // still read Bob from it.
    value->SetEnabled(false);
    TNiceLabelAction *nice = AddNice();
    // The last two lines lack a name or an equals sign and cause no call. Name is looked up and
    // set to Bob. Missing is not among the engine's variables, so its lookup is not followed by a
    // set. Empty is found but has no value to set, and it gets the same message as Missing.
    nice->NVarsToVar = {"Name=%V.Value%", "Missing=x", "Empty=", "=no name", "no equals"};
    nice->Port = "LPT1";
    nice->Copies = "2";
    engine.Variables = {"Name", "Empty"};
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors().join('|').toStdString();
    // There is no printer call, because PrinterName is empty; the message then speaks of the
    // default printer.
    EXPECT_EQ(engine.Calls(), (QStringList{"create NiceLabel6.Engine", "open " + LabelFile(), "variable Name",
                                           "set Name=Bob", "variable Missing", "variable Empty", "port LPT1",
                                           "print 2", "release label", "quit"}));
    EXPECT_EQ(Executed(), (QStringList{"N: assign Bob to NiceLabel variable Name",
                                       "N: variable Missing does not exists", "N: variable Empty does not exists",
                                       "N: print " + LabelFile() + " to default printer (LPT1 port, 2 copies)"}));
}

TEST_F(LabelActions, NiceLabelPrintsOnTheNamedPrinterWithTheLabelsPort)
{
    TNiceLabelAction *nice = AddNice();
    nice->PrinterName = "Shelf printer";
    // With no Port given there is no port call, and the message takes USB1 from the label. Copies
    // is not set either, which prints one.
    engine.InitialPort = "USB1";
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors().join('|').toStdString();
    EXPECT_EQ(engine.Calls(), (QStringList{"create NiceLabel6.Engine", "open " + LabelFile(), "printer Shelf printer",
                                           "print 1", "release label", "quit"}));
    EXPECT_EQ(Executed(), QStringList{"N: print " + LabelFile() + " to Shelf printer (USB1 port, 1 copies)"});
}

TEST_F(LabelActions, NiceLabelPreviewIsATenthOfTheLabelsSize)
{
    TNiceLabelAction *nice = AddNice();
    nice->Preview = true;
    nice->PreviewFileName = m_folder.filePath("preview.png");
    // A size of 1000 by 500 leads to a preview of 100x50. The preview takes the place of printing,
    // so no print call follows, yet the label is released and the engine quit as usual.
    engine.LabelWidth = 1000;
    engine.LabelHeight = 500;
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors().join('|').toStdString();
    EXPECT_EQ(engine.Calls(), (QStringList{"create NiceLabel6.Engine", "open " + LabelFile(),
                                           "preview " + nice->PreviewFileName + " 100x50", "release label", "quit"}));
    EXPECT_EQ(Executed(), QStringList{"N: preview " + LabelFile() + " to " + nice->PreviewFileName});
}

TEST_F(LabelActions, NiceLabelFailuresRaiseTheEnginesText)
{
    struct Case { bool preview; bool openFails; QString error; QString lastCalls; };
    const Case cases[] = {
        {false, false, "N: Printer is offline", "print 1|release label|quit"},
        {true, false, "N: Printer is offline", "preview  0x0|release label|quit"},
        {false, true, "N: Cannot open label ", "open |quit"},
    };
    for (const Case &c : cases) {
        RecordingLabelEngine recording;
        // Printing and previewing fail in each pass; Preview selects which of them is reached, and
        // a failed open ends the run before either.
        recording.PrintSucceeds = false;
        recording.PreviewSucceeds = false;
        recording.OpenSucceeds = !c.openFails;
        recording.ErrorText = "Printer is offline";
        LabelEngine::Install(&recording);
        ActionScript run;
        auto *nice = run.Add<TNiceLabelAction>(run.script, "N");
        nice->FileName = LabelFile();
        nice->Preview = c.preview;
        run.RunScript();
        SCOPED_TRACE(c.error.toStdString());
        ASSERT_EQ(run.log.Texts(mtActionError).size(), 1);
        // Only the start is compared, which leaves room for what follows "Cannot open label ".
        EXPECT_TRUE(run.log.Texts(mtActionError).first().startsWith(c.error));
        const QStringList calls = recording.Calls();
        // Just the last calls are compared, as many as the expected text has parts. They show the
        // cleanup: an opened label is released before the engine quits, while after a failed open
        // only quit follows.
        const QStringList expectedEnd = c.lastCalls.split('|');
        QStringList end = calls.mid(calls.size() - expectedEnd.size());
        // The open call carries the path in the temporary folder, which changes with each run and
        // cannot stand in the table, so the fixed text replaces it.
        if (c.openFails)
            end[0] = "open ";
        if (c.preview)
            end[0] = "preview  0x0";
        EXPECT_EQ(end, expectedEnd) << calls.join('|').toStdString();
    }
}

TEST_F(LabelActions, DymoFillsTheFieldsAsWrittenAndPrintsTheCopies)
{
    TDymoLabelAction *dymo = AddDymo();
    // Unlike in the NiceLabel action, the template is not expanded: the engine gets %V.Value% as
    // it stands. Fields are also set without a lookup first. Lines without a name or an equals
    // sign are skipped here too.
    dymo->Fields = {"Name=%V.Value%", "=skipped", "no equals", "Street=Main st"};
    dymo->PrinterName = "Dymo 450";
    dymo->Copies = "3";
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Errors().join('|').toStdString();
    EXPECT_EQ(engine.Calls(), (QStringList{"connect " + DymoId, "open " + LabelFile(), "field Name=%V.Value%",
                                           "field Street=Main st", "printer Dymo 450", "print 3", "disconnect"}));
    EXPECT_EQ(Executed(), QStringList{"D: print " + LabelFile() + " to Dymo 450 (3 copies)"});
}

TEST_F(LabelActions, DymoFailures)
{
    struct Case { QString copies; QString sdkFailure; QString error; QStringList calls; };
    // Neither case gets as far as a print call, and both still disconnect. The copies text x is
    // converted only after the label has been opened, which is why open is among the calls. In the
    // second case the engine's own text becomes the error, behind the action's name.
    const Case cases[] = {
        {"x", {}, "D: 'x' is not a valid integer value", {"connect " + DymoId, "open " + LabelFile(), "disconnect"}},
        {"1", "The printer is not connected", "D: The printer is not connected",
         {"connect " + DymoId, "open " + LabelFile(), "disconnect"}},
    };
    for (const Case &c : cases) {
        RecordingLabelEngine recording;
        recording.DymoFailure = c.sdkFailure;
        LabelEngine::Install(&recording);
        ActionScript run;
        auto *dymo = run.Add<TDymoLabelAction>(run.script, "D");
        dymo->FileName = LabelFile();
        dymo->Copies = c.copies;
        run.RunScript();
        EXPECT_EQ(run.log.Texts(mtActionError), QStringList{c.error});
        EXPECT_EQ(recording.Calls(), c.calls);
    }
}

TEST_F(LabelActions, WithoutLabelSoftwareTheActionsSaySo)
{
    // Takes out the engine that the constructor installed, so both actions find none.
    LabelEngine::Install(nullptr);
    AddNice()->Version = "2017";
    // Both failures are ignored so that the script goes on after N and D gets to report its own
    // error.
    AddDymo()->SetIgnoreFailure(true);
    script.ActionByName("N")->SetIgnoreFailure(true);
    RunScript();
    EXPECT_EQ(Errors(), (QStringList{"N: Label engine NiceLabel2017.Engine is not installed on this system.",
                                     "D: Label engine " + DymoId + " is not installed on this system."}));
}

// Writes the script as text, loads that into a new script and writes it again. Equal texts show
// that reading lost and changed nothing, and templates such as %C.Value% have to come through
// unexpanded.
TEST_F(LabelActions, ScriptsWithBothActionsLoadAndSaveUnchanged)
{
    TNiceLabelAction *nice = AddNice();
    nice->FileName = "C:\\Labels\\shelf.nlbl";
    nice->NVarsToVar = {"Name=%V.Value%", "Price=%P.Value%"};
    nice->PrinterName = "Shelf";
    nice->Port = "LPT1";
    nice->Copies = "%C.Value%";
    nice->Version = "2017";
    nice->PreviewFileName = "C:\\Labels\\preview.png";
    TDymoLabelAction *dymo = AddDymo();
    dymo->Fields = {"Name=Bob"};
    dymo->PrinterName = "Dymo 450";
    dymo->Copies = "3";
    QStringList written;
    WriteComponentToText(&script, written);
    const QString text = written.join("\n");
    // The comparison at the end would also hold if a property were missing from both texts, so
    // some lines are checked by themselves. Preview is among them although it keeps its initial
    // value here.
    for (const char *line : {"    NVarsToVar.Strings = (\n      'Name=%V.Value%'\n      'Price=%P.Value%')",
                             "    Version = '2017'", "    Preview = False", "    Fields.Strings = (\n      'Name=Bob')",
                             "    Copies = '3'"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString();
    TJuxtornScript loaded;
    ReadRootFromText(&loaded, written, true);
    QStringList rewritten;
    WriteComponentToText(&loaded, rewritten);
    EXPECT_EQ(rewritten, written);
}
