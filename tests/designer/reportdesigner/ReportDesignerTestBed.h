#pragma once

// Shared set-up of the report designer's tests: a temporary product data
// folder, a recording notifier that answers the questions, scripted file
// dialogs, and report layouts made of a page body.

#include "core/gui/FileDialogs.h"
#include "core/support/RecordingNotifier.h"
#include "report/ReportClasses.h"

#include "tests/support/DataFolderGuard.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

inline QStringList PageLayout(const QString &PageBody)
{
    return QStringLiteral("object Form1: TqzrForm\n  object qzrPage1: TqzrPage\n%1  end\nend\n")
        .arg(PageBody)
        .split(u'\n', Qt::SkipEmptyParts);
}

// A band Band1 whose OnBeforePrint names Event, holding a label Label1 whose
// OnPrint names Event too.
inline QStringList EventLayout(const QString &Event)
{
    return PageLayout(QStringLiteral("    object Band1: TqzrBand\n      Top = 0\n      MMHeight = 100\n"
                                     "      OnBeforePrint = '%1'\n"
                                     "      object Label1: TqzrLabel\n        MMLeft = 10\n        MMTop = 10\n"
                                     "        MMWidth = 300\n        MMHeight = 50\n        Caption = 'Hello'\n"
                                     "        OnPrint = '%1'\n      end\n    end\n")
                          .arg(Event));
}

inline QString ReadText(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline void WriteText(const QString &fileName, const QString &text)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

class ReportDesignerTestBed
{
public:
    ReportDesignerTestBed()
        : notifier(std::make_shared<RecordingNotifier>())
        , m_scopedNotifier(notifier)
    {
        RegisterReportClasses();
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        dialogs = scripted.get();
        m_oldDialogs = InstallFileDialogs(std::move(scripted));
    }
    ~ReportDesignerTestBed() { InstallFileDialogs(std::move(m_oldDialogs)); }

    QString FilePath(const QString &name) const { return folder.path() + u'/' + name; }

    QStringList MessageTexts() const { return notifier->Texts(); }

    DataFolderGuard data;
    QTemporaryDir folder;
    std::shared_ptr<RecordingNotifier> notifier;
    ScriptedFileDialogs *dialogs = nullptr;

private:
    ScopedNotifier m_scopedNotifier;
    std::unique_ptr<FileDialogs> m_oldDialogs;
};
