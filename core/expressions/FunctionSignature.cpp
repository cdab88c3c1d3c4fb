/*
 * Builds the one-line text of a function from its class record alone, so no node or expression is
 * needed.
 */
#include "core/expressions/FunctionSignature.h"

#include "core/expressions/RPNFunction.h"

#include <QStringList>

QString FunctionSignature(const TRPNFunctionClass &Function, bool WithDescription,
                          const std::function<QString(QChar)> &TypeWord)
{
    QString signature = Function.FunctionName;
    if (!Function.ParamNames.isEmpty()) {
        signature += u'(' + Function.ParamNames + u')';
    } else if (!Function.ParamTypes.isEmpty()) {
        // TypeWord is called only here, once per letter: with no ParamNames, ParamTypes "NN" gives
        // two words, as in ROUNDTO(number;number) if the word is "number".
        QStringList words;
        for (const QChar type : Function.ParamTypes)
            words.append(TypeWord(type));
        signature += u'(' + words.join(u';') + u')';
    } else {
        signature += QStringLiteral("()");
    }
    if (WithDescription && !Function.Description.isEmpty())
        signature += QStringLiteral(" - ") + Function.Description;
    return signature;
}
