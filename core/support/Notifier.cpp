/*
 * Keeps the program's one notifier behind a mutex and sends the message functions through it. Each
 * goes through show(), which fetches the current notifier and calls it, then reduces the modal
 * result to what its caller needs. A notifier is present from the first use on, since null is
 * replaced by a headless one.
 */
#include "core/support/Notifier.h"

#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/HeadlessNotifier.h"

#include <QMutex>

namespace {

QMutex notifierLock;

// Created on the first call; callers hold notifierLock while they use the reference.
std::shared_ptr<Notifier> &installedNotifier()
{
    static std::shared_ptr<Notifier> notifier = std::make_shared<HeadlessNotifier>();
    return notifier;
}

int show(const QString &text, const QString &caption, TMsgBoxButtons buttons, TMsgBoxImages image)
{
    // The lock is already released here, so a dialog that stays open does not block other threads,
    // and a notifier may itself call InstallNotifier.
    return CurrentNotifier()->ShowMessage(text, caption, buttons, image);
}

} // namespace

std::shared_ptr<Notifier> CurrentNotifier()
{
    QMutexLocker locker(&notifierLock);
    return installedNotifier();
}

std::shared_ptr<Notifier> InstallNotifier(std::shared_ptr<Notifier> notifier)
{
    QMutexLocker locker(&notifierLock);
    if (!notifier)
        notifier = std::make_shared<HeadlessNotifier>();
    // After the swap the parameter holds the replaced notifier, which is returned.
    std::swap(installedNotifier(), notifier);
    return notifier;
}

ScopedNotifier::ScopedNotifier(std::shared_ptr<Notifier> notifier)
    : m_previous(InstallNotifier(std::move(notifier)))
{
}

ScopedNotifier::~ScopedNotifier()
{
    // Puts back what was in force at construction, so nested objects must end in reverse order.
    InstallNotifier(std::move(m_previous));
}

void ErrorMsg(const QString &Text)
{
    show(Text, CoreTexts::CaptionError, mbbOK, mbiError);
}

void AbortMsg(const QString &Text)
{
    ErrorMsg(Text);
    throw EAbort();
}

void InfoMsg(const QString &Text)
{
    show(Text, CoreTexts::CaptionInfo, mbbOK, mbiInfo);
}

void WarningMsg(const QString &Text)
{
    show(Text, CoreTexts::CaptionWarning, mbbOK, mbiWarning);
}

bool OkCancelMsg(const QString &Text)
{
    // Any result but mrOk counts as no; with the headless default, mrCancel, this is false.
    return show(Text, CoreTexts::CaptionQuestion, mbbOKCancel, mbiQuestion) == mrOk;
}

bool YesNoMsg(const QString &Text)
{
    return show(Text, CoreTexts::CaptionQuestion, mbbYesNo, mbiQuestion) == mrYes;
}

int YesNoCancelMsg(const QString &Text)
{
    // Returns the modal result itself, since a bool could not tell No from Cancel.
    return show(Text, CoreTexts::CaptionQuestion, mbbYesNoCancel, mbiQuestion);
}
