#pragma once

#include "designer/editors/TEditorFormServiceFunction.h"

// The editor of the workforce service's action: the API key (masked), the
// function and the call's parameters. The service's address is not edited
// here; the action keeps its own.
class TEditorFormFlexForce : public TEditorFormServiceFunction
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFlexForce(QWidget *parent = nullptr);
};
