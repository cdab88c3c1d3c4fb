#pragma once

#include "designer/editors/TEditorFormServiceObject.h"

// The editor of the point-of-sale services' object action: the API key
// (masked), the kind and its parameter, and the template with the services'
// sample of an article.
class TEditorFormOpenSolutionObject : public TEditorFormServiceObject
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormOpenSolutionObject(QWidget *parent = nullptr);
};
