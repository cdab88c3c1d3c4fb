#pragma once

#include <QString>

// The user-facing texts of the action classes, exactly as users and stored
// logs know them.
namespace ActionTexts {

// Results handed to another action
inline const QString ActionNotFound = QStringLiteral("Action %1 not found");
inline const QString ActionCannotHoldResult = QStringLiteral("Action %1 cannot hold result");
inline const QString CannotFindXmlNode = QStringLiteral("Cannot find XML node ");

// Validation lines
inline const QString DefineExpression = QStringLiteral("Define expression.");
inline const QString DefinePattern = QStringLiteral("Define pattern.");
inline const QString DefineInput = QStringLiteral("Define input.");
inline const QString DefineInputString = QStringLiteral("Define input string.");
inline const QString DefineToken = QStringLiteral("Define token.");

// Run messages of conditions and branching
inline const QString True = QStringLiteral("true");
inline const QString False = QStringLiteral("false");
inline const QString SwitchValue = QStringLiteral("switch %1");
inline const QString CaseReturnsTrue = QStringLiteral("case %1 returns true");
inline const QString CaseReturnsFalse = QStringLiteral("case %1 returns false");
inline const QString ElseFor = QStringLiteral("else for %1");
inline const QString ExpressionReturns = QStringLiteral("Expression returns: ");
inline const QString ElseMisplaced
    = QStringLiteral("Else can only be used after actions that return boolean or switch");
inline const QString ElseCheckMisplaced
    = QStringLiteral("Previous action is not action that else can follow.");

// Run messages of loops, break and leaving a script
inline const QString LoopStart = QStringLiteral("start");
inline const QString LoopExecutedTimes = QStringLiteral("executed %1 times");
inline const QString BreakLoop = QStringLiteral("break %1");
inline const QString BreakOutsideLoop = QStringLiteral(
    "Break can only be used in For loop action, While loop action or iterator actions");
inline const QString TokenizeExecuted = QStringLiteral("tokenize executed for %1 time");
inline const QString ExitFunction = QStringLiteral("exit function %1");
inline const QString ExitScript = QStringLiteral("exit script");

// Help texts of the palette
inline const QString HelpIf = QStringLiteral(
    "Use if action to test expression. If expression returns true, child actions will be executed");
inline const QString HelpRegEx
    = QStringLiteral("Regular expression. If it matches, child actions will be executed");
inline const QString HelpCompare = QStringLiteral(
    "Use compare action to compare two values. If compare returns true, child actions will be executed");
inline const QString HelpSwitch
    = QStringLiteral("Calculate expression and execute one of the case actions");
inline const QString HelpCase = QStringLiteral(
    "Case result of an expression equals to result of a switch expression child actions are executed");
inline const QString HelpElse = QStringLiteral(
    "Use else action with if action. If expression in if action return false, else action will execute all child actions");
inline const QString HelpWhileLoop
    = QStringLiteral("Executes child actions while expression returns true");
inline const QString HelpBreak = QStringLiteral("Break loops with this action");
inline const QString HelpTokenize = QStringLiteral("Tokenize string");
inline const QString HelpExit = QStringLiteral("Exit script or function");
inline const QString HelpAbort = QStringLiteral("Abort execution of the script");
inline const QString HelpStop
    = QStringLiteral("Stop execution of the script. User will see it as an error.");

} // namespace ActionTexts
