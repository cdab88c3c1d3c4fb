#pragma once

#include <QString>

#include <exception>

// The standard exception class: every error of the system is one of these or
// a descendant, carrying its English message.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The silent abort: raised when a user or a run cancels; callers that catch
// it do not report it as a failure of their own.
class EAbort : public Exception
{
public:
    EAbort();
};

// A text that does not convert to the value it should hold.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};
