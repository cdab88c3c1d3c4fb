#pragma once

#include "designer/editors/TEditorFormDocumentObject.h"

// The editor of the JSON object action: the document source on "Details".
class TEditorFormJsonObject : public TEditorFormDocumentObject
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormJsonObject(QWidget *parent = nullptr);
};
