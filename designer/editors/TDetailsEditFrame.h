#pragma once

#include "core/gui/CodeEditor.h"
#include "designer/editors/TActionEditFrame.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TJuxtornScript;

// The base of the editors that add one page "Details" after General with a
// section heading and labelled controls, each bound to one property of the
// action. A derived editor's constructor calls the Add... functions in the
// order the controls appear; each adds its control, its label and its row
// of the binding table.
class TDetailsEditFrame : public TActionEditFrame
{
    Q_OBJECT

public:
    explicit TDetailsEditFrame(QWidget *parent = nullptr);

    // The label shown beside a control (the object name with "lbl" in place
    // of its kind prefix); nullptr for a control without one.
    QLabel *LabelOf(const QWidget *control) const;

protected:
    EditorBindings Bindings() const override;
    void LoadFromAction() override;
    void SaveToAction() override;

    // Starts the page (on the first call) and a section under its heading.
    void AddSection(const QString &heading, const QString &pageName = QStringLiteral("tbDetails"),
                    const QString &pageCaption = QString());
    QLineEdit *AddTextBox(const QString &name, const QString &label, const QString &property, bool popup = true);
    // A box of a whole number; saving anything else fails.
    QLineEdit *AddIntegerBox(const QString &name, const QString &label, const QString &property);
    // A drop-down list whose position is the property's value.
    QComboBox *AddList(const QString &name, const QString &label, const QString &property,
                       const QStringList &items);
    QCheckBox *AddCheck(const QString &name, const QString &caption, const QString &property);
    // A text box with a "..." button that puts a file chosen in a file-open
    // (or file-save) dialog with the filter ("Caption (*.x)|*.x") into it.
    QLineEdit *AddFileBox(const QString &name, const QString &label, const QString &property,
                          const QString &filter, bool saveDialog = false);
    // A one-line expression box (Tag 100) with its Define button "...",
    // which edits the text in the expression selector.
    CodeEditor *AddExpressionBox(const QString &name, const QString &label, const QString &property,
                                 bool popup);
    // The drop-down list of the actions that can receive the result: "this"
    // first, then every other action of the script that takes a value. It
    // is bound to AssignResultTo; a name no longer in the list loads as
    // "this".
    QComboBox *AddResultTargetList(const QString &name, const QString &label);
    // Any other control in a labelled row, bound by the given row (none
    // when its Control is empty).
    void AddRow(const QString &label, QWidget *control, const EditorBinding &binding = {});
    // Ends the page: the rows keep to the top.
    void EndPage();

    QWidget *Page() const { return m_page; }
    TJuxtornScript *Script() const;

    // The Define button's work: the selector in its "Define expression"
    // mode over the box's text; OK replaces the text, Cancel leaves it.
    void DefineExpression(CodeEditor *box);
    // The "..." work of a file box.
    void BrowseFile(QLineEdit *box, const QString &filter, bool saveDialog);

private:
    QLabel *addLabel(const QString &name, const QString &label);
    void bind(const QString &control, const QString &property, EditorBinding::Kind kind, bool popup);

    QWidget *m_page = nullptr;
    QGridLayout *m_grid = nullptr;
    EditorBindings m_rows;
    QComboBox *m_resultTargets = nullptr;
};
