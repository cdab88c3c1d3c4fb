/*
 * Holds one program-wide lookup in a function-local static, default-constructed on first use;
 * setting it replaces the previous one.
 */
#include "designer/ActionEditorClasses.h"

namespace {

ActionEditorLookup &installed()
{
    static ActionEditorLookup lookup;
    return lookup;
}

} // namespace

void SetActionEditorLookup(ActionEditorLookup lookup)
{
    installed() = std::move(lookup);
}

const ActionEditorLookup &InstalledActionEditorLookup()
{
    return installed();
}
