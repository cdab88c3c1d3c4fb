#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Sends one text message through one of two outside SMS gateways, whose
// addresses are settings of the program (SmsGatewaySettings). Every text
// setting is a template.
class TSendSmsAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Provider")
    Q_CLASSINFO("SecretProperties", "Password")
    Q_PROPERTY(TSmsProvider Provider MEMBER Provider)
    Q_PROPERTY(QString UserName MEMBER UserName)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(QString Number MEMBER Number)
    Q_PROPERTY(QString Body MEMBER Body)
    Q_PROPERTY(QString Sender MEMBER Sender)

public:
    enum TSmsProvider { spArctur, spInfobip };
    Q_ENUM(TSmsProvider)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpSendSms; }
    static int GetImageIndex() { return 124; }

    TSmsProvider Provider = spArctur;
    QString UserName;
    QString Password;
    QString Number;
    QString Body;
    // The second gateway only.
    QString Sender = ActionTexts::SmsDefaultSender;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

    // The first gateway's packet as it is sent: the XML text with every
    // double quote turned into a single quote and the CR LF pairs removed.
    static QString ArcturPacket(const QString &userName, const QString &password, const QString &number,
                                const QString &text);
    // The second gateway's JSON body.
    static QString InfobipBody(const QString &sender, const QString &number, const QString &text);

private:
    void SendArctur(const QString &number);
    void SendInfobip(const QString &number);
};
