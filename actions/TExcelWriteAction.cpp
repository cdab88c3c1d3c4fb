/*
 * Expands each item's address and value and writes the text to that cell through the linked Excel
 * object, in list order. Renames and reference searches go both to the base class and to the
 * items, always under WriteRules().
 */
#include "actions/TExcelWriteAction.h"

#include "core/script/TJuxtornScript.h"

void TExcelWriteAction::Execute()
{
    TExcelObjectAction &object = m_link.Require();
    TJuxtornScript &script = *GetProject();
    for (int i = 0; i < m_values->count(); ++i) {
        const TExcelValue &item = *m_values->GetItem(i);
        // Items are expanded one at a time, so an address text that is no integer raises its error
        // after the earlier items have already been written.
        const ExcelCellAddress cell = TExcelValues::ExpandedAddress(item, script);
        const QString value = script.GetVarText(item.Value, nfaException);
        object.WriteCellText(cell.Sheet, cell.Col, cell.Row, value);
        LogExecuted(ActionTexts::ExcelWrite.arg(value, QString::number(cell.Sheet), QString::number(cell.Col),
                                                  QString::number(cell.Row)));
    }
}

void TExcelWriteAction::RenameAction(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameAction(oldName, newName);
    m_values->RenameAction(TExcelValues::WriteRules(), oldName, newName);
}

void TExcelWriteAction::RenameParameter(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameParameter(oldName, newName);
    m_values->RenameParameter(TExcelValues::WriteRules(), oldName, newName);
}

bool TExcelWriteAction::References(const QString &name)
{
    return m_values->References(TExcelValues::WriteRules(), name) || TJuxActionBase::References(name);
}
