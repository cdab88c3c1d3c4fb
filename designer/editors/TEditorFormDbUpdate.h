#pragma once

#include "designer/editors/TEditorFormDbFields.h"

class QCheckBox;

// The update action's editor: the key values that find the rows ("Key
// fields") and the new values of the fields ("Fields"); both grids follow
// the table's fields.
class TEditorFormDbUpdate : public TEditorFormDbFields
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDbUpdate(QWidget *parent = nullptr);

    void AddFieldKey(const QString &Key) override;
    void RefreshFieldRows() override;

    QCheckBox *eMultiUpdate = nullptr;
    TqzValueListEditor *eUpdateFields = nullptr;
    QCheckBox *cbNull = nullptr;
};
