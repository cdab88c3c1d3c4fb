/*
 * Holds the message texts as inline QString constants, so that the whole program shares one
 * instance of each. Texts with a place such as %1 are templates to be filled with QString::arg
 * before use; the others are used as they stand.
 */
#pragma once

#include <QString>

// Texts of the report script compiler, run time and debugger.
namespace ReportScriptTexts {
// ScriptEngine::evaluate returns this text as its result, while UnknownIdentifierNamed is thrown
// as an error.
inline const QString UnknownIdentifier = QStringLiteral("Unknown Identifier");
// With the arguments 3, 7 and "Type mismatch" this gives "[Error] (3:7): Type mismatch".
inline const QString CompileErrorFormat = QStringLiteral("[Error] (%1:%2): %3");

inline const QString UnknownIdentifierNamed = QStringLiteral("Unknown identifier '%1'");
inline const QString UnknownType = QStringLiteral("Unknown type '%1'");
inline const QString Expected = QStringLiteral("'%1' expected");
inline const QString IdentifierExpected = QStringLiteral("Identifier expected");
inline const QString SyntaxError = QStringLiteral("Syntax error");
inline const QString UnterminatedString = QStringLiteral("Unterminated string");
inline const QString UnterminatedComment = QStringLiteral("Unterminated comment");
inline const QString InvalidNumber = QStringLiteral("Invalid number");
inline const QString Duplicate = QStringLiteral("Duplicate identifier '%1'");
inline const QString NestingTooDeep = QStringLiteral("Nesting too deep");
inline const QString WrongArgumentCount = QStringLiteral("Invalid number of parameters");
inline const QString VariableExpected = QStringLiteral("Variable expected");

inline const QString TypeMismatch = QStringLiteral("Type mismatch");
inline const QString DivisionByZero = QStringLiteral("Division by zero");
inline const QString OutOfRange = QStringLiteral("Out of range");
inline const QString NilObject = QStringLiteral("Object is nil");
inline const QString InvalidTypecast = QStringLiteral("Invalid type cast");
inline const QString UnknownMember = QStringLiteral("Unknown member '%1'");
inline const QString ReadOnlyProperty = QStringLiteral("Property '%1' is read-only");
inline const QString CallDepthExceeded = QStringLiteral("Call depth exceeded");
inline const QString StatementBudgetExceeded = QStringLiteral("Statement budget exceeded");
inline const QString NotBound = QStringLiteral("'%1' is declared but not bound");
// Thrown without a compiled program, and also when a named routine is called before run has
// created the global frame.
inline const QString NoMainBlock = QStringLiteral("The script is not compiled");
inline const QString ProcedureNotFound = QStringLiteral("Procedure '%1' not found");
// The engine uses this as a message, when a raise offers no text of its own.
inline const QString DefaultExceptionClass = QStringLiteral("Exception");
} // namespace ReportScriptTexts

namespace ReportScriptTexts {
inline const QString NotAnInteger = QStringLiteral("'%1' is not a valid integer value");
inline const QString NotAFloat = QStringLiteral("'%1' is not a valid floating point value");
inline const QString TextTooLong = QStringLiteral("Text too long");
// Like the call depth and statement budget texts, this one is thrown as EScriptLimit.
inline const QString StackExhausted = QStringLiteral("Stack exhausted");
inline const QString FormatError = QStringLiteral("Format '%1' invalid or incompatible with argument");
} // namespace ReportScriptTexts
