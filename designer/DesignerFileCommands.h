#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class DesignerDocument;
class QAction;
class QMenu;
class QWidget;
class TqzRecentFiles;

// The life of the document in the main window: New, Open, Save, Save As,
// the recent files, the password of a protected file, a file changed by
// another program, the file opened at start and Exit. The window shows the
// script; this asks it to at the right moments.
class DesignerFileCommands : public QObject
{
public:
    // What the file commands ask of the window.
    class Window
    {
    public:
        virtual ~Window() = default;
        // Runs a command as the window runs its commands.
        virtual void RunGuarded(const std::function<void()> &command) = 0;
        // Writes the open editor into its action.
        virtual void SaveEditor() = 0;
        // Shows the selected action's editor again.
        virtual void ShowEditorAgain() = 0;
        // Shows no tree and no call stack while a script is replaced or read.
        virtual void HideScript() = 0;
        // Drops all that is shown of the script before it is replaced.
        virtual void ForgetScript() = 0;
        // Shows the document's script: its tree, watches and notes.
        virtual void ShowScript() = 0;
        virtual QString NotesText() const = 0;
        virtual void SetTitle(const QString &text) = 0;
        virtual void UpdateCommands() = 0;
        // The parent of the dialogs; Exit closes it.
        virtual QWidget *Widget() = 0;
    };

    // The recent files are read from the settings file and listed at the
    // end of the file menu.
    DesignerFileCommands(DesignerDocument &document, Window &window, const QString &settingsFileName,
                         QMenu *fileMenu);

    TqzRecentFiles *RecentFiles() const { return m_recentFiles; }
    // The file the window opens when it receives its open request.
    QString FileToOpen;

    // Starts with a new script and asks to open the file named first on the
    // command line, else the newest recent file.
    void Start(const QStringList &arguments);
    void New();
    void Open();
    void Save();
    void SaveAs();
    // Asks first during a run; closes the window, which asks for changes.
    void Exit();
    // Opens a script file in place of the open script (nothing when the
    // file does not exist); errors are raised to the caller.
    void OpenScriptFile(const QString &fileName);
    // "Save changes?" before the script is dropped.
    void CheckSaveChanges();
    // Asks to open FileToOpen once the events queued before this request
    // are handled.
    void PostOpenRequest();

private:
    void newScript();
    void saveScript();
    void openRequest();
    void openRecent(QAction *item);
    void showInRecentFiles(const QString &fileName);

    DesignerDocument &m_document;
    Window &m_window;
    QString m_settingsFileName;
    QMenu *m_fileMenu;
    TqzRecentFiles *m_recentFiles;
};
