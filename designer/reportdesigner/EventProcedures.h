#pragma once

#include <QStringList>

class QObject;

// The report's event properties (published text properties whose names
// begin with "On") name parameterless procedures of the report script.
// These keep a design's references consistent with its script.

// The names the script declares as procedures: every line that, trimmed
// and in upper case, begins with "PROCEDURE " gives its text from the 11th
// character up to the first ";". A name with a parameter list ("(") is not
// an event procedure and is left out.
QStringList ReportScriptProcedures(const QStringList &Code);

// Asks for each event reference of the layout form's components that names
// no procedure whether to remove it (Yes clears it, No keeps it); Cancel
// raises the silent abort, leaving the references cleared so far cleared.
void CheckMissingEventProcedures(QObject *DesignForm, const QStringList &Procedures);

// Clears the "OnPrint" and "OnBeforePrint" references of the layout form's
// components that name no procedure.
void RemoveUnassignedEvents(QObject *DesignForm, const QStringList &Procedures);
