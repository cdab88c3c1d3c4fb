#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Workbooks made by programs no one here wrote: python3-openpyxl writes
// book.xlsx and book1904.xlsx, python3-xlwt writes book.xls
// (tests/fixtures/spreadsheet/make_workbooks.py), and python3-xlrd reads
// any of them back cell by cell as JSON (read_with_xlrd.py).
namespace SpreadsheetFixtures {

inline QString Python()
{
    if (QFile::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

inline QString Script(const QString &name)
{
    return QStringLiteral(BRIMVALE_FIXTURES "/spreadsheet/") + name;
}

// Runs a fixture script; answers its output, or a failure and nothing.
inline QByteArray Run(const QString &script, const QStringList &arguments)
{
    QProcess process;
    process.start(Python(), QStringList{Script(script)} + arguments);
    process.waitForFinished(120000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << script.toStdString() << ": " << process.readAllStandardError().toStdString();
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

// True when python3 with openpyxl, xlwt and xlrd is there.
inline bool Available()
{
    if (Python().isEmpty())
        return false;
    QProcess process;
    process.start(Python(), {QStringLiteral("-c"), QStringLiteral("import openpyxl, xlwt, xlrd")});
    process.waitForFinished(60000);
    return process.exitCode() == 0;
}

// Writes the workbooks into Folder.
inline bool Make(const QString &Folder)
{
    Run(QStringLiteral("make_workbooks.py"), {Folder});
    return QFile::exists(Folder + QStringLiteral("/book.xls"));
}

// The sheets as xlrd reads them: [{name, rows: [[[kind, value] ...] ...]}].
inline QJsonArray ReadWithXlrd(const QString &FileName)
{
    return QJsonDocument::fromJson(Run(QStringLiteral("read_with_xlrd.py"), {FileName})).array();
}

} // namespace SpreadsheetFixtures
