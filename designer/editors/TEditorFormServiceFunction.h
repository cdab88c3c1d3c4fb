#pragma once

#include "designer/editors/TDetailsEditFrame.h"

#include <QStringList>

class QComboBox;
class TqzValueListEditor;

// What the e-commerce stock and workforce editors share: on "Details" the
// "Action:" list of the functions (FunctionToCall by list position) and the
// value list of the call's parameters (Parameters). Choosing a function
// replaces the rows by its parameter names with empty values; an action
// whose parameter list is empty opens with the rows of its function.
class TEditorFormServiceFunction : public TDetailsEditFrame
{
    Q_OBJECT

public:
    QComboBox *eAction = nullptr;
    TqzValueListEditor *eParameters = nullptr;

    void eActionChange();

protected:
    // The captions of the functions, and the parameter names of each in the
    // same order.
    TEditorFormServiceFunction(QWidget *parent);
    void AddFunctionRows(const QStringList &functions, const QList<QStringList> &parameters);

    void LoadFromAction() override;

private:
    void addParameterRows();

    QList<QStringList> m_parameters;
};
