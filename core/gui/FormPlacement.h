#pragma once

#include <QString>

class QWidget;

// Stores and restores where a window is, as the placement text of
// PlacementText ("left|top|right|bottom|maximised") under the window's name
// (its object name, else its class name) in section "FormPlacement".

QString GetFormPlacement(const QWidget *Form);
// Applies what fits the screen; an empty or unreadable text changes nothing
// (or nothing after the first unreadable field).
void SetFormPlacement(QWidget *Form, const QString &Text);

void ReadFormPlacement(QWidget *Form, const QString &IniFileName);
// True when the placement was written.
bool WriteFormPlacement(const QWidget *Form, const QString &IniFileName);
// The same with the program's own ini file.
void LoadFormPlacement(QWidget *Form);
bool SaveFormPlacement(const QWidget *Form);
