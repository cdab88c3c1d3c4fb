/*
 * Turns a source text into a list of files, sorts it and runs the children once for each entry.
 * Execute drives this: ListFiles and SortFiles are static and touch no action state, and the loop
 * then publishes each path through SetFileName before the children run. FFileName is the state
 * shared between the loop and GetValue, so both reach it under m_mutex.
 */
#include "actions/TFilesAction.h"

#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include <QFileInfo>

#include <algorithm>
#include <functional>

namespace {

// Gives a directly named file the same form as a search hit, so sorting and looping need not tell
// them apart.
FoundFile singleFile(const QString &path, const QFileInfo &file)
{
    TFileAttributesObject attributes;
    attributes.Time = file.lastModified().toLocalTime();
    attributes.Size = file.size();
    return {path, attributes};
}

using FileOrder = std::function<bool(const FoundFile &, const FoundFile &)>;

template<class Key>
FileOrder byKey(Key key, bool descending)
{
    // Descending swaps the operands instead of negating the result, so equal keys still compare as
    // equal and the stable sort keeps their order: sizes A=5, B=9, C=5 come out as B, A, C.
    if (descending)
        return [key](const FoundFile &a, const FoundFile &b) { return key(b) < key(a); };
    return [key](const FoundFile &a, const FoundFile &b) { return key(a) < key(b); };
}

QDateTime timeOf(const FoundFile &file)
{
    // Without attributes the time is invalid, which Qt orders before every valid time.
    return file.Attributes ? file.Attributes->Time : QDateTime();
}

qint64 sizeOf(const FoundFile &file)
{
    return file.Attributes ? file.Attributes->Size : 0;
}

// Names descending compare character codes (the whole path, letter case
// counting); ascending they ignore letter case, as the search lists them.
FileOrder fileOrder(TFilesAction::TFilesSort sort, bool descending)
{
    switch (sort) {
    case TFilesAction::fsTIme:
        return byKey(timeOf, descending);
    case TFilesAction::fsSize:
        return byKey(sizeOf, descending);
    case TFilesAction::fsName:
        break;
    }
    // With "a.txt" and "B.txt", both directions put "a.txt" first: ascending because a precedes b,
    // descending because the code of "a" (97) is above that of "B" (66).
    if (descending)
        return byKey([](const FoundFile &file) { return file.Name; }, true);
    return [](const FoundFile &a, const FoundFile &b) {
        return QString::compare(a.Name, b.Name, Qt::CaseInsensitive) < 0;
    };
}

} // namespace

QList<FoundFile> TFilesAction::ListFiles(const QString &source, bool includeSubFolders)
{
    const QString path = StoredPath(source);
    const QFileInfo info(path);
    if (info.isFile())
        return {singleFile(path, info)};
    const qsizetype cut = path.lastIndexOf(u'/');
    const QString mask = path.mid(cut + 1);
    QList<FoundFile> files;
    if (cut >= 0) {
        FindFiles(mask, path.left(cut + 1), includeSubFolders, true, true, files);
        return files;
    }
    // A mask without a folder searches the current folder, as every
    // relative name reads, and its files keep relative names.
    FindFiles(mask, QStringLiteral("./"), includeSubFolders, true, true, files);
    for (FoundFile &file : files)
        file.Name.remove(0, 2);
    return files;
}

void TFilesAction::SortFiles(QList<FoundFile> &files, TFilesSort sort, bool descending)
{
    std::stable_sort(files.begin(), files.end(), fileOrder(sort, descending));
}

void TFilesAction::SetFileName(const QString &fileName)
{
    QMutexLocker lock(&m_mutex);
    FFileName = fileName;
}

void TFilesAction::Execute()
{
    TJuxtornScript *project = GetProject();
    // The list is complete before the first pass, so files that the children create are not
    // visited and files they delete still get their pass.
    QList<FoundFile> files = ListFiles(project->GetVarText(Source, nfaException), IncludeSubFolders);
    LogExecuted(ActionTexts::FilesFound.arg(files.size()));
    SortFiles(files, Sort, Descending);
    // A break left over from an earlier run would otherwise end this loop too early.
    ClearBreakLoop();
    for (const FoundFile &file : files) {
        // Cancelling unwinds with EAbort, while leaving the script just ends the loop.
        if (project->Cancel())
            throw EAbort();
        if (project->ExitScript())
            return;
        SetFileName(file.Name);
        LogExecuted(ActionTexts::FilesExecutedFor.arg(file.Name));
        if (!ExecuteIteration())
            return;
    }
}

Variant TFilesAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("FileName"), Qt::CaseInsensitive) != 0)
        return TJuxIteratorBase::GetValue(s, canReturnNull);
    // FFileName is not cleared after the loop, so the last file's path stays readable.
    QMutexLocker lock(&m_mutex);
    return Variant(FFileName);
}

void TFilesAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".FileName"));
}

void TFilesAction::Validate()
{
    TJuxIteratorBase::Validate();
    if (Source.isEmpty())
        Errors.append(ActionTexts::DefineSource);
}

void TFilesAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxIteratorBase::CheckForErrors(errObj);
    GetProject()->ValidateVarText(Source);
}

const NameRules &TFilesAction::GetNameRules() const
{
    static const NameRules rules{
        {"Source", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
