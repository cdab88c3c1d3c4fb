/*
 * Turns each message into one call of the sink, as caption, colon and text, and returns at once
 * with an answer derived from the button set alone. The default sink puts the local time in front.
 */
#include "core/support/HeadlessNotifier.h"

#include <QDateTime>

#include <cstdio>

namespace {
void writeToStandardError(const QString &line)
{
    const QByteArray text = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toUtf8()
                            + ": " + line.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}
} // namespace

// An empty sink is replaced here, so ShowMessage can call m_sink without a test.
HeadlessNotifier::HeadlessNotifier(Sink sink)
    : m_sink(sink ? std::move(sink) : Sink(writeToStandardError))
{
}

int HeadlessNotifier::ShowMessage(const QString &Text, const QString &Caption,
                                  TMsgBoxButtons Buttons, TMsgBoxImages Image)
{
    Q_UNUSED(Image);
    m_sink(Caption + QStringLiteral(": ") + Text);
    return DefaultAnswer(Buttons);
}

int HeadlessNotifier::DefaultAnswer(TMsgBoxButtons Buttons)
{
    switch (Buttons) {
    case mbbOK:
        return mrOk;
    case mbbYesNo:
    // These two sets have no Cancel button, so No is the answer that declines.
    case mbbYesNoAll:
        return mrNo;
    case mbbOKCancel:
    case mbbYesNoCancel:
    case mbbYesNoCancelAll:
    case mbbCancel:
        return mrCancel;
    }
    // Reached only by a value outside the enumeration.
    return mrCancel;
}
