/*
 * Builds descriptions of remote operations and port types: the action address is worked out from
 * the service address, and the operation is then made with it and with text parameters.
 */
#include "actions/services/OpenSolutionOperations.h"

#include <QUrl>

QString OpenSolutionSoapAction(const QString &serviceAddress, const QString &operation)
{
    QUrl url(serviceAddress);
    // A null string removes the query together with its "?"; an empty but non-null one would leave
    // the "?" in the address.
    url.setQuery(QString());
    url.setFragment(QString());
    QString path = url.path();
    const QString script = QStringLiteral("/index.php/");
    // "/shop" and "/shop/" both become "/shop/index.php/": mid(1) drops the script's leading slash
    // when the path already ends in one.
    if (!path.endsWith(script)) {
        if (path.endsWith(script.chopped(1)))
            path += u'/';
        else
            path += path.endsWith(u'/') ? script.mid(1) : script;
    }
    url.setPath(path);
    return url.toString() + operation;
}

SoapOperation OpenSolutionOperation(const QString &name, const QStringList &parameters, const QString &serviceAddress)
{
    const SoapType text = SoapType::Scalar(SoapKind::Text);
    QList<SoapParameter> list;
    for (const QString &parameter : parameters)
        list.append(SoapParameter(parameter, text));
    return SoapOperation(name, OpenSolutionSoapAction(serviceAddress, name), list, text);
}

SoapPortType OpenSolutionPortType(const QString &name, const QString &namespaceUri, SoapUse use)
{
    SoapPortType port;
    port.Name = name;
    port.Namespace = namespaceUri;
    port.Encoding = QByteArrayLiteral("ISO-8859-1");
    port.Style = SoapStyle::Rpc;
    port.Use = use;
    return port;
}
