#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class CodeEditor;
class QAction;
class QKeyEvent;
class QMenu;
class QWidget;
class TqzrReportDesigner;

// The commands of the report designer's window on the selected elements
// (Cut, Copy, Paste, Delete, "Bring To Front", "Send To Back") and the
// window's keys for the design surface. The window previews keys: while the
// focus is on the scroll box (or on no control) the arrows with Ctrl move
// and with Shift size the selected elements by a tenth of a millimetre,
// Ctrl+C, Ctrl+V and Ctrl+X copy, paste and cut, Esc selects the parent
// (or the page) and Del deletes. The commands act on the code editor's text
// while the focus is there, and do nothing while it is on another control.
class ReportSurfaceCommands : public QObject
{
    Q_OBJECT

public:
    // Window is the designer window, ScrollBox the box that shows the page;
    // RefreshComponentLists refills the window's component lists.
    ReportSurfaceCommands(TqzrReportDesigner *Designer, QWidget *Window, QWidget *ScrollBox,
                          std::function<void()> RefreshComponentLists);
    ~ReportSurfaceCommands() override;

    void Cut();
    void Copy();
    void Paste();
    void Delete();
    // With exactly one selected element (not a band): to the top or the
    // bottom of its parent's stacking order.
    void BringToFront();
    void SendToBack();

    // The window's key table; true when Event was one of its keys.
    bool HandleKey(const QKeyEvent &Event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Target { Surface, CodeEditor, Other };
    Target focusTarget() const;
    void runOnEditor(void (::CodeEditor::*Command)());
    void copyElements();
    void pasteElements();
    void deleteElements();
    void selectPage();
    void escape();
    // Ctrl+arrow: the selection narrowed to the first entry's parent, then
    // every selected element moved by (dx, dy) tenths.
    void moveSelection(int dx, int dy);
    // Shift+arrow: every selected element sized by (dw, dh) tenths.
    void sizeSelection(int dw, int dh);

    TqzrReportDesigner *m_designer;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_scrollBox;
    std::function<void()> m_refreshComponentLists;
};

// Runs the commands from the window's Cut, Copy, Paste and Delete actions
// and from the element menu's two entries ("Bring To Front", "Send To
// Back"), each inside the command guard.
void ConnectSurfaceCommands(ReportSurfaceCommands *Commands, QAction *Cut, QAction *Copy, QAction *Paste,
                            QAction *Delete, QMenu *ElementMenu);
