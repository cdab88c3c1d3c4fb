/*
 * Records each message before answering it; queued answers go out first in, first out, whatever
 * the buttons, then the defaults apply.
 */
#include "core/support/RecordingNotifier.h"

#include "core/support/HeadlessNotifier.h"

int RecordingNotifier::ShowMessage(const QString &Text, const QString &Caption,
                                   TMsgBoxButtons Buttons, TMsgBoxImages Image)
{
    m_messages.append({Text, Caption, Buttons, Image});
    return m_answers.isEmpty() ? HeadlessNotifier::DefaultAnswer(Buttons) : m_answers.dequeue();
}
