#pragma once

#include <QTabWidget>

class CallStackView;
class DebugInfoView;
class QListWidget;
class QPlainTextEdit;
class TJuxtornScript;
class WatchesView;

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
    InfoTab Current() const { return InfoTab(currentIndex()); }
    // Shows the watches and notes of a script in place of those before.
    void ShowScript(const TJuxtornScript &script);
    void ClearCallStack();
    QString NotesText() const;

    CallStackView *CallStack() const { return mCallStack; }
    WatchesView *Watches() const { return vstWatches; }
    DebugInfoView *DebugInfo() const { return mDebugInfo; }
    QListWidget *Messages() const { return lbMessages; }

signals:
    // The user changed the notes (showing a script's notes is no change).
    void notesEdited();
    // The user picked a tab (index: the one picked).
    void userChangedTab(int index);

private:
    void addNotes();
    void addMessages();
    void addCallStack();
    void addWatches();
    void addDebugInfo();

    QPlainTextEdit *mNotes = nullptr;
    QListWidget *lbMessages = nullptr;
    CallStackView *mCallStack = nullptr;
    WatchesView *vstWatches = nullptr;
    DebugInfoView *mDebugInfo = nullptr;
    bool m_fillingNotes = false;
};
