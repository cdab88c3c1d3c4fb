/*
 * Loads a file as a list of lines and, when asked, runs the child actions once for each of them.
 * The loop keeps its position in FCurrentLine, which is also what GetValue uses to answer "Line",
 * so children see the line of their own pass. The lines and the position are shared under m_mutex,
 * and the break flag is atomic.
 */
#include "actions/TReadFromFileAction.h"

#include "actions/ActionHelpers.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"

#include <QFile>
#include <QStringConverter>

void TReadFromFileAction::Execute()
{
    const QString path = StoredPath(GetProject()->GetVarText(FileName, nfaException));
    // Read before the lock is taken: a slow file does not block readers of the values, and a file
    // that cannot be opened leaves the earlier lines and position as they were.
    const QStringList lines = LoadLines(path);
    {
        QMutexLocker lock(&m_mutex);
        // Both change under one lock, so no reader meets the new lines with an old position.
        FText = lines;
        FCurrentLine = 0;
    }
    LogExecuted(ActionTexts::ReadFile);
    if (IterateLines)
        IterateOverLines();
}

QStringList TReadFromFileAction::LoadLines(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(ActionTexts::CannotOpenFile.arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // The UTF-8 decoder passes over a leading byte order mark; stateless, a
    // sequence cut off at the end becomes U+FFFD instead of waiting for more.
    const QString text = Utf8 ? QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless).decode(bytes)
                              : CodePage::decode(bytes);
    return splitTextLines(text);
}

void TReadFromFileAction::IterateOverLines()
{
    TJuxtornScript *project = GetProject();
    // Clears a break left from an earlier run, which would otherwise end this loop after its first
    // pass.
    FBreakLoop = false;
    LogExecuted(ActionTexts::LoopStart);
    while (CurrentLine() < LineCount()) {
        // Cancelling leaves by an exception, whereas leaving the script ends the loop normally and
        // logs the passes done.
        if (project->Cancel())
            throw EAbort();
        if (project->ExitScript()) {
            LogExecuted(ActionTexts::LoopExecutedTimes.arg(CurrentLine()));
            return;
        }
        LogExecuted(ActionTexts::IterationForFileLine.arg(CurrentLine() + 1));
        // Runs without the lock, because a child that asks for "Line" takes the same non-recursive
        // mutex in GetValue and would deadlock.
        TJuxContainerBase::Execute();
        {
            QMutexLocker lock(&m_mutex);
            // Advances before the break test, so a pass that breaks still counts: a break in the
            // second pass logs 2.
            ++FCurrentLine;
        }
        if (FBreakLoop)
            break;
    }
    LogExecuted(ActionTexts::LoopExecutedTimes.arg(CurrentLine()));
}

// Takes the lock itself, like LineCount, so neither may be called while m_mutex is held.
int TReadFromFileAction::CurrentLine() const
{
    QMutexLocker lock(&m_mutex);
    return FCurrentLine;
}

int TReadFromFileAction::LineCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(FText.size());
}

Variant TReadFromFileAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0) {
        QMutexLocker lock(&m_mutex);
        QString text;
        for (const QString &line : std::as_const(FText))
            text += line + QLatin1String("\r\n");
        return Variant(text);
    }
    // Without IterateLines the position stays at 0, so this is the first line of the file.
    if (s.compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0) {
        QMutexLocker lock(&m_mutex);
        if (FCurrentLine < 0 || FCurrentLine >= FText.size())
            throw Exception(ActionTexts::ListIndexOutOfBounds.arg(FCurrentLine));
        return Variant(FText.at(FCurrentLine));
    }
    return TJuxContainerBase::GetValue(s, canReturnNull);
}

void TReadFromFileAction::GetVariables(QStringList &sl)
{
    // These names must match the ones GetValue compares with.
    sl.append(objectName() + QStringLiteral(".Value"));
    sl.append(objectName() + QStringLiteral(".Line"));
}

void TReadFromFileAction::Validate()
{
    TJuxContainerBase::Validate();
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
}

void TReadFromFileAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxContainerBase::CheckForErrors(errObj);
    // Checks the references inside the file name, while Validate only checks that there is one.
    GetProject()->ValidateVarText(FileName);
}

const NameRules &TReadFromFileAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
