/*
 * Only passes the owner on; FLoading starts false.
 */
#include "report/TqzrForm.h"

TqzrForm::TqzrForm(QObject *owner)
    : TqzrControl(owner)
{
}
