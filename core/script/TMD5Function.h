#pragma once

#include "core/expressions/RPNFunction.h"

// MD5(text): the MD5 digest of the text's UTF-8 bytes as 32 lower-case
// hexadecimal digits. A function of a script's expressions, registered on
// top of the standard library.
class TMD5Function : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("MD5"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group();
    static QString Description();
    void Calc(Variant &Result) override;
};
