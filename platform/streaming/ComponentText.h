#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TComponent;

// The two routines through which stored objects (scripts, the trigger file,
// report layouts) become component text and back.

// Writes the component with its children as component text into Strings
// (one line per entry, without line ends; the file joins them with CR LF).
void WriteComponentToText(const TComponent *Instance, QStringList &Strings);

// Reads component text into the existing Root. A property that cannot be
// read is shown through the program's read-error handler when ShowErrors is
// true (and skipped silently when it is false), and reading goes on. A
// class that is not registered, or a text that is not well-formed, raises
// (EClassNotFound, EParserError, EReadError; each names the line).
void ReadRootFromText(TComponent *Root, const QStringList &Strings, bool ShowErrors);

// Where ReadRootFromText shows property errors. Without a handler of its own
// the message goes to the program's notifier as an error titled "Error": a
// message box in the designer and the console, the error log in the server,
// which never waits for a user.
void setReadErrorHandler(std::function<void(const QString &message)> handler);

// Shows a reading error through the installed handler (or the notifier, as
// above): for readers that find errors of their own in a stored text, so that
// they reach the user the same way as the property errors above.
void ShowReadError(const QString &message);
