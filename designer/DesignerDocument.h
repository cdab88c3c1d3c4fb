#pragma once

#include <QString>

#include <functional>
#include <memory>

class TJuxtornScript;

// The script the designer holds and the rules of its file, apart from any
// window: a new untitled script, reading a file (with the password check of
// protected files), the question before unsaved changes are dropped, and
// the check for a file that another program changed.
class DesignerDocument
{
public:
    DesignerDocument();
    // Stops a run of the script and waits for its end before the script
    // goes, without handling the program's events: the calls the run waits
    // for on this thread are released (dropped) instead.
    ~DesignerDocument();

    // The open script; there always is one.
    TJuxtornScript *Script() const { return m_script.get(); }

    // Called with every script the document creates, before it is used
    // (the window wires its events there).
    std::function<void(TJuxtornScript &)> OnNewScript;

    // Replaces the script by a new empty untitled one; a run of the old
    // script is stopped and waited for first.
    void New();

    // Stops a run of the script and waits, handling the program's events,
    // until the run has done all its work, including the events it hands to
    // this thread. A run paused at a breakpoint is told to stop; any other
    // is cancelled. stopRequested runs once the stop has been asked for.
    void StopRunAndWait(const std::function<void()> &stopRequested = {});

    // With unsaved changes asks "Save changes?": Yes calls save, Cancel
    // raises the silent abort, No goes on. A No is remembered until
    // ForgetAnswer, so one command asks once even when it passes here twice.
    void CheckSaveChanges(const std::function<void()> &save);
    void ForgetAnswer() { m_changesDropped = false; }

    // Reads the file into a new script. A protected file (one with a
    // FilePassword) is accepted only when askPassword returns true; when it
    // does not, or when the file cannot be read, the document holds a new
    // untitled script again (so a later save never overwrites the file it
    // could not read) and the reason is raised: the silent abort for a
    // refused password, the reading error otherwise.
    void Open(const QString &fileName,
              const std::function<bool(const QString &password)> &askPassword);

    // The script's file exists and its digest is not the one recorded when
    // the script last read or wrote it.
    bool ChangedOnDisk() const;


    // The window caption for a file name or other text.
    static QString WindowTitle(const QString &text);

private:
    // Asks a run to stop: a run paused at a breakpoint is told to stop, any
    // other is cancelled.
    void RequestStop();

    std::unique_ptr<TJuxtornScript> m_script;
    bool m_changesDropped = false;
};
