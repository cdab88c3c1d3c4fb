/*
 * Reads a settings file into FFile, from which GetValue answers by name and GetVariables lists the
 * names; the mutex guards each access to that list.
 */
#include "actions/TSettingsFileAction.h"

#include "actions/ActionHelpers.h"
#include "actions/NameValueLookup.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"

#include <QFile>
#include <QFileInfo>

void TSettingsFileAction::Execute()
{
    const QString path = StoredPath(GetProject()->GetVarText(FileName, nfaException));
    {
        // The old lines go first, so a load that fails below leaves no values from an earlier
        // file.
        QMutexLocker lock(&m_mutex);
        FFile.clear();
    }
    if (!QFileInfo(path).isFile())
        throw Exception(ActionTexts::SettingsFileDoesNotExist.arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(ActionTexts::CannotOpenFile.arg(path, file.errorString()));
    const QStringList lines = splitTextLines(CodePage::decode(file.readAll()));
    {
        // The file is read and decoded outside the lock, so readers never wait for the disk; until
        // this point they see an empty list.
        QMutexLocker lock(&m_mutex);
        FFile = lines;
    }
    LogExecuted(ActionTexts::LoadedSettingsFrom.arg(path));
}

QStringList TSettingsFileAction::Lines() const
{
    QMutexLocker lock(&m_mutex);
    // Returns a copy, so callers search it after the lock is released.
    return FFile;
}

Variant TSettingsFileAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(canReturnNull);
    return Variant(ValueOfName(Lines(), s).value_or(QString()));
}

void TSettingsFileAction::GetVariables(QStringList &sl)
{
    // Loading must come first, and a missing file therefore raises here too. For an action named
    // Settings, the line "Host=db1" adds "Settings.Host".
    Execute();
    for (const QString &name : NamesOfLines(Lines()))
        sl.append(objectName() + u'.' + name);
}

void TSettingsFileAction::Validate()
{
    TJuxActionBase::Validate();
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
}

void TSettingsFileAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(FileName);
}
