/*
 * Holds what the service object editors share: a details page, a list of kinds and an optional
 * template page with sample texts. The constructor leaves the details page open so that derived
 * constructors can add rows, and AddTemplatePage closes it. Most rows travel through bindings, but
 * the kind is loaded and saved by hand as ObjectType, so derived editors must call AddKindList.
 */
#include "designer/editors/TEditorFormServiceObject.h"

#include "core/script/TJuxScriptAction.h"
#include "core/support/Notifier.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/ServiceKindList.h"
#include "designer/editors/TCopyPropertiesForm.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace EditorTexts::Services;

namespace {

const char *const ObjectTypeProperty = "ObjectType";

} // namespace

TEditorFormServiceObject::TEditorFormServiceObject(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionDetails, QStringLiteral("tbDetails"), TabDetails);
}

QLineEdit *TEditorFormServiceObject::AddSecretBox(const QString &name, const QString &label,
                                                  const QString &property)
{
    auto *box = new QLineEdit(Page());
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    AddRow(label, box, {name, property, EditorBinding::Secret, true});
    return box;
}

ServiceKindList *TEditorFormServiceObject::AddKindList(const QList<Kind> &kinds)
{
    eAction = new ServiceKindList(Page());
    eAction->setObjectName(QStringLiteral("eAction"));
    for (const Kind &kind : kinds)
        eAction->AddKind(kind.Caption, kind.ValueName);
    // Added without a binding, because LoadFromAction and SaveToAction carry the kind over
    // themselves.
    AddRow(LabelAction, eAction);
    return eAction;
}

QList<TEditorFormServiceObject::Kind> TEditorFormServiceObject::Kinds(const QStringList &captions,
                                                                     const QStringList &valueNames)
{
    // The lists must match in length. Debug builds stop here; otherwise the loop ends with the
    // shorter list, so eight captions and seven names give seven kinds.
    Q_ASSERT(captions.size() == valueNames.size());
    QList<Kind> kinds;
    for (qsizetype i = 0; i < captions.size() && i < valueNames.size(); ++i)
        kinds.append({captions.at(i), valueNames.at(i)});
    return kinds;
}

void TEditorFormServiceObject::AddTemplatePage(CodeEditor::Language highlighting, SampleSource samples)
{
    m_samples = samples;
    // Closes the details page first, so rows meant for it cannot be added after this call.
    EndPage();
    QWidget *page = AddPage(QStringLiteral("tbTemplate"), TabTemplate);
    auto *layout = new QVBoxLayout(page);
    eTemplate = new CodeEditor(page);
    eTemplate->setObjectName(QStringLiteral("eTemplate"));
    eTemplate->SetHighlighting(highlighting);
    layout->addWidget(eTemplate, 1);
    auto *buttons = new QHBoxLayout;
    btnLoad = new QPushButton(CaptionLoad, page);
    btnLoad->setObjectName(QStringLiteral("btnLoad"));
    btnClear = new QPushButton(CaptionClear, page);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    buttons->addWidget(btnLoad);
    buttons->addWidget(btnClear);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The template box sits in its own layout and not in a row made by AddRow, so its binding is
    // kept here and added in Bindings.
    m_templateRows = {{eTemplate->objectName(), QStringLiteral("Template"), EditorBinding::Lines, true}};
    connect(btnLoad, &QPushButton::clicked, this, &TEditorFormServiceObject::btnLoadClick);
    connect(btnClear, &QPushButton::clicked, this, &TEditorFormServiceObject::btnClearClick);
}

void TEditorFormServiceObject::btnLoadClick()
{
    // The sample depends on the kind selected at this moment. No sample source and an empty sample
    // are treated alike: a message appears and the template stays.
    const QString sample = m_samples ? m_samples(eAction->SelectedValueName()) : QString();
    if (sample.isEmpty()) {
        InfoMsg(CannotUseTemplate);
        return;
    }
    // Replaces the whole text, including what the user has typed, without asking.
    eTemplate->SetText(sample);
}

void TEditorFormServiceObject::btnClearClick()
{
    eTemplate->SetText(QString());
}

// Only remembers the prompt and the property names. They are used later, in SetNewActionDefaults,
// and an empty list of properties means that no copy is offered.
void TEditorFormServiceObject::CopySettingsOnNewAction(const QString &prompt, const QStringList &properties)
{
    m_copyPrompt = prompt;
    m_copiedProperties = properties;
}

// The candidates to copy from are the other actions of this action's class.
void TEditorFormServiceObject::SetNewActionDefaults()
{
    TDetailsEditFrame::SetNewActionDefaults();
    // Runs after the base class has set its defaults, so copied settings replace them.
    if (!m_copiedProperties.isEmpty())
        CopySettingsFromAnother(Action, {Action->metaObject()}, m_copyPrompt, m_copiedProperties, this);
}

EditorBindings TEditorFormServiceObject::Bindings() const
{
    // Without a template page the extra list is empty and the base bindings are returned as they
    // are.
    return TDetailsEditFrame::Bindings() + m_templateRows;
}

void TEditorFormServiceObject::LoadFromAction()
{
    TDetailsEditFrame::LoadFromAction();
    eAction->LoadFrom(Action, ObjectTypeProperty);
}

void TEditorFormServiceObject::SaveToAction()
{
    TDetailsEditFrame::SaveToAction();
    eAction->SaveTo(Action, ObjectTypeProperty);
}
