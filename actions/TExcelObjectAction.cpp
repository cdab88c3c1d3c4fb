#include "actions/TExcelObjectAction.h"

#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"

#include <QFileInfo>

void TExcelObjectAction::Execute()
{
    // An iterator runs its children without telling them that it finished,
    // so writes of the previous pass would be lost when this pass loads the
    // next file: they go to the previous file first. That is the save the
    // previous Execute never made.
    if (!FSaved && FExcel.Modified() && !FFile.isEmpty())
        SaveOnce();
    FSaved = false;
    FFile = StoredPath(GetProject()->GetVarText(FileName, nfaException));
    if (QFileInfo(FFile).isFile()) {
        FExcel.LoadFromFile(FFile);
        LogExecuted(ActionTexts::ExcelOpen.arg(FFile));
    } else {
        LogExecuted(ActionTexts::ExcelCreate.arg(FFile));
    }
}

void TExcelObjectAction::ParentFinished()
{
    TJuxActionBase::ParentFinished();
    if (FSave && !FSaved)
        SaveOnce();
}

void TExcelObjectAction::UnPrepare()
{
    TJuxActionBase::UnPrepare();
    if (FSave && !FSaved)
        SaveOnce();
}

void TExcelObjectAction::SaveOnce()
{
    // Marked first: a save that fails is not tried again for this Execute.
    FSaved = true;
    FExcel.SaveToFile(FFile);
}

void TExcelObjectAction::Validate()
{
    TJuxActionBase::Validate();
    if (FileName.isEmpty())
        Errors.append(ActionTexts::DefineFilename);
}

QString TExcelObjectAction::CellText(int Sheet, int Col, int Row) const
{
    return FExcel.CellText(Sheet, Col, Row);
}

void TExcelObjectAction::WriteCellText(int Sheet, int Col, int Row, const QString &Text)
{
    FExcel.SetCellText(Sheet, Col, Row, Text);
    FSave = true;
}

const NameRules &TExcelObjectAction::GetNameRules() const
{
    static const NameRules rules{
        {"FileName", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
