/*
 * Builds a base name from a description and counts up until the script has no action of that name.
 */
#include "designer/NewActionName.h"

#include "core/script/TJuxScriptObject.h"
#include "core/support/StringUtils.h"

namespace NewActionName {

QString Base(const QString &description)
{
    QString base = description;
    // Capitalizing comes before the blanks go, as they mark the words: "copy file" gives
    // "CopyFile".
    CapitalizeWords(base);
    base.remove(u' ');
    base.remove(u'(');
    base.remove(u')');
    base.remove(u'/');
    return base;
}

QString Next(const TJuxScriptObject &script, const QString &description)
{
    const QString base = Base(description);
    for (int number = 1;; ++number) {
        const QString name = base + QString::number(number);
        if (!script.ActionByName(name))
            return name;
    }
}

} // namespace NewActionName
