#pragma once

#include "actions/CdsRequest.h"
#include "actions/TJuxActionBase.h"

// The base of the cloud database storage actions that send one request and
// run no children: the request settings, all templates. Not registered.
class TCdsAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("SecretProperties", "Password")
    Q_PROPERTY(QString Server MEMBER Server)
    Q_PROPERTY(QString DatabaseId MEMBER DatabaseId)
    Q_PROPERTY(QString UserName MEMBER UserName)
    Q_PROPERTY(QString Password MEMBER Password)

public:
    using TJuxActionBase::TJuxActionBase;

    QString Server;
    QString DatabaseId;
    QString UserName;
    QString Password;

    const NameRules &GetNameRules() const override;

protected:
    CdsSettings ExpandedSettings() const;
    // Sends the request and applies the checks of a writing request to its
    // answer (read as text by the code page rules).
    void SendWrite(const QString &url, const QString &successText = {}) const;
    QByteArray Send(const QString &url) const;
};
