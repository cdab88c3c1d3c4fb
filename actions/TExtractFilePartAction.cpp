/*
 * Cuts a part out of a file name, or looks up the named file's size or time, and keeps it as
 * "Value". Execute() expands the template and passes it to the static ExtractPart(); m_mutex
 * guards the result between Execute() and GetValue().
 */
#include "actions/TExtractFilePartAction.h"

#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/values/DateTimeCodec.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The length test comes first because at(1) needs two characters; a lower-case drive letter counts
// too.
bool hasDrive(const QString &name)
{
    if (name.size() < 2 || name.at(1) != u':')
        return false;
    const QChar letter = name.at(0).toUpper();
    return letter >= u'A' && letter <= u'Z';
}

// Where the folder part ends: after the last "\" or "/", or after the
// drive ("C:a.txt" is the file a.txt on drive C:); 0 when there is none.
qsizetype folderPartLength(const QString &name)
{
    const qsizetype delimiter = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    // In "C:\dir\a.txt" the last delimiter is at 6, which gives 7 and the folder part "C:\dir\".
    // In "C:a.txt" no delimiter gives -1 + 1 = 0, so the drive's 2 wins.
    return std::max(delimiter + 1, hasDrive(name) ? qsizetype(2) : qsizetype(0));
}

Variant fileSize(const QString &name)
{
    const QFileInfo file(StoredPath(name));
    // A folder fails isFile() as a missing entry does, so both give 0.
    return Variant(static_cast<long long>(file.isFile() ? file.size() : 0));
}

Variant fileTime(const QString &name)
{
    const QFileInfo file(StoredPath(name));
    if (!file.isFile())
        return Variant::fromDateTime(0.0);
    return Variant::fromDateTime(DateTimeCodec::fromQDateTime(file.lastModified().toLocalTime()));
}

} // namespace

Variant TExtractFilePartAction::ExtractPart(const QString &name, TExtractType type)
{
    // The folder part is cut off first, so a dot in a folder name, as in "a.b\c", never reaches
    // the extension helpers.
    const QString fileName = name.mid(folderPartLength(name));
    switch (type) {
    case etDrive:
        return Variant(hasDrive(name) ? name.left(2) : QString());
    case etPath:
        return Variant(name.left(folderPartLength(name)));
    case etFilenameExt:
        return Variant(fileName);
    case etFileName:
        return Variant(ExtractFileNameNoExt(fileName));
    case etExt:
        return Variant(ExtractFileExtNoDot(fileName));
    case etSize:
        return fileSize(name);
    case etTime:
        return fileTime(name);
    }
    // Reached only when type holds a number outside the enumeration, since each case above
    // returns.
    return Variant();
}

void TExtractFilePartAction::Execute()
{
    const QString name = GetProject()->GetVarText(FileName, nfaException);
    const Variant value = ExtractPart(name, Extract);
    {
        // The part is worked out before the lock is taken, so a slow file lookup does not hold up
        // GetValue().
        QMutexLocker lock(&m_mutex);
        FValue = value;
    }
    LogExecuted(ActionTexts::ExtractPartFrom.arg(value.toText(), name));
}

Variant TExtractFilePartAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) != 0)
        return TJuxActionBase::GetValue(s, canReturnNull);
    QMutexLocker lock(&m_mutex);
    return FValue;
}

void TExtractFilePartAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
}

void TExtractFilePartAction::Validate()
{
    TJuxActionBase::Validate();
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
}

void TExtractFilePartAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(FileName);
}

const NameRules &TExtractFilePartAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
