#pragma once

#include "designer/editors/TEditorFormServiceObject.h"

// The editor of the product catalogue's object action: the kind and the
// request's parameters, which show the catalogue's price order when empty.
class TEditorFormSystembolagetObject : public TEditorFormServiceObject
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormSystembolagetObject(QWidget *parent = nullptr);

protected:
    void LoadFromAction() override;
};
