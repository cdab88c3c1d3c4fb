/*
 * Writes one line of text to a file, either replacing the content or appending. Execute resolves
 * the path and text, encodes the line and chooses the mark; WriteLine decides how the file is
 * opened and whether the mark goes in. The optional shared lock covers resolving the text, writing
 * and logging.
 */
#include "actions/TWriteToFileAction.h"

#include "actions/ActionLocks.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"

#include <QFile>
#include <QMutexLocker>

#include <optional>

namespace {

const QByteArray utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray lineEnd = QByteArrayLiteral("\r\n");

// Unbuffered, so each write reaches the file in one system call: appends of
// whole lines then never tear, also from other programs.
constexpr QIODevice::OpenMode unbufferedWrite = QIODevice::WriteOnly | QIODevice::Unbuffered;

void writeAll(QFile &file, const QByteArray &bytes)
{
    // A short write counts as a failure just as an error result of -1 does; bytes already written
    // are not removed.
    if (file.write(bytes) != bytes.size())
        throw Exception(ActionTexts::CannotWriteFile.arg(file.fileName(), file.errorString()));
}

} // namespace

void TWriteToFileAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString path = StoredPath(project->GetVarText(FileName, nfaException));
    // The optional lets the lock be taken conditionally yet held until Execute ends, also when an
    // exception leaves it.
    std::optional<QMutexLocker<QMutex>> lock;
    if (Lock)
        lock.emplace(&ActionLocks::instance().WriteFileLock());
    // Resolved under the lock, so with Lock set another holder cannot write between the reading of
    // the values and the writing of the line.
    const QString text = project->GetVarText(Text, nfaException);
    if (Encoding == feUtf8)
        WriteLine(path, utf8Mark, text.toUtf8() + lineEnd);
    else
        WriteLine(path, QByteArray(), CodePage::fromUnicode(text, CodePage::legacy()) + lineEnd);
    LogExecuted(ActionTexts::WriteToFile.arg(path, text));
}

void TWriteToFileAction::WriteLine(const QString &path, const QByteArray &mark, const QByteArray &line) const
{
    QFile file(path);
    if (Rewrite) {
        if (!file.open(unbufferedWrite | QIODevice::Truncate))
            throw Exception(ActionTexts::CannotOpenFile.arg(path, file.errorString()));
        // Mark and line are joined to go out in a single write. As the file was truncated, the
        // mark is written each time.
        writeAll(file, mark + line);
        return;
    }
    // Creating only when the file is not there yet: of two writers that
    // both found no file, one creates it and the other appends, so the mark
    // is written once.
    if (file.open(unbufferedWrite | QIODevice::NewOnly)) {
        writeAll(file, mark + line);
        return;
    }
    // Reached when the file exists, but also when creating it failed for another reason, such as a
    // missing folder; this second open then fails too and supplies the error text. An existing
    // file gets no mark: in UTF-8, writing "a" twice gives 3 + 1 + 2 bytes, then 1 + 2 more, 9 in
    // all.
    if (!file.open(unbufferedWrite | QIODevice::Append))
        throw Exception(ActionTexts::CannotOpenFile.arg(path, file.errorString()));
    writeAll(file, line);
}

void TWriteToFileAction::Validate()
{
    TJuxActionBase::Validate();
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
    if (Text.isEmpty())
        Errors.append(ActionTexts::DefineText);
}

void TWriteToFileAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    TJuxtornScript *project = GetProject();
    // Has the script examine both templates without writing to the file.
    project->ValidateVarText(FileName);
    project->ValidateVarText(Text);
}

const NameRules &TWriteToFileAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Text", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
