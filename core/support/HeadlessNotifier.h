#pragma once

#include "core/support/Notifier.h"

#include <functional>

// The notifier of programs without windows: every message goes to a sink
// (the standard error stream unless the program names its error log), and
// every question gets the answer that changes nothing.
class HeadlessNotifier : public Notifier
{
public:
    using Sink = std::function<void(const QString &line)>;

    explicit HeadlessNotifier(Sink sink = {});

    int ShowMessage(const QString &Text, const QString &Caption, TMsgBoxButtons Buttons,
                    TMsgBoxImages Image) override;

    // The answer given without asking: OK where it is the only button,
    // else Cancel, else No.
    static int DefaultAnswer(TMsgBoxButtons Buttons);

private:
    Sink m_sink;
};
