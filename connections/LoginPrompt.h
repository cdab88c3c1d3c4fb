#pragma once

#include <QString>

#include <memory>

// Asks the user for a user name and password before a connection opens.
// The designer installs one that shows the login dialog; headless programs
// keep the default, which answers "cancel" at once: nobody can answer there,
// and nothing may wait for a user.
class ILoginPrompter
{
public:
    virtual ~ILoginPrompter() = default;
    // OK copies the texts back and answers true; Cancel answers false and
    // leaves them unchanged.
    virtual bool LoginPrompt(QString &UserName, QString &Password, bool UserEnabled,
                             bool PasswordEnabled) = 0;
};

// Installs a prompter for the whole program (null restores the headless
// one) and returns the one it replaces.
std::shared_ptr<ILoginPrompter> InstallLoginPrompter(std::shared_ptr<ILoginPrompter> prompter);

bool LoginPrompt(QString &UserName, QString &Password, bool UserEnabled, bool PasswordEnabled);

// The same, raising the silent abort when the user cancels, so that the
// cancelled open reports nothing.
void LoginOrAbort(QString &UserName, QString &Password, bool UserEnabled, bool PasswordEnabled);
