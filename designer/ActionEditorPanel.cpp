/*
 * Shows the editor frame that belongs to the selected action, under a banner with the kind of
 * action and a hidden one for errors. ShowEditor drops the old frame, has CreateEditorFrame build
 * the new one from the class in the action's registry entry, and then drives it through
 * IActionEditFrame. Edits reach the action only through SaveEditor.
 */
#include "designer/ActionEditorPanel.h"

#include "core/script/ActionRegistry.h"
#include "core/script/TJuxScriptAction.h"
#include "designer/ActionTreeController.h"
#include "designer/IActionEditFrame.h"

#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

ActionEditorPanel::ActionEditorPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("EditPanel");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    lblActionKind = createBanner("lblActionKind", QPalette::AlternateBase);
    layout->addWidget(lblActionKind);
    // Failures look like a tooltip and show only when there are some.
    lblErrors = createBanner("lblErrors", QPalette::ToolTipBase);
    lblErrors->setForegroundRole(QPalette::ToolTipText);
    lblErrors->hide();
    layout->addWidget(lblErrors);
    m_editorHost = new QWidget(this);
    m_editorHost->setObjectName("EditorHost");
    auto *hostLayout = new QVBoxLayout(m_editorHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editorHost, 1);
}

QLabel *ActionEditorPanel::createBanner(const QString &name, QPalette::ColorRole background)
{
    auto *label = new QLabel(this);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(background);
    label->setMargin(4);
    return label;
}

void ActionEditorPanel::ShowEditor(TJuxScriptAction *action, bool NewAction)
{
    // Painting stops while frames are swapped, to avoid flicker; the guard turns it on again
    // however the method is left.
    m_editorHost->setUpdatesEnabled(false);
    const auto enableUpdates = qScopeGuard([this] { m_editorHost->setUpdatesEnabled(true); });
    lblErrors->hide();
    // Comes before the banner is set, since it clears that text. It does not save, so wanted edits
    // need SaveEditor first.
    CloseEditor();
    lblActionKind->setText(ActionKindDescription(action));
    if (QWidget *frame = CreateEditorFrame(FindRegisteredAction(action), action, NewAction)) {
        m_editorFrame = frame;
        m_editedAction = action;
        // Cannot be null, as CreateEditorFrame returns only frames that passed this cast.
        // SetAction and EditAction have already run there, before Init and Load.
        auto *editor = dynamic_cast<IActionEditFrame *>(frame);
        editor->SetIsNewAction(NewAction);
        editor->Init();
        editor->Load();
        if (NewAction)
            editor->FocusNewAction();
    }
}

void ActionEditorPanel::ShowErrors(const QString &Text)
{
    lblErrors->setText(Text);
    lblErrors->show();
}

void ActionEditorPanel::ReloadEditor()
{
    if (auto *editor = dynamic_cast<IActionEditFrame *>(m_editorFrame.data()))
        editor->Load();
}

// False means that no editor was open.
bool ActionEditorPanel::SaveEditor()
{
    if (!m_editorFrame)
        return false;
    SaveEditorFrame(m_editorFrame);
    return true;
}

void ActionEditorPanel::CloseEditor()
{
    lblActionKind->clear();
    delete m_editorFrame.data();
}

QWidget *ActionEditorPanel::CreateEditorFrame(const TRegisteredJuxScriptAction *entry,
                                              TJuxScriptAction *action, bool NewAction)
{
    Q_UNUSED(NewAction);
    // An unregistered action or one without an editor class is no error: the panel just stays
    // empty.
    if (!entry || !entry->EditorClass)
        return nullptr;
    // Needs an invokable constructor taking a QWidget pointer; without one the result is null,
    // which the test below also covers.
    QObject *created = entry->EditorClass->newInstance(Q_ARG(QWidget *, m_editorHost));
    auto *frame = qobject_cast<QWidget *>(created);
    auto *editor = dynamic_cast<IActionEditFrame *>(created);
    // A frame must be both a widget and an IActionEditFrame; anything else is deleted here, as
    // nobody else would use it.
    if (!frame || !editor) {
        delete created;
        return nullptr;
    }
    editor->SetAction(action);
    editor->EditAction();
    m_editorHost->layout()->addWidget(frame);
    return frame;
}

void ActionEditorPanel::SaveEditorFrame(QWidget *frame)
{
    if (auto *editor = dynamic_cast<IActionEditFrame *>(frame))
        editor->Save();
}
