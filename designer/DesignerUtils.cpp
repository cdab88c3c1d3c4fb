#include "designer/DesignerUtils.h"

bool IsUserProperty(const QString &Name)
{
    return Name.compare(QLatin1String("Name"), Qt::CaseInsensitive) != 0
        && Name.compare(QLatin1String("Tag"), Qt::CaseInsensitive) != 0;
}
