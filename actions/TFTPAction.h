#pragma once

#include "actions/NameRules.h"
#include "actions/TJuxActionBase.h"
#include "platform/net/FtpClient.h"

class TJuxtornScript;

// The base of the FTP actions that do one step: it opens a connection of
// its own, runs the step on it and closes it again, whatever happens.
class TFTPAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("SecretProperties", "Password")
    Q_PROPERTY(QString Host MEMBER Host)
    Q_PROPERTY(int Port MEMBER Port)
    Q_PROPERTY(QString Username MEMBER Username)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(bool Passive MEMBER Passive)
    Q_PROPERTY(TIdUseTLS UseTLS MEMBER UseTLS)
    Q_PROPERTY(TIdFTPDataPortSecurity DataPortProtection MEMBER DataPortProtection)

public:
    enum TIdUseTLS { utNoTLSSupport, utUseImplicitTLS, utUseRequireTLS, utUseExplicitTLS };
    Q_ENUM(TIdUseTLS)
    enum TIdFTPDataPortSecurity { ftpdpsClear, ftpdpsPrivate };
    Q_ENUM(TIdFTPDataPortSecurity)

    using TJuxActionBase::TJuxActionBase;

    // Templates.
    QString Host;
    int Port = 21;
    QString Username;
    QString Password;
    bool Passive = false;
    TIdUseTLS UseTLS = utNoTLSSupport;
    TIdFTPDataPortSecurity DataPortProtection = ftpdpsClear;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

    // The connection settings with the templates expanded. The connection
    // is bounded by the script's HttpTimeout and ends on a cancel.
    static FtpOptions ConnectOptions(TJuxtornScript *script, const QString &host, int port,
                                     const QString &username, const QString &password, bool passive,
                                     TIdUseTLS useTls, TIdFTPDataPortSecurity dataPortProtection);
    // The TLS mode and data-channel protection as the client takes them.
    static void ApplyTls(FtpOptions &options, TIdUseTLS useTls, TIdFTPDataPortSecurity dataPortProtection);
    // How renaming and references treat a template property.
    static NameRule TemplateRule(const char *property);

protected:
    // The one step of the action, on the connected client.
    virtual void FtpStep(TJuxtornScript *script, FtpClient &ftp) = 0;
    // Source and, where the action has one, Destination.
    virtual QStringList StepTemplates() const = 0;
};
