#pragma once

#include "console/ConsoleProgram.h"
#include "core/script/ScriptCipher.h"
#include "core/support/HeadlessNotifier.h"
#include "core/support/Notifier.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"
#include "server/TJuxtornTriggerGroup.h"
#include "server/TMobileAppTrigger.h"
#include "server/TTimeTrigger.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// The console's classes, and a known secret passphrase (the machine's own
// key would make stored passwords differ from one machine to the next).
inline void PrepareConsoleTests()
{
    RegisterConsoleClasses();
    CipherPassphrases passphrases;
    passphrases.SecretPassphrase = QStringLiteral("console-tests");
    CipherPassphrases::setProgram(passphrases);
}

// Remembers every message and answers questions with Answer.
class RecordingNotifier : public Notifier
{
public:
    explicit RecordingNotifier(int Answer = mrYes)
        : m_answer(Answer)
    {
    }

    int ShowMessage(const QString &Text, const QString &Caption, TMsgBoxButtons Buttons,
                    TMsgBoxImages) override
    {
        Messages += Text;
        Captions += Caption;
        return Buttons == mbbOK ? int(mrOk) : m_answer;
    }

    QStringList Messages;
    QStringList Captions;

private:
    int m_answer;
};

// A trigger file at FileName with groups of triggers, each "Kind:Name"
// (Kind "T" time, "M" mobile app), every trigger enabled.
using GroupSpec = std::pair<QString, QStringList>;

inline void WriteTriggerFile(const QString &FileName, const std::vector<GroupSpec> &Groups,
                             bool Expanded = false)
{
    TJuxtornServerFile file;
    file.SetFileName(FileName);
    for (const auto &[name, triggers] : Groups) {
        auto *group = new TJuxtornTriggerGroup(&file);
        group->setObjectName(name);
        group->Expanded = Expanded;
        file.Add(group);
        for (const QString &spec : triggers) {
            std::shared_ptr<TJuxtornTrigger> trigger;
            if (spec.startsWith(u'T'))
                trigger = std::make_shared<TTimeTrigger>();
            else
                trigger = std::make_shared<TMobileAppTrigger>();
            trigger->setObjectName(spec.mid(2));
            trigger->SetEnabled(true);
            trigger->SetScriptFileName(QStringLiteral("/nowhere/") + spec.mid(2) + QStringLiteral(".juxscript"));
            group->Add(trigger);
        }
    }
    file.SaveToFile();
}

// The groups of the file as saved: "Group: Trigger1 Trigger2".
inline QStringList SavedLayout(const QString &FileName)
{
    TJuxtornServerFile file;
    file.SetFileName(FileName);
    file.LoadFromFile();
    QStringList layout;
    for (const TJuxtornTriggerGroup *group : file.Groups()) {
        QStringList names;
        for (const auto &trigger : group->Triggers())
            names += trigger->Name();
        layout += group->Name() + QStringLiteral(": ") + names.join(u' ');
    }
    return layout;
}
