/*
 * Requests all rows with the expanded settings and loops over them unfiltered.
 */
#include "actions/TCdsTableAction.h"

void TCdsTableAction::Execute()
{
    IterateRows(CdsRequest::AllRows(ExpandedSettings()));
}
