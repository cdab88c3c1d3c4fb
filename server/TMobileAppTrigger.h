#pragma once

#include "server/TJuxtornTrigger.h"

// A trigger that mobile apps run by naming it in a request to the server.
class TMobileAppTrigger : public TJuxtornTrigger
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TMobileAppTrigger(QObject *owner = nullptr);

    QString GetInformation() const override;

    int GetImageIndex() const override;
    QString GetHelp() const override;
    QString GetTriggerDescription() const override;
};
