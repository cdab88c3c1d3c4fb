#include "connections/LoginPrompt.h"

#include "core/support/Exception.h"

#include <QMutex>

namespace {

class HeadlessLoginPrompter : public ILoginPrompter
{
public:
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

} // namespace

std::shared_ptr<ILoginPrompter> InstallLoginPrompter(std::shared_ptr<ILoginPrompter> prompter)
{
    if (!prompter)
        prompter = std::make_shared<HeadlessLoginPrompter>();
    QMutexLocker lock(&prompterMutex());
    std::swap(installed(), prompter);
    return prompter;
}

bool LoginPrompt(QString &UserName, QString &Password, bool UserEnabled, bool PasswordEnabled)
{
    std::shared_ptr<ILoginPrompter> prompter;
    {
        QMutexLocker lock(&prompterMutex());
        prompter = installed();
    }
    return prompter->LoginPrompt(UserName, Password, UserEnabled, PasswordEnabled);
}

void LoginOrAbort(QString &UserName, QString &Password, bool UserEnabled, bool PasswordEnabled)
{
    if (!LoginPrompt(UserName, Password, UserEnabled, PasswordEnabled))
        throw EAbort();
}
