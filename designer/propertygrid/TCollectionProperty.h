#pragma once

#include "designer/formdesign/TClassProperty.h"

// A collection (TCollection): the edit button opens the collection editor
// of the edited component.
class TCollectionProperty : public TClassProperty
{
public:
    using TClassProperty::TClassProperty;

    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};
