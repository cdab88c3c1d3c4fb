#pragma once

#include "platform/streaming/Component.h"

#include <QList>
#include <QMutex>

#include <memory>
#include <vector>

class TJuxtornTrigger;
class TJuxtornTriggerGroup;

// The trigger file object: the server's settings and its ordered trigger
// groups, each with its triggers, plus the flat list of every trigger that
// the timer walks.
//
// The timer, connection threads and runs read the model while the service
// thread reloads it: lookups hand out shared triggers, and a reload reads
// the new file completely before it replaces groups, triggers and settings
// in one step, so a reader finds either the old trigger or the new one.
class TJuxtornServerFile : public TComponent
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Port, ImagesFolder, TriggersHistory")
    // Kept in the trigger file in the stored form of secrets.
    Q_CLASSINFO("SecretProperties", "HistoryPassword")
    Q_PROPERTY(int Port READ Port WRITE SetPort)
    Q_PROPERTY(QString Printer READ Printer WRITE SetPrinter)
    Q_PROPERTY(QString ImagesFolder READ ImagesFolder WRITE SetImagesFolder)
    Q_PROPERTY(bool TriggersHistory READ TriggersHistory WRITE SetTriggersHistory)
    Q_PROPERTY(QString HistoryProvider READ HistoryProvider WRITE SetHistoryProvider)
    Q_PROPERTY(QString HistoryServer READ HistoryServer WRITE SetHistoryServer)
    Q_PROPERTY(QString HistoryUserName READ HistoryUserName WRITE SetHistoryUserName)
    Q_PROPERTY(QString HistoryPassword READ HistoryPassword WRITE SetHistoryPassword)
    Q_PROPERTY(QString HistoryDatabase READ HistoryDatabase WRITE SetHistoryDatabase)

public:
    Q_INVOKABLE explicit TJuxtornServerFile(QObject *owner = nullptr);
    ~TJuxtornServerFile() override;

    // The trigger file in the product data folder.
    static QString DefaultFileName();

    // Full path of the trigger file.
    QString FileName() const;
    void SetFileName(const QString &Value);
    // MD5 digest of the file's bytes at the last load or save.
    QString Crc() const;
    // The reset marker and the folder of numbered copies, beside the file.
    QString ResetFileName() const;
    QString HistoryFolder() const;

    // Settings.
    int Port() const;
    void SetPort(int Value);
    QString Printer() const;
    void SetPrinter(const QString &Value);
    QString ImagesFolder() const;
    void SetImagesFolder(const QString &Value);
    bool TriggersHistory() const;
    void SetTriggersHistory(bool Value);
    QString HistoryProvider() const;
    void SetHistoryProvider(const QString &Value);
    QString HistoryServer() const;
    void SetHistoryServer(const QString &Value);
    QString HistoryUserName() const;
    void SetHistoryUserName(const QString &Value);
    QString HistoryPassword() const;
    void SetHistoryPassword(const QString &Value);
    QString HistoryDatabase() const;
    void SetHistoryDatabase(const QString &Value);

    // Every trigger of every group, in the order they joined.
    std::vector<std::shared_ptr<TJuxtornTrigger>> Triggers() const;
    int TriggerCount() const;
    // The trigger at a position of the flat list; null outside it.
    std::shared_ptr<TJuxtornTrigger> GetTrigger(int index) const;
    // The first trigger whose name equals Name ignoring case; null when none.
    std::shared_ptr<TJuxtornTrigger> TriggerByName(const QString &Name) const;

    QList<TJuxtornTriggerGroup *> Groups() const;
    // Appends the group (which the caller keeps owned by this object).
    void Add(TJuxtornTriggerGroup *Item);
    // Takes the group out of the list; its triggers stay in the flat list.
    void Remove(TJuxtornTriggerGroup *Item);
    // The group named exactly "DefaultGroup", made (expanded) when missing.
    TJuxtornTriggerGroup *DefaultGroup();

    // Reads the file into this object, adding its groups and triggers to
    // those already held. Errors of single properties and classes are
    // reported through the read-error handler and reading goes on; a text
    // that cannot be parsed raises.
    void LoadFromFile();
    // Writes the file (through a temporary file), then the numbered copy
    // when TriggersHistory is set.
    void SaveToFile();
    // True when the file exists and its digest differs from Crc.
    bool IsChanged() const;
    // Reads the file again, keeping the run state of the triggers unless the
    // reset marker asks to drop it. When the file cannot be read the model
    // stays as it was (and Crc too, so the next check tries again).
    void Reload();

    QList<TComponent *> streamedChildren() const override;
    void readChild(TComponent *child) override;

private:
    friend class TJuxtornTriggerGroup;

    struct Settings
    {
        int Port = 8090;
        QString Printer;
        QString ImagesFolder;
        bool TriggersHistory = false;
        QString HistoryProvider;
        QString HistoryServer;
        QString HistoryUserName;
        QString HistoryPassword;
        QString HistoryDatabase;
    };

    void AppendTrigger(const std::shared_ptr<TJuxtornTrigger> &Item);
    void RemoveTrigger(TJuxtornTrigger *Item);
    void ForgetGroup(TJuxtornTriggerGroup *Item);
    void TakeContent(TJuxtornServerFile &From);
    template<class T> T Get(T Settings::*field) const;
    template<class T> void Set(T Settings::*field, const T &value);

    mutable QMutex m_mutex;
    Settings m_settings;
    QString m_fileName;
    QString m_crc;
    std::vector<std::shared_ptr<TJuxtornTrigger>> m_triggers;
    QList<TJuxtornTriggerGroup *> m_groups;
};
