#pragma once

#include "core/gui/CodeEditor.h"
#include "designer/editors/TActionEditFrame.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// What the XML and JSON object editors share: page "Details" with the
// section "Source": the radio buttons "File name", "Variable" and
// "Template", the file-name box with its browse button, the variable box
// and the template in a highlighted code box. A stored source selects its
// button; the automatic one selects "File name" when a file name is set,
// else "Variable" when a variable is, else "Template". Saving always
// stores an explicit source.
class TEditorFormDocumentObject : public TActionEditFrame
{
    Q_OBJECT

public:
    QRadioButton *rbFileName = nullptr;
    QRadioButton *rbVariable = nullptr;
    QRadioButton *rbTemplate = nullptr;
    QLineEdit *eFileName = nullptr;
    QPushButton *btnBrowse = nullptr;
    QLineEdit *eVariable = nullptr;
    CodeEditor *eTemplate = nullptr;

    // The browse button: a file-open dialog; the chosen file's full name
    // goes into the file-name box.
    void BrowseClick();

protected:
    TEditorFormDocumentObject(const QString &FileFilter, CodeEditor::Language Highlighting, QWidget *parent);

    EditorBindings Bindings() const override;
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    QString m_fileFilter;
};
