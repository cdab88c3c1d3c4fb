/*
 * Asks an installed chooser for a file on the main thread and keeps the answer as the action's
 * value. The chooser is shared by the process under one mutex, the value belongs to each action
 * under its own.
 */
#include "actions/TOpenDialogAction.h"

#include "core/script/TJuxtornScript.h"

#include <QStringList>

#include <memory>

namespace {

QMutex chooserMutex;

// Callers must hold chooserMutex while they use the reference.
TOpenDialogAction::FileChooser &installedChooser()
{
    static TOpenDialogAction::FileChooser chooser;
    return chooser;
}

TOpenDialogAction::FileChooser currentChooser()
{
    QMutexLocker lock(&chooserMutex);
    // Returns a copy, so the mutex is free again before the dialog opens.
    return installedChooser();
}

} // namespace

void TOpenDialogAction::InstallFileChooser(FileChooser chooser)
{
    QMutexLocker lock(&chooserMutex);
    installedChooser() = std::move(chooser);
}

QString TOpenDialogAction::DialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Takes whole pairs only: "Text|*.txt|All|*" becomes "Text (*.txt);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append(parts.at(i) + QStringLiteral(" (") + parts.at(i + 1) + u')');
    // An odd last part has no pattern and is added as it stands.
    if (parts.size() % 2 == 1 && !parts.last().isEmpty())
        entries.append(parts.last());
    return entries.join(QStringLiteral(";;"));
}

void TOpenDialogAction::Execute()
{
    const FileChooser chooser = currentChooser();
    if (!chooser)
        return;
    const QString dialogFilter = DialogFilter(Filter);
    // Shared: a run released while the dialog is open stops waiting for it.
    const auto chosen = std::make_shared<QString>();
    GetProject()->MySynchronize([chooser, dialogFilter, chosen] { *chosen = chooser(dialogFilter); });
    // After a cancelled dialog the value of an earlier choice stays.
    if (chosen->isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    FValue = *chosen;
}

Variant TOpenDialogAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(s);
    Q_UNUSED(canReturnNull);
    QMutexLocker lock(&m_mutex);
    return Variant(FValue);
}

void TOpenDialogAction::GetVariables(QStringList &sl)
{
    TJuxActionBase::GetVariables(sl);
    sl.append(objectName() + QStringLiteral(".Value"));
}
