#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

// Sends one line over a TCP connection and keeps the line that comes back
// as its value "Value". Both travel as ASCII: other characters go out as
// "?" and come back as "?".
class TTcpIpAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Port")
    Q_PROPERTY(QString Host MEMBER Host)
    Q_PROPERTY(int Port MEMBER Port)
    Q_PROPERTY(QString Cmd MEMBER Cmd)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpTcpIp; }
    static int GetImageIndex() { return 29; }

    // Templates.
    QString Host;
    int Port = 0;
    QString Cmd;

    // Connecting and waiting for the answer are each bounded by the
    // script's HttpTimeout, the answer line by 1 MiB; a cancelled run ends
    // the wait.
    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void PrepareDesignTimeValue() override { Execute(); }
    void Validate() override;
    const NameRules &GetNameRules() const override;

    // Text as ASCII bytes, one "?" for each character outside ASCII.
    static QByteArray ToAscii(const QString &text);
    // ASCII bytes as text, "?" for each byte outside ASCII.
    static QString FromAscii(const QByteArray &bytes);

private:
    mutable QMutex m_mutex;
    QString FValue;
};
