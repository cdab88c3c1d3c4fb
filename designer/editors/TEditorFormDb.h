#pragma once

#include "designer/editors/DbEditFrame.h"

// The base of the database editors that do not iterate: the page "Details"
// with the database list only.
class TEditorFormDb : public DbEditFrame
{
    Q_OBJECT

public:
    explicit TEditorFormDb(QWidget *parent = nullptr);
};
