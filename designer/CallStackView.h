#pragma once

#include "core/script/TMessageType.h"

#include <QPlainTextEdit>

// The Call Stack tab: one line per run message, as the server writes it in
// a run's log. Its popup clears the lines or saves them to a text file.
class CallStackView : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CallStackView(QWidget *parent = nullptr);

    void AddMessage(TMessageType type, const QString &text, bool logTimes, quint32 profileTime);
    // Asks for a file and writes the lines to it; raises when it cannot.
    void SaveToFile();
    QStringList Lines() const;

private:
    void showPopup(const QPoint &position);
};
