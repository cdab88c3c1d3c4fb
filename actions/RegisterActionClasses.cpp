/*
 * Connects the action classes compiled into the program with the palette. A table maps each class
 * name to an instance of one function template, so a class can be registered by name without an
 * object of it. RegisterActionClasses sets up the shared parts, then walks the palette and calls
 * the table's function for each entry it finds there; ActionClassNames makes the same walk and
 * collects the names instead. A class needs both a table row and a palette entry: the row supplies
 * the type, the entry its place in the order. One without the other is passed over with no error.
 */
#include "actions/RegisterActionClasses.h"

#include "actions/ActionLocks.h"
#include "actions/ActionPalette.h"
#include "actions/StoredVariant.h"
#include "actions/TAbortAction.h"
#include "actions/TAddToResponseAction.h"
#include "actions/TBreakAction.h"
#include "actions/TCallFunctionAction.h"
#include "actions/TCallScriptAction.h"
#include "actions/TCdsAddAction.h"
#include "actions/TCdsContainsAction.h"
#include "actions/TCdsDeleteAction.h"
#include "actions/TCdsDistinctAction.h"
#include "actions/TCdsEqualAction.h"
#include "actions/TCdsFindAction.h"
#include "actions/TCdsMaxAction.h"
#include "actions/TCdsNotEqualAction.h"
#include "actions/TCdsTableAction.h"
#include "actions/TCdsUpdateAction.h"
#include "actions/TCmdAction.h"
#include "actions/TDymoLabelAction.h"
#include "actions/TExcelObjectAction.h"
#include "actions/TExcelReadAction.h"
#include "actions/TExcelWriteAction.h"
#include "actions/TJavaScriptAction.h"
#include "actions/TNiceLabelAction.h"
#include "actions/TOpenCartObjectAction.h"
#include "actions/TOpenCartSaveAction.h"
#include "actions/TSystembolagetObjectAction.h"
#include "actions/TFerndalWebServiceAction.h"
#include "actions/TCaseAction.h"
#include "actions/TCatchAction.h"
#include "actions/TClearResponseAction.h"
#include "actions/TCompareAction.h"
#include "actions/TCopyFileAction.h"
#include "actions/TCreateFolderAction.h"
#include "actions/TDbCloseDatabaseAction.h"
#include "actions/TDbDeleteAction.h"
#include "actions/TDbEmptyTableAction.h"
#include "actions/TDbExecuteAction.h"
#include "actions/TDbInsertAction.h"
#include "actions/TDbSearchAction.h"
#include "actions/TDbSelectAction.h"
#include "actions/TDbTableAction.h"
#include "actions/TDbUpdateAction.h"
#include "actions/TDeleteFileAction.h"
#include "actions/TElseAction.h"
#include "actions/TExitAction.h"
#include "actions/TExpressionAction.h"
#include "actions/TExtractFilePartAction.h"
#include "actions/TFileExistsAction.h"
#include "actions/TFTPDeleteAction.h"
#include "actions/TFTPDownloadAction.h"
#include "actions/TFTPFilesAction.h"
#include "actions/TFTPUploadAction.h"
#include "actions/TFilesAction.h"
#include "actions/TFinallyAction.h"
#include "actions/TFlexForceAction.h"
#include "actions/TFolderExistsAction.h"
#include "actions/TFortnoxObjectAction.h"
#include "actions/TFortnoxSaveAction.h"
#include "actions/TOpenSolutionObjectAction.h"
#include "actions/TOpenSolutionSaveAction.h"
#include "actions/TECommerceObjectAction.h"
#include "actions/TFunctionAction.h"
#include "actions/TGroupAction.h"
#include "actions/THttpAction.h"
#include "actions/TIfAction.h"
#include "actions/TIsNullAction.h"
#include "actions/TJsonIteratorAction.h"
#include "actions/TJsonObjectAction.h"
#include "actions/TJsonReadAction.h"
#include "actions/TJsonWriteAction.h"
#include "actions/TXmlIteratorAction.h"
#include "actions/TXmlObjectAction.h"
#include "actions/TXmlReadAction.h"
#include "actions/TXmlWriteAction.h"
#include "actions/TKillTaskAction.h"
#include "actions/TLockAction.h"
#include "actions/TLogAction.h"
#include "actions/TOperationAction.h"
#include "actions/TReadFromFileAction.h"
#include "actions/TReadIniAction.h"
#include "actions/TReadKeyAction.h"
#include "actions/TRegExAction.h"
#include "actions/TReportAction.h"
#include "actions/TRequestLinesAction.h"
#include "actions/TSearchForMobileAppAction.h"
#include "actions/TSettingsFileAction.h"
#include "actions/TStopAction.h"
#include "actions/TSwitchAction.h"
#include "actions/TTableToMobileAppAction.h"
#include "actions/TTcpIpAction.h"
#include "actions/TTokenizeAction.h"
#include "actions/TTryAction.h"
#include "actions/TVariableAction.h"
#include "actions/TWhileLoopAction.h"
#include "actions/TWriteIniAction.h"
#include "actions/TWriteToFileAction.h"
#include "actions/TQRCodeAction.h"
#include "actions/TResizeImageAction.h"
#include "actions/TBase64EncodeAction.h"
#include "actions/TSleepAction.h"
#include "actions/TSaveImageAction.h"
#include "actions/TSendFileAction.h"
#include "actions/TOpenDialogAction.h"
#include "actions/TSendMailAction.h"
#include "actions/TSendSmsAction.h"
#include "actions/services/FerndalGateway.h"
#include "actions/services/FlexForceWebServices.h"
#include "core/script/ActionRegistry.h"
#include "report/ReportClasses.h"

#include <QHash>

#include <mutex>

namespace {

using Registration = void (*)(const QMetaObject *editor);

// Gives every class a function of the same signature, so the table can hold them side by side: the
// type is fixed when the program is built, the choice among the types is made by name at run time.
// The class must have static GetHelp and GetImageIndex, since no object exists here. It must also
// carry its own Q_OBJECT macro; without it, staticMetaObject would be the one inherited from the
// base class, and the details would be filed under that class.
template<class Action>
void registerAction(const QMetaObject *editor)
{
    // The details go to the palette first, under the class's meta-object, so they are in place
    // when the class itself is registered.
    ActionPalette::SetDetails(Action::staticMetaObject, Action::GetHelp(), Action::GetImageIndex());
    // The editor is nullptr when the caller gave no lookup or the lookup knows no frame for this
    // class.
    RegisterJuxScriptAction<Action>(editor);
}

// The classes that exist, by class name; the palette gives their order.
const QHash<QString, Registration> &registrations()
{
    // Built on the first call, by one thread only as the language guarantees for a local static,
    // and read unchanged after that. QHash keeps no insertion order, so moving rows changes
    // nothing in the palette or in the registration order. The keys are compared exactly, case
    // included: a palette entry "TIFAction" would not find the row "TIfAction" and would be
    // skipped silently. A new action needs its header included above, a row here and a palette
    // entry. Were a key given twice, the later row would replace the earlier one.
    static const QHash<QString, Registration> table{
        {QStringLiteral("TGroupAction"), &registerAction<TGroupAction>},
        {QStringLiteral("TVariableAction"), &registerAction<TVariableAction>},
        {QStringLiteral("TOperationAction"), &registerAction<TOperationAction>},
        {QStringLiteral("TFunctionAction"), &registerAction<TFunctionAction>},
        {QStringLiteral("TCallFunctionAction"), &registerAction<TCallFunctionAction>},
        {QStringLiteral("TTryAction"), &registerAction<TTryAction>},
        {QStringLiteral("TCatchAction"), &registerAction<TCatchAction>},
        {QStringLiteral("TFinallyAction"), &registerAction<TFinallyAction>},
        {QStringLiteral("TExpressionAction"), &registerAction<TExpressionAction>},
        {QStringLiteral("TIsNullAction"), &registerAction<TIsNullAction>},
        {QStringLiteral("TCompareAction"), &registerAction<TCompareAction>},
        {QStringLiteral("TIfAction"), &registerAction<TIfAction>},
        {QStringLiteral("TRegExAction"), &registerAction<TRegExAction>},
        {QStringLiteral("TSwitchAction"), &registerAction<TSwitchAction>},
        {QStringLiteral("TCaseAction"), &registerAction<TCaseAction>},
        {QStringLiteral("TElseAction"), &registerAction<TElseAction>},
        {QStringLiteral("TWhileLoopAction"), &registerAction<TWhileLoopAction>},
        {QStringLiteral("TBreakAction"), &registerAction<TBreakAction>},
        {QStringLiteral("TExitAction"), &registerAction<TExitAction>},
        {QStringLiteral("TAbortAction"), &registerAction<TAbortAction>},
        {QStringLiteral("TStopAction"), &registerAction<TStopAction>},
        {QStringLiteral("TTokenizeAction"), &registerAction<TTokenizeAction>},
        {QStringLiteral("TAddToResponseAction"), &registerAction<TAddToResponseAction>},
        {QStringLiteral("TRequestLinesAction"), &registerAction<TRequestLinesAction>},
        {QStringLiteral("TClearResponseAction"), &registerAction<TClearResponseAction>},
        {QStringLiteral("TDbTableAction"), &registerAction<TDbTableAction>},
        {QStringLiteral("TDbSelectAction"), &registerAction<TDbSelectAction>},
        {QStringLiteral("TDbSearchAction"), &registerAction<TDbSearchAction>},
        {QStringLiteral("TDbExecuteAction"), &registerAction<TDbExecuteAction>},
        {QStringLiteral("TDbInsertAction"), &registerAction<TDbInsertAction>},
        {QStringLiteral("TDbDeleteAction"), &registerAction<TDbDeleteAction>},
        {QStringLiteral("TDbUpdateAction"), &registerAction<TDbUpdateAction>},
        {QStringLiteral("TDbEmptyTableAction"), &registerAction<TDbEmptyTableAction>},
        {QStringLiteral("TDbCloseDatabaseAction"), &registerAction<TDbCloseDatabaseAction>},
        {QStringLiteral("TTableToMobileAppAction"), &registerAction<TTableToMobileAppAction>},
        {QStringLiteral("TSearchForMobileAppAction"), &registerAction<TSearchForMobileAppAction>},
        {QStringLiteral("TLogAction"), &registerAction<TLogAction>},
        {QStringLiteral("TReadKeyAction"), &registerAction<TReadKeyAction>},
        {QStringLiteral("TSettingsFileAction"), &registerAction<TSettingsFileAction>},
        {QStringLiteral("TReadIniAction"), &registerAction<TReadIniAction>},
        {QStringLiteral("TWriteIniAction"), &registerAction<TWriteIniAction>},
        {QStringLiteral("TWriteToFileAction"), &registerAction<TWriteToFileAction>},
        {QStringLiteral("TReadFromFileAction"), &registerAction<TReadFromFileAction>},
        {QStringLiteral("TFTPFilesAction"), &registerAction<TFTPFilesAction>},
        {QStringLiteral("TFTPUploadAction"), &registerAction<TFTPUploadAction>},
        {QStringLiteral("TFTPDownloadAction"), &registerAction<TFTPDownloadAction>},
        {QStringLiteral("TFTPDeleteAction"), &registerAction<TFTPDeleteAction>},
        {QStringLiteral("TFilesAction"), &registerAction<TFilesAction>},
        {QStringLiteral("TCopyFileAction"), &registerAction<TCopyFileAction>},
        {QStringLiteral("TFileExistsAction"), &registerAction<TFileExistsAction>},
        {QStringLiteral("TFolderExistsAction"), &registerAction<TFolderExistsAction>},
        {QStringLiteral("TCreateFolderAction"), &registerAction<TCreateFolderAction>},
        {QStringLiteral("TDeleteFileAction"), &registerAction<TDeleteFileAction>},
        {QStringLiteral("TExtractFilePartAction"), &registerAction<TExtractFilePartAction>},
        {QStringLiteral("TXmlObjectAction"), &registerAction<TXmlObjectAction>},
        {QStringLiteral("TXmlReadAction"), &registerAction<TXmlReadAction>},
        {QStringLiteral("TXmlIteratorAction"), &registerAction<TXmlIteratorAction>},
        {QStringLiteral("TXmlWriteAction"), &registerAction<TXmlWriteAction>},
        {QStringLiteral("TJsonObjectAction"), &registerAction<TJsonObjectAction>},
        {QStringLiteral("TJsonReadAction"), &registerAction<TJsonReadAction>},
        {QStringLiteral("TJsonIteratorAction"), &registerAction<TJsonIteratorAction>},
        {QStringLiteral("TJsonWriteAction"), &registerAction<TJsonWriteAction>},
        {QStringLiteral("TExcelObjectAction"), &registerAction<TExcelObjectAction>},
        {QStringLiteral("TExcelReadAction"), &registerAction<TExcelReadAction>},
        {QStringLiteral("TExcelWriteAction"), &registerAction<TExcelWriteAction>},
        {QStringLiteral("TLockAction"), &registerAction<TLockAction>},
        {QStringLiteral("TKillTaskAction"), &registerAction<TKillTaskAction>},
        {QStringLiteral("TCallScriptAction"), &registerAction<TCallScriptAction>},
        {QStringLiteral("TCmdAction"), &registerAction<TCmdAction>},
        {QStringLiteral("TJavaScriptAction"), &registerAction<TJavaScriptAction>},
        {QStringLiteral("TNiceLabelAction"), &registerAction<TNiceLabelAction>},
        {QStringLiteral("TDymoLabelAction"), &registerAction<TDymoLabelAction>},
        {QStringLiteral("THttpAction"), &registerAction<THttpAction>},
        {QStringLiteral("TTcpIpAction"), &registerAction<TTcpIpAction>},
        {QStringLiteral("TReportAction"), &registerAction<TReportAction>},
        {QStringLiteral("TQRCodeAction"), &registerAction<TQRCodeAction>},
        {QStringLiteral("TResizeImageAction"), &registerAction<TResizeImageAction>},
        {QStringLiteral("TBase64EncodeAction"), &registerAction<TBase64EncodeAction>},
        {QStringLiteral("TSleepAction"), &registerAction<TSleepAction>},
        {QStringLiteral("TSaveImageAction"), &registerAction<TSaveImageAction>},
        {QStringLiteral("TSendFileAction"), &registerAction<TSendFileAction>},
        {QStringLiteral("TOpenDialogAction"), &registerAction<TOpenDialogAction>},
        {QStringLiteral("TSendMailAction"), &registerAction<TSendMailAction>},
        {QStringLiteral("TSendSmsAction"), &registerAction<TSendSmsAction>},
        {QStringLiteral("TCdsTableAction"), &registerAction<TCdsTableAction>},
        {QStringLiteral("TCdsContainsAction"), &registerAction<TCdsContainsAction>},
        {QStringLiteral("TCdsEqualAction"), &registerAction<TCdsEqualAction>},
        {QStringLiteral("TCdsNotEqualAction"), &registerAction<TCdsNotEqualAction>},
        {QStringLiteral("TCdsDistinctAction"), &registerAction<TCdsDistinctAction>},
        {QStringLiteral("TCdsAddAction"), &registerAction<TCdsAddAction>},
        {QStringLiteral("TCdsUpdateAction"), &registerAction<TCdsUpdateAction>},
        {QStringLiteral("TCdsDeleteAction"), &registerAction<TCdsDeleteAction>},
        {QStringLiteral("TCdsFindAction"), &registerAction<TCdsFindAction>},
        {QStringLiteral("TCdsMaxAction"), &registerAction<TCdsMaxAction>},
        {QStringLiteral("TFortnoxObjectAction"), &registerAction<TFortnoxObjectAction>},
        {QStringLiteral("TFortnoxSaveAction"), &registerAction<TFortnoxSaveAction>},
        {QStringLiteral("TOpenSolutionObjectAction"), &registerAction<TOpenSolutionObjectAction>},
        {QStringLiteral("TOpenSolutionSaveAction"), &registerAction<TOpenSolutionSaveAction>},
        {QStringLiteral("TECommerceObjectAction"), &registerAction<TECommerceObjectAction>},
        {QStringLiteral("TOpenCartObjectAction"), &registerAction<TOpenCartObjectAction>},
        {QStringLiteral("TOpenCartSaveAction"), &registerAction<TOpenCartSaveAction>},
        {QStringLiteral("TSystembolagetObjectAction"), &registerAction<TSystembolagetObjectAction>},
        {QStringLiteral("TFlexForceAction"), &registerAction<TFlexForceAction>},
        {QStringLiteral("TFerndalWebServiceAction"), &registerAction<TFerndalWebServiceAction>},
    };
    // The reference stays valid until static objects are destroyed at the end of the program, so
    // callers may hold it through a whole walk.
    return table;
}

} // namespace

// The first call decides the editors for the whole process. When it comes without a lookup, every
// class is registered with nullptr as its editor, and a later call that brings a lookup changes
// nothing. A program that wants editor frames must therefore pass its lookup in its very first
// call. The lookup is asked once for each palette entry that has a table row, and it is not kept
// here after the call.
void RegisterActionClasses(const ActionEditorLookup &editorFor)
{
    // One flag for all calls, whatever lookup they bring.
    static std::once_flag once;
    // A thread that arrives while another is registering waits here, so a normal return means the
    // registration has been completed. If the lambda throws, the flag stays unset, the error
    // reaches the caller, and the next call runs everything again from the top, including the
    // steps that had already succeeded. Capturing the lookup by reference is enough because the
    // lambda runs inside this call. Nothing called from the lambda may call RegisterActionClasses
    // again: entering call_once on the same flag from within would deadlock.
    std::call_once(once, [&editorFor] {
        // Called for its effect alone, the result being dropped: the locks exist from here on,
        // before the first action class is registered.
        ActionLocks::instance();
        // Puts the conversion for StoredVariant properties in place before any class that may
        // declare such a property is registered.
        RegisterStoredVariant();
        RegisterReportClasses(); // the layout classes the report action's reports name
        RegisterFlexForceWebServices(); // the SOAP types the workforce action calls with
        FerndalGateway::RegisterGatewayServices(); // the customer gateway's SOAP types
        // Fetched once before the loop; the table does not change while the loop runs.
        const QHash<QString, Registration> &table = registrations();
        // The palette drives the loop and the hash is only searched, which makes the order
        // repeatable from run to run. With palette entries A, B, C and table rows for C and A, A
        // is registered first, then C, and B is skipped.
        for (const ActionPaletteEntry &entry : ActionPalette::Entries()) {
            // For a missing name value() answers a default-constructed pointer, which is null, so
            // one search both tests for the class and fetches its function. The lookup is tested
            // as well before it is asked: calling an empty std::function would throw
            // std::bad_function_call, and the default argument of RegisterActionClasses is just
            // such an empty one.
            if (const Registration registration = table.value(entry.ClassName))
                registration(editorFor ? editorFor(entry.ClassName) : nullptr);
        }
    });
}

// Reads the table and the palette, not the registry, so it answers the same list whether or not
// RegisterActionClasses has run. The list is built anew on each call and belongs to the caller.
QStringList ActionClassNames()
{
    QStringList names;
    const QHash<QString, Registration> &table = registrations();
    // This walk must keep the order and the filter of the registration loop, or the list would no
    // longer tell what is registered and in which order. The tests agree, contains() here and a
    // non-null pointer there, because no row of the table holds a null function. A class that the
    // palette listed twice would also appear twice here.
    for (const ActionPaletteEntry &entry : ActionPalette::Entries()) {
        if (table.contains(entry.ClassName))
            names.append(entry.ClassName);
    }
    return names;
}
