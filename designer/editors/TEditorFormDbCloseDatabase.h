#pragma once

#include "designer/editors/TEditorFormDb.h"

// The close-database action's editor: the database list only.
class TEditorFormDbCloseDatabase : public TEditorFormDb
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDbCloseDatabase(QWidget *parent = nullptr);
};
