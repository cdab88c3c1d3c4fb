#pragma once

#include <QString>

// A program registered as a systemd service: its unit file under
// <root>/etc/systemd/system, enabled for the multi-user target. With another
// root the unit is written and enabled offline (systemctl --root), so a
// system image or a test folder can be prepared without a running systemd.
class SystemdUnit
{
public:
    SystemdUnit(QString serviceName, QString description, QString executable);

    // The unit file's text.
    QString Text() const;
    QString UnitPath(const QString &root) const;

    // Writes and enables the unit; raises Exception with what went wrong.
    void Install(const QString &root) const;
    // Disables and removes the unit; a unit that is not there is no error.
    void Uninstall(const QString &root) const;

private:
    QString unitFileName() const;
    void systemctl(const QString &root, const QStringList &arguments) const;

    QString m_serviceName;
    QString m_description;
    QString m_executable;
};
