/*
 * Reads and writes single values of the designer's settings file. An object keeps only the file's
 * name, so the getters go to the file at each call and the writers can be const. Each getter
 * supplies its own default for a value that is not stored.
 */
#include "designer/DesignerSettings.h"

#include "core/files/IniUtils.h"
#include "designer/DesignerTexts.h"

#include <QDir>
#include <QFileInfo>

DesignerSettings::DesignerSettings()
    : m_fileName(CommonAppIniFileName(DesignerTexts::SettingsSubFolder))
{
    // mkpath also makes missing parent folders and leaves an existing folder as it is.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
}

int DesignerSettings::EditPanelWidth() const
{
    return IniReadInteger(m_fileName, DesignerTexts::SectionPositions, DesignerTexts::KeyEditPanel,
                          DesignedEditPanelWidth);
}

int DesignerSettings::InfoPanelHeight() const
{
    return IniReadInteger(m_fileName, DesignerTexts::SectionPositions, DesignerTexts::KeyInfoPanel,
                          DesignedInfoPanelHeight);
}

void DesignerSettings::WriteEditPanelWidth(int width) const
{
    IniWriteInteger(m_fileName, DesignerTexts::SectionPositions, DesignerTexts::KeyEditPanel, width);
}

void DesignerSettings::WriteInfoPanelHeight(int height) const
{
    IniWriteInteger(m_fileName, DesignerTexts::SectionPositions, DesignerTexts::KeyInfoPanel, height);
}

// Column 0 is read from "Column1" and column 2 from "Column3".
int DesignerSettings::ColumnWidth(int column, int fallback) const
{
    // The stored keys count the columns from 1.
    return IniReadInteger(m_fileName, DesignerTexts::SectionColumns,
                          DesignerTexts::KeyColumn + QString::number(column + 1), fallback);
}

int DesignerSettings::DebugPort() const
{
    return IniReadInteger(m_fileName, DesignerTexts::SectionSettings, DesignerTexts::KeyDebugPort,
                          DefaultDebugPort);
}

QString DesignerSettings::DebugAddress() const
{
    // Loopback unless the user opens the endpoint to other machines: it runs
    // the open script for whoever reaches it.
    const QString address = IniReadString(m_fileName, DesignerTexts::SectionSettings,
                                          DesignerTexts::KeyDebugAddress, QString());
    // The read falls back to an empty text, so a missing key and a key stored without a value both
    // end here and give the loopback address.
    return address.isEmpty() ? QStringLiteral("127.0.0.1") : address;
}
