/*
 * Sorts the arguments into an action, a silent flag, a root folder and a list of unrecognised
 * ones; of several install and uninstall switches the last wins.
 */
#include "platform/service/ServiceCommandLine.h"

namespace {

// The switch name without its "/", "-" or "--", in lower case; empty when
// the argument is no switch.
QString switchName(const QString &argument)
{
    // The longer prefix comes first, or "--silent" would lose one dash and become "-silent".
    for (const QLatin1String prefix : {QLatin1String("--"), QLatin1String("-"), QLatin1String("/")}) {
        if (argument.startsWith(prefix) && argument.size() > prefix.size())
            return argument.mid(prefix.size()).toLower();
    }
    return QString();
}

} // namespace

ServiceCommandLine ServiceCommandLine::parse(const QStringList &arguments)
{
    ServiceCommandLine result;
    for (const QString &argument : arguments) {
        // The name is in lower case, so the root folder is cut from the original argument to keep
        // its letter case.
        const QString name = switchName(argument);
        if (name == u"install")
            result.action = Action::Install;
        else if (name == u"uninstall")
            result.action = Action::Uninstall;
        else if (name == u"silent")
            result.silent = true;
        else if (name.startsWith(u"root="))
            result.root = argument.mid(argument.indexOf(u'=') + 1);
        else
            result.unknown.append(argument);
    }
    return result;
}
