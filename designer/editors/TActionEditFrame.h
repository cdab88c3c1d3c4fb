#pragma once

#include "core/script/IVariablesEditor.h"
#include "designer/IActionEditFrame.h"
#include "designer/editors/EditorBinding.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class TJuxScriptAction;

// The base of every action's editor frame: the General tab that all of them
// show, the calling cycle (create, EditAction, Init, Load ... Save), the
// name check on leaving the name box, and change detection against the
// action's component text as last saved. A kind whose own editor does not
// exist yet is edited by this frame alone.
//
// A derived editor adds its pages after General (AddPage), its controls'
// rows to Bindings(), and overrides the four hooks only for behaviour no row
// can describe, calling the inherited hook first.
class TActionEditFrame : public QWidget, public IActionEditFrame, public IVariablesEditor
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TActionEditFrame(QWidget *parent = nullptr);

    TJuxScriptAction *Action = nullptr;
    bool IsNewAction = false;
    QString OldName;

    // The calling cycle.
    void SetAction(TJuxScriptAction *action) override { Action = action; }
    void SetIsNewAction(bool Value) override { IsNewAction = Value; }
    void EditAction() override;
    void Init() override;
    void Load() override;
    void Save() override;
    void FocusNewAction() override;

    void GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators) override;

    // Leaving the name box: an empty, invalid, reserved or taken name is
    // replaced by a generated one, without a message.
    void eNameExit();

    // Exchange the selected row of a list view with its neighbour; the
    // selection moves with the row. Nothing at the ends or without one.
    static void MoveListItemDown(QTreeWidget *ListView);
    static void MoveListItemUp(QTreeWidget *ListView);

    QTabWidget *PageControl1 = nullptr;
    QWidget *tbGeneral = nullptr;
    QLineEdit *eName = nullptr;
    QLineEdit *eDescription = nullptr;
    QPlainTextEdit *eComment = nullptr;
    QCheckBox *eEnabled = nullptr;
    QCheckBox *eIgnoreFailure = nullptr;
    QCheckBox *eLog = nullptr;
    QPlainTextEdit *eHelp = nullptr;

protected:
    virtual void InitControls();
    virtual void SetNewActionDefaults();
    virtual void LoadFromAction();
    virtual void SaveToAction();

    // The controls bound to the action's published properties, in load and
    // save order; a derived editor appends its rows to the inherited ones.
    virtual EditorBindings Bindings() const;

    // A new page after the ones before it, its object name given.
    QWidget *AddPage(const QString &name, const QString &caption);

private:
    void createGeneralTab();
};
