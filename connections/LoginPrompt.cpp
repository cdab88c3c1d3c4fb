/*
 * Keeps one program-wide login prompter behind a mutex and sends login questions to it. The slot
 * is never null: it starts with a prompter that cannot ask, and installing null puts such a one
 * back.
 */
#include "connections/LoginPrompt.h"

#include "core/support/Exception.h"

#include <QMutex>

namespace {

class HeadlessLoginPrompter : public ILoginPrompter
{
public:
    bool CanAsk() const override { return false; }
    bool LoginPrompt(QString &, QString &, bool, bool) override { return false; }
};

QMutex &prompterMutex()
{
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<ILoginPrompter> &installed()
{
    static std::shared_ptr<ILoginPrompter> prompter = std::make_shared<HeadlessLoginPrompter>();
    return prompter;
}

std::shared_ptr<ILoginPrompter> currentPrompter()
{
    // Copies the pointer under the lock and releases the lock on return. A dialog can then stay
    // open without blocking other threads, and its prompter stays alive even if it is replaced
    // meanwhile.
    QMutexLocker lock(&prompterMutex());
    return installed();
}

} // namespace

std::shared_ptr<ILoginPrompter> InstallLoginPrompter(std::shared_ptr<ILoginPrompter> prompter)
{
    if (!prompter)
        prompter = std::make_shared<HeadlessLoginPrompter>();
    QMutexLocker lock(&prompterMutex());
    // After the swap the parameter holds the former prompter, which is returned.
    std::swap(installed(), prompter);
    return prompter;
}

bool LoginPrompt(QString &UserName, QString &Password, bool UserEnabled, bool PasswordEnabled)
{
    return currentPrompter()->LoginPrompt(UserName, Password, UserEnabled, PasswordEnabled);
}

bool LoginCanBeAsked()
{
    return currentPrompter()->CanAsk();
}

void LoginOrAbort(QString &UserName, QString &Password, bool UserEnabled, bool PasswordEnabled)
{
    if (!LoginPrompt(UserName, Password, UserEnabled, PasswordEnabled))
        throw EAbort();
}
