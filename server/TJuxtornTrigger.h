#pragma once

#include "core/script/CookieList.h"
#include "core/script/ICookieManager.h"
#include "platform/streaming/Component.h"

#include <QMutex>
#include <QStringList>

#include <atomic>
#include <memory>

class TJuxtornScript;
class TJuxtornServerFile;
class TJuxtornTriggerGroup;
class TMemIniFile;
class TTriggerThread;

// A trigger: names a script file and says when the server runs it. The
// component name is the trigger's name. Triggers are held shared (by their
// group, the trigger file's flat list and every run of them), so a run keeps
// its trigger alive across a reload of the trigger file.
//
// The stored settings are read by the timer, connection threads and runs at
// once; after loading only the console changes them, on its own thread.
class TJuxtornTrigger : public TComponent, public ICookieManager,
                        public std::enable_shared_from_this<TJuxtornTrigger>
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Enabled, ErrorMail, Port, Authenticate, TLS")
    // Kept in the trigger file in the stored form of secrets.
    Q_CLASSINFO("SecretProperties", "Password")
    Q_PROPERTY(QString Description MEMBER Description)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QStringList Comment READ Comment WRITE SetComment)
    Q_PROPERTY(QString ScriptFileName READ ScriptFileName WRITE SetScriptFileName)
    Q_PROPERTY(bool WaitForResult MEMBER WaitForResult)
    Q_PROPERTY(bool ErrorMail MEMBER ErrorMail)
    Q_PROPERTY(QString Host MEMBER Host)
    Q_PROPERTY(int Port MEMBER Port)
    Q_PROPERTY(QString UserName MEMBER UserName)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(QString SendTo MEMBER SendTo)
    Q_PROPERTY(bool Authenticate MEMBER Authenticate)
    Q_PROPERTY(TUseTLS TLS MEMBER TLS)

public:
    // The TLS mode of the SMTP client that mails a failed run's error.
    enum TUseTLS { utNoTLSSupport, utUseImplicitTLS, utUseRequireTLS, utUseExplicitTLS };
    Q_ENUM(TUseTLS)

    explicit TJuxtornTrigger(QObject *owner = nullptr);
    ~TJuxtornTrigger() override;

    QString Name() const { return objectName(); }

    QString Description;
    bool Enabled() const { return m_enabled.load(); }
    virtual void SetEnabled(bool Value);
    QStringList Comment() const { return m_comment; }
    void SetComment(const QStringList &Value) { m_comment = Value; }
    QString ScriptFileName() const;
    // A different name (exact comparison) drops the script object first.
    void SetScriptFileName(const QString &Value);
    bool WaitForResult = true;
    bool ErrorMail = false;
    QString Host;
    int Port = 25;
    QString UserName;
    QString Password; // in memory as it is; the trigger file keeps it protected
    QString SendTo;
    bool Authenticate = false;
    TUseTLS TLS = utNoTLSSupport;

    // Run-time only: set while the server's triggers are started.
    bool Active() const { return m_active.load(); }
    virtual void SetActive(bool Value);

    TJuxtornServerFile *ServerFile() const { return m_serverFile.load(); }
    TJuxtornTriggerGroup *Group() const { return m_group.load(); }

    // The number of this trigger's runs in progress.
    int TriggerThreads() const { return m_triggerThreads.load(); }

    // The script object, read from ScriptFileName on first use (an empty
    // script when the file is missing). Runs never use it: each run builds
    // a script object of its own from the script file (through the
    // program's ScriptFileCache).
    TJuxtornScript *GetProject();
    // Drops the script object so that the next GetProject reads the file
    // again.
    void ReloadProject();

    // Run state across a reload of the trigger file.
    virtual void SaveState(TMemIniFile &State);
    virtual void LoadState(const TMemIniFile &State);

    // A new run of this trigger, not yet started. The trigger must be held
    // shared (as every trigger of a trigger file is).
    virtual std::unique_ptr<TTriggerThread> PrepareThread();
    // Counts the run and starts it on its own thread.
    virtual void Run(std::unique_ptr<TTriggerThread> Thread);
    // Counts the run, carries it out in the calling thread, disposes of the
    // thread object and returns the run's TExecuteStatus.
    int RunAndWait(std::unique_ptr<TTriggerThread> Thread);
    // Counts the run and carries it out in the calling thread; the caller
    // reads what the run left (its script's reply) and then disposes of the
    // thread object with TTriggerThread::RunToFree.
    int RunAndWait(TTriggerThread &Thread);

    // The hint that the console shows for the trigger.
    virtual QString GetInformation() const;
    // Whether the timer is to start a run at the time Now (a date-time).
    virtual bool ShouldExecuteAt(double Now) const;
    // The same at the trigger clock's current time.
    bool ShouldExecute() const;

    // What the kind of trigger is called, shown and helped with; the
    // description is also the kind's key in the trigger registry.
    virtual int GetImageIndex() const = 0;
    virtual QString GetHelp() const = 0;
    virtual QString GetTriggerDescription() const = 0;

    // Cookies kept from one run to the next.
    void SaveCookies(const TCookieManager &CookieManager) override;
    void LoadCookies(TCookieManager &CookieManager) override;

private:
    friend class TJuxtornTriggerGroup;
    friend class TJuxtornServerFile;
    friend class TTriggerThread;

    void SetLinks(TJuxtornServerFile *serverFile, TJuxtornTriggerGroup *group);
    void ThreadStarted() { m_triggerThreads.fetch_add(1); }
    void ThreadEnded() { m_triggerThreads.fetch_sub(1); }

    std::atomic<bool> m_enabled{false};
    std::atomic<bool> m_active{false};
    QStringList m_comment;
    std::atomic<TJuxtornServerFile *> m_serverFile{nullptr};
    std::atomic<TJuxtornTriggerGroup *> m_group{nullptr};
    std::atomic<int> m_triggerThreads{0};

    mutable QMutex m_projectMutex;
    QString m_scriptFileName;
    std::unique_ptr<TJuxtornScript> m_project;

    QMutex m_cookieMutex;
    TCookieList m_cookies;
};
