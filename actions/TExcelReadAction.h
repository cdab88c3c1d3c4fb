#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/ExcelObjectLink.h"
#include "actions/TExcelObjectAction.h"
#include "actions/TExcelValues.h"
#include "actions/TJuxActionBase.h"

// Offers cells of the workbook of an Excel object action as its values,
// each under the name its item gives, read when asked for.
class TExcelReadAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(TExcelObjectAction *ExcelObject READ ExcelObject WRITE SetExcelObject)
    Q_PROPERTY(TExcelValues *Values READ Values CONSTANT)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpExcelRead; }
    static int GetImageIndex() { return 107; }

    TExcelObjectAction *ExcelObject() const { return m_link.Get(); }
    void SetExcelObject(TExcelObjectAction *Value) { m_link.Set(Value); }
    TExcelValues *Values() const { return m_values; }
    // Copies the items.
    void SetValues(TExcelValues *Value) { m_values->Assign(*Value); }

    void Execute() override {}
    // The text of the cell of the first item named s exactly; empty when no
    // item has that name.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;

private:
    ExcelObjectLink m_link;
    TExcelValues *m_values = new TExcelValues(this);
};
