/*
 * Reads the guarded pointer on each call, so an object action freed meanwhile raises instead of
 * leaving a dangling reference.
 */
#include "actions/ExcelObjectLink.h"

#include "actions/ActionTexts.h"
#include "actions/TExcelObjectAction.h"
#include "core/support/Exception.h"

TExcelObjectAction &ExcelObjectLink::Require() const
{
    TExcelObjectAction *action = m_action.data();
    if (!action)
        throw Exception(ActionTexts::ExcelObjectNotSet);
    return *action;
}
