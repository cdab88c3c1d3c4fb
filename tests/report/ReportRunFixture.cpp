// Gives the classes of ReportRunFixture.h their meta-objects.
#include "ReportRunFixture.h"
