#pragma once

#include "server/TJuxtornTrigger.h"

#include <QString>

// The mail settings of a trigger, copied when its run is made.
struct ErrorMailSettings
{
    QString Host;
    int Port = 25;
    QString UserName; // also the sender's address
    QString Password;
    QString SendTo; // addresses separated by ";" or ","
    bool Authenticate = false;
    TJuxtornTrigger::TUseTLS TLS = TJuxtornTrigger::utNoTLSSupport;

    static ErrorMailSettings Of(const TJuxtornTrigger &Trigger);
};

// The text of the mail: headers and body, lines ended by CR LF.
QByteArray ErrorMailMessage(const ErrorMailSettings &Settings, const QString &Body,
                            const QString &TriggerName);

// Mails the error of a run that could not be carried out to the trigger's
// recipients; a failure goes to the error log.
void SendErrorMail(const ErrorMailSettings &Settings, const QString &Body, const QString &TriggerName);
