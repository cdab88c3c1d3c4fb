#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Tokenize action: splits the input at each token.
class TEditorFormTokenize : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormTokenize(QWidget *parent = nullptr);
};
