/*
 * Replaces the window title and the text properties of a widget and its descendants with their
 * translations, in place. Both entry points share one tree walk, which returns at once for a null
 * root.
 */
#include "core/gui/TranslateForm.h"

#include "core/support/Translate.h"

#include <QWidget>

namespace {

const char *const TranslatedProperties[] = {"text", "title", "placeholderText", "toolTip"};

void translateProperties(QObject *object)
{
    for (const char *name : TranslatedProperties) {
        // A property the object lacks comes back as an invalid QVariant and fails the type test,
        // so one list serves all widget classes.
        const QVariant value = object->property(name);
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
            object->setProperty(name, TranslateText(value.toString()));
    }
}

void translateTree(QWidget *root)
{
    if (!root || !HasTranslator())
        return;
    if (!root->windowTitle().isEmpty())
        root->setWindowTitle(TranslateText(root->windowTitle()));
    translateProperties(root);
    for (QWidget *child : root->findChildren<QWidget *>())
        translateProperties(child);
}

} // namespace

void TranslateForm(QWidget *Form)
{
    translateTree(Form);
}

void TranslatePanel(QWidget *Panel)
{
    translateTree(Panel);
}
