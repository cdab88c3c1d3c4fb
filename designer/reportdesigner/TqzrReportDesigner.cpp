#include "designer/reportdesigner/TqzrReportDesigner.h"

#include "core/support/Exception.h"
#include "designer/reportdesigner/EventProcedures.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "report/TqzrForm.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"

#include <QPlainTextEdit>
#include <QScopeGuard>

namespace T = ReportDesignerTexts;

namespace {

TqzrReportDesigner *&TheInstance()
{
    static TqzrReportDesigner *instance = nullptr;
    return instance;
}

// Refuses a second designer before anything of it is built.
QObject *NoOtherDesigner(QObject *owner)
{
    if (TheInstance())
        throw Exception(T::AlreadyPresent);
    return owner;
}

} // namespace

TqzrReportDesigner::TqzrReportDesigner(QObject *owner)
    : TqzrDesigner(NoOtherDesigner(owner))
{
    TheInstance() = this;
}

TqzrReportDesigner::~TqzrReportDesigner()
{
    DeselectAll();
    FCustomMenus.clear();
    FreeDesignForm();
    if (ActiveReportDesigner() == this)
        SetActiveReportDesigner(nullptr);
    TheInstance() = nullptr;
}

TqzrReportDesigner *TqzrReportDesigner::Instance()
{
    return TheInstance();
}

TqzrControl *TqzrReportDesigner::GetSelected(int Index) const
{
    return FSelectedControls.value(Index).data();
}

void TqzrReportDesigner::Execute()
{
    if (!FReport)
        throw Exception(T::ReportNotAssigned);
    SetActiveReportDesigner(this);
    const auto inactive = qScopeGuard([] { SetActiveReportDesigner(nullptr); });
    TqzrDesignForm form(this);
    form.exec();
}

TqzrForm *TqzrReportDesigner::CreateDesignForm()
{
    FreeDesignForm();
    FDesignForm = new TqzrForm;
    FDesignForm->setObjectName(T::DesignFormName);
    if (FReport) {
        FDesignForm->Path = FReport->Path;
        FReport->SetDesignForm(FDesignForm);
    }
    return FDesignForm;
}

void TqzrReportDesigner::FreeDesignForm()
{
    FSelectedControls.clear();
    delete FDesignForm;
    FDesignForm = nullptr;
}

void TqzrReportDesigner::LoadDesignFromReport()
{
    if (FLoadDesign)
        FLoadDesign();
}

QStringList TqzrReportDesigner::CodeLines() const
{
    if (!FCodeEditor)
        return {};
    const QString text = FCodeEditor->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TqzrReportDesigner::RemoveUnassignedEvents()
{
    ::RemoveUnassignedEvents(FDesignForm, ReportScriptProcedures(CodeLines()));
}

void TqzrReportDesigner::RegisterMenu(const QString &Caption, std::function<void(QObject *Sender)> AOnExecute)
{
    FCustomMenus.append({Caption, std::move(AOnExecute)});
}

void TqzrReportDesigner::SelectComponent(QObject *AComponent)
{
    auto *control = qobject_cast<TqzrControl *>(AComponent);
    if (!control || control == FDesignForm)
        return;
    DeselectAll();
    SelectControl(control);
}

void TqzrReportDesigner::Deselect(TqzrControl *AControl)
{
    FSelectedControls.removeAll(AControl);
    if (OnSelect)
        OnSelect(this);
}

void TqzrReportDesigner::CreateControl(TqzrControl *, int, int)
{
    // Creating an element on a click belongs to the design surface.
}

void TqzrReportDesigner::SelectControl(TqzrControl *AControl)
{
    if (!AControl)
        return;
    if (FSelectedControls.contains(AControl))
        FSelectedControls.removeAll(AControl);
    else
        FSelectedControls.append(AControl);
    if (OnSelect)
        OnSelect(this);
}

void TqzrReportDesigner::DeselectAll()
{
    if (FSelectedControls.isEmpty())
        return;
    FSelectedControls.clear();
    if (OnSelect)
        OnSelect(this);
}

void TqzrReportDesigner::StartMove(TqzrControl *)
{
    // Moving belongs to the design surface; the state stays fdsNone.
}

void TqzrReportDesigner::DrawMove() {}

void TqzrReportDesigner::EndMove()
{
    FState = fdsNone;
}

void TqzrReportDesigner::RepositionHandles() {}

void TqzrReportDesigner::Popup(TqzrControl *)
{
    if (OnPopup)
        OnPopup(this);
}
