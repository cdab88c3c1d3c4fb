#pragma once

#include "designer/editors/TEditorFormServiceFunction.h"

// The editor of the e-commerce stock service's action: its one function and
// the call's parameters.
class TEditorFormECommerce : public TEditorFormServiceFunction
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormECommerce(QWidget *parent = nullptr);
};
