/*
 * Supplies the texts and image index of a trigger kind that keeps the base ShouldExecuteAt, so it
 * is never due by time.
 */
#include "server/TMobileAppTrigger.h"

#include "server/ServerTexts.h"

TMobileAppTrigger::TMobileAppTrigger(QObject *owner)
    : TJuxtornTrigger(owner)
{
}

// Replaces the base text, so Name and Description do not appear.
QString TMobileAppTrigger::GetInformation() const
{
    return ServerTexts::MobileAppTriggerDescription + QStringLiteral("\r\n\r\n")
        + ServerTexts::MobileAppTriggerInformation;
}

int TMobileAppTrigger::GetImageIndex() const
{
    return 6;
}

QString TMobileAppTrigger::GetHelp() const
{
    return ServerTexts::MobileAppTriggerHelp;
}

QString TMobileAppTrigger::GetTriggerDescription() const
{
    return ServerTexts::MobileAppTriggerDescription;
}
