#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <utility>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class QWidget;

// The pieces the import wizards' "Advanced settings" dialogs are made of:
// named boxes, pages of labelled rows, and separator characters shown as
// one-character texts.

QLineEdit *NamedBox(QWidget *parent, const char *name);
QCheckBox *NamedCheck(QWidget *parent, const QString &caption, const char *name);
// A page of rows "label: control"; a row without a label spans the page.
void AddFormatPage(QTabWidget *tabs, const QString &caption, const QList<std::pair<QString, QWidget *>> &rows);
// The box's first character; a null character for an empty box.
QChar FirstCharacter(const QLineEdit *box);
// The character as a text; empty for a null character.
QString CharacterText(QChar character);
