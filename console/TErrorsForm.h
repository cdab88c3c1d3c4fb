#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;

// The server's error log, shown in a window of its own that frees itself
// when closed; "Clear errors.log" deletes the file, lets the main window
// show the server's status again and closes.
class TErrorsForm : public QWidget
{
    Q_OBJECT

public:
    // StatusChanged runs after the log was deleted.
    TErrorsForm(QWidget *parent, std::function<void()> StatusChanged);

    // Reads the log into the window; raises Exception when it cannot be
    // read (for example when it no longer exists).
    void LoadErrors();
    // Asks, then deletes the log; true when it did.
    bool ClearErrors();

    QString Text() const;
    const QString &errorLog() const { return m_errorLog; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_errorLog;
    std::function<void()> m_statusChanged;
    QPlainTextEdit *m_memo = nullptr;
    bool m_placed = false;
};
