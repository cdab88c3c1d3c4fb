/*
 * Gathers the meta-objects of the database, mobile-app, response, request and file editors into
 * one list, through which code can refer to these classes without including their headers. A new
 * editor of this group needs both its include and its entry here.
 */
#include "designer/editors/DatabaseEditorClasses.h"

#include "designer/editors/TEditorFormAddResponse.h"
#include "designer/editors/TEditorFormClearResponse.h"
#include "designer/editors/TEditorFormDbCloseDatabase.h"
#include "designer/editors/TEditorFormDbDelete.h"
#include "designer/editors/TEditorFormDbEmptyTable.h"
#include "designer/editors/TEditorFormDbExecute.h"
#include "designer/editors/TEditorFormDbInsert.h"
#include "designer/editors/TEditorFormDbSearch.h"
#include "designer/editors/TEditorFormDbSelect.h"
#include "designer/editors/TEditorFormDbTable.h"
#include "designer/editors/TEditorFormDbUpdate.h"
#include "designer/editors/TEditorFormRequest.h"
#include "designer/editors/TEditorFormSaveImage.h"
#include "designer/editors/TEditorFormSearchForMobileApp.h"
#include "designer/editors/TEditorFormSendFile.h"
#include "designer/editors/TEditorFormTableToMobileApp.h"

// The pointers lead to static objects of the classes, so the caller must not delete them and they
// stay valid while the program runs. An editor class needs its own Q_OBJECT, otherwise its entry
// would be the meta-object of its base class.
QList<const QMetaObject *> DatabaseEditorClasses()
{
    return {
        &TEditorFormDbTable::staticMetaObject,
        &TEditorFormDbSelect::staticMetaObject,
        &TEditorFormDbSearch::staticMetaObject,
        &TEditorFormDbExecute::staticMetaObject,
        &TEditorFormDbInsert::staticMetaObject,
        &TEditorFormDbDelete::staticMetaObject,
        &TEditorFormDbUpdate::staticMetaObject,
        &TEditorFormDbEmptyTable::staticMetaObject,
        &TEditorFormDbCloseDatabase::staticMetaObject,
        &TEditorFormTableToMobileApp::staticMetaObject,
        &TEditorFormSearchForMobileApp::staticMetaObject,
        &TEditorFormAddResponse::staticMetaObject,
        &TEditorFormRequest::staticMetaObject,
        &TEditorFormClearResponse::staticMetaObject,
        &TEditorFormSaveImage::staticMetaObject,
        &TEditorFormSendFile::staticMetaObject,
    };
}
