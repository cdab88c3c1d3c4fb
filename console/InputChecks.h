#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The small checks of the console's dialogs. Each failing check shows an
// error box titled "Error", puts the focus on the field concerned, and
// raises the silent abort, so the confirmation stops with the dialog open.

// "Message" when the box is empty.
void CheckRequiredEdit(QLineEdit *Edit, const QString &Message);
// "Enter number." when the box does not hold an integer.
void CheckIntegerEdit(QLineEdit *Edit);
// "This is not valid name." unless Name is an identifier (a letter or "_",
// then letters, digits or "_"); the reserved-word message for "script" and
// "request" in any letter case.
void CheckValidName(const QString &Name, QWidget *Field = nullptr);
// Shows Message as the check's error on Field and stops the confirmation.
[[noreturn]] void FailCheck(QWidget *Field, const QString &Message);

// The integer in a box's text (blanks around it allowed); false when it holds
// none.
bool ReadInteger(const QString &Text, int *Value);
