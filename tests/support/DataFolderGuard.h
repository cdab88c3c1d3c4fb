#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the product data folder ($BRIMVALE_DATA) at a fresh temporary
// folder for the life of the guard, and puts the old value back after.
class DataFolderGuard
{
public:
    DataFolderGuard()
        : m_hadOld(qEnvironmentVariableIsSet("BRIMVALE_DATA"))
        , m_old(qgetenv("BRIMVALE_DATA"))
    {
        qputenv("BRIMVALE_DATA", QFile::encodeName(m_folder.path()));
    }
    ~DataFolderGuard()
    {
        if (m_hadOld)
            qputenv("BRIMVALE_DATA", m_old);
        else
            qunsetenv("BRIMVALE_DATA");
    }
    DataFolderGuard(const DataFolderGuard &) = delete;
    DataFolderGuard &operator=(const DataFolderGuard &) = delete;

    // The folder, with trailing delimiter.
    QString path() const { return m_folder.path() + u'/'; }

private:
    QTemporaryDir m_folder;
    bool m_hadOld;
    QByteArray m_old;
};
