#pragma once

#include <QObject>

// What a script's "on E: Exception do" sees, and what Exception.Create
// makes: an object with the error's message.
class ScriptExceptionObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Message READ message WRITE setMessage)

public:
    explicit ScriptExceptionObject(const QString &message)
        : m_message(message)
    {}
    QString message() const { return m_message; }
    void setMessage(const QString &message) { m_message = message; }

private:
    QString m_message;
};
