#pragma once

#include <QList>
#include <QString>

// One mailbox of an address list: an optional display name and the address.
struct MailAddress
{
    QString Name;
    QString Address;

    bool IsEmpty() const { return Address.isEmpty(); }
    // "Name <address>", or the bare address without a name: the text form
    // the run messages show (no encoding).
    QString Text() const;
};

// Reads the text form of an address list: mailboxes separated by commas
// that stand outside double quotes and angle brackets; each is
// "address", "Name <address>" or "\"Name, with comma\" <address>". Blank
// entries are skipped; quotes around a name are removed and "\" escapes
// inside them are read.
QList<MailAddress> ParseMailAddressList(const QString &Text);

// The list's text form: each mailbox's Text(), joined by ", ".
QString MailAddressListText(const QList<MailAddress> &List);
