#pragma once

#include <QString>

class QFile;

// The files of a dBASE table on this system: tables come from Windows,
// where "Orders.DBF" and "orders.dbf" are one name.
namespace DbfFiles {

// The existing file whose name equals Path's without regard to letter case
// (Path itself first); empty when there is none.
QString FindIgnoringCase(const QString &Path);

// The memo file's name beside a table: same base name, ".dbt" in the
// letter case of the table's extension. An existing one in another case is
// found.
QString MemoFileFor(const QString &TablePath);

// Opens File for reading, or reading and writing, with an advisory lock
// (flock): exclusive or shared, failing at once when another holder's lock
// is in the way. Raises EDBFException.
void OpenLocked(QFile &File, bool ReadOnly, bool Exclusive);

} // namespace DbfFiles
