/*
 * Holds the one shared set of dialog hooks and works out where the designer's settings file lies.
 */
#include "designer/reportdesigner/ReportDesignerDialogs.h"

#include "core/files/IniUtils.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/TMemTablesForm.h"
#include "designer/reportdesigner/TOptionsForm.h"

#include <QDir>
#include <QFileInfo>

ReportDesignerDialogs &InstalledReportDesignerDialogs()
{
    // The memory-table list and the designer options dialog ship with the
    // designer.
    static ReportDesignerDialogs dialogs{ShowMemTablesForm, &TOptionsForm::Execute};
    // Handed out by reference, so a caller can replace or clear a dialog for everyone.
    return dialogs;
}

QString ReportDesignerSettingsFile()
{
    const QString fileName = CommonAppIniFileName(ReportDesignerTexts::SettingsSubFolder);
    // The folder has to exist before a settings file can be written there.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    return fileName;
}
