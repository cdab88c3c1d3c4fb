#include "server/module/ServerRegistration.h"

#include "connections/ConnectionRegistry.h"
#include "server/TMobileAppTrigger.h"
#include "server/TTimeTrigger.h"
#include "server/TriggerRegistry.h"

#include <QHash>
#include <QMutex>

#include <mutex>

namespace {

QMutex registrarMutex;

QHash<QString, std::function<void()>> &registrars()
{
    static QHash<QString, std::function<void()>> table;
    return table;
}

} // namespace

const QStringList &ServerActionClassNames()
{
    static const QStringList names{
        "TGroupAction", "TVariableAction", "TLogAction", "TKillTaskAction", "TOperationAction",
        "TCompareAction", "TFunctionAction", "TCallFunctionAction", "TIfAction", "TRegExAction",
        "TSwitchAction", "TCaseAction", "TElseAction", "TTryAction", "TCatchAction",
        "TFinallyAction", "TExpressionAction", "TIsNullAction", "TReadKeyAction",
        "TSettingsFileAction", "TReadIniAction", "TWriteIniAction", "TWhileLoopAction",
        "TBreakAction", "TExitAction", "TAbortAction", "TStopAction", "TLockAction",
        "TTokenizeAction", "TJavaScriptAction", "TResizeImageAction", "TSaveImageAction",
        "TSendFileAction", "TSleepAction", "TDbTableAction", "TDbSelectAction",
        "TDbExecuteAction", "TDbInsertAction", "TDbDeleteAction", "TDbUpdateAction",
        "TDbSearchAction", "TDbEmptyTableAction", "TDbCloseDatabaseAction", "TFilesAction",
        "TCopyFileAction", "TFileExistsAction", "TFolderExistsAction", "TCreateFolderAction",
        "TDeleteFileAction", "TExtractFilePartAction", "TWriteToFileAction",
        "TReadFromFileAction", "TQRCodeAction", "TCmdAction", "TFTPFilesAction",
        "TFTPUploadAction", "TFTPDownloadAction", "TFTPDeleteAction", "TSendMailAction",
        "THttpAction", "TTcpIpAction", "TSendSmsAction", "TReportAction",
        "TBase64EncodeAction", "TXmlObjectAction", "TXmlReadAction", "TXmlIteratorAction",
        "TXmlWriteAction", "TJsonObjectAction", "TJsonReadAction", "TJsonIteratorAction",
        "TJsonWriteAction", "TExcelObjectAction", "TExcelWriteAction", "TExcelReadAction",
        "TNiceLabelAction", "TDymoLabelAction", "TCallScriptAction", "TCdsTableAction",
        "TCdsContainsAction", "TCdsEqualAction", "TCdsNotEqualAction", "TCdsDistinctAction",
        "TCdsAddAction", "TCdsUpdateAction", "TCdsDeleteAction", "TCdsFindAction",
        "TCdsMaxAction", "TTableToMobileAppAction", "TSearchForMobileAppAction",
        "TAddToResponseAction", "TRequestLinesAction", "TClearResponseAction",
        "TFortnoxObjectAction", "TFortnoxSaveAction", "TOpenSolutionObjectAction",
        "TOpenSolutionSaveAction", "TECommerceObjectAction", "TFerndalWebServiceAction",
        "TOpenCartObjectAction", "TOpenCartSaveAction", "TSystembolagetObjectAction",
        "TFlexForceAction", "TOpenDialogAction"};
    return names;
}

void AddServerActionRegistrar(const QString &ClassName, std::function<void()> Register)
{
    QMutexLocker lock(&registrarMutex);
    registrars().insert(ClassName, std::move(Register));
}

QStringList RegisterActions()
{
    QHash<QString, std::function<void()>> known;
    {
        QMutexLocker lock(&registrarMutex);
        known = registrars();
    }
    QStringList registered;
    for (const QString &name : ServerActionClassNames()) {
        const auto found = known.constFind(name);
        if (found == known.constEnd())
            continue;
        found.value()();
        registered += name;
    }
    return registered;
}

void RegisterServerClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterConnections();
        RegisterJuxScriptTrigger<TMobileAppTrigger>();
        RegisterJuxScriptTrigger<TTimeTrigger>();
        RegisterActions();
    });
}
