/*
 * Resolves host and command, exchanges one line with the server and keeps the answer for GetValue.
 * The network exchange runs outside the mutex, which guards only the stored answer, so a reader on
 * another thread does not wait for the server.
 */
#include "actions/TTcpIpAction.h"

#include "core/script/TJuxtornScript.h"
#include "platform/net/TcpLineClient.h"

void TTcpIpAction::Execute()
{
    TJuxtornScript *project = GetProject();
    const QString host = project->GetVarText(Host, nfaException);
    const QString line = project->GetVarText(Cmd, nfaException);
    TcpLineClient::Options options;
    options.TimeoutMs = project->HttpTimeout;
    options.Cancelled = [project] { return project->Cancel(); };
    // If the exchange throws, FValue keeps the answer of the previous execution.
    const QByteArray answer = TcpLineClient::Exchange(host, Port, ToAscii(line) + "\r\n", options);
    {
        QMutexLocker lock(&m_mutex);
        FValue = FromAscii(answer);
    }
    LogExecuted(ActionTexts::TcpIpOkFor.arg(host));
}

QByteArray TTcpIpAction::ToAscii(const QString &text)
{
    QByteArray bytes;
    // Going through UCS-4 makes a character outside the basic plane, two UTF-16 units long, a
    // single "?".
    for (const char32_t c : text.toUcs4())
        bytes.append(c < 0x80 ? char(c) : '?');
    return bytes;
}

QString TTcpIpAction::FromAscii(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text.append(uchar(c) < 0x80 ? QChar::fromLatin1(c) : QChar(u'?'));
    return text;
}

Variant TTcpIpAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0) {
        QMutexLocker lock(&m_mutex);
        return Variant(FValue);
    }
    return TJuxActionBase::GetValue(s, canReturnNull);
}

void TTcpIpAction::GetVariables(QStringList &sl)
{
    sl.append(objectName() + QStringLiteral(".Value"));
}

void TTcpIpAction::Validate()
{
    TJuxActionBase::Validate();
    if (Host.isEmpty())
        Errors.append(ActionTexts::DefineHost);
}

const NameRules &TTcpIpAction::GetNameRules() const
{
    static const NameRules rules{
        {"Host", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
        {"Cmd", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsText},
    };
    return rules;
}
