#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QStringList>

struct MailMessage;

// Sends one e-mail over SMTP, optionally under TLS and with file
// attachments. Every text setting but Host is a template.
class TSendMailAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Port, Authenticate, TLS")
    Q_CLASSINFO("SecretProperties", "Password")
    Q_PROPERTY(QString Host MEMBER Host)
    Q_PROPERTY(int Port MEMBER Port)
    Q_PROPERTY(QString UserName MEMBER UserName)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(QString Sender MEMBER Sender)
    Q_PROPERTY(QString SendTo MEMBER SendTo)
    Q_PROPERTY(QString Cc MEMBER Cc)
    Q_PROPERTY(QString Bcc MEMBER Bcc)
    Q_PROPERTY(QString Subject MEMBER Subject)
    Q_PROPERTY(QString Attach MEMBER Attach)
    Q_PROPERTY(QStringList Body MEMBER Body)
    Q_PROPERTY(bool Authenticate MEMBER Authenticate)
    Q_PROPERTY(TIdUseTLS TLS MEMBER TLS)

public:
    enum TIdUseTLS { utNoTLSSupport, utUseImplicitTLS, utUseRequireTLS, utUseExplicitTLS };
    Q_ENUM(TIdUseTLS)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpSendMail; }
    static int GetImageIndex() { return 22; }

    QString Host;
    int Port = 25;
    QString UserName;
    QString Password;
    QString Sender;
    // Address lists: mailboxes separated by commas.
    QString SendTo;
    QString Cc;
    QString Bcc;
    QString Subject;
    // File names separated by ";".
    QString Attach;
    QStringList Body;
    // Kept in the script only: the client logs in whenever a user name is
    // set.
    bool Authenticate = false;
    TIdUseTLS TLS = utNoTLSSupport;

    void Execute() override;
    void DebugInfo(QStringList &sl) override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

    // The body lines as one text, each line ended by CR LF.
    QString BodyText() const;

private:
    // The message with the templates expanded and every attachment read;
    // raises "Cannot find " for a missing file.
    MailMessage BuildMessage() const;
};
