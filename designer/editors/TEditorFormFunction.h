#pragma once

#include "designer/editors/TActionEditFrame.h"

#include <QStringList>

class AppendingStringGrid;

// The editor of a function: its parameter names, one a row. Saving a row
// whose name differs from the name loaded in that row renames the
// parameter's references (Function.Name) in every action of the script; an
// emptied row removes the parameter and renames nothing.
class TEditorFormFunction : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFunction(QWidget *parent = nullptr);

    AppendingStringGrid *eParameters = nullptr;

protected:
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    QString cellText(int row) const;

    // The names as loaded; later saves in the same editor compare with them.
    QStringList FOldParams;
};
