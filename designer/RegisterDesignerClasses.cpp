/*
 * Fills the connection and action registries in a single guarded pass that later calls skip.
 */
#include "designer/RegisterDesignerClasses.h"

#include "actions/RegisterActionClasses.h"
#include "connections/ConnectionRegistry.h"
#include "connections/frames/TConnectionABSFrame.h"
#include "connections/frames/TConnectionADOFrame.h"
#include "connections/frames/TConnectionDBFFrame.h"
#include "connections/frames/TConnectionLocalFrame.h"
#include "connections/frames/TConnectionMDBXLSFrame.h"
#include "connections/frames/TConnectionTXTFrame.h"
#include "connections/frames/TConnectionUniFrame.h"
#include "connections/frames/TConnectionXMLFrame.h"
#include "designer/ActionEditorClasses.h"

#include <mutex>

void RegisterDesignerClasses()
{
    static std::once_flag once;
    // A concurrent caller waits until the running pass is finished, so nobody returns to
    // half-filled registries. If a registration throws, the flag stays unset and the next call
    // runs the whole list again from the top.
    std::call_once(once, [] {
        RegisterConnections();
        RegisterServerKindFrames();
        RegisterDBFKindFrame();
        RegisterABSKindFrame();
        RegisterLocalKindFrame();
        RegisterMDBXLSKindFrame();
        RegisterXMLKindFrame();
        RegisterTXTKindFrame();
        RegisterADOKindFrame();
        RegisterActionClasses(InstalledActionEditorLookup());
    });
}
