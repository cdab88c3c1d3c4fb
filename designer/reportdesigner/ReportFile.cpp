/*
 * Moves a report's three text blocks between a section file and a TqzrReport; both directions use
 * the same section names.
 */
#include "designer/reportdesigner/ReportFile.h"

#include "core/files/SectionFile.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"
#include "report/TqzrReport.h"

namespace T = ReportDesignerTexts;

void ReadReportFile(const QString &FileName, TqzrReport &Report)
{
    TqzSectionFile file;
    file.LoadFromFile(FileName);
    // INFO is optional, as WriteReportFile leaves it out when empty; without it SetInfo is not
    // called at all.
    if (const TSection *info = file.FindSection(T::SectionInfo))
        Report.SetInfo(info->Strings);
    Report.SetPage(file.SectionByName(T::SectionPage).Strings);
    Report.SetCode(file.SectionByName(T::SectionCode).Strings);
}

void WriteReportFile(const QString &FileName, const TqzrReport &Report)
{
    TqzSectionFile file;
    const auto add = [&file](const QString &name, const QStringList &lines) {
        TSection &section = file.Sections.Add();
        section.Name = name;
        section.Strings = lines;
    };
    if (!Report.Info().isEmpty())
        add(T::SectionInfo, Report.Info());
    add(T::SectionPage, Report.Page());
    add(T::SectionCode, Report.Code());
    // Up to here the sections exist only in memory.
    file.SaveToFile(FileName);
}
