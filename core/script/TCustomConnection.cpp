/*
 * Applies the bound text hook to a copy of a setting, so the caller's text stays unexpanded.
 */
#include "core/script/TCustomConnection.h"

TCustomConnection::TCustomConnection(QObject *parent)
    : QObject(parent)
{
}

TCustomConnection::~TCustomConnection() = default;

QString TCustomConnection::ModifiedString(const QString &text) const
{
    QString result = text;
    if (OnModifyString)
        OnModifyString(result);
    return result;
}
