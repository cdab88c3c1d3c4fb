/*
 * Reads the shared ini file into a settings object and installs that object program-wide. The
 * object starts with its defaults, and a reader lays the file's values over them group by group. A
 * value that fails its check leaves what was there and adds a sentence to the problem list instead
 * of raising. Reading changes no program setting; that happens only on installing, after which
 * start-up reports the problems.
 */
#include "core/script/SharedSettings.h"

#include "core/files/FileUtils.h"
#include "core/files/IniFile.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"

#include <QDir>

namespace {

const QString SecuritySection = QStringLiteral("Security");
const QString TextSection = QStringLiteral("Text");
const QString RegionalSection = QStringLiteral("Regional");
const QString DrivesSection = QStringLiteral("Drives");

// Reasons come both from exceptions and from the texts here; this gives each its closing point
// before more text follows, without doubling one already there.
QString sentence(QString text)
{
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

// Reads one file and keeps what it could not use.
class SharedIniReader
{
public:
    SharedIniReader(const QString &fileName, SharedSettings &settings)
        : m_ini(fileName)
        , m_settings(settings)
    {
    }

    // Each passphrase passes its present value as the default, so a missing or empty key leaves it
    // as it was. Nothing is checked here, so no passphrase can end up in a problem text.
    void readPassphrases()
    {
        CipherPassphrases &passphrases = m_settings.Passphrases;
        passphrases.ScriptFilePassphrase = value(SecuritySection, QStringLiteral("ScriptFilePassphrase"),
                                                 passphrases.ScriptFilePassphrase);
        passphrases.DefaultPassphrase = value(SecuritySection, QStringLiteral("DefaultPassphrase"),
                                              passphrases.DefaultPassphrase);
        passphrases.SecretPassphrase = value(SecuritySection, QStringLiteral("SecretPassphrase"),
                                             passphrases.SecretPassphrase);
    }

    void readCodePage()
    {
        const QString key = QStringLiteral("CodePage");
        const QString name = value(TextSection, key, {});
        if (name.isEmpty())
            return;
        // Only the success flag matters, not the number: "1252" becomes "CP1252", while
        // "windows-1252" does not parse as a number and is kept as written.
        bool isNumber = false;
        name.toUInt(&isNumber);
        const QByteArray codePage = (isNumber ? QStringLiteral("CP") + name : name).toLatin1();
        try {
            // Converting one letter is a trial of the name. The assignment comes after it, so a
            // name that raises never reaches the settings.
            CodePage::toUnicode(QByteArrayLiteral("a"), codePage); // iconv knows it
            m_settings.CodePage = codePage;
        } catch (const Exception &error) {
            report(TextSection, key, error.message());
        }
    }

    void readMaxTextLength()
    {
        const QString key = QStringLiteral("MaxTextLength");
        const QString text = value(TextSection, key, {});
        if (text.isEmpty())
            return;
        bool isNumber = false;
        const qint64 length = text.toLongLong(&isNumber);
        // Zero, negative numbers, text that is no number and numbers too large for 64 bits all end
        // in the report, with the default kept.
        if (isNumber && length > 0)
            m_settings.MaxTextLength = length;
        else
            report(TextSection, key,
                   QStringLiteral("A text length is a whole number above 0, not \"%1\".").arg(text));
    }

    // Key by key, so that one bad value does not cost the others.
    void readRegional()
    {
        for (const QString &key : m_ini.keys(RegionalSection)) {
            try {
                // The overrides build on the result of the previous key, so accepted keys add up.
                // When a key raises, the assignment does not happen and the settings gathered so
                // far stay.
                m_settings.Regional = m_settings.Regional.withOverrides(
                    {{key, m_ini.readString(RegionalSection, key)}});
            } catch (const Exception &error) {
                report(RegionalSection, key, error.message());
            }
        }
    }

    void readDrives()
    {
        for (const QString &key : m_ini.keys(DrivesSection)) {
            const QString folder = m_ini.readString(DrivesSection, key);
            // A key that is not exactly one character becomes the null character, which lies below
            // 'A' and so fails the range check: "c" maps drive C, while "cd" is reported.
            const QChar letter = key.size() == 1 ? key.at(0).toUpper() : QChar();
            if (letter < u'A' || letter > u'Z')
                report(DrivesSection, key, QStringLiteral("A drive is named by one letter from A to Z."));
            else if (!folder.isEmpty() && !QDir::isAbsolutePath(folder))
                report(DrivesSection, key,
                       QStringLiteral("The folder of a drive must be a full path, not \"%1\".").arg(folder));
            else if (!folder.isEmpty())
                m_settings.Drives.insert(letter, folder);
        }
    }

private:
    QString value(const QString &section, const QString &key, const QString &defaultValue) const
    {
        // Missing and empty look the same to the callers: both give the default.
        const QString text = m_ini.readString(section, key);
        return text.isEmpty() ? defaultValue : text;
    }

    void report(const QString &section, const QString &key, const QString &reason)
    {
        // All four texts go in through one call, so a percent sign followed by a digit inside a
        // value is not taken for a placeholder.
        m_settings.Problems.append(QStringLiteral("%1 [%2] %3: %4 The default is used.")
                                       .arg(m_ini.fileName(), section, key, sentence(reason)));
    }

    const IniFile m_ini;
    // Refers to the caller's object, which must outlive the reader.
    SharedSettings &m_settings;
};

} // namespace

QString SharedSettings::FileName()
{
    // The name is appended without a separator, so the folder path has to end in one.
    return ProductDataPath() + QStringLiteral("Shared.ini");
}

SharedSettings SharedSettings::Read(const QString &fileName, const RegionalSettings &regional)
{
    SharedSettings settings;
    // Must come before the regional keys are read, since they are laid over whatever stands here.
    settings.Regional = regional;
    SharedIniReader reader(fileName, settings);
    reader.readPassphrases();
    reader.readCodePage();
    reader.readMaxTextLength();
    reader.readRegional();
    reader.readDrives();
    return settings;
}

void SharedSettings::Install() const
{
    CipherPassphrases::setProgram(Passphrases);
    CodePage::setLegacy(CodePage);
    TextSizeLimit::setProgram(MaxTextLength);
    RegionalSettings::setProgram(Regional);
    SetProgramStoredPathDrives(Drives);
}

void LoadSharedSettings()
{
    const SharedSettings settings = SharedSettings::Read(SharedSettings::FileName());
    // Installed before the problems are shown, so the notifier already runs under the new
    // settings.
    settings.Install();
    for (const QString &problem : settings.Problems)
        ErrorMsg(problem);
}
