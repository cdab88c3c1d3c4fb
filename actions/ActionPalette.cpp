/*
 * Keeps one process-wide list that tells, for an action class, its caption, group, help text and
 * image index. The rows are built on first use with caption and group filled in; SetDetails later
 * adds help and image index to a row. Lookups start from a Qt meta object or a class name, and all
 * of them go through indexOf, which raises for a name that is not listed. The list does not grow
 * or shrink after it is built, so a row keeps its index for the life of the process.
 */
#include "actions/ActionPalette.h"

#include "core/support/Exception.h"

#include <QMetaObject>

#include <mutex>

namespace ActionPalette {

namespace {

// Builds the rows in the order in which Entries hands them out, so moving a row changes that
// order. The first text has to equal what QMetaObject::className() returns for the class, letter
// for letter; otherwise indexOf raises when the class asks for its caption or is registered. The
// second text doubles as a key, so captions should stay distinct, and rewording one also changes
// the key.
QList<ActionPaletteEntry> makeEntries()
{
    // Each row starts with an empty help text and image index -1, which is how a class that has
    // not been registered can be recognised. The row of TIfAction, for example, gives the caption
    // "If" in the group "Flow control".
    return {
        {QStringLiteral("TGroupAction"), QStringLiteral("Group"), GroupOthers, {}, -1},
        {QStringLiteral("TVariableAction"), QStringLiteral("Variable"), GroupOthers, {}, -1},
        {QStringLiteral("TLogAction"), QStringLiteral("Log"), GroupOthers, {}, -1},
        {QStringLiteral("TKillTaskAction"), QStringLiteral("KillTask"), GroupOthers, {}, -1},
        {QStringLiteral("TOperationAction"), QStringLiteral("Operation"), GroupOthers, {}, -1},
        {QStringLiteral("TCompareAction"), QStringLiteral("Compare"), GroupFlowControl, {}, -1},
        {QStringLiteral("TFunctionAction"), QStringLiteral("Function"), GroupOthers, {}, -1},
        {QStringLiteral("TCallFunctionAction"), QStringLiteral("Call function"), GroupOthers, {}, -1},
        {QStringLiteral("TIfAction"), QStringLiteral("If"), GroupFlowControl, {}, -1},
        {QStringLiteral("TRegExAction"), QStringLiteral("Regular expression"), GroupFlowControl, {}, -1},
        {QStringLiteral("TSwitchAction"), QStringLiteral("Switch"), GroupFlowControl, {}, -1},
        {QStringLiteral("TCaseAction"), QStringLiteral("Case"), GroupFlowControl, {}, -1},
        {QStringLiteral("TElseAction"), QStringLiteral("Else"), GroupFlowControl, {}, -1},
        {QStringLiteral("TTryAction"), QStringLiteral("Try"), GroupOthers, {}, -1},
        {QStringLiteral("TCatchAction"), QStringLiteral("Catch"), GroupOthers, {}, -1},
        {QStringLiteral("TFinallyAction"), QStringLiteral("Finally"), GroupOthers, {}, -1},
        {QStringLiteral("TExpressionAction"), QStringLiteral("Expression"), GroupOthers, {}, -1},
        {QStringLiteral("TIsNullAction"), QStringLiteral("IsNull"), GroupOthers, {}, -1},
        {QStringLiteral("TReadKeyAction"), QStringLiteral("Read key"), GroupOthers, {}, -1},
        {QStringLiteral("TSettingsFileAction"), QStringLiteral("Settings file"), GroupOthers, {}, -1},
        {QStringLiteral("TReadIniAction"), QStringLiteral("Read ini"), GroupOthers, {}, -1},
        {QStringLiteral("TWriteIniAction"), QStringLiteral("Write ini"), GroupOthers, {}, -1},
        {QStringLiteral("TWhileLoopAction"), QStringLiteral("While loop"), GroupFlowControl, {}, -1},
        {QStringLiteral("TBreakAction"), QStringLiteral("Break"), GroupFlowControl, {}, -1},
        {QStringLiteral("TExitAction"), QStringLiteral("Exit"), GroupOthers, {}, -1},
        {QStringLiteral("TAbortAction"), QStringLiteral("Abort"), GroupOthers, {}, -1},
        {QStringLiteral("TStopAction"), QStringLiteral("Stop"), GroupOthers, {}, -1},
        {QStringLiteral("TLockAction"), QStringLiteral("Lock"), GroupOthers, {}, -1},
        {QStringLiteral("TTokenizeAction"), QStringLiteral("Tokenize"), GroupOthers, {}, -1},
        {QStringLiteral("TJavaScriptAction"), QStringLiteral("JavaScript"), GroupOthers, {}, -1},
        {QStringLiteral("TResizeImageAction"), QStringLiteral("Resize image"), GroupOthers, {}, -1},
        {QStringLiteral("TSaveImageAction"), QStringLiteral("Save image"), GroupOthers, {}, -1},
        {QStringLiteral("TSendFileAction"), QStringLiteral("Send file"), GroupOthers, {}, -1},
        {QStringLiteral("TSleepAction"), QStringLiteral("Sleep"), GroupOthers, {}, -1},
        {QStringLiteral("TDbTableAction"), QStringLiteral("Database table"), GroupDatabase, {}, -1},
        {QStringLiteral("TDbSelectAction"), QStringLiteral("Select query"), GroupDatabase, {}, -1},
        {QStringLiteral("TDbExecuteAction"), QStringLiteral("Database execute"), GroupDatabase, {}, -1},
        {QStringLiteral("TDbInsertAction"), QStringLiteral("Database insert"), GroupDatabase, {}, -1},
        {QStringLiteral("TDbDeleteAction"), QStringLiteral("Database delete"), GroupDatabase, {}, -1},
        {QStringLiteral("TDbUpdateAction"), QStringLiteral("Database update"), GroupDatabase, {}, -1},
        {QStringLiteral("TDbSearchAction"), QStringLiteral("Database search"), GroupDatabase, {}, -1},
        {QStringLiteral("TDbEmptyTableAction"), QStringLiteral("Database empty table"), GroupDatabase, {}, -1},
        {QStringLiteral("TDbCloseDatabaseAction"), QStringLiteral("Close database"), GroupDatabase, {}, -1},
        {QStringLiteral("TFilesAction"), QStringLiteral("Files iterator"), GroupFiles, {}, -1},
        {QStringLiteral("TCopyFileAction"), QStringLiteral("Copy file"), GroupFiles, {}, -1},
        {QStringLiteral("TFileExistsAction"), QStringLiteral("File exists"), GroupFiles, {}, -1},
        {QStringLiteral("TFolderExistsAction"), QStringLiteral("Folder exists"), GroupFiles, {}, -1},
        {QStringLiteral("TCreateFolderAction"), QStringLiteral("Create folder"), GroupFiles, {}, -1},
        {QStringLiteral("TDeleteFileAction"), QStringLiteral("Delete file"), GroupFiles, {}, -1},
        {QStringLiteral("TExtractFilePartAction"), QStringLiteral("Extract file part"), GroupFiles, {}, -1},
        {QStringLiteral("TWriteToFileAction"), QStringLiteral("Write to file"), GroupFiles, {}, -1},
        {QStringLiteral("TReadFromFileAction"), QStringLiteral("Read from file"), GroupFiles, {}, -1},
        {QStringLiteral("TQRCodeAction"), QStringLiteral("QR code"), GroupOthers, {}, -1},
        {QStringLiteral("TCmdAction"), QStringLiteral("Cmd"), GroupCommon, {}, -1},
        {QStringLiteral("TFTPFilesAction"), QStringLiteral("FTP Files"), GroupInternet, {}, -1},
        {QStringLiteral("TFTPUploadAction"), QStringLiteral("FTP Upload"), GroupInternet, {}, -1},
        {QStringLiteral("TFTPDownloadAction"), QStringLiteral("FTP Download"), GroupInternet, {}, -1},
        {QStringLiteral("TFTPDeleteAction"), QStringLiteral("FTP Delete"), GroupInternet, {}, -1},
        {QStringLiteral("TSendMailAction"), QStringLiteral("Send mail"), GroupInternet, {}, -1},
        {QStringLiteral("THttpAction"), QStringLiteral("Http"), GroupInternet, {}, -1},
        {QStringLiteral("TTcpIpAction"), QStringLiteral("TcpIp"), GroupInternet, {}, -1},
        {QStringLiteral("TSendSmsAction"), QStringLiteral("Send SMS"), GroupInternet, {}, -1},
        {QStringLiteral("TReportAction"), QStringLiteral("Report"), GroupOthers, {}, -1},
        {QStringLiteral("TBase64EncodeAction"), QStringLiteral("Base64 encode"), GroupCommon, {}, -1},
        {QStringLiteral("TXmlObjectAction"), QStringLiteral("XML Object"), GroupXml, {}, -1},
        {QStringLiteral("TXmlReadAction"), QStringLiteral("XML Read"), GroupXml, {}, -1},
        {QStringLiteral("TXmlIteratorAction"), QStringLiteral("XML iterator"), GroupXml, {}, -1},
        {QStringLiteral("TXmlWriteAction"), QStringLiteral("XML Write"), GroupXml, {}, -1},
        {QStringLiteral("TJsonObjectAction"), QStringLiteral("JSON Object"), GroupJson, {}, -1},
        {QStringLiteral("TJsonReadAction"), QStringLiteral("JSON Read"), GroupJson, {}, -1},
        {QStringLiteral("TJsonIteratorAction"), QStringLiteral("JSON iterator"), GroupJson, {}, -1},
        {QStringLiteral("TJsonWriteAction"), QStringLiteral("JSON write"), GroupJson, {}, -1},
        {QStringLiteral("TExcelObjectAction"), QStringLiteral("Excel Object"), GroupExcel, {}, -1},
        {QStringLiteral("TExcelWriteAction"), QStringLiteral("Excel write"), GroupExcel, {}, -1},
        {QStringLiteral("TExcelReadAction"), QStringLiteral("Excel read"), GroupExcel, {}, -1},
        {QStringLiteral("TNiceLabelAction"), QStringLiteral("Print NiceLabel"), GroupOthers, {}, -1},
        {QStringLiteral("TDymoLabelAction"), QStringLiteral("Print DymoLabel"), GroupOthers, {}, -1},
        {QStringLiteral("TCallScriptAction"), QStringLiteral("Call script"), GroupCommon, {}, -1},
        {QStringLiteral("TCdsTableAction"), QStringLiteral("CDS Table"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TCdsContainsAction"), QStringLiteral("CDS Contains"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TCdsEqualAction"), QStringLiteral("CDS Equal"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TCdsNotEqualAction"), QStringLiteral("CDS Not equal"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TCdsDistinctAction"), QStringLiteral("CDS Distinct"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TCdsAddAction"), QStringLiteral("CDS Add"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TCdsUpdateAction"), QStringLiteral("CDS update"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TCdsDeleteAction"), QStringLiteral("CDS Delete"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TCdsFindAction"), QStringLiteral("CDS Find"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TCdsMaxAction"), QStringLiteral("CDS Max"), GroupCloudDatabaseStorage, {}, -1},
        {QStringLiteral("TTableToMobileAppAction"), QStringLiteral("Table to mobile app"), GroupCommon, {}, -1},
        {QStringLiteral("TSearchForMobileAppAction"), QStringLiteral("Search for mobile app"), GroupCommon, {}, -1},
        {QStringLiteral("TAddToResponseAction"), QStringLiteral("Add to response"), GroupOthers, {}, -1},
        {QStringLiteral("TRequestLinesAction"), QStringLiteral("Request lines"), GroupOthers, {}, -1},
        {QStringLiteral("TClearResponseAction"), QStringLiteral("Clear response"), GroupOthers, {}, -1},
        {QStringLiteral("TFortnoxObjectAction"), QStringLiteral("Fortnox object"), GroupWebServices, {}, -1},
        {QStringLiteral("TFortnoxSaveAction"), QStringLiteral("Fortnox save"), GroupWebServices, {}, -1},
        {QStringLiteral("TOpenSolutionObjectAction"), QStringLiteral("Open Solution object"), GroupWebServices, {}, -1},
        {QStringLiteral("TOpenSolutionSaveAction"), QStringLiteral("Open Solution save"), GroupWebServices, {}, -1},
        {QStringLiteral("TECommerceObjectAction"), QStringLiteral("ECommerce web service"), GroupWebServices, {}, -1},
        {QStringLiteral("TFerndalWebServiceAction"), QStringLiteral("Ferndal receivings web service"), GroupWebServices, {}, -1},
        {QStringLiteral("TOpenCartObjectAction"), QStringLiteral("Opencart object"), GroupWebServices, {}, -1},
        {QStringLiteral("TOpenCartSaveAction"), QStringLiteral("Opencart save"), GroupWebServices, {}, -1},
        {QStringLiteral("TSystembolagetObjectAction"), QStringLiteral("Systembolaget object"), GroupWebServices, {}, -1},
        {QStringLiteral("TFlexForceAction"), QStringLiteral("FlexForce functions"), GroupWebServices, {}, -1},
        {QStringLiteral("TOpenDialogAction"), QStringLiteral("Open dialog"), GroupOthers, {}, -1},    };
}

// The one writable way to the list, kept inside this file. It differs from the public Entries only
// in the case of its first letter, and the public one adds const, so callers elsewhere can change
// a row only through SetDetails.
QList<ActionPaletteEntry> &entries()
{
    // Built on the first call instead of at program start, so code that runs during static
    // initialisation can already ask for a row. The language makes sure that two threads arriving
    // together build it only once.
    static QList<ActionPaletteEntry> list = makeEntries();
    return list;
}

// Details are written only while the programs register their classes at
// start; the lock keeps a late registration from tearing a reader's entry.
std::mutex &detailsMutex()
{
    // Local to the function for the same reason as the list: it exists as soon as somebody needs
    // it, whatever the order of static initialisation.
    static std::mutex mutex;
    return mutex;
}

// Returns a position instead of a reference, so Entry can read the row through a const list while
// SetDetails opens the same row for writing. "TGroupAction" gives 0 and "TCompareAction" gives 5.
// Callers need no range check, because a name that is not found leaves by the exception.
qsizetype indexOf(const QString &className)
{
    // Bound as const so that reading cannot make the QList detach and copy its rows.
    const QList<ActionPaletteEntry> &list = entries();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The comparison respects case and takes the first match, so a second row with the same
        // class name would never be reached.
        if (list.at(i).ClassName == className)
            return i;
    }
    throw Exception(QStringLiteral("Action class %1 has no palette entry").arg(className));
}

} // namespace

// Hands out the live list and not a snapshot: help texts and image indexes appear in it as classes
// are registered. Code that needs the finished details has to read them after registration.
const QList<ActionPaletteEntry> &Entries()
{
    return entries();
}

// The reference points into the shared list, so a later SetDetails for the class normally shows
// through it. Copy the entry when the values must not change while they are in use.
const ActionPaletteEntry &Entry(const QString &ClassName)
{
    return entries().at(indexOf(ClassName));
}

// Looks up by the name moc recorded for the class. A class declared without Q_OBJECT has no meta
// object of its own and passes that of its nearest base, so the lookup then runs with the base's
// name and raises if that is not listed.
QString Caption(const QMetaObject &ActionClass)
{
    return Entry(QLatin1String(ActionClass.className())).Caption;
}

// Same lookup and same exception as Caption. The result is one of the Group constants of the
// header, so it can be compared with them directly.
QString Group(const QMetaObject &ActionClass)
{
    return Entry(QLatin1String(ActionClass.className())).Group;
}

// Fills in the two values that makeEntries leaves open. A second call for the same class simply
// replaces both. For a class without a row indexOf raises before anything is written, and the
// guard frees the mutex on the way out.
void SetDetails(const QMetaObject &ActionClass, const QString &Help, int ImageIndex)
{
    // Held until both fields are written, so two registrations at the same time cannot mix their
    // help text and image index.
    std::lock_guard lock(detailsMutex());
    // The non-const operator[] detaches the list when somebody holds a copy of it. That copy then
    // keeps the old details, and references taken earlier through Entry go on pointing at the old
    // rows, so holding a copy across registrations is best avoided.
    ActionPaletteEntry &entry = entries()[indexOf(QLatin1String(ActionClass.className()))];
    entry.Help = Help;
    entry.ImageIndex = ImageIndex;
}

} // namespace ActionPalette
