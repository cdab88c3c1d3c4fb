#pragma once

#include "core/expressions/TextSizeLimit.h"
#include "core/files/StoredPath.h"
#include "core/script/ScriptCipher.h"
#include "core/support/CodePage.h"
#include "core/values/RegionalSettings.h"

// Keeps the program-wide settings that "Shared.ini" sets (passphrases,
// legacy code page, text size limit, regional settings, drive map) and puts them back when
// the test ends, so a test may install others.
class SharedSettingsGuard
{
public:
    SharedSettingsGuard()
        : m_passphrases(CipherPassphrases::program())
        , m_codePage(CodePage::legacy())
        , m_maxTextLength(TextSizeLimit::program())
        , m_regional(RegionalSettings::program())
        , m_drives(ProgramStoredPathDrives())
    {
    }
    ~SharedSettingsGuard()
    {
        CipherPassphrases::setProgram(m_passphrases);
        CodePage::setLegacy(m_codePage);
        TextSizeLimit::setProgram(m_maxTextLength);
        RegionalSettings::setProgram(m_regional);
        SetProgramStoredPathDrives(m_drives);
    }
    SharedSettingsGuard(const SharedSettingsGuard &) = delete;
    SharedSettingsGuard &operator=(const SharedSettingsGuard &) = delete;

private:
    CipherPassphrases m_passphrases;
    QByteArray m_codePage;
    qint64 m_maxTextLength;
    RegionalSettings m_regional;
    StoredPathDrives m_drives;
};
