/*
 * Hands out the installed backend through one atomic pointer, or UnavailableLabelEngine while none
 * is set; a replaced backend is not deleted.
 */
#include "platform/labels/LabelEngine.h"

#include "platform/labels/UnavailableLabelEngine.h"

#include <atomic>

namespace {

std::atomic<LabelEngine *> installed{nullptr};

} // namespace

LabelEngine &LabelEngine::Installed()
{
    static UnavailableLabelEngine unavailable;
    LabelEngine *engine = installed.load();
    return engine ? *engine : unavailable;
}

void LabelEngine::Install(LabelEngine *engine)
{
    installed.store(engine);
}
