/*
 * Only forwards the parent; the differences from TFont are property declarations.
 */
#include "report/TqzrFont.h"

TqzrFont::TqzrFont(QObject *parent)
    : TFont(parent)
{
}
