#include "TestObjects.h"
