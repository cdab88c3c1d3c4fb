#pragma once

#include <QStringList>

// What a service program is asked to do by its command line: run (the
// default, in the foreground, as systemd starts it), or install or remove
// itself as a system service. The switches are "install", "uninstall" and
// "silent", introduced by "/", "-" or "--", in any letter case; "--root=DIR"
// installs into another root folder (a system image being prepared, tests).
struct ServiceCommandLine
{
    enum class Action { Run, Install, Uninstall };

    Action action = Action::Run;
    bool silent = false;
    QString root = QStringLiteral("/");
    QStringList unknown; // arguments that are none of the switches

    static ServiceCommandLine parse(const QStringList &arguments);
};
