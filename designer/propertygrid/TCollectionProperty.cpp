/*
 * Marks a collection property as edited by dialog and opens the collection editor, doing nothing
 * when the value is no TCollection or component 0 is missing.
 */
#include "designer/propertygrid/TCollectionProperty.h"

#include "designer/propertygrid/TCollectionEditorForm.h"
#include "platform/streaming/Collection.h"

TPropertyAttributes TCollectionProperty::GetAttributes() const
{
    return paDialog;
}

void TCollectionProperty::Edit()
{
    auto *collection = qobject_cast<TCollection *>(GetVarValue().value<QObject *>());
    if (!collection || !GetComponent(0))
        return;
    TCollectionEditorForm::Open(GetComponent(0), GetName(), Designer(), collection);
}
