#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// An XML text as python3's own parser reads it, one line per namespace
// declaration ("xmlns prefix=uri") and then one line per element:
// indentation by depth, "{namespace}name", the attributes sorted as
// "[{ns}name=value ...]" and " = text" when it holds text.
inline QStringList PythonXml(const QByteArray &xml)
{
    static const char *const script = R"(
import io, sys, xml.etree.ElementTree as ET
data = sys.stdin.buffer.read()
out = io.TextIOWrapper(sys.stdout.buffer, encoding='utf-8')
root = None
for event, item in ET.iterparse(io.BytesIO(data), events=('start-ns', 'start')):
    if event == 'start-ns':
        out.write('xmlns %s=%s\n' % item)
    elif root is None:
        root = item
def walk(e, d):
    attrs = ' '.join('%s=%s' % kv for kv in sorted(e.attrib.items()))
    text = (e.text or '').strip()
    out.write('  ' * d + e.tag + (' [' + attrs + ']' if attrs else '') + (' = ' + text if text else '') + '\n')
    for c in e:
        walk(c, d + 1)
walk(root, 0)
out.flush()
)";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script)});
    python.waitForStarted();
    python.write(xml);
    python.closeWriteChannel();
    python.waitForFinished();
    const QString output = QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
    return output.split(u'\n', Qt::SkipEmptyParts);
}
