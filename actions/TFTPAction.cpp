/*
 * Turns the stored settings into client options, connects, and lets the subclass do its one step
 * on the connected client. Subclasses supply FtpStep() and StepTemplates() and extend Validate()
 * and GetNameRules() with their own templates. The static helpers take their settings as
 * arguments, so an action outside this class hierarchy can use them too.
 */
#include "actions/TFTPAction.h"

#include "actions/ActionTexts.h"
#include "actions/NameRules.h"
#include "core/script/TJuxtornScript.h"

void TFTPAction::ApplyTls(FtpOptions &options, TIdUseTLS useTls, TIdFTPDataPortSecurity dataPortProtection)
{
    switch (useTls) {
    case utNoTLSSupport:
        options.UseTls = FtpOptions::Tls::None;
        break;
    case utUseImplicitTLS:
        options.UseTls = FtpOptions::Tls::Implicit;
        break;
    case utUseRequireTLS:
        options.UseTls = FtpOptions::Tls::Require;
        break;
    case utUseExplicitTLS:
        options.UseTls = FtpOptions::Tls::Explicit;
        break;
    }
    // Set apart from the TLS mode, so private data is passed on even when the mode is None.
    options.PrivateData = dataPortProtection == ftpdpsPrivate;
}

FtpOptions TFTPAction::ConnectOptions(TJuxtornScript *script, const QString &host, int port,
                                      const QString &username, const QString &password, bool passive,
                                      TIdUseTLS useTls, TIdFTPDataPortSecurity dataPortProtection)
{
    FtpOptions options;
    options.Host = script->GetVarText(host, nfaException);
    options.Port = port;
    options.Username = script->GetVarText(username, nfaException);
    options.Password = script->GetVarText(password, nfaException);
    options.Passive = passive;
    ApplyTls(options, useTls, dataPortProtection);
    // One script setting bounds both the connecting and the idle time.
    options.ConnectTimeoutMs = script->HttpTimeout;
    options.InactivityTimeoutMs = script->HttpTimeout;
    // The callback holds the bare script pointer, so the options and a client made from them must
    // not be used after the script is gone.
    options.Cancelled = [script] { return script->Cancel(); };
    return options;
}

void TFTPAction::Execute()
{
    TJuxtornScript *script = GetProject();
    // Host and credentials are expanded here, so a failing template ends the action before a
    // connection is opened. The client is a local object, destroyed when the step returns or
    // throws.
    FtpClient ftp(ConnectOptions(script, Host, Port, Username, Password, Passive, UseTLS, DataPortProtection));
    ftp.Connect();
    FtpStep(script, ftp);
}

void TFTPAction::Validate()
{
    TJuxActionBase::Validate();
    if (Host.isEmpty())
        Errors.append(ActionTexts::DefineHost);
    if (Username.isEmpty())
        Errors.append(ActionTexts::FtpDefineUsername);
    if (Password.isEmpty())
        Errors.append(ActionTexts::FtpDefinePassword);
}

void TFTPAction::CheckForErrors(TCheckErrorsObject *errObj)
{
    TJuxActionBase::CheckForErrors(errObj);
    TJuxtornScript *script = GetProject();
    for (const QString &text : {Host, Username, Password})
        script->ValidateVarText(text);
    // The subclass's own templates get the same check as the connection's.
    for (const QString &text : StepTemplates())
        script->ValidateVarText(text);
}

NameRule TFTPAction::TemplateRule(const char *property)
{
    return {property, NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText};
}

const NameRules &TFTPAction::GetNameRules() const
{
    static const NameRules rules{TemplateRule("Host"), TemplateRule("Username"), TemplateRule("Password")};
    return rules;
}
