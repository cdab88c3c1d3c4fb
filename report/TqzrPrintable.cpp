#include "report/TqzrPrintable.h"

#include "platform/reportscript/ScriptEngine.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

TqzrPrintable::TqzrPrintable(QObject *owner)
    : TqzrControl(owner)
{
}

void TqzrPrintable::ScriptRegister(ScriptEngine &Script)
{
    Script.setGlobal(objectName(), this);
}

void TqzrPrintable::DoOnPrint()
{
    RunEvent(FOnPrint);
}

void TqzrPrintable::DoOnPrinted()
{
    RunEvent(FOnPrinted);
}

TqzrCustomBand *TqzrPrintable::Band() const
{
    for (QObject *holder = parent(); holder; holder = holder->parent()) {
        if (auto *band = qobject_cast<TqzrCustomBand *>(holder))
            return band;
    }
    return nullptr;
}

TqzrReport *TqzrPrintable::Report() const
{
    const TqzrCustomBand *band = Band();
    return band ? band->GetPage()->Report() : nullptr;
}

void TqzrPrintable::RunEvent(const QString &Procedure)
{
    if (Procedure.isEmpty())
        return;
    if (TqzrReport *report = Report())
        report->RunScriptProc(Procedure, this);
}
