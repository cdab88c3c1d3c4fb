#pragma once

#include "report/TFont.h"

// The font of report layouts: it keeps the point size and never the pixel
// height, so a layout reads the same on screens of any resolution. A stored
// Height (older layouts hold one) is still read.
class TqzrFont : public TFont
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Size")
    Q_PROPERTY(int Height READ Height WRITE SetHeight STORED false)
    Q_PROPERTY(int Size READ Size WRITE SetSize)

public:
    Q_INVOKABLE explicit TqzrFont(QObject *parent = nullptr);
};
