#pragma once

#include <QPointer>
#include <QString>

class TExcelObjectAction;

// The link of an Excel read or write action to the Excel object action
// whose workbook it works on, by that action's name in stored scripts. The
// link empties itself when the object action is freed.
class ExcelObjectLink
{
public:
    TExcelObjectAction *Get() const { return m_action.data(); }
    void Set(TExcelObjectAction *action) { m_action = action; }

    // The linked action; raises "Excel object not set" when there is none.
    TExcelObjectAction &Require() const;

private:
    QPointer<TExcelObjectAction> m_action;
};
