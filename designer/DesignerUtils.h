#pragma once

#include <QString>

// Whether the expression selector lists a published property: every one
// but "Name" and "Tag" (letter case ignored).
bool IsUserProperty(const QString &Name);
