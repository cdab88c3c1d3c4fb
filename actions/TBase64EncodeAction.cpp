/*
 * Reads the file named by a template in one piece, encodes its bytes and keeps the text under a
 * mutex, from where GetValue hands it out as "Value". Before the first successful run the value is
 * an empty text, and a file that cannot be opened leaves the earlier value in place.
 */
#include "actions/TBase64EncodeAction.h"

#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Base64.h"
#include "core/support/Exception.h"

#include <QFile>

void TBase64EncodeAction::Execute()
{
    const QString path = StoredPath(GetProject()->GetVarText(FileName, nfaException));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(ActionTexts::CannotOpenFile.arg(path, file.errorString()));
    // The bytes and their text are in memory together, and every 3 bytes become 4 characters, so a
    // large file costs several times its size.
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromLatin1(EncodeBase64Bytes(bytes.constData(), bytes.size()));
    {
        // The lock covers only the assignment, so a reader on another thread does not wait for the
        // file or the encoding.
        QMutexLocker lock(&m_mutex);
        FValue = text;
    }
    LogExecuted(ActionTexts::EncodedToBase64.arg(path));
}

Variant TBase64EncodeAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0) {
        QMutexLocker lock(&m_mutex);
        return Variant(FValue);
    }
    return TJuxActionBase::GetValue(s, canReturnNull);
}

void TBase64EncodeAction::GetVariables(QStringList &sl)
{
    TJuxActionBase::GetVariables(sl);
    sl.append(objectName() + QStringLiteral(".Value"));
}

void TBase64EncodeAction::Validate()
{
    TJuxActionBase::Validate();
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
}

void TBase64EncodeAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(FileName);
}

const NameRules &TBase64EncodeAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
    };
    return rules;
}
