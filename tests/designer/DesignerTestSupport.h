#pragma once

// Shared set-up of the designer's widget tests: a temporary product data
// folder, a recording notifier, scripted file dialogs, the test actions and
// script files made from the fixtures.

#include "core/files/FileUtils.h"
#include "core/gui/FileDialogs.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/RecordingNotifier.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/ScriptTestActions.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

inline QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

class DesignerTestBed
{
public:
    DesignerTestBed()
        : notifier(std::make_shared<RecordingNotifier>())
        , m_scopedNotifier(notifier)
    {
        RegisterScriptTestActions();
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        dialogs = scripted.get();
        m_oldDialogs = InstallFileDialogs(std::move(scripted));
    }
    ~DesignerTestBed() { InstallFileDialogs(std::move(m_oldDialogs)); }

    // A copy of a fixture script in the temporary folder.
    QString Fixture(const QString &name, const QString &copyName = {})
    {
        const QString target = folder.path() + u'/' + (copyName.isEmpty() ? name : copyName);
        QFile::remove(target);
        QFile::copy(QStringLiteral(BRIMVALE_FIXTURES "/designer/") + name, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // A copy of a fixture saved with a file password (so enciphered).
    QString ProtectedFixture(const QString &password)
    {
        const QString plain = Fixture(QStringLiteral("orders.juxscript"), QStringLiteral("plain.juxscript"));
        TJuxtornScript script;
        script.FileName = plain;
        script.LoadFromFile();
        script.FilePassword = password;
        script.FileName = folder.path() + QStringLiteral("/protected.juxscript");
        script.SaveToFile();
        return script.FileName;
    }

    // The bytes the script document itself writes for a file after change.
    QByteArray SavedBytes(const QString &fileName,
                          const std::function<void(TJuxtornScript &)> &change)
    {
        TJuxtornScript script;
        script.FileName = fileName;
        script.LoadFromFile();
        change(script);
        script.FileName = folder.path() + QStringLiteral("/reference.juxscript");
        script.SaveToFile();
        return ReadBytes(script.FileName);
    }

    QStringList MessageTexts() const { return notifier->Texts(); }

    DataFolderGuard data;
    QTemporaryDir folder;
    std::shared_ptr<RecordingNotifier> notifier;
    ScriptedFileDialogs *dialogs = nullptr;

private:
    ScopedNotifier m_scopedNotifier;
    std::unique_ptr<FileDialogs> m_oldDialogs;
};
