/*
 * Builds a child editor by pairing each of the parent's objects with the parent's first property
 * entry.
 */
#include "designer/formdesign/TNestedProperty.h"

TNestedProperty::TNestedProperty(const TPropertyEditor &Parent)
    : TPropertyEditor(Parent.Designer(), Parent.PropCount())
{
    for (int i = 0; i < Parent.PropCount(); ++i)
        SetPropEntry(i, Parent.GetComponent(i), Parent.GetPropInfo());
}
