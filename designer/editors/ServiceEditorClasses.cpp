/*
 * Gathers the static meta-objects of the outside-service editors into one list, built anew on each
 * call. The pointers refer to static data, so a caller neither owns nor deletes them, and building
 * the list creates no editor.
 */
#include "designer/editors/ServiceEditorClasses.h"

#include "designer/editors/TEditorFormECommerce.h"
#include "designer/editors/TEditorFormFerndalWebService.h"
#include "designer/editors/TEditorFormFlexForce.h"
#include "designer/editors/TEditorFormFortnoxObject.h"
#include "designer/editors/TEditorFormFortnoxSave.h"
#include "designer/editors/TEditorFormOpenSolutionObject.h"
#include "designer/editors/TEditorFormOpenSolutionSave.h"
#include "designer/editors/TEditorFormOpencartObject.h"
#include "designer/editors/TEditorFormOpencartSave.h"
#include "designer/editors/TEditorFormSystembolagetObject.h"

QList<const QMetaObject *> ServiceEditorClasses()
{
    // A new editor needs its include above and an entry here. It must declare Q_OBJECT itself, or
    // the entry would name its base class's meta-object.
    return {
        &TEditorFormFortnoxObject::staticMetaObject,     &TEditorFormFortnoxSave::staticMetaObject,
        &TEditorFormOpenSolutionObject::staticMetaObject, &TEditorFormOpenSolutionSave::staticMetaObject,
        &TEditorFormOpencartObject::staticMetaObject,    &TEditorFormOpencartSave::staticMetaObject,
        &TEditorFormSystembolagetObject::staticMetaObject, &TEditorFormECommerce::staticMetaObject,
        &TEditorFormFlexForce::staticMetaObject,         &TEditorFormFerndalWebService::staticMetaObject,
    };
}
