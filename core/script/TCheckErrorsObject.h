#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TJuxScriptAction;
class TJuxScriptDatabases;
class TJuxtornScript;

// The designer's error check: asks every enabled action for its errors and
// shows the list. It runs on the caller's thread; the result is handed to
// the display synchronised with the main thread. Database actions open
// connections of their own in Databases for the check; they are closed when
// the object goes.
class TCheckErrorsObject
{
public:
    struct ErrorLine
    {
        QString text;
        TJuxScriptAction *action = nullptr;
    };
    // Replaces the items of the list that shows the result.
    using ShowErrors = std::function<void(const QList<ErrorLine> &lines)>;

    TCheckErrorsObject();
    ~TCheckErrorsObject();
    TCheckErrorsObject(const TCheckErrorsObject &) = delete;
    TCheckErrorsObject &operator=(const TCheckErrorsObject &) = delete;

    void Init(TJuxtornScript *project, ShowErrors msg);
    void Check();
    // Adds "[" + the action's name + "]: " + error, with the action.
    void AddError(TJuxScriptAction *a, const QString &error);

    TJuxtornScript *Project() const { return m_project; }
    TJuxScriptDatabases *Databases() const { return m_databases.get(); }
    const QList<ErrorLine> &Errors() const { return m_errors; }

private:
    TJuxtornScript *m_project = nullptr;
    std::unique_ptr<TJuxScriptDatabases> m_databases;
    QList<ErrorLine> m_errors;
    ShowErrors m_show;
};
