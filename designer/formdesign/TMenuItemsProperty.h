#pragma once

#include "designer/formdesign/TClassProperty.h"

// The editor of a menu's items: the edit button opens the menu designer on
// the edited menu.
class TMenuItemsProperty : public TClassProperty
{
public:
    using TClassProperty::TClassProperty;

    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};
