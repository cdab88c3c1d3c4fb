#pragma once

#include "report/ProgressWindow.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class TqzProgressBar;

// The progress window of report scripts as a window: "Delam...", two
// captions and two progress bars in an upper panel, the button "&Prekliči"
// in a lower one (it answers Escape, sets Cancel and closes the window with
// the cancel result). Sized to its contents, centred on the screen.
class TDelamDialog : public QDialog, public ProgressWindow
{
    Q_OBJECT

public:
    explicit TDelamDialog(QWidget *parent = nullptr);
    ~TDelamDialog() override;

    // The window of CreateProgressDialog on the user-interface thread;
    // another thread gets the inert window (widgets live on that thread
    // only).
    static std::unique_ptr<ProgressWindow> Create(const ProgressWindow::Options &Options);

    // Shows or hides the labels, the bars and the button panel, then lays
    // out (AutoSetHeight).
    void Arrange(const ProgressWindow::Options &Options);
    // Places the bars for the labels shown and sizes the upper panel and
    // the window.
    void AutoSetHeight();

    // Run once on the first activation, with the window; the window then
    // closes.
    std::function<void(TDelamDialog *)> ModalProc;

    QLabel *Label(int Index) const;
    TqzProgressBar *Bar(int Index) const;
    QWidget *UpperPanel() const { return m_upperPanel; }
    QWidget *ButtonPanel() const { return m_buttonPanel; }
    QPushButton *CancelButton() const { return m_cancelButton; }

protected:
    void ShowMax(int Index, int Value) override;
    void ShowProgress(int Index, int Value) override;
    void ShowLabelCaption(int Index, const QString &Value) override;
    void Refresh() override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cancelPressed();
    void runModalProc();

    QWidget *m_upperPanel;
    QWidget *m_buttonPanel;
    QLabel *m_labels[2];
    TqzProgressBar *m_bars[2];
    QPushButton *m_cancelButton;
    int m_upperHeight;
    bool m_firstActivation = true;
};
