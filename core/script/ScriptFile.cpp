/*
 * Converts scripts between component, tree, text lines and file bytes, and loads and saves them
 * along that path. Saving writes the component to a tree, puts secrets in stored form, formats
 * lines and encodes them, enciphering if asked; loading runs the same steps backwards. A marker at
 * the start of the first line tells an enciphered file from a plain one. The script's checksum is
 * refreshed by saving and by both LoadFromFile forms, but not by the read-only load.
 */
#include "core/script/ScriptFile.h"

#include "core/files/StoredPath.h"
#include "core/script/ScriptCipher.h"
#include "core/script/ScriptFileCache.h"
#include "core/script/ScriptSecrets.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/FileMD5.h"
#include "platform/streaming/ComponentReader.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/ComponentWriter.h"
#include "platform/streaming/TextFormFormatter.h"
#include "platform/streaming/TextFormParser.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// All lines, each ended by CR LF, as a list of lines is saved.
QString joinedText(const QStringList &lines)
{
    return lines.isEmpty() ? QString() : lines.join(LineEnd) + LineEnd;
}

// CR LF stands first in the pattern so that it counts as one break, not two. The empty piece after
// a final break is dropped: "a\r\nb\r\n" gives a and b. Only one is dropped, so a blank last line
// survives, and empty text gives an empty list.
QStringList splitLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList decipheredLines(const QString &text)
{
    const QByteArray base64 = CodePage::fromUnicode(text.mid(CoreTexts::EncipheredFileMarker.size()),
                                                    CodePage::legacy());
    QByteArray plain;
    try {
        plain = DecryptBase64(base64, CipherPassphrases::program().ScriptFilePassphrase);
    } catch (const Exception &) {
        // Text that cannot be decoded is reported in the same way as text that decodes to
        // something other than a script.
        throw Exception(CoreTexts::InvalidFileFormat);
    }
    const QStringList lines = splitLines(CodePage::toUnicode(plain, CodePage::legacy()));
    // This is what detects a wrong passphrase, as the cipher itself accepts any bytes.
    if (lines.isEmpty() || !lines.first().startsWith(CoreTexts::ScriptRootLine))
        throw Exception(CoreTexts::InvalidFileFormat);
    return lines;
}

QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    return file.readAll();
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves the previous file in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

} // namespace

QString ActionComponentText(const TJuxScriptAction *action)
{
    return joinedText(ScriptComponentLines(action));
}

QStringList ScriptComponentLines(const TComponent *component)
{
    StreamObject tree = ComponentWriter().write(component);
    // Works on the tree, so the component keeps its plain values; it must run before the lines are
    // made, or the secrets would appear in the text.
    StoreScriptSecrets(tree);
    return TextFormFormatter::lines(tree);
}

StreamObject ParseScriptText(const QStringList &lines)
{
    StreamObject tree = TextFormParser::parse(lines);
    // Must run before a reader fills a component from the tree, which would otherwise receive the
    // stored forms.
    RestoreScriptSecrets(tree);
    return tree;
}

QStringList ScriptFileLines(const QByteArray &fileBytes)
{
    const QStringList lines = splitLines(CodePage::decode(fileBytes));
    // The lines are joined again because the enciphered text may be broken over several of them.
    if (!lines.isEmpty() && lines.first().startsWith(CoreTexts::EncipheredFileMarker))
        return decipheredLines(joinedText(lines));
    return lines;
}

QByteArray ScriptFileBytes(const QStringList &lines, bool enciphered)
{
    const QByteArray text = CodePage::fromUnicode(joinedText(lines), CodePage::legacy());
    if (!enciphered)
        return text;
    const QByteArray base64 = EncryptBase64(text, CipherPassphrases::program().ScriptFilePassphrase);
    return CoreTexts::EncipheredFileMarker.toLatin1() + base64 + LineEnd.toLatin1();
}

// FileName may come from a trigger file or another script, written on
// Windows: it is opened as StoredPath reads it.
void TJuxtornScript::SaveToFile()
{
    const QString path = StoredPath(FileName);
    // A non-empty FilePassword only switches enciphering on; the key comes from the program's
    // script-file passphrase.
    writeFile(path, ScriptFileBytes(ScriptComponentLines(this), !FilePassword.isEmpty()));
    // Reached only when the write succeeded, since writeFile throws; after a failure the script
    // still counts as changed and keeps its old checksum.
    Changed = false;
    m_crc = FileMD5(path);
}

void TJuxtornScript::LoadFromFile()
{
    m_crc = FileMD5(StoredPath(FileName));
    LoadFromFileReadOnly();
}

void TJuxtornScript::LoadFromFile(ScriptFileCache &Cache)
{
    // The shared pointer keeps the parsed tree alive through the read, even if the cache drops its
    // entry meanwhile.
    const std::shared_ptr<const ParsedScriptFile> parsed = Cache.Get(StoredPath(FileName));
    m_crc = parsed->Crc;
    // Property errors are reported at every load, as a read of the file
    // reports them.
    ComponentReader reader([](const StreamReadError &error) { ShowReadError(error.text()); });
    reader.readRoot(this, parsed->Tree);
}

void TJuxtornScript::LoadFromFileReadOnly()
{
    // A file that cannot be opened or parsed throws here, before any property of this script is
    // read from it.
    const StreamObject tree = ParseScriptText(ScriptFileLines(readFile(StoredPath(FileName))));
    ComponentReader reader([](const StreamReadError &error) { ShowReadError(error.text()); });
    reader.readRoot(this, tree);
}
