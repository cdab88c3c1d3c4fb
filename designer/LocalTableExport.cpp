/*
 * Builds the whole export in memory by walking the dataset once, then saves it in one go, so a
 * failure while reading records comes before the file is touched.
 */
#include "designer/LocalTableExport.h"

#include "core/support/Exception.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QSaveFile>
#include <QStringList>

namespace LocalTableExport {

QString Value(const QString &text)
{
    static const QString needsQuotes = QStringLiteral(";\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return needsQuotes.contains(c); }))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString Text(TDataSet &dataSet)
{
    QStringList lines;
    QStringList names;
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        names.append(Value(dataSet.Fields(i)->FieldName()));
    lines.append(names.join(u';'));
    // An empty dataset skips the loop and gives the header line alone.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        QStringList values;
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            values.append(Value(dataSet.Fields(i)->AsString()));
        lines.append(values.join(u';'));
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void Write(TDataSet &dataSet, const QString &fileName)
{
    const QByteArray bytes = Text(dataSet).toUtf8();
    QSaveFile file(fileName);
    // QSaveFile replaces the target only in commit(), so a failed write leaves an existing file as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

} // namespace LocalTableExport
