#pragma once

#include <QHash>
#include <QString>

class TConnection;

// The key under which a thread keeps a connection's open session between
// runs (ThreadConnectionPool): the connection's class, each of its stored
// published settings as the connection uses it, and the identity the kind
// adds (a database file's). Text settings pass through the connection's
// template expansion; a text whose expansion fails is taken as written (the
// kind did not use it, or its open would have failed). Overrides replace the
// published value of a setting by another text before expansion: the plain
// password in place of its stored form. The key is these texts joined, each
// ended by a NUL character; like the connection object that holds the plain
// password, it stays in the program's memory and is never written anywhere.
QString ConnectionSessionKey(const TConnection &Connection, const QHash<QString, QString> &Overrides,
                             const QString &Identity);
