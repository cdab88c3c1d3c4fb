#pragma once

#include "report/TqzrControl.h"

#include <QString>

class ScriptEngine;
class TqzrCustomBand;
class TqzrPage;
class TqzrReport;

// Base of the printable elements of a band. A band drives its elements
// through these operations; each does nothing here, and the element
// classes override what they need. OnPrint and OnPrinted name report
// script procedures run with the element as sender.
class TqzrPrintable : public TqzrControl
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QString OnPrint READ OnPrint WRITE SetOnPrint)
    Q_PROPERTY(QString OnPrinted READ OnPrinted WRITE SetOnPrinted)

public:
    explicit TqzrPrintable(QObject *owner = nullptr);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    QString OnPrint() const { return FOnPrint; }
    void SetOnPrint(const QString &Value) { FOnPrint = Value; }
    QString OnPrinted() const { return FOnPrinted; }
    void SetOnPrinted(const QString &Value) { FOnPrinted = Value; }

    // Once per run, before any record.
    virtual void Prepare() {}
    // Makes the element a global of the report script under its name.
    virtual void ScriptRegister(ScriptEngine &Script);
    virtual void ScriptBind(ScriptEngine &) {}
    // Run the procedures named by OnPrint and OnPrinted.
    virtual void DoOnPrint();
    virtual void DoOnPrinted();
    // The per-record step of an element in a band's notify list.
    virtual void DoAggregate() {}
    // After every element's DoOnPrint, before any element prints.
    virtual void PrepareForPrint() {}
    // True when the last pass left something for the next page.
    virtual bool HasMore() const { return false; }
    virtual void Print(int, int) {}
    virtual void Pdf(int, int) {}

    // The band that holds the element; nullptr outside one.
    TqzrCustomBand *Band() const;
    // The report the element prints for; nullptr outside a run.
    TqzrReport *Report() const;

private:
    void RunEvent(const QString &Procedure);

    bool FEnabled = true;
    QString FOnPrint;
    QString FOnPrinted;
};
