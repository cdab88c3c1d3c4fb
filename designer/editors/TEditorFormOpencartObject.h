#pragma once

#include "designer/editors/TEditorFormServiceObject.h"

// The editor of the shop's object action: the shop's domain, its secret key
// (masked), the kind, its parameter and the delete switch, and the template
// (plain text) with the shop's sample of a product.
class TEditorFormOpencartObject : public TEditorFormServiceObject
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormOpencartObject(QWidget *parent = nullptr);
};
