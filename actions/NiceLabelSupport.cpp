/*
 * Creates, uses and shuts down the label engine, choosing its ProgID by whether a marker file
 * exists in the program folder.
 */
#include "actions/NiceLabelSupport.h"

#include "actions/ActionTexts.h"
#include "core/files/FileUtils.h"

#include <QDir>
#include <QFileInfo>

QString NiceProgId(const QString &Version)
{
    return NiceProgId(Version, AppPath());
}

QString NiceProgId(const QString &Version, const QString &Folder)
{
    // The file's existence alone decides; its content is not read.
    const bool connect = QFileInfo::exists(QDir(Folder).filePath(ActionTexts::ConnectToNiceFile));
    return QStringLiteral("NiceLabel") + Version
           + (connect ? QStringLiteral(".Application") : QStringLiteral(".Engine"));
}

std::unique_ptr<NiceLabelEngine> NiceCreateEngine(const QString &Version)
{
    return LabelEngine::Installed().CreateNiceEngine(NiceProgId(Version));
}

void NiceRelease(std::unique_ptr<NiceLabelEngine> &Engine)
{
    if (!Engine)
        return;
    // Quit needs the live object, so it comes before the reset. A second call finds Engine null
    // and does nothing.
    Engine->Quit();
    Engine.reset();
}

std::unique_ptr<NiceLabelDocument> NiceCall(NiceLabelEngine &Engine, const QString &FileName)
{
    try {
        return Engine.OpenLabel(FileName);
    } catch (const std::exception &) {
        // The reason is dropped, so callers must test for null before they use the document.
        return nullptr;
    }
}
