#pragma once

#include "report/ProgressWindow.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class TCanvas;
class TqzPrinter;

// Host things that scripts use as objects of the platform's classes but
// that are no objects here. Each shows under the script's class name.
namespace ReportScript {

// The page printer's current canvas (PRINTER.Canvas): every call draws on
// the canvas the printer has current then. It lives as long as its printer.
class TCanvas : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("ScriptClass", "TCanvas")

public:
    static TCanvas *Of(TqzPrinter *Printer);
    // Raises as the printer does when no document is open.
    ::TCanvas *Canvas() const;

private:
    explicit TCanvas(TqzPrinter *Printer);
    QPointer<TqzPrinter> m_printer;
};

// A string-list property of an object (a memo's Lines): reads and writes go
// through the property, so the object sees every change.
class TStrings : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("ScriptClass", "TStrings")

public:
    static TStrings *Of(QObject *Host, const char *Property);
    QStringList Lines() const;
    void SetLines(const QStringList &Value);

private:
    TStrings(QObject *Host, const char *Property);
    QByteArray m_property;
};

// The progress window a script made with CreateDelamDialog; the script
// frees it (or the engine does at its end), which closes the window.
class TDelamDialog : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("ScriptClass", "TDelamDialog")

public:
    explicit TDelamDialog(std::unique_ptr<ProgressWindow> Window);
    ~TDelamDialog() override;
    ProgressWindow &Window() const { return *m_window; }

private:
    std::unique_ptr<ProgressWindow> m_window;
};

} // namespace ReportScript
