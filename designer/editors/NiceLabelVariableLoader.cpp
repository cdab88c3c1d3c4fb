/*
 * Runs a label engine for the length of one call and reports variable names through a callback as
 * they are found.
 */
#include "designer/editors/NiceLabelVariableLoader.h"

#include "actions/ActionTexts.h"
#include "actions/NiceLabelSupport.h"
#include "core/support/Exception.h"

namespace {

// The variable property that marks the variables a label asks values for.
const int AskedForValueProperty = 6;

void readVariables(NiceLabelEngine &engine, const QString &FileName,
                   const std::function<void(const QString &)> &AddVariable)
{
    const std::unique_ptr<NiceLabelDocument> label = NiceCall(engine, FileName);
    if (!label)
        throw Exception(ActionTexts::CannotOpenLabel.arg(FileName));
    const int count = label->VariableCount();
    for (int position = 1; position <= count; ++position) {
        const std::unique_ptr<NiceLabelVariable> variable = label->VariableAt(position);
        // A position that yields no variable is skipped, as is one whose property holds a value
        // other than 1, such as 0.
        if (variable && variable->IntegerProperty(AskedForValueProperty) == 1)
            AddVariable(variable->Name());
    }
}

} // namespace

void LoadNiceLabelVariables(const QString &Version, const QString &FileName,
                            const std::function<void()> &EngineStarted,
                            const std::function<void(const QString &Name)> &AddVariable)
{
    std::unique_ptr<NiceLabelEngine> engine = NiceCreateEngine(Version);
    try {
        EngineStarted();
        // The label and variable objects are local to readVariables, so they are destroyed before
        // NiceRelease runs, on success and on failure alike. An exception from either callback
        // takes the same release path.
        readVariables(*engine, FileName, AddVariable);
    } catch (...) {
        NiceRelease(engine);
        throw;
    }
    NiceRelease(engine);
}
