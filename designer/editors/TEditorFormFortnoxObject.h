#pragma once

#include "designer/editors/TEditorFormServiceObject.h"

// The editor of the accounting service's object action: access token and
// client secret (masked), the kind and its parameter, and the template with
// the service's samples of an article, a customer, an order and a supplier.
class TEditorFormFortnoxObject : public TEditorFormServiceObject
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFortnoxObject(QWidget *parent = nullptr);
};
