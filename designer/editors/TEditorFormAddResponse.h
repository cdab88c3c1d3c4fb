#pragma once

#include "designer/editors/TDetailsEditFrame.h"

class QCheckBox;
class QLineEdit;
class TqzValueListEditor;

// The editor of the action that adds a row to the response: the row number
// and the value of each field. Without "Custom fields" the fields are those
// of the request the script expects and only their values are typed; with
// it the user names the fields (adding, renaming and deleting rows, names
// unique).
class TEditorFormAddResponse : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormAddResponse(QWidget *parent = nullptr);

    // Sets what the rows allow from the "Custom fields" box.
    void cbCustomFieldsClick();
    // A new empty row to name, when keys may be edited; its row number or -1.
    int AddRow();
    // Removes the current row, when keys may be edited.
    void DeleteRow();

    QLineEdit *eRowId = nullptr;
    QCheckBox *cbCustomFields = nullptr;
    TqzValueListEditor *eParameters = nullptr;
    QCheckBox *cbCustomResponse = nullptr;
    QLineEdit *eResponse = nullptr;

protected:
    void LoadFromAction() override;
    void SaveToAction() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyKeyOptions();
    void keyEdited(int row);
};
