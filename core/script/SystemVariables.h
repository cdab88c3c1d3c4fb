#pragma once

#include "core/json/JsonValue.h"
#include "core/values/Variant.h"

#include <QString>
#include <QStringList>

// What the system variables of a script read: the script file, the script's
// mock-up switch and the mobile-app request of the current call.
struct SystemVariableSource
{
    QString FileName;
    bool Mockup = false;
    const JsonValue *Request = nullptr; // none outside a mobile-app call
    int ApiVer = 1; // 2 is the newer protocol, anything else the older
    QString Headers;
};

// The variables under the prefixes "System", "Script" and "Request"
// (letter case ignored). Every prefix accepts every name, so System.AppId
// and Request.AppId are one value; names ignore letter case too.
class SystemVariables
{
public:
    static bool IsSystemPrefix(QStringView prefix);
    // Raises "Cannot find variable <prefix>.<name>" for an unknown name.
    static Variant Value(const SystemVariableSource &source, const QString &prefix, const QString &name);
    // The readable variables, each under the prefix it is offered with.
    static QStringList ScriptVariables();
    // The variables a script can set: "Script.Mockup" and "Response.NewId",
    // letter case included.
    static QStringList WriteVariables();
};
