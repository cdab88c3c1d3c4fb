#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "platform/spreadsheet/SpreadsheetWorkbook.h"

// Holds one workbook for the Excel read and write actions: loaded from its
// file when the file exists, else the workbook it already holds (empty at
// first). Once anything was written into it, it is saved to the file when
// its parent action has run all its children or when the run ends,
// whichever comes first, at most once per Execute.
class TExcelObjectAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER FileName)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpExcelObject; }
    static int GetImageIndex() { return 107; }

    // Template of the workbook's file (a stored name).
    QString FileName;

    void Execute() override;
    void ParentFinished() override;
    void UnPrepare() override;
    void Validate() override;
    const NameRules &GetNameRules() const override;

    // The cell's text in the workbook held now.
    QString CellText(int Sheet, int Col, int Row) const;
    // Writes the text into the workbook, which is then saved at the next
    // saving moment.
    void WriteCellText(int Sheet, int Col, int Row, const QString &Text);

    const SpreadsheetWorkbook &Workbook() const { return FExcel; }

private:
    void SaveOnce();

    // Lives as long as the action, across Executes and runs.
    SpreadsheetWorkbook FExcel;
    // The expanded file name of the last Execute.
    QString FFile;
    // Set by the first write and never cleared.
    bool FSave = false;
    // Cleared by Execute, set when this Execute's workbook was saved.
    bool FSaved = false;
};
