#pragma once

#include "core/support/MsgBoxTypes.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The system's one modal message dialog: a fixed button set, an image, the
// text in a selectable read-only box, an optional count-down and an optional
// check box. The modal result is the chosen button's (OK 1, Cancel 2, Yes 6,
// No 7, All 12); the close box answers Cancel.
class TqzMessageBox : public QDialog
{
    Q_OBJECT

public:
    explicit TqzMessageBox(QWidget *parent = nullptr);

    TMsgBoxButtons Buttons() const { return m_buttons; }
    void SetButtons(TMsgBoxButtons buttons);
    TMsgBoxImages Images() const { return m_image; }
    void SetImages(TMsgBoxImages image);
    QString Text() const;
    void SetText(const QString &text);

    // Milliseconds left of the count-down; setting n > 0 starts a new one,
    // n <= 0 only stops a running one.
    int Timer() const { return m_timeLeft; }
    void SetTimer(int milliseconds);
    // The step of the count-down; one second unless a test shortens it.
    void SetCountDownInterval(int milliseconds) { m_interval = milliseconds; }

    void ShowCheckBox(const QString &caption, bool checked = false);
    bool Checked() const;

    // A help context other than 0 shows the help button.
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }

    std::function<void()> OnCheck;
    std::function<void()> OnTimer;

    QPushButton *ButtonFor(TModalResult result) const;

signals:
    void helpRequested(int context);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void countDown();
    void layOutText();
    void showTimeLeft();

    TMsgBoxButtons m_buttons = mbbOK;
    TMsgBoxImages m_image = mbiInfo;
    int m_timeLeft = 0;
    int m_interval = 1000;
    int m_helpContext = 0;
    QLabel *m_imageLabel;
    QPlainTextEdit *m_textBox;
    QLabel *m_countDownLabel;
    QCheckBox *m_checkBox;
    QPushButton *m_helpButton;
    QList<QPushButton *> m_buttonList;
    QTimer *m_countDown;
};

// A new dialog with caption, text, button set and image; the caller shows
// and frees it, and may first set the count-down, check box or help context.
TqzMessageBox *CreateMessageBox(const QString &Text, const QString &Caption,
                                TMsgBoxButtons Buttons, TMsgBoxImages Image);

// Shows the dialog modally and returns its modal result.
int ShowMessageBox(const QString &Text, const QString &Caption, TMsgBoxButtons Buttons,
                   TMsgBoxImages Image);
