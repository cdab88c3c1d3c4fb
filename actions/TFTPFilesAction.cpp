/*
 * Lists a server folder once and runs the children for each name, publishing the current one as
 * "FileName". It derives from the iterator base, not from TFTPAction, and borrows that class's
 * static helpers for options and name rules.
 */
#include "actions/TFTPFilesAction.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

void TFTPFilesAction::Execute()
{
    TJuxtornScript *script = GetProject();
    FtpClient ftp(TFTPAction::ConnectOptions(script, Host, Port, Username, Password, Passive, UseTLS,
                                             DataPortProtection));
    // Expanded before Connect(), so a failing template costs no connection.
    const QString directory = script->GetVarText(Directory, nfaException);
    ftp.Connect();
    // The list is complete before the first iteration, so files the children add or delete do not
    // change what is looped over.
    const QStringList files = ftp.WithSize(directory, ftp.ListNames(directory));
    ClearBreakLoop();
    for (const QString &file : files) {
        // Both checks come before the name is set: a cancel aborts by exception, while an exit
        // request ends the loop normally.
        if (script->Cancel())
            throw EAbort();
        if (script->ExitScript())
            return;
        // Must precede ExecuteIteration(), because the children read the name through GetValue().
        // After the loop the last name remains readable.
        SetFileName(file);
        LogExecuted(ActionTexts::FilesExecutedFor.arg(file));
        if (!ExecuteIteration())
            return;
    }
}

void TFTPFilesAction::SetFileName(const QString &fileName)
{
    QMutexLocker lock(&m_mutex);
    FFileName = fileName;
}

Variant TFTPFilesAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("FileName"), Qt::CaseInsensitive) != 0)
        return TJuxIteratorBase::GetValue(s, canReturnNull);
    QMutexLocker lock(&m_mutex);
    return Variant(FFileName);
}

void TFTPFilesAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".FileName"));
}

// Directory is not required; an empty one is passed to the listing as it stands.
void TFTPFilesAction::Validate()
{
    TJuxIteratorBase::Validate();
    if (Host.isEmpty())
        Errors.append(ActionTexts::DefineHost);
    if (Username.isEmpty())
        Errors.append(ActionTexts::FtpDefineUsername);
    if (Password.isEmpty())
        Errors.append(ActionTexts::FtpDefinePassword);
}

void TFTPFilesAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxIteratorBase::CheckForErrors(errObj);
    TJuxtornScript *script = GetProject();
    for (const QString &text : {Host, Username, Password, Directory})
        script->ValidateVarText(text);
}

const NameRules &TFTPFilesAction::GetNameRules() const
{
    static const NameRules rules{TFTPAction::TemplateRule("Host"), TFTPAction::TemplateRule("Username"),
                                 TFTPAction::TemplateRule("Password"), TFTPAction::TemplateRule("Directory")};
    return rules;
}
