#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>
#include <QStringList>

// Evaluates JavaScript and keeps the result as its value "Value". The code
// is a template, so values of the run are written into it first; the
// include files run before it, in their order, so the code can call what
// they define. Each run has an engine of its own, made on the run thread,
// without access to files or the network; cancelling the run interrupts
// code that is still running.
class TJavaScriptAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QStringList Script MEMBER Script)
    Q_PROPERTY(QStringList Include MEMBER Include)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpJavaScript; }
    static int GetImageIndex() { return 129; }

    QStringList Script;
    // One file name template per line.
    QStringList Include;

    void Execute() override;
    // "Value" in any letter case: the result of the last evaluation that
    // succeeded (Empty before the first).
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    const NameRules &GetNameRules() const override;

private:
    QString IncludeText(const QString &fileName) const;

    mutable QMutex m_mutex;
    Variant FValue;
};
