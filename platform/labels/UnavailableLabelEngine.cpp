/*
 * Refuses both kinds of label engine by throwing before anything is returned, so a caller gets an
 * exception and never a null pointer.
 */
#include "platform/labels/UnavailableLabelEngine.h"

#include "core/support/Exception.h"
#include "platform/labels/LabelTexts.h"

std::unique_ptr<NiceLabelEngine> UnavailableLabelEngine::CreateNiceEngine(const QString &ProgId)
{
    throw Exception(LabelTexts::EngineNotInstalled.arg(ProgId));
}

std::unique_ptr<DymoLabelSdk> UnavailableLabelEngine::CreateDymoSdk(const QString &ClassId)
{
    throw Exception(LabelTexts::EngineNotInstalled.arg(ClassId));
}
