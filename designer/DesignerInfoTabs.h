#pragma once

#include <QTabWidget>

class QPlainTextEdit;
class QTreeWidget;
class TJuxtornScript;

// The bottom tabs, in this order.
enum class InfoTab { ProjectNotes, Messages, CallStack, Watches, DebugInfo };

// The bottom tabs of the main window: the script's notes and watches, and
// the messages, call stack and debug information of its runs.
class DesignerInfoTabs : public QTabWidget
{
    Q_OBJECT

public:
    explicit DesignerInfoTabs(QWidget *parent = nullptr);

    void Show(InfoTab tab) { setCurrentIndex(int(tab)); }
    // Shows the watches and notes of a script in place of those before.
    void ShowScript(const TJuxtornScript &script);
    void ClearCallStack();
    QString NotesText() const;

signals:
    // The user changed the notes (showing a script's notes is no change).
    void notesEdited();

private:
    void addNotes();
    void addMessages();
    void addCallStack();
    void addWatches();
    void addDebugInfo();

    QPlainTextEdit *mNotes = nullptr;
    QPlainTextEdit *mCallStack = nullptr;
    QTreeWidget *vstWatches = nullptr;
    bool m_fillingNotes = false;
};
