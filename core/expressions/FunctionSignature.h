#pragma once

#include <QString>

#include <functional>

struct TRPNFunctionClass;

// How the expression tools show a function: its name, then its parameter
// names in brackets, or else one word per parameter type letter (TypeWord)
// joined by ";", or else "()"; with WithDescription, " - " and the
// description when there is one.
QString FunctionSignature(const TRPNFunctionClass &Function, bool WithDescription,
                          const std::function<QString(QChar)> &TypeWord);
