#include "designer/editors/ReportDesignFunction.h"

#include "designer/editors/EditorTexts.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrReport.h"

namespace {

// The designer saves through its events instead of a file: "Save as" is
// answered with a name, and each save hands the report's layout and script
// on.
void DesignInReportDesigner(TqzrReport &Report, const ReportSaveHandler &Save)
{
    TqzrReportDesigner designer;
    designer.OnSaveAs = [](QObject *, QString &FileName) { FileName = EditorTexts::Report::SaveAsName; };
    designer.OnSave = [&Report, &Save](QObject *, const QString &, bool &Saved) {
        Save(Report.Page(), Report.Code());
        Saved = true;
    };
    designer.SetReport(&Report);
    designer.Execute();
}

ReportDesignFunction &Installed()
{
    static ReportDesignFunction function;
    return function;
}

} // namespace

ReportDesignFunction InstalledReportDesignFunction()
{
    return Installed() ? Installed() : ReportDesignFunction(&DesignInReportDesigner);
}

ReportDesignFunction SetReportDesignFunction(ReportDesignFunction function)
{
    ReportDesignFunction previous = std::move(Installed());
    Installed() = std::move(function);
    return previous;
}
