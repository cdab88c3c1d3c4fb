/*
 * Keeps the wording of dataset errors in one place, so that code which raises an exception picks a
 * constant and fills it with QString::arg. Arguments go to the placeholders by number, %1 first,
 * so a reworded text must keep each number's meaning or callers will report values in the wrong
 * places. The constants are inline, which lets every source file include them and still share one
 * object, and QStringLiteral lays out their characters at compile time. Callers get a filled copy
 * from arg; the constants themselves never change.
 */
#pragma once

#include <QString>

// The messages of the dataset layer.
namespace DataTexts {

inline const QString DataSetClosed = QStringLiteral("Cannot perform this operation on a closed dataset");
inline const QString DataSetOpen = QStringLiteral("Cannot perform this operation on an open dataset");
inline const QString DataSetEmpty = QStringLiteral("Cannot perform this operation on an empty dataset");
inline const QString NotEditing = QStringLiteral("Dataset not in edit or insert mode");
inline const QString NotBrowsing = QStringLiteral("Dataset not in browse mode");
inline const QString ReadOnlyDataSet = QStringLiteral("Cannot modify a read-only dataset");
inline const QString UniDirectional = QStringLiteral("Operation not allowed on a unidirectional dataset");
inline const QString FieldNotFound = QStringLiteral("Field '%1' not found");
inline const QString ParamNotFound = QStringLiteral("Parameter '%1' not found");
inline const QString BookmarkNotFound = QStringLiteral("Bookmark %1 not found");
// Both placeholders are counts, so only their order tells them apart: 2 and 3 give "2 key values
// given for 3 key fields".
inline const QString KeyValueCount = QStringLiteral("%1 key values given for %2 key fields");
inline const QString DriverNotLoaded = QStringLiteral("The SQL driver %1 is not installed");
inline const QString ConnectionClosed = QStringLiteral("The database connection is not open");
inline const QString OtherThread = QStringLiteral("The database connection %1 was opened on another thread");
inline const QString NoStatement = QStringLiteral("No SQL statement given");
inline const QString UnclosedText = QStringLiteral("Unterminated quoted text or comment in the SQL statement");

// The in-memory SQL engine.
inline const QString LocalTableNotFound = QStringLiteral("Table %1 was not created in the in-memory database");
// Takes the table, then the values in the row, then the table's columns: with 5 and 3 it reads
// "holds 5 values for 3 columns".
inline const QString LocalRowTooLong = QStringLiteral("A row of %1 holds %2 values for %3 columns");

// The record filter language. Compile errors begin with the dataset's name.
inline const QString FilterFieldNotFound = QStringLiteral("%1: Field '%2' not found.");
// In this group %1 is the dataset's name and %2 the piece of the filter that was found instead.
inline const QString FilterCompareExpected = QStringLiteral("%1: Compare operator expected but '%2' found.");
inline const QString FilterValueExpected = QStringLiteral(
    "%1: NULL, FieldName, string, number, date, time or bool expected but '%2' found.");
// The blank before the closing quote is part of the text, here and in the next message: a found
// "x" shows as 'x '.
inline const QString FilterNotExpected = QStringLiteral("%1: NOT operator expected but '%2 ' found.");
inline const QString FilterCloseExpected = QStringLiteral("%1: ) expected but '%2 ' found.");
inline const QString FilterUnexpectedToken = QStringLiteral("%1: Unexpected token '%2'");
// This text and the next two have no placeholder, so they are used as they stand; calling arg on
// them would add nothing and log a Qt warning.
inline const QString FilterStringNotTerminated = QStringLiteral("String not terminated.");
inline const QString FilterDateNotTerminated = QStringLiteral("Date not terminated.");
inline const QString FilterUndefinedOperator = QStringLiteral("Undefined operator.");
inline const QString FilterTextWithQuote
    = QStringLiteral("The value %1 holds a single quote, which a record filter cannot hold.");
inline const QString FilterValueNotWritable = QStringLiteral("The value %1 cannot be written into a record filter.");

// The text dataset.
inline const QString TxtFileNotFound = QStringLiteral("TqzTxtDataset.InternalOpen: File : \"%1\" doesn't exists.");
inline const QString TxtFieldNotFound = QStringLiteral("Field %1 doesn't exists.");
inline const QString TxtSortReadOnly = QStringLiteral("Dataset must be opened for read/write to perform sort.");
inline const QString TxtCannotSave = QStringLiteral("Cannot write the table file \"%1\": %2");
inline const QString TxtCannotRead = QStringLiteral("Cannot read the table file \"%1\": %2");
// Filled in the order value, field, width; the width is the limit the value went over.
inline const QString TxtValueTooLong = QStringLiteral("The value %1 does not fit field %2 of %3 characters.");
inline const QString TxtValueNeedsCsv = QStringLiteral(
    "The value of field %1 holds the delimiter or a line break; only a CSV table can hold it.");
inline const QString TxtFixedLineBreak = QStringLiteral(
    "The value of field %1 holds a line break, which a fixed-width table cannot hold.");

// The dBASE table and the DBF folder kind.
inline const QString DbfFileNotFound = QStringLiteral("TDBFTable.InternalOpen: File : \"%1\" doesn't exist.");
inline const QString DbfNoFields = QStringLiteral("TDBFTable.InternalInitFieldDefs: Number of fields is 0.");
inline const QString DbfNameTooLong = QStringLiteral("TDBFTable.InternalInitFieldDefs: FieldName \"%1\"is too long. Max 10.");
// DbfFieldCodec::DataTypeOf fills %1 with the type letter of the column's descriptor.
inline const QString DbfUnsupportedType = QStringLiteral("DelphiFieldType: Unsuported data type %1");
inline const QString DbfFieldNotFound = QStringLiteral("Field %1 doesn't exist");
inline const QString DbfCreateUnsupported = QStringLiteral("TDBFTable.CreateTable: Unsupported field type %1");
inline const QString DbfNoTableName = QStringLiteral("Table name not specified.");
inline const QString DbfTableMissing = QStringLiteral("Table %1 does not exist.");
// The message holds a line break of its own, so it shows as two lines: the file, then the error.
inline const QString DbfDeleteFailed = QStringLiteral("Delete %1\r\nI/O error %2");
inline const QString DbfSortReadOnly = QStringLiteral("Dataset must be opened for read/write to perform sort.");
// DbfFiles::OpenLocked fills %2 with QFile's own error string, which tells a missing file from a
// refused permission.
inline const QString DbfCannotOpen = QStringLiteral("Cannot open the file \"%1\": %2");
// DbfFiles::OpenLocked raises this after the file did open but its lock was not granted.
inline const QString DbfInUse = QStringLiteral("The file \"%1\" is in use by another program.");
inline const QString DbfDamaged = QStringLiteral("The file \"%1\" is damaged: %2");
inline const QString DbfCannotWrite = QStringLiteral("Cannot write the file \"%1\": %2");
// The limit of 4096 is written into the text and not passed in, so a change of the supported size
// must be made here too.
inline const QString DbfBlockLenUnsupported = QStringLiteral("The memo file \"%1\" has blocks of %2 bytes; at most 4096 are supported.");
inline const QString DbfNoMemoFile = QStringLiteral("The memo column %1 cannot be read or written: the table has no memo file.");
// Also raised for a number that has no fixed-point form, such as an infinity. With 12345 in a
// column QTY of 4 it reads "The number 12345 does not fit the column QTY of 4 characters."
inline const QString DbfNumberTooWide = QStringLiteral("The number %1 does not fit the column %2 of %3 characters.");
// Takes the column, the character and the code page name in that order, as EncodeText passes them.
inline const QString DbfNotInCodePage = QStringLiteral("The column %1 cannot hold the character %2 in the code page %3.");
inline const QString DbfColumnTooWide = QStringLiteral("The column %1 would be %2 bytes wide; a column holds at most 255.");

} // namespace DataTexts
