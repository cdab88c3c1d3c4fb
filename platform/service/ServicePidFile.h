#pragma once

#include <QString>

#include <sys/types.h>

// The file in which a service run as a plain process keeps its process id,
// so that another program can see whether it runs and ask it to stop.
class ServicePidFile
{
public:
    explicit ServicePidFile(QString FileName);

    const QString &FileName() const { return m_fileName; }

    // Writes this process's id (through a temporary file and a rename).
    // Raises Exception when the file cannot be written.
    void Write() const;
    // Removes the file when it still holds this process's id; a later
    // instance's file is left alone.
    void Remove() const;
    // The id in the file; 0 when there is no file or no number in it.
    pid_t Read() const;

private:
    QString m_fileName;
};
