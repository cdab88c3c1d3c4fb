#include "designer/RegisterDesignerClasses.h"

#include <mutex>

void RegisterDesignerClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The connection kinds register here first, then every pair of
        // action class and editor frame class, as they are built.
    });
}
