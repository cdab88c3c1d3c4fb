/*
 * Writes the body of the current request to the path made from the FileName template, while
 * GetValue reads two headers of that same request and GetVariables lists the two names it answers
 * to.
 */
#include "actions/TSaveImageAction.h"

#include "actions/ClientFilePath.h"
#include "core/json/ClientFiles.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include <QSaveFile>

void TSaveImageAction::Execute()
{
    TJuxtornScript *project = GetProject();
    // The path is worked out first, so a name that is refused raises even when there is no
    // request.
    const QString path = ClientFilePath(project->GetVarText(FileName, nfaException));
    // This check must stay ahead of the body access below, because HttpRequest is an optional that
    // may be empty.
    if (!project->HttpRequest)
        throw Exception(ActionTexts::NoRequestBodyToSave);
    // QSaveFile collects the data in a temporary file and replaces the target only in commit, so a
    // failed or short write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(ActionTexts::CannotWriteFile.arg(path, file.errorString()));
    const QByteArray &body = project->HttpRequest->Body;
    if (file.write(body) != body.size() || !file.commit())
        throw Exception(ActionTexts::CannotWriteFile.arg(path, file.errorString()));
    LogExecuted(ActionTexts::ImageSavedTo.arg(path));
}

QString TSaveImageAction::RequestHeader(const QString &name)
{
    const std::optional<ScriptHttpRequest> &request = GetProject()->HttpRequest;
    return request ? GetRequestHeader(request->RawHeaderLines, name) : QString();
}

Variant TSaveImageAction::GetValue(const QString &s, bool canReturnNull)
{
    // This answers with the request's header, not with the FileName property that Execute expands.
    if (s.compare(QLatin1String("FileName"), Qt::CaseInsensitive) == 0)
        return Variant(RequestHeader(QStringLiteral("filename")));
    if (s.compare(QLatin1String("Msg"), Qt::CaseInsensitive) == 0)
        return Variant(RequestHeader(QStringLiteral("msg")));
    return TJuxActionBase::GetValue(s, canReturnNull);
}

void TSaveImageAction::GetVariables(QStringList &sl)
{
    TJuxActionBase::GetVariables(sl);
    sl.append(objectName() + QStringLiteral(".FileName"));
    sl.append(objectName() + QStringLiteral(".Msg"));
}

void TSaveImageAction::Validate()
{
    TJuxActionBase::Validate();
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
}

void TSaveImageAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(FileName);
}

const NameRules &TSaveImageAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
