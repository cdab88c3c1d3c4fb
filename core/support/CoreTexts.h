/*
 * Names the texts once, so that code which raises, shows or compares one refers to the same
 * wording. Being inline, each constant is one object for the whole program however many sources
 * include the header, and QStringLiteral lays down its characters at compile time. The marks %1 to
 * %4 are filled by QString::arg(), by number and not by place; a text without marks can only be
 * used whole or joined to another.
 */
#pragma once

#include <QString>

// The user-facing texts of the script engine core, exactly as users and
// stored logs know them.
namespace CoreTexts {

inline const QString InvalidNumber = QStringLiteral("Invalid number %1.");
// EAbort hands this text to its base class, so message() and what() give it for each abort.
inline const QString OperationAborted = QStringLiteral("Operation aborted");

// Expressions: compiling and evaluating
inline const QString ExprNotTerminated = QStringLiteral("%1 not terminated in expression >%2<.");
// As %1 of the text above, with 'abc as %2, this gives: String not terminated in expression
// >'abc<.
inline const QString ExprString = QStringLiteral("String");
inline const QString ExprDate = QStringLiteral("Date");
inline const QString ExprSquareBracket = QStringLiteral("Square Bracket");
// The marks take the expected token, the found token, the expression and the position. Strings are
// best passed in one arg() call: chained calls search the text already filled in, so a %4 inside
// the expression would be replaced too.
inline const QString ExprTokenExpected
    = QStringLiteral("Token >%1< expected but >%2< found in expression >%3< at position %4.");
inline const QString ExprUnexpectedToken
    = QStringLiteral("Unexpected token >%1< in expression >%2< at position %3.");
inline const QString ExprUnknownIdent = QStringLiteral("Unknown ident >%1< in expression >%2<.");
inline const QString ExprMissing = QStringLiteral("Expression missing.");
inline const QString ExprOperatorNotApplicable = QStringLiteral("Operator not applicable.");
// Ends in a space and has no mark, so the detail has to be appended; arg() would find nothing to
// replace.
inline const QString ExprCantCalculate = QStringLiteral("Can't calculate ");
// With 2, ExprTypeNumber and abc it reads: Parameter 2 should be of type Number. Value of
// parameter is abc.
inline const QString ExprParameterType
    = QStringLiteral("Parameter %1 should be of type %2. Value of parameter is %3.");
inline const QString ExprTypeBoolean = QStringLiteral("Boolean");
inline const QString ExprTypeDateTime = QStringLiteral("DateTime");
inline const QString ExprTypeNumber = QStringLiteral("Number");
inline const QString ExprTypeString = QStringLiteral("String");
inline const QString ExprCantFindDataField = QStringLiteral("Can't find data field %1.");
inline const QString ExprCantFindVariable = QStringLiteral("Can't find variable %1.");
// Differs from ExprCantFindVariable by its capital V alone; folding the two into one would change
// a text.
inline const QString ExprCantFindVariableItem = QStringLiteral("Can't find Variable %1.");
inline const QString ExprEnvironmentDescription = QStringLiteral("qzExpr");
inline const QString ExprTooDeep
    = QStringLiteral("Expression nested too deeply (more than %1 levels) in expression >%2<.");
inline const QString ExprNoEnvironment
    = QStringLiteral("No expression environment to resolve >%1<.");
inline const QString DivisionByZero = QStringLiteral("Division by zero");
inline const QString FloatDivisionByZero = QStringLiteral("Floating point division by zero");
inline const QString InvalidFloatOperation = QStringLiteral("Invalid floating point operation");
inline const QString ArgumentOutOfRange = QStringLiteral("Argument out of range");

// Expression function library
inline const QString GroupLogical = QStringLiteral("Logical");
// The & belongs to the name; a Qt button or menu label would take it as a shortcut mark unless it
// is doubled.
inline const QString GroupDateTime = QStringLiteral("Date & Time");
inline const QString GroupConvert = QStringLiteral("Convert");
inline const QString GroupString = QStringLiteral("String");
inline const QString GroupMath = QStringLiteral("Math");
inline const QString GroupSystem = QStringLiteral("System");
inline const QString CannotFindTwoSeparators
    = QStringLiteral("Cannot find two separators in the string.");
// Days count from Sunday, so 2 is Monday. QDate::dayOfWeek() counts differently: there 1 is Monday
// and 7 is Sunday.
inline const QString ExprWeekDayOutOfRange
    = QStringLiteral("Week day %1 is not a whole number from 1 (Sunday) to 7 (Saturday).");
inline const QString ExprMonthOutOfRange
    = QStringLiteral("Month %1 is not a whole number from 1 to 12.");
inline const QString ExprEmptyCharacter
    = QStringLiteral("The character argument of %1 is empty.");
inline const QString ExprNotAnInteger
    = QStringLiteral("The text \"%1\" cannot be converted to an integer.");

// Message boxes
inline const QString CaptionError = QStringLiteral("Error");
inline const QString CaptionInfo = QStringLiteral("Info");
inline const QString CaptionWarning = QStringLiteral("Warning");
inline const QString CaptionQuestion = QStringLiteral("Question");
// In Qt labels & marks the next letter as the shortcut, here Alt+O. The letters O, C, Y, N, A and
// H all differ, so no two of these buttons compete in one dialog.
inline const QString ButtonOK = QStringLiteral("&OK");
inline const QString ButtonCancel = QStringLiteral("&Cancel");
inline const QString ButtonYes = QStringLiteral("&Yes");
inline const QString ButtonNo = QStringLiteral("&No");
inline const QString ButtonAll = QStringLiteral("&All");
inline const QString ButtonHelp = QStringLiteral("&Help");
// Starts with a space, so a number can stand straight in front of it: 5 becomes "5 s".
inline const QString SecondsSuffix = QStringLiteral(" s");

// JSON tree
inline const QString CannotParseJson = QStringLiteral("Cannot parse json.");
inline const QString UnknownObjectType = QStringLiteral("Unknown object type");

// Mobile-app requests and files
inline const QString InvalidClassTypecast = QStringLiteral("Invalid class typecast");
inline const QString FileDoesNotExist = QStringLiteral("File does not exists.");
// Close to the next text but not equal to it, so a comparison with one does not match the other.
inline const QString CannotDownloadThisTypeOfTheFile = QStringLiteral("Can not download this type of the file.");
inline const QString CannotDownloadThisTypeOfFile = QStringLiteral("Cannot download this type of file.");
inline const QString NotAPlainFileName = QStringLiteral("\"%1\" is not a plain file name.");
inline const QString UploadTooLarge = QStringLiteral("The uploaded file is larger than %1 bytes.");
inline const QString JsonErrorLogFileName = QStringLiteral("jsonerror.log");
inline const QString UnknownCommand = QStringLiteral("Unknown command ");
// Has no full stop, unlike CannotParseJson, so the two do not compare equal.
inline const QString RequestNotJson = QStringLiteral("Cannot parse json");
inline const QString NoRequestObject = QStringLiteral("The request has no \"Object\" text.");
inline const QString OutsideFolder = QStringLiteral("\"%1\" is outside the folder served for downloads.");

// Script document and run engine
inline const QString ActionDoesNotKnow = QStringLiteral("Action %1 does not know anything about the %2.");
inline const QString CantFindDatabase = QStringLiteral("Can't find database \"%1\".");
inline const QString DatabaseHasNoConnection = QStringLiteral("Database \"%1\" has no connection type.");
inline const QString DatabaseKindUnknown
    = QStringLiteral("Database \"%1\" cannot be opened: its connection type \"%2\" is not known to this program.");
inline const QString ClassIsNotAConnection = QStringLiteral("Class %1 is not a connection");
inline const QString StoppedByUser = QStringLiteral("Stopped by user");
inline const QString StatusSuccess = QStringLiteral("Success");
// This and the next two end in a space so that the place can follow directly; StatusSuccess stands
// alone.
inline const QString StatusBreakAt = QStringLiteral("Break at ");
inline const QString StatusAbortAt = QStringLiteral("Abort at ");
inline const QString StatusErrorAt = QStringLiteral("Error at ");
inline const QString ScriptAlreadyRunning = QStringLiteral("The script is already running.");
inline const QString UnknownRunError = QStringLiteral("Unknown error");

// Variables, templates and expressions of a script
inline const QString CannotFindVariable = QStringLiteral("Cannot find variable %1.%2");
inline const QString UnableToGetValue = QStringLiteral("Unable to get value from the action %1.");
inline const QString ActionNotFound = QStringLiteral("Action %1 not found");
inline const QString CannotFindAction = QStringLiteral("Cannot find action %1");
// The dot joins the two marks: Load and Count give "Cannot find Load.Count".
inline const QString CannotFindActionValue = QStringLiteral("Cannot find %1.%2");
inline const QString MD5Description = QStringLiteral("Returns MD5 hash of a string.");
// A visible word, not a null QString: isNull() and isEmpty() are both false for it.
inline const QString NullText = QStringLiteral("Null");

// Script files
inline const QString InvalidFileFormat = QStringLiteral("Invalid file format.");
inline const QString EncipheredFileMarker = QStringLiteral("EncJux");
inline const QString ScriptRootLine = QStringLiteral("object TJuxtornScript");

} // namespace CoreTexts
