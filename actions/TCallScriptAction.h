#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "core/json/JsonValue.h"

#include <QMutex>

#include <memory>
#include <optional>

class TJuxtornScript;

// Runs another script file as if a mobile app had sent it a "Save" or
// "Search" request. With WaitToExecute the called script runs here and, for
// a search, the children run once for every row it answers; without it, it
// runs on a thread of the program's run-thread list (so a stop of the
// program cancels and waits for it) and the action does not wait.
class TCallScriptAction : public TJuxContainerBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "CallType")
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(TCallScriptType CallType MEMBER CallType)
    Q_PROPERTY(QStringList Parameters MEMBER Parameters)
    Q_PROPERTY(QStringList ResultFields MEMBER ResultFields)
    Q_PROPERTY(bool WaitToExecute MEMBER WaitToExecute)

public:
    enum TCallScriptType { cstSearch, cstSave };
    Q_ENUM(TCallScriptType)

    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCallScript; }
    static int GetImageIndex() { return 131; }

    // A template.
    QString FileName;
    TCallScriptType CallType = cstSearch;
    // "name=value" lines: templates for a save, the search's script text.
    QStringList Parameters;
    QStringList ResultFields;
    bool WaitToExecute = true;

    // Calls nested deeper than this (a script calling itself, directly or
    // round a cycle) fail instead of exhausting the stack or the threads.
    static constexpr int MaxCallDepth = 32;

    void Execute() override;
    // A key of the current row: its text, Null when the row lacks it.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    const NameRules &GetNameRules() const override;

private:
    QString BuildRequest() const;
    std::unique_ptr<TJuxtornScript> LoadCalledScript(const QString &fileName) const;
    void RunAndWait(TJuxtornScript &called);
    void RunRows(const JsonValue &response);
    void StartInBackground(std::unique_ptr<TJuxtornScript> called);
    void SetCurrentRow(std::optional<JsonValue> row);

    mutable QMutex m_rowMutex;
    // A copy of the row of the current (or last) pass, kept until the next
    // execution, so reading it never touches the freed called script.
    std::optional<JsonValue> m_currentRow;
};
