#pragma once

#include <QString>

class TJuxScriptObject;

// Names of new actions: the kind's description with the first character of
// every blank-separated word upper-cased and blanks, "(", ")" and "/"
// removed, followed by the lowest number from 1 on that no action of the
// script bears (letter case ignored).
namespace NewActionName {

QString Base(const QString &description);
QString Next(const TJuxScriptObject &script, const QString &description);

} // namespace NewActionName
