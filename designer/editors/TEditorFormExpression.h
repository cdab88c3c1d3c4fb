#pragma once

#include "core/values/Variant.h"
#include "designer/TFindActionForm.h"
#include "designer/editors/TDetailsEditFrame.h"

class QComboBox;
class QLineEdit;

// The editor of the expression action: the expression, where its result
// goes (chosen, never typed; "this" keeps it in the action) and the default
// value taken when the computation fails, with its type.
class TEditorFormExpression : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormExpression(QWidget *parent = nullptr);

    // The entries the result-target chooser offers: "this", the writable
    // system variables, then every other action that takes a value.
    QList<TFindActionForm::Item1> ResultTargetItems() const;
    // Button1: the chooser under the result box; OK puts the entry there.
    void Button1Click();

protected:
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    CodeEditor *eExpression = nullptr;
    QLineEdit *eResultTo = nullptr;
    QLineEdit *eValue = nullptr;
    QComboBox *eValueType = nullptr;
    Variant m_loadedDefault;
};
