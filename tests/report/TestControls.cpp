// Gives the stand-in classes of TestControls.h their meta-objects.
#include "TestControls.h"
