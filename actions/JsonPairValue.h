#pragma once

#include "core/values/Variant.h"

class TqzJSONPair;

// A member's value as the JSON actions hand it on, its kind kept: a string
// gives text, a number a float, true and false a Boolean, null the empty
// text.
Variant JsonPairValue(const TqzJSONPair &pair);
