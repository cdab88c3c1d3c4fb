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
    // The template sample of a kind's value name; empty when the kind has
    // none.
    using SampleSource = QString (*)(const QString &kindValueName);
    // Ends "Details" and adds "Template", bound to Template; "Load" takes
    // the selected kind's sample from samples.
    void AddTemplatePage(CodeEditor::Language highlighting, SampleSource samples);
    // A new action first offers to copy these properties from another
    // action of its class, asking with prompt.
    void CopySettingsOnNewAction(const QString &prompt, const QStringList &properties);

    void SetNewActionDefaults() override;
    EditorBindings Bindings() const override;
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    EditorBindings m_templateRows;
    SampleSource m_samples = nullptr;
    QString m_copyPrompt;
    QStringList m_copiedProperties;
};
