#pragma once

#include "designer/formdesign/TPropertyEditor.h"

// The base of child rows that edit a part of their parent's property: it
// shares the parent editor's designer and edited objects.
class TNestedProperty : public TPropertyEditor
{
public:
    explicit TNestedProperty(const TPropertyEditor &Parent);
};
