#pragma once

#include <QIcon>

// The trigger image list of the console: the images that trigger kinds name
// by number (GetImageIndex), the group image (0) and the warning of a script
// that cannot be read. Drawn once, on first use, on the user-interface
// thread.
namespace TriggerImages {

inline constexpr int Group = 0;
inline constexpr int TimeTrigger = 1;
inline constexpr int MobileAppTrigger = 6;

// The image of that number; a plain image for a number the list lacks.
QIcon Image(int Index);
// The warning of the status images.
QIcon Warning();

} // namespace TriggerImages
