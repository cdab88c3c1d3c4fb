#pragma once

#include <QString>

// Single values of ini files by file name (see IniFile for the rules), and
// the names of the ini files a program uses.

// The program's own ini file: named after the program, in the product data
// folder.
QString AppIniFileName();
// The ini file named after the program in SubFolder of the common
// application data folder.
QString CommonAppIniFileName(const QString &SubFolder);

QString IniReadString(const QString &FileName, const QString &Section, const QString &Key,
                      const QString &Default);
int IniReadInteger(const QString &FileName, const QString &Section, const QString &Key,
                   int Default);
bool IniReadBool(const QString &FileName, const QString &Section, const QString &Key,
                 bool Default);
// The writers answer true on success.
bool IniWriteString(const QString &FileName, const QString &Section, const QString &Key,
                    const QString &Value);
bool IniWriteInteger(const QString &FileName, const QString &Section, const QString &Key,
                     int Value);
bool IniWriteBool(const QString &FileName, const QString &Section, const QString &Key,
                  bool Value);
