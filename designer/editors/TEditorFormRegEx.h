#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the RegEx action: a regular expression and the text it is matched against.
class TEditorFormRegEx : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormRegEx(QWidget *parent = nullptr);
};
