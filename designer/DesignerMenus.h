#pragma once

class DesignerCommandActions;
class QMainWindow;
class QMenu;

// The main window's menu bar and toolbar, laid out from the commands'
// actions.
class DesignerMenus
{
public:
    DesignerMenus(QMainWindow &window, const DesignerCommandActions &commands);

    // The recent files are listed at its end.
    QMenu *FileMenu() const { return m_fileMenu; }

private:
    void buildMenuBar(QMainWindow &window, const DesignerCommandActions &commands);
    static void buildToolBar(QMainWindow &window, const DesignerCommandActions &commands);

    QMenu *m_fileMenu = nullptr;
};
