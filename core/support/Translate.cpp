/*
 * Keeps one program-wide translator behind a mutex and runs texts through it.
 */
#include "core/support/Translate.h"

#include <QMutex>

namespace {
QMutex translatorLock;
Translator &installedTranslator()
{
    static Translator translator;
    return translator;
}
} // namespace

void InstallTranslator(Translator translator)
{
    QMutexLocker locker(&translatorLock);
    installedTranslator() = std::move(translator);
}

bool HasTranslator()
{
    QMutexLocker locker(&translatorLock);
    return bool(installedTranslator());
}

QString TranslateText(const QString &Text)
{
    // The lock stays held during the translator's call, so a translator must not call back into
    // these functions: QMutex is not recursive.
    QMutexLocker locker(&translatorLock);
    const Translator &translator = installedTranslator();
    return translator ? translator(Text) : Text;
}
