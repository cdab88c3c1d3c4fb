#pragma once

#include "core/script/ScriptCipher.h"
#include "platform/streaming/ComponentText.h"
#include "server/TMobileAppTrigger.h"
#include "server/TTimeTrigger.h"
#include "server/TriggerRegistry.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

// What every trigger test needs: the two trigger kinds registered as the
// server registers them, and a known secret passphrase (the machine's own
// key would make stored secrets differ from one machine to the next). The
// kinds are registered again by every test that asks: the registry forgets
// them when the test that registered them ends.
inline void RegisterTestTriggers()
{
    RegisterJuxScriptTrigger<TMobileAppTrigger>();
    RegisterJuxScriptTrigger<TTimeTrigger>();
    CipherPassphrases passphrases;
    passphrases.SecretPassphrase = QStringLiteral("trigger-tests");
    CipherPassphrases::setProgram(passphrases);
}

// Collects the reading errors shown while it lives.
class ReadErrorRecorder
{
public:
    ReadErrorRecorder()
    {
        setReadErrorHandler([this](const QString &message) { m_messages += message; });
    }
    ~ReadErrorRecorder() { setReadErrorHandler({}); }
    ReadErrorRecorder(const ReadErrorRecorder &) = delete;
    ReadErrorRecorder &operator=(const ReadErrorRecorder &) = delete;

    const QStringList &messages() const { return m_messages; }

private:
    QStringList m_messages;
};

inline QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A shared trigger of a kind, named.
template<class T>
std::shared_ptr<T> MakeTrigger(const QString &name)
{
    auto trigger = std::make_shared<T>();
    trigger->setObjectName(name);
    return trigger;
}
