#pragma once

#include "designer/editors/TDetailsEditFrame.h"

#include <QStringList>

class QPushButton;
class ServiceKindList;

// What the object editors of the outside services share: page "Details"
// with the section "Details", the "Action:" list of the action's kinds
// (bound to ObjectType by value) and, for the editors that keep a template
// document, page "Template" with the document in a code box and the
// buttons "Load" (the service's sample of the selected kind) and "Clear".
class TEditorFormServiceObject : public TDetailsEditFrame
{
    Q_OBJECT

public:
    ServiceKindList *eAction = nullptr;
    CodeEditor *eTemplate = nullptr;
    QPushButton *btnLoad = nullptr;
    QPushButton *btnClear = nullptr;

    // The sample of the selected kind replaces the template; a kind without
    // one only says so.
    void btnLoadClick();
    void btnClearClick();

    // A caption of the kind list and the name of its kind's value.
    struct Kind
    {
        QString Caption;
        QString ValueName;
    };

protected:
    explicit TEditorFormServiceObject(QWidget *parent);

    // A masked box of a secret, with the editor popup.
    QLineEdit *AddSecretBox(const QString &name, const QString &label, const QString &property);
    ServiceKindList *AddKindList(const QList<Kind> &kinds);
    // The kinds of captions and value names given in the same order.
    static QList<Kind> Kinds(const QStringList &captions, const QStringList &valueNames);
    // Ends "Details" and adds "Template", bound to Template.
    void AddTemplatePage(CodeEditor::Language highlighting);

    // The template sample of a kind; empty when the kind has none.
    virtual QString SampleFor(const QString &kindValueName) const;
    // The copy-settings step of a new action: the candidates are the other
    // actions of this action's class.
    void CopySettingsFromSameKind(const QString &prompt, const QStringList &properties);

    EditorBindings Bindings() const override;
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    EditorBindings m_templateRows;
};
