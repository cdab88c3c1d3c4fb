#pragma once

#include "core/support/MsgBoxTypes.h"

#include <QString>

#include <memory>

// How the system tells its user something or asks a question. Programs with
// windows install one that shows the message dialog; headless programs and
// tests keep one that logs and answers by itself, so no library code ever
// opens a window on its own.
class Notifier
{
public:
    virtual ~Notifier() = default;

    // Shows text under caption with the button set and image; returns the
    // modal result of the button chosen.
    virtual int ShowMessage(const QString &Text, const QString &Caption,
                            TMsgBoxButtons Buttons, TMsgBoxImages Image) = 0;
};

// The notifier in force; a headless one until a program installs another.
// Held shared, so a message being shown survives a concurrent replacement.
std::shared_ptr<Notifier> CurrentNotifier();

// Installs a notifier for the whole program (null restores the headless one)
// and returns the one it replaces.
std::shared_ptr<Notifier> InstallNotifier(std::shared_ptr<Notifier> notifier);

// Installs a notifier for the lifetime of this object (tests).
class ScopedNotifier
{
public:
    explicit ScopedNotifier(std::shared_ptr<Notifier> notifier);
    ~ScopedNotifier();
    ScopedNotifier(const ScopedNotifier &) = delete;
    ScopedNotifier &operator=(const ScopedNotifier &) = delete;

private:
    std::shared_ptr<Notifier> m_previous;
};

// The one-call entry points of the message dialog.
void ErrorMsg(const QString &Text);
// Shows the error, then raises the silent abort so the operation stops
// without a further message.
[[noreturn]] void AbortMsg(const QString &Text);
void InfoMsg(const QString &Text);
void WarningMsg(const QString &Text);
bool OkCancelMsg(const QString &Text);
bool YesNoMsg(const QString &Text);
int YesNoCancelMsg(const QString &Text);
