#include "core/RecordingNotifier.h"

#include "core/HeadlessNotifier.h"

int RecordingNotifier::ShowMessage(const QString &Text, const QString &Caption,
                                   TMsgBoxButtons Buttons, TMsgBoxImages Image)
{
    m_messages.append({Text, Caption, Buttons, Image});
    return m_answers.isEmpty() ? HeadlessNotifier::DefaultAnswer(Buttons) : m_answers.dequeue();
}
