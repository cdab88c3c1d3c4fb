#pragma once

#include "core/expressions/TextSizeLimit.h"
#include "core/files/StoredPath.h"
#include "core/script/ScriptCipher.h"
#include "core/values/RegionalSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The settings that the designer, the server and the console share, so
// that each reads the others' files alike. They live in "Shared.ini" in the
// product data folder; a missing file, section or key, and an empty value,
// keep the default:
// - [Security] "ScriptFilePassphrase", "DefaultPassphrase",
//   "SecretPassphrase": the cipher's passphrases (ScriptCipher.h);
// - [Text] "CodePage": the legacy code page of files without byte order
//   mark and of UTF8DECODE, as iconv names it ("windows-1252", "CP850") or
//   by its Windows number ("1252" reads as "CP1252"); "MaxTextLength": the
//   longest text an expression function builds to a size its arguments set
//   (TextSizeLimit.h), in characters;
// - [Regional] "DecimalSeparator", "ThousandSeparator", "DateSeparator",
//   "TimeSeparator", "ShortDateFormat", "LongTimeFormat": laid over the
//   regional settings of the process's locale (RegionalSettings::system);
// - [Drives] one key per drive letter with the full path of the folder it
//   stands for ("C=/srv/c"): the drive map of stored names (StoredPath.h).
struct SharedSettings
{
    CipherPassphrases Passphrases;
    QByteArray CodePage = QByteArrayLiteral("WINDOWS-1252");
    qint64 MaxTextLength = TextSizeLimit::Default;
    RegionalSettings Regional;
    StoredPathDrives Drives;
    // The values that could not be used, one sentence each; their defaults
    // stand in their place.
    QStringList Problems;

    // "Shared.ini" in the product data folder.
    static QString FileName();
    // The settings of the file, its regional keys laid over Regional.
    static SharedSettings Read(const QString &fileName,
                               const RegionalSettings &regional = RegionalSettings::system());
    // Makes these the program's settings.
    void Install() const;
};

// The start-up of every program, before it reads any script or setting
// file: reads "Shared.ini" over the process's locale, installs it, and
// reports each problem through the notifier (the designer's message box,
// the server's error log).
void LoadSharedSettings();
