/*
 * Resolves a value name to a workbook cell at the moment it is asked for, while Execute itself
 * does nothing. The cell address is expanded on each request, so the same name can give another
 * cell once a variable has changed. Renames and reference searches cover the items as well as the
 * base class's part.
 */
#include "actions/TExcelReadAction.h"

#include "core/script/TJuxtornScript.h"

Variant TExcelReadAction::GetValue(const QString &s, bool canReturnNull)
{
    Q_UNUSED(canReturnNull);
    const TExcelValue *item = m_values->FindValue(s);
    if (!item)
        return Variant();
    // Asked for only after the name was found, so an unknown name gives an empty Variant without
    // touching the link.
    TExcelObjectAction &object = m_link.Require();
    const ExcelCellAddress cell = TExcelValues::ExpandedAddress(*item, *GetProject());
    return Variant(object.CellText(cell.Sheet, cell.Col, cell.Row));
}

void TExcelReadAction::GetVariables(QStringList &sl)
{
    TJuxActionBase::GetVariables(sl);
    for (int i = 0; i < m_values->count(); ++i)
        sl.append(objectName() + u'.' + m_values->GetItem(i)->Value);
}

void TExcelReadAction::RenameAction(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameAction(oldName, newName);
    m_values->RenameAction(TExcelValues::ReadRules(), oldName, newName);
}

void TExcelReadAction::RenameParameter(const QString &oldName, const QString &newName)
{
    TJuxActionBase::RenameParameter(oldName, newName);
    m_values->RenameParameter(TExcelValues::ReadRules(), oldName, newName);
}

bool TExcelReadAction::References(const QString &name)
{
    return m_values->References(TExcelValues::ReadRules(), name) || TJuxActionBase::References(name);
}
