#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "core/script/IBreakLoopAction.h"

#include <QMutex>
#include <QStringList>

#include <atomic>

// Loads a text file; with IterateLines runs its children once per line.
// Its values are "Value" (every line, each followed by CR LF) and "Line"
// (the line of the current pass).
class TReadFromFileAction : public TJuxContainerBase, public IBreakLoopAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "IterateLines, Utf8")
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(bool IterateLines MEMBER IterateLines)
    Q_PROPERTY(bool Utf8 MEMBER Utf8)

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpReadFromFile; }
    static int GetImageIndex() { return 50; }

    QString FileName;
    bool IterateLines = false;
    // Read as UTF-8 whatever the bytes; otherwise by the byte order mark,
    // else as UTF-8 when the bytes are valid UTF-8, else in the legacy code
    // page.
    bool Utf8 = false;

    void Execute() override;
    void BreakLoop() override { FBreakLoop = true; }
    // "Line" past the last line (after the last pass, or of an empty file)
    // fails with "List index out of bounds (n)".
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    QStringList LoadLines(const QString &path) const;
    // Runs the children once per line until the lines end, a child breaks
    // the loop or the script is left; cancelling aborts the run.
    void IterateOverLines();
    int CurrentLine() const;
    int LineCount() const;

    mutable QMutex m_mutex;
    QStringList FText;
    int FCurrentLine = 0;
    std::atomic<bool> FBreakLoop{false};
};
