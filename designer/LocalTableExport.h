#pragma once

#include <QString>

class TDataSet;

// The export of a local table: the field names, then one line per record,
// values joined by ";", in UTF-8. A value holding ";", a double quote or a
// line break is put in double quotes with its quotes doubled, so every
// record stays one row for a reader of such files; other values are
// written as they are. The dataset is left on its last record.
namespace LocalTableExport {

QString Value(const QString &text);
QString Text(TDataSet &dataSet);
void Write(TDataSet &dataSet, const QString &fileName);

} // namespace LocalTableExport
