#pragma once

#include <QString>

#include <memory>

// The label printing software the label actions drive, reduced to the calls
// they make. Objects are private to one action run and used on its thread.

// A variable of an open NiceLabel label.
class NiceLabelVariable
{
public:
    virtual ~NiceLabelVariable() = default;
    virtual void SetValue(const QString &Value) = 0;
    // The variable's name.
    virtual QString Name() = 0;
    // An integer property of the variable by its automation dispatch
    // identifier.
    virtual int IntegerProperty(int DispId) = 0;
};

// An open NiceLabel label; released when destroyed.
class NiceLabelDocument
{
public:
    virtual ~NiceLabelDocument() = default;
    // nullptr when the label has no variable of that name.
    virtual std::unique_ptr<NiceLabelVariable> Variable(const QString &Name) = 0;
    // The label's variable collection: its number of variables and the
    // variable at a position counted from 1. A failing call raises.
    virtual int VariableCount() = 0;
    virtual std::unique_ptr<NiceLabelVariable> VariableAt(int Position) = 0;
    // The label's size as its settings give it.
    virtual int Width() = 0;
    virtual int Height() = 0;
    // Writes a preview image of the given size; false on failure.
    virtual bool WritePreview(const QString &FileName, int Width, int Height) = 0;
    virtual void SetPrinterName(const QString &PrinterName) = 0;
    virtual void SetPort(const QString &Port) = 0;
    virtual QString Port() = 0;
    // Prints the number of labels the text gives; false on failure.
    virtual bool Print(const QString &Copies) = 0;
};

// A running NiceLabel engine.
class NiceLabelEngine
{
public:
    virtual ~NiceLabelEngine() = default;
    // nullptr when the engine cannot open the file.
    virtual std::unique_ptr<NiceLabelDocument> OpenLabel(const QString &FileName) = 0;
    // The text of the engine's last failure.
    virtual QString ErrorText() = 0;
    // Ends the engine; it is not used afterwards.
    virtual void Quit() = 0;
};

// The DYMO label SDK, connected while the object lives. A failing call
// raises its error.
class DymoLabelSdk
{
public:
    virtual ~DymoLabelSdk() = default;
    virtual void OpenLabel(const QString &FileName) = 0;
    virtual void SetField(const QString &Name, const QString &Value) = 0;
    virtual void SelectPrinter(const QString &PrinterName) = 0;
    virtual void Print(int Copies) = 0;
};

// Makes the engines. One backend serves the whole program: the system's own
// unless another was installed (tests install a recording one).
class LabelEngine
{
public:
    virtual ~LabelEngine() = default;

    // The engine registered under the program id ("NiceLabel6.Engine").
    virtual std::unique_ptr<NiceLabelEngine> CreateNiceEngine(const QString &ProgId) = 0;
    // The SDK registered under the class id.
    virtual std::unique_ptr<DymoLabelSdk> CreateDymoSdk(const QString &ClassId) = 0;

    static LabelEngine &Installed();
    // Installs engine (kept by the caller, alive while installed); nullptr
    // restores the system's own backend.
    static void Install(LabelEngine *engine);
};
