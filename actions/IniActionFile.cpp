/*
 * Opens an absolute stored path as it stands and puts any other below the product data folder.
 */
#include "actions/IniActionFile.h"

#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"

#include <QDir>

IniFile IniActionFile(const QString &storedName)
{
    const QString path = StoredPath(storedName);
    if (QDir::isAbsolutePath(path))
        return IniFile(path);
    return IniFile(ProductDataPath() + path);
}
