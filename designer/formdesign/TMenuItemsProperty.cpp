/*
 * Opens the menu designer for the first edited object, the menu being handed over before the form
 * is shown.
 */
#include "designer/formdesign/TMenuItemsProperty.h"

#include "designer/formdesign/IPropEditorDesigner.h"
#include "designer/formdesign/MenuComponent.h"
#include "designer/formdesign/TMenuDesignerForm.h"

TPropertyAttributes TMenuItemsProperty::GetAttributes() const
{
    return paDialog;
}

void TMenuItemsProperty::Edit()
{
    // An object that is not a MenuComponent gives null here and nothing opens.
    auto *menu = qobject_cast<MenuComponent *>(GetComponent(0));
    if (!menu)
        return;
    TMenuDesignerForm *form = TMenuDesignerForm::Open(Designer());
    form->SetMenu(menu);
    if (Designer())
        Designer()->EditorOpened(form);
    form->show();
}
