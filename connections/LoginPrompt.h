#pragma once

#include <QString>

#include <memory>

// Asks the user for a user name and password before a connection opens.
// The designer installs one that shows the login dialog; headless programs
// keep the default, which cannot ask: nobody can answer there, and nothing
// may wait for a user.
class ILoginPrompter
{
public:
    virtual ~ILoginPrompter() = default;
    // Whether a user can be asked at all; the headless prompter answers no,
    // so an open that needs a login fails with a message of its own.
    virtual bool CanAsk() const { return true; }
    // OK copies the texts back and answers true; Cancel answers false and
    // leaves them unchanged.
    virtual bool LoginPrompt(QString &UserName, QString &Password, bool UserEnabled,
                             bool PasswordEnabled) = 0;
};

// Installs a prompter for the whole program (null restores the headless
// one) and returns the one it replaces.
std::shared_ptr<ILoginPrompter> InstallLoginPrompter(std::shared_ptr<ILoginPrompter> prompter);

bool LoginPrompt(QString &UserName, QString &Password, bool UserEnabled, bool PasswordEnabled);
// Whether the installed prompter can ask a user.
bool LoginCanBeAsked();

// The same, raising the silent abort when the user cancels, so that the
// cancelled open reports nothing.
void LoginOrAbort(QString &UserName, QString &Password, bool UserEnabled, bool PasswordEnabled);
