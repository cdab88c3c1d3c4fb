#pragma once

#include <QString>

// The designer's own settings file in the product data folder: the sizes of
// the editor panel and the bottom tabs, and the widths of the tree columns.
// (The window's placement and the recent files are stored there too, by
// their own code.)
class DesignerSettings
{
public:
    // The sizes the window is designed with, used until others are stored.
    static constexpr int DesignedEditPanelWidth = 368;
    static constexpr int DesignedInfoPanelHeight = 135;

    // Makes the file's folder when it is missing.
    DesignerSettings();

    const QString &FileName() const { return m_fileName; }

    int EditPanelWidth() const;
    int InfoPanelHeight() const;
    void WriteEditPanelWidth(int width) const;
    void WriteInfoPanelHeight(int height) const;
    // The stored width of a tree column (counted from 0), else fallback.
    int ColumnWidth(int column, int fallback) const;

    // The debug endpoint's port and listening address.
    static constexpr int DefaultDebugPort = 8091;
    int DebugPort() const;
    QString DebugAddress() const;

private:
    QString m_fileName;
};
