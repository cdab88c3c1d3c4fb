/*
 * Lets an action take over chosen properties from another action of the same script.
 * CopySettingsFromAnother collects the matching children of the script into the dialog, runs it
 * modally and copies the properties by name once a choice is confirmed. The list items carry
 * guarded pointers to the actions, so the dialog owns none of them. The OK button and a double
 * click both end in OkClick, which closes the dialog only while SelectedAction gives an action.
 */
#include "designer/editors/TCopyPropertiesForm.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"
#include "designer/ActionImageList.h"
#include "designer/ActionKind.h"
#include "designer/editors/EditorTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ActionRole = Qt::UserRole;

const ActionImageList &Pictures()
{
    // Built on the first call and then shared by every later dialog.
    static const ActionImageList pictures;
    return pictures;
}

} // namespace

TCopyPropertiesForm::TCopyPropertiesForm(QWidget *parent)
    : QDialog(parent)
    , Label1(new QLabel(this))
    , ListBox1(new QListWidget(this))
{
    setWindowTitle(EditorTexts::CopyPropertiesCaption);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setIconSize(QSize(ActionImageList::ImageSize, ActionImageList::ImageSize));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(EditorTexts::CaptionOK, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(EditorTexts::CaptionCancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TCopyPropertiesForm::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TCopyPropertiesForm::OkClick);
}

void TCopyPropertiesForm::AddAction(TJuxScriptAction *action)
{
    // An action without this property gives an invalid QVariant, which converts to an empty string
    // and so leads to the name alone.
    const QString description = action->property("Description").toString();
    const QString text = description.isEmpty() ? action->objectName()
                                               : action->objectName() + QStringLiteral(" - ") + description;
    auto *item = new QListWidgetItem(Pictures().Icon(ActionKind::ImageIndexOf(action)), text, ListBox1);
    // QPointer turns null when the action is destroyed, so SelectedAction then answers null
    // instead of a dangling pointer.
    item->setData(ActionRole, QVariant::fromValue(QPointer<QObject>(action)));
}

TJuxScriptAction *TCopyPropertiesForm::SelectedAction() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    // An item can stay current after it was deselected, for example with Ctrl and a click, so
    // being current is not enough.
    if (!item || !item->isSelected())
        return nullptr;
    return qobject_cast<TJuxScriptAction *>(item->data(ActionRole).value<QPointer<QObject>>().data());
}

void TCopyPropertiesForm::OkClick()
{
    if (SelectedAction())
        accept();
}

void CopySettingsFromAnother(TJuxScriptAction *Action, const QList<const QMetaObject *> &Candidates,
                             const QString &Prompt, const QStringList &Properties, QWidget *parent)
{
    TJuxtornScript *script = Action->GetProject();
    if (!script)
        return;
    TCopyPropertiesForm form(parent);
    form.Label1->setText(Prompt);
    for (QObject *child : script->children()) {
        auto *action = qobject_cast<TJuxScriptAction *>(child);
        if (!action || action == Action)
            continue;
        for (const QMetaObject *candidate : Candidates) {
            // inherits() also holds for the candidate class itself, so exact matches and derived
            // classes are both listed.
            if (action->metaObject()->inherits(candidate)) {
                form.AddAction(action);
                // Stops at the first match; an action that fits two candidate classes would
                // otherwise appear twice.
                break;
            }
        }
    }
    // The count is tested first, so exec() is not reached with an empty list.
    if (form.ListBox1->count() == 0 || form.exec() != QDialog::Accepted)
        return;
    const TJuxScriptAction *source = form.SelectedAction();
    if (!source)
        return;
    // Names are resolved at run time: one that the source lacks reads as an invalid QVariant, and
    // no error is reported here.
    for (const QString &name : Properties)
        Action->setProperty(name.toLatin1().constData(), source->property(name.toLatin1().constData()));
}
