#include "designer/formdesign/TClassProperty.h"

TPropertyAttributes TClassProperty::GetAttributes() const
{
    return paSubProperties | paMultiSelect | paReadOnly;
}

QString TClassProperty::GetValue() const
{
    return u'(' + GetPropTypeName() + u')';
}
