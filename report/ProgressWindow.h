#pragma once

#include <QString>

#include <functional>
#include <memory>

// The progress window that report scripts show (CreateDelamDialog): two
// captions, two bars, a cancel flag and a repaint that happens at most once
// per AutoProcessMessages milliseconds. This class keeps the values and the
// rules; a program with a user interface installs a window that shows them
// (InstallProgressWindow). Without one the window is inert: it shows
// nothing, keeps its values and is never cancelled by a user (the server).
class ProgressWindow
{
public:
    struct Options
    {
        bool ShowLabels = true;
        bool ShowBar1 = true;
        bool ShowBar2 = false;
        bool CanCancel = true;
        bool ShowNow = true;
    };

    ProgressWindow() = default;
    virtual ~ProgressWindow();
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;

    // Index 0 or 1; another raises "ErrorActiveBar" (bars) or
    // "ErrorLabelCaption" (labels).
    int Max(int Index) const;
    // Sets the bar's maximum and clears Cancel.
    void SetMax(int Index, int Value);
    int Progress(int Index) const;
    // Sets the bar's position, then the message step.
    void SetProgress(int Index, int Value);
    QString LabelCaption(int Index) const;
    void SetLabelCaption(int Index, const QString &Value);

    bool Cancel() const { return m_cancel; }
    void SetCancel(bool Value) { m_cancel = Value; }
    // Milliseconds between repaints of the message step; 0: never.
    unsigned AutoProcessMessages() const { return m_autoProcessMessages; }
    void SetAutoProcessMessages(unsigned Value) { m_autoProcessMessages = Value; }

    // When more than AutoProcessMessages milliseconds of the tick count have
    // passed since the last repaint: Refresh and remember the time.
    void ProcessMessages();
    // With Cancel set asks "Ali prekinem operacijo?": Yes answers true, No
    // clears Cancel; without Cancel false.
    bool AskCancel();

protected:
    // What a visible window does with the values; nothing here.
    virtual void ShowMax(int, int) {}
    virtual void ShowProgress(int, int) {}
    virtual void ShowLabelCaption(int, const QString &) {}
    // Lets the application process its pending messages, brings the window
    // to the front and repaints it.
    virtual void Refresh() {}

private:
    static void CheckBar(int Index);
    int m_max[2] = {100, 100};
    int m_progress[2] = {0, 0};
    QString m_labelCaption[2];
    bool m_cancel = false;
    unsigned m_autoProcessMessages = 10000;
    quint32 m_lastRepaint = 0;
};

// Makes the windows of CreateProgressDialog; a user interface installs one
// at start (null restores the inert window).
using ProgressWindowFactory = std::function<std::unique_ptr<ProgressWindow>(const ProgressWindow::Options &)>;
void InstallProgressWindow(ProgressWindowFactory Factory);

// A window with the labels and bars asked for, cancelling allowed or not,
// shown at once when ShowNow; AutoProcessMessages is 10000.
std::unique_ptr<ProgressWindow> CreateProgressDialog(bool ShowLabels, bool ShowBar1, bool ShowBar2, bool CanCancel,
                                                     bool ShowNow);
