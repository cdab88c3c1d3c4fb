#pragma once

#include "designer/editors/TActionEditFrame.h"

class QComboBox;
class QToolButton;
class TqzValueListEditor;

// The editor of a function call: the function, chosen from the script's
// functions, and one expression per parameter of it. The rows follow the
// chosen function's parameter list; a parameter that the previous function
// had too keeps its expression.
class TEditorFormCallFunction : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCallFunction(QWidget *parent = nullptr);

    QComboBox *eFunction = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    TqzValueListEditor *eParameters = nullptr;

    // Rebuilds the rows from the selected function's parameters.
    void eFunctionChange();
    // The row's "...": its expression edited in the expression selector.
    void eParametersEditButtonClick(int row);
    // ">": saves and selects the function in the action tree.
    void SpeedButton1Click();

protected:
    void InitControls() override;
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    void addEditButton(int row);
    void preparePopup();
};
