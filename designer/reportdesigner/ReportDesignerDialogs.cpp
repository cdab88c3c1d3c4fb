#include "designer/reportdesigner/ReportDesignerDialogs.h"

#include "core/files/IniUtils.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"

#include <QDir>
#include <QFileInfo>

ReportDesignerDialogs &InstalledReportDesignerDialogs()
{
    static ReportDesignerDialogs dialogs;
    return dialogs;
}

QString ReportDesignerSettingsFile()
{
    const QString fileName = CommonAppIniFileName(ReportDesignerTexts::SettingsSubFolder);
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    return fileName;
}
