#pragma once

#include "core/support/Notifier.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// A notifier for tests: remembers every message and answers from a queue of
// prepared answers, falling back to the headless default answers.
class RecordingNotifier : public Notifier
{
public:
    struct Message
    {
        QString Text;
        QString Caption;
        TMsgBoxButtons Buttons;
        TMsgBoxImages Image;
    };

    int ShowMessage(const QString &Text, const QString &Caption, TMsgBoxButtons Buttons,
                    TMsgBoxImages Image) override;

    void QueueAnswer(int modalResult) { m_answers.enqueue(modalResult); }
    const QList<Message> &Messages() const { return m_messages; }
    // The texts of the messages, in order.
    QStringList Texts() const
    {
        QStringList texts;
        for (const Message &message : m_messages)
            texts.append(message.Text);
        return texts;
    }

private:
    QList<Message> m_messages;
    QQueue<int> m_answers;
};
