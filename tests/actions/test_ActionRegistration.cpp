/*
 * Checks the registered action classes against tables kept by hand: their order, the text each
 * writes with default settings, and the messages each gives when settings are missing.
 * RegisterActionClasses must run before the class names are read; ClassRegistry then builds an
 * instance by name, which a test puts into a script of its own. Properties are found through Qt's
 * meta-object, so a new property of a known type is covered without a change here. A new class has
 * to be entered in the counts, the order list and the table of messages, and in the table of
 * default texts if it writes properties at their defaults.
 */
#include "ActionTestSupport.h"

#include "actions/ActionPalette.h"
#include "actions/RegisterActionClasses.h"
#include "actions/StoredVariant.h"
#include "core/script/ActionRegistry.h"
#include "core/script/ScriptFile.h"
#include "core/support/Exception.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/ComponentText.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QSet>

#include <memory>

namespace {

// Every registered action class of this library with a fresh instance.
struct ClassUnderTest
{
    // Serves as the key for ClassRegistry::create, ActionPalette::Entry and the tables of expected
    // results.
    QString className;
    QString caption;
};

// Registers first, so a caller needs no setup. The registered lines are filtered by
// ActionClassNames, which drops action classes registered from elsewhere, and the result keeps the
// order of the registered lines, which the order test relies on.
QList<ClassUnderTest> registeredActionClasses()
{
    RegisterActionClasses();
    QList<ClassUnderTest> classes;
    const QStringList names = ActionClassNames();
    for (const RegisteredJuxScriptActionLine &line : RegisteredJuxScriptActions()) {
        const QString name = QLatin1String(line.Entry->ActionClass->className());
        if (names.contains(name))
            classes.append({name, line.Description});
    }
    return classes;
}

// Gives every stored property of the action a value other than its default;
// a reference gets a new component of its class in the script.
void setEveryProperty(QObject *action, TJuxtornScript &script)
{
    const QMetaObject *meta = action->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        // The property count includes inherited properties, so settings from the base classes,
        // such as Enabled, are changed as well.
        const QMetaProperty property = meta->property(i);
        // Properties that are not stored never reach the script text, so setting them would prove
        // nothing. The object name is left alone because roundTrip finds the action again by it.
        if (!property.isWritable() || !property.isStored() || qstrcmp(property.name(), "objectName") == 0)
            continue;
        // The new value is worked out from the present one, so the action must still hold its
        // defaults when this is first called on it.
        const QVariant current = property.read(action);
        QVariant value;
        if (property.metaType().flags() & QMetaType::PointerToQObject) {
            const QMetaObject *target = property.metaType().metaObject();
            // The target is built from the class the property is declared with, so that class must
            // itself be registered and be an action. Otherwise the pointer is null and the
            // assertion ends this call, though not the test that made it.
            auto *component = qobject_cast<TJuxScriptAction *>(ClassRegistry::create(QLatin1String(target->className())));
            ASSERT_NE(component, nullptr) << property.name();
            component->setParent(&script);
            // The property index goes into the name, so two references of one action get targets
            // with different names.
            component->setObjectName(QStringLiteral("Target%1").arg(i));
            script.Add(component);
            // The target is filled in the same way, references included. Each call creates new
            // components, so this ends only as long as the classes do not refer to each other in a
            // circle.
            setEveryProperty(component, script);
            ASSERT_TRUE(property.write(action, QVariant::fromValue(component))) << property.name();
            continue;
        }
        if (property.isEnumType()) {
            const QMetaEnum enumeration = property.enumerator();
            const int last = enumeration.value(enumeration.keyCount() - 1);
            // Takes the last declared key, or the first one if the property already holds the
            // last. This gives a real change as long as the enumeration has at least two different
            // values.
            value = current.toInt() == last ? enumeration.value(0) : last;
            ASSERT_TRUE(property.write(action, value)) << property.name();
            continue;
        }
        // The type id of StoredVariant is given out at run time and cannot be a case label, so it
        // is compared here, ahead of the switch.
        if (current.metaType() == QMetaType::fromType<StoredVariant>()) {
            // A date-time, the kind that once read back as a number.
            value = QVariant::fromValue(StoredVariant{Variant::fromDateTime(45351.75)});
            ASSERT_TRUE(property.write(action, value)) << property.name();
            continue;
        }
        switch (current.metaType().id()) {
        case QMetaType::QString:
            // Quotes, percent signs and a dotted name must all come through the script text
            // unharmed. Only %1 is replaced, since arg looks for digits behind the percent sign: a
            // property FileName gets "Set FileName 'quoted' %X% Other.Value".
            value = QStringLiteral("Set %1 'quoted' %X% Other.Value").arg(QLatin1String(property.name()));
            break;
        case QMetaType::Bool:
            // Turns Enabled from True to False, which the read-back test looks for in the written
            // text.
            value = !current.toBool();
            break;
        case QMetaType::Int:
            // An offset instead of a fixed number differs from whatever the default is: 0 becomes
            // 7 and 25 becomes 32.
            value = current.toInt() + 7;
            break;
        case QMetaType::QStringList:
            // Two entries show that both the order and the division into lines survive.
            value = QStringList{"first line", "second line"};
            break;
        case QMetaType::QVariant:
        // Reading a QVariant property gives the value it holds, so one that was never set reports
        // the unknown type here, not QVariant.
        case QMetaType::UnknownType:
            value = QStringLiteral("variant text");
            break;
        default:
            // A property of a type not handled above fails the test until it is given a value
            // here, so it cannot go unnoticed.
            FAIL() << "no test value for " << property.name() << " of " << meta->className();
        }
        ASSERT_TRUE(property.write(action, value)) << property.name();
    }
}

// The action written into a script and read back into a fresh one.
QString roundTrip(TJuxtornScript &script, const QString &actionName)
{
    QStringList lines;
    // The whole script is written, not just the one action, because the action may refer to other
    // components that have to exist when it is read back.
    WriteComponentToText(&script, lines);
    QStringList errors;
    // Collects the messages of the reader, so a property that cannot be read shows up by its text
    // and not only as a difference in the result.
    setReadErrorHandler([&errors](const QString &message) { errors.append(message); });
    TJuxtornScript reread;
    ReadRootFromText(&reread, lines, true);
    // The handler holds a reference to the local list, so it must be removed before this function
    // returns.
    setReadErrorHandler({});
    EXPECT_EQ(errors, QStringList());
    TJuxScriptAction *action = reread.ActionByName(actionName);
    // If the action was not found, the empty text differs from what was written and the caller's
    // comparison fails, without a null pointer being used.
    return action ? ActionComponentText(action) : QString();
}

} // namespace

TEST(ActionRegistration, PaletteListsEveryClassOnceWithItsGroup)
{
    const QList<ActionPaletteEntry> &entries = ActionPalette::Entries();
    ASSERT_EQ(entries.size(), 104);
    // A set keeps equal names once, so two entries with the same class or caption would bring its
    // size below 104.
    QSet<QString> classes, captions;
    for (const ActionPaletteEntry &entry : entries) {
        classes.insert(entry.ClassName);
        captions.insert(entry.Caption);
    }
    EXPECT_EQ(classes.size(), 104);
    EXPECT_EQ(captions.size(), 104);
    EXPECT_EQ(entries.first().ClassName, "TGroupAction");
    EXPECT_EQ(entries.last().ClassName, "TOpenDialogAction");
    EXPECT_EQ(ActionPalette::Entry("TFerndalWebServiceAction").Caption, "Ferndal receivings web service");
    EXPECT_EQ(ActionPalette::Entry("TCdsUpdateAction").Group, "Cloud database storage");
    EXPECT_EQ(ActionPalette::Entry("TTokenizeAction").Group, "Others");
    EXPECT_EQ(ActionPalette::Entry("TBreakAction").Group, "Flow control");
    // An unknown class name is an error, not an empty entry.
    EXPECT_THROW(ActionPalette::Entry("TNoSuchAction"), Exception);
}

TEST(ActionRegistration, ClassesRegisterOnceInPaletteOrderUnderTheirCaptions)
{
    RegisterActionClasses();
    // The second call must add nothing; if it did, the names would no longer match the list below.
    RegisterActionClasses();
    // The order counts, not just the content: moving a class in the registration means moving it
    // here too. The first and last names are the same ones the palette test expects at its ends.
    const QStringList expected{
        "TGroupAction",      "TVariableAction",   "TLogAction",       "TKillTaskAction", "TOperationAction", "TCompareAction", "TFunctionAction",
        "TCallFunctionAction", "TIfAction",       "TRegExAction",     "TSwitchAction",  "TCaseAction",
        "TElseAction",       "TTryAction",        "TCatchAction",     "TFinallyAction", "TExpressionAction",
        "TIsNullAction",     "TReadKeyAction",   "TSettingsFileAction", "TReadIniAction",
        "TWriteIniAction",   "TWhileLoopAction",  "TBreakAction",     "TExitAction",    "TAbortAction",
        "TStopAction",       "TLockAction",       "TTokenizeAction",   "TJavaScriptAction",
        "TResizeImageAction", "TSaveImageAction", "TSendFileAction", "TSleepAction",   "TDbTableAction",   "TDbSelectAction", "TDbExecuteAction",
        "TDbInsertAction", "TDbDeleteAction", "TDbUpdateAction", "TDbSearchAction", "TDbEmptyTableAction",
        "TDbCloseDatabaseAction",
        "TFilesAction", "TCopyFileAction", "TFileExistsAction", "TFolderExistsAction",
        "TCreateFolderAction", "TDeleteFileAction", "TExtractFilePartAction",
        "TWriteToFileAction", "TReadFromFileAction", "TQRCodeAction", "TCmdAction",
        "TFTPFilesAction", "TFTPUploadAction", "TFTPDownloadAction", "TFTPDeleteAction",
        "TSendMailAction", "THttpAction", "TTcpIpAction", "TSendSmsAction", "TReportAction",
        "TBase64EncodeAction",
        "TXmlObjectAction", "TXmlReadAction", "TXmlIteratorAction", "TXmlWriteAction",
        "TJsonObjectAction", "TJsonReadAction", "TJsonIteratorAction", "TJsonWriteAction",
        "TExcelObjectAction", "TExcelWriteAction", "TExcelReadAction",
        "TNiceLabelAction", "TDymoLabelAction",
        "TCallScriptAction",
        "TCdsTableAction", "TCdsContainsAction", "TCdsEqualAction", "TCdsNotEqualAction",
        "TCdsDistinctAction", "TCdsAddAction", "TCdsUpdateAction", "TCdsDeleteAction", "TCdsFindAction",
        "TCdsMaxAction",
        "TTableToMobileAppAction", "TSearchForMobileAppAction", "TAddToResponseAction",
        "TRequestLinesAction", "TClearResponseAction",
        "TFortnoxObjectAction", "TFortnoxSaveAction",
        "TOpenSolutionObjectAction", "TOpenSolutionSaveAction", "TECommerceObjectAction",
        "TFerndalWebServiceAction",
        "TOpenCartObjectAction", "TOpenCartSaveAction", "TSystembolagetObjectAction",
        "TFlexForceAction",
        "TOpenDialogAction"};
    EXPECT_EQ(ActionClassNames(), expected);
    QStringList registered;
    // Goes through the registered lines, a second source beside ActionClassNames, so the two must
    // agree on both members and order. Each class must also have a palette entry with the same
    // caption, a help text and an image, and be known to the class registry.
    for (const ClassUnderTest &action : registeredActionClasses()) {
        registered.append(action.className);
        const ActionPaletteEntry &entry = ActionPalette::Entry(action.className);
        EXPECT_EQ(action.caption, entry.Caption);
        EXPECT_FALSE(entry.Help.isEmpty()) << action.className.toStdString();
        EXPECT_GE(entry.ImageIndex, 0) << action.className.toStdString();
        EXPECT_NE(ClassRegistry::getClass(action.className), nullptr);
    }
    EXPECT_EQ(registered, expected);
    EXPECT_EQ(ActionPalette::Entry("TCompareAction").ImageIndex, 113);
    EXPECT_EQ(ActionPalette::Entry("TStopAction").Help,
              "Stop execution of the script. User will see it as an error.");
}

TEST(ActionRegistration, EveryClassReadsBackUnchangedDefaultAndFullySet)
{
    for (const ClassUnderTest &entry : registeredActionClasses()) {
        SCOPED_TRACE(entry.className.toStdString());
        // The first pass leaves the defaults, the second changes every stored property. Each pass
        // has its own script, so targets made for references do not carry over.
        for (const bool fullySet : {false, true}) {
            TJuxtornScript script;
            auto *action = qobject_cast<TJuxScriptAction *>(ClassRegistry::create(entry.className));
            ASSERT_NE(action, nullptr);
            // As a QObject child the action is deleted together with the script.
            action->setParent(&script);
            // roundTrip looks the action up by this name, and the expected default text below
            // begins with it.
            action->setObjectName("Probe");
            script.Add(action);
            if (fullySet)
                setEveryProperty(action, script);
            const QString written = ActionComponentText(action);
            // Compares text with text: what the reread action writes must equal what the first one
            // wrote, down to the order of the lines.
            EXPECT_EQ(roundTrip(script, "Probe"), written);
            if (fullySet) {
                // Shows that the values were really changed and stored; two texts with nothing but
                // defaults would also be equal.
                EXPECT_TRUE(written.contains("Enabled = False")) << written.toStdString();
            } else {
                // Holds the lines a class writes even when the properties have their default
                // values, in the order they are written. A class without a row here is expected to
                // write nothing between its first and last line.
                const QHash<QString, QString> alwaysStored{
                    {"TCompareAction", "  Operation = coEqual\r\n"},
                    {"TOperationAction", "  Operation = opNone\r\n  CopyStart = 0\r\n  CopyEnd = 0\r\n"},
                    {"TDbSearchAction", "  LogicalNot = False\r\n"},
                    {"TDbInsertAction", "  NullIfEmptyString = False\r\n"},
                    {"TDbUpdateAction", "  MultiUpdate = False\r\n  NullIfEmptyString = False\r\n"},
                    {"TFilesAction", "  Sort = fsName\r\n  Descending = False\r\n"},
                    {"TExtractFilePartAction", "  Extract = etDrive\r\n"},
                    {"TFileExistsAction", "  LogicalNot = False\r\n"},
                    {"TFolderExistsAction", "  LogicalNot = False\r\n"},
                    {"TAddToResponseAction", "  CustomFields = False\r\n"},
                    {"TReadIniAction", "  ReadMode = irString\r\n"},
                    {"TWriteIniAction", "  WriteMode = iwString\r\n"},
                    {"TWriteToFileAction", "  Rewrite = False\r\n  Encoding = feAnsi\r\n  Lock = False\r\n"},
                    {"TReadFromFileAction", "  IterateLines = False\r\n  Utf8 = False\r\n"},
                    {"TLogAction", "  IsNote = False\r\n"},
                    {"TLockAction", "  Lock = 1\r\n"},
                    {"TCallScriptAction", "  CallType = cstSearch\r\n"},
                    {"TCmdAction", "  Wait = False\r\n"},
                    {"THttpAction", "  Method = hmGet\r\n  ContentType = 'application/json'\r\n"},
                    {"TTcpIpAction", "  Port = 0\r\n"},
                    {"TReportAction", "  Output = roPdf\r\n"},
                    {"TResizeImageAction", "  NewWidth = 300\r\n  NewHeight = 300\r\n  KeepAspectRatio = False\r\n"},
                    {"TSleepAction", "  Interval = 0\r\n"},
                    {"TNiceLabelAction", "  Preview = False\r\n"},
                    {"TReadKeyAction", "  SemicolonDelimiter = False\r\n"},
                    {"TXmlObjectAction", "  Source = xosAuto\r\n"},
                    {"TXmlIteratorAction", "  SubIterator = False\r\n"},
                    {"TJsonObjectAction", "  Source = josAuto\r\n"},
                    {"TFortnoxObjectAction", "  Source = xosAuto\r\n  ObjectType = foArticles\r\n"},
                    {"TFortnoxSaveAction", "  Source = xosAuto\r\n  New = False\r\n"},
                    {"TOpenSolutionObjectAction", "  Source = xosAuto\r\n  ObjectType = osoArticles\r\n"},
                    {"TOpenSolutionSaveAction", "  Source = xosAuto\r\n  New = False\r\n"},
                    {"TECommerceObjectAction", "  Source = xosAuto\r\n  FunctionToCall = ecfGetArticleCountNearestStores\r\n"},
                    {"TOpenCartObjectAction", "  Source = josAuto\r\n  ObjectType = ocoProducts\r\n  Delete = False\r\n"},
                    {"TOpenCartSaveAction", "  Source = josAuto\r\n  New = False\r\n"},
                    {"TSystembolagetObjectAction", "  Source = josAuto\r\n  ObjectType = sboProducts\r\n"},
                    {"TFlexForceAction", "  FunctionToCall = fffGetTimePunches\r\n"},
                    {"TFerndalWebServiceAction", "  FunctionToCall = fwsfGetpurchaseOrder\r\n"},
                    {"TJsonIteratorAction", "  SubIterator = False\r\n"},
                    {"TCdsFindAction", "  EmptyStringWhenNotFound = False\r\n  LogicalNot = False\r\n"},
                    {"TSendMailAction", "  Port = 25\r\n  Authenticate = False\r\n  TLS = utNoTLSSupport\r\n"},
                    {"TSendSmsAction", "  Provider = spArctur\r\n"},
                };
                // For TSleepAction this gives "object Probe: TSleepAction", "  Interval = 0" and
                // "end", each closed by CRLF. A class missing from the table adds an empty string.
                const QString expected = QStringLiteral("object Probe: %1\r\n").arg(entry.className)
                                         + alwaysStored.value(entry.className)
                                         + QStringLiteral("end\r\n");
                EXPECT_EQ(written, expected);
            }
        }
    }
}

TEST(ActionRegistration, EveryClassAsksForItsMissingSettings)
{
    // Maps each class to the messages of a new instance, in the order Validate adds them. An empty
    // list means that the action is valid as created. The order matters because whole lists are
    // compared: an FTP upload asks for host, username and password before source and destination,
    // and an FTP delete for the same without the destination.
    const QHash<QString, QStringList> expected{
        {"TGroupAction", {}},
        {"TVariableAction", {}},
        {"TOperationAction", {}},
        {"TFunctionAction", {}},
        {"TCallFunctionAction", {"Define function."}},
        {"TTryAction", {}},
        {"TCatchAction", {}},
        {"TFinallyAction", {}},
        {"TExpressionAction", {"Define expression."}},
        {"TIsNullAction", {"Define variable."}},
        {"TCompareAction", {}},
        {"TIfAction", {"Define expression."}},
        {"TRegExAction", {"Define pattern.", "Define input."}},
        {"TSwitchAction", {"Define expression."}},
        {"TCaseAction", {"Define expression."}},
        {"TElseAction", {}},
        {"TWhileLoopAction", {"Define expression."}},
        {"TBreakAction", {}},
        {"TExitAction", {}},
        {"TAbortAction", {}},
        {"TStopAction", {}},
        {"TTokenizeAction", {"Define input string.", "Define token."}},
        {"TDbTableAction", {"Define table name."}},
        {"TDbSelectAction", {"Define SQL."}},
        {"TDbSearchAction", {"Define table name."}},
        {"TDbExecuteAction", {"Define SQL."}},
        {"TDbInsertAction", {"Define table name."}},
        {"TDbDeleteAction", {"Define table name."}},
        {"TDbUpdateAction", {"Define table name."}},
        {"TDbEmptyTableAction", {"Define table name."}},
        {"TDbCloseDatabaseAction", {}},
        {"TTableToMobileAppAction", {}},
        {"TSearchForMobileAppAction", {}},
        {"TAddToResponseAction", {}},
        {"TRequestLinesAction", {}},
        {"TClearResponseAction", {}},
        {"TLogAction", {"Define what to log."}},
        {"TLockAction", {}},
        {"TKillTaskAction", {"Define task name."}},
        {"TCallScriptAction", {}},
        {"TCmdAction", {"Define command."}},
        {"THttpAction", {"Define url."}},
        {"TTcpIpAction", {"Define host."}},
        {"TFTPFilesAction", {"Define host.", "Define username.", "Define password."}},
        {"TFTPUploadAction",
         {"Define host.", "Define username.", "Define password.", "Define source.", "Define destination."}},
        {"TFTPDownloadAction",
         {"Define host.", "Define username.", "Define password.", "Define source.", "Define destination."}},
        {"TFTPDeleteAction", {"Define host.", "Define username.", "Define password.", "Define source."}},
        {"TQRCodeAction", {}},
        {"TResizeImageAction", {}},
        {"TBase64EncodeAction", {"Define filename."}},
        {"TSleepAction", {}},
        {"TSaveImageAction", {"Define filename."}},
        {"TSendFileAction", {"Define filename."}},
        {"TOpenDialogAction", {}},
        {"TJavaScriptAction", {}},
        {"TNiceLabelAction", {}},
        {"TDymoLabelAction", {}},
        {"TReadKeyAction", {"Define values.", "Define key."}},
        {"TSettingsFileAction", {"Define filename."}},
        {"TReadIniAction", {"Define filename.", "Define section.", "Define key."}},
        {"TWriteIniAction", {"Define filename.", "Define section.", "Define key.", "Define value."}},
        {"TWriteToFileAction", {"Define filename.", "Define text."}},
        {"TReadFromFileAction", {"Define filename."}},
        {"TFilesAction", {"Define source."}},
        {"TExtractFilePartAction", {"Define filename."}},
        {"TFileExistsAction", {"Define filename."}},
        {"TFolderExistsAction", {"Define folder."}},
        {"TCreateFolderAction", {"Define folder."}},
        {"TCopyFileAction", {"Define source.", "Define destination."}},
        {"TDeleteFileAction", {"Define filename."}},
        {"TReportAction", {"Define pdf filename."}},
        {"TXmlObjectAction", {}},
        {"TXmlReadAction", {}},
        {"TXmlIteratorAction", {}},
        {"TXmlWriteAction", {}},
        {"TJsonObjectAction", {}},
        {"TJsonReadAction", {}},
        {"TJsonIteratorAction", {}},
        {"TJsonWriteAction", {}},
        {"TExcelObjectAction", {"Define filename."}},
        {"TExcelReadAction", {}},
        {"TExcelWriteAction", {}},
        {"TCdsTableAction", {}},
        {"TCdsContainsAction", {}},
        {"TCdsEqualAction", {}},
        {"TCdsNotEqualAction", {}},
        {"TCdsDistinctAction", {}},
        {"TCdsAddAction", {}},
        {"TCdsUpdateAction", {}},
        {"TCdsDeleteAction", {}},
        {"TCdsFindAction", {}},
        {"TCdsMaxAction", {}},
        {"TOpenCartObjectAction", {}},
        {"TOpenCartSaveAction", {}},
        {"TSystembolagetObjectAction", {}},
        {"TFortnoxObjectAction", {}},
        {"TFortnoxSaveAction", {}},
        {"TOpenSolutionObjectAction", {}},
        {"TOpenSolutionSaveAction", {}},
        {"TECommerceObjectAction", {}},
        {"TFlexForceAction", {}},
        {"TFerndalWebServiceAction", {}},
        {"TSendMailAction",
         {"Define host.", "Define sender.", "Define send to.", "Define subject.", "Define body."}},
        {"TSendSmsAction", {"Define username.", "Define password.", "Define number.", "Define text."}},
    };
    RegisterActionClasses();
    for (const QString &className : ActionClassNames()) {
        SCOPED_TRACE(className.toStdString());
        // Must come before the lookup below: value gives an empty list for a missing key, so a
        // forgotten class would pass as one that needs no settings.
        ASSERT_TRUE(expected.contains(className));
        TJuxtornScript script;
        auto *action = qobject_cast<TJuxScriptAction *>(ClassRegistry::create(className));
        action->setParent(&script);
        script.Add(action);
        // Validate has to start from an empty list; if it only appended, this entry would remain
        // in front of the expected messages.
        action->Errors = QStringList{"stale"};
        action->Validate();
        EXPECT_EQ(action->Errors, expected.value(className));
        // With every stored property filled in, references included, the second Validate must find
        // nothing missing and must also remove the messages of the first.
        setEveryProperty(action, script);
        action->Validate();
        EXPECT_TRUE(action->Errors.isEmpty());
    }
}
