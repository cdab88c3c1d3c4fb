/*
 * Supplies the designer with a fixed table of Qt meta-objects, one for each editor class included
 * here. RegisterActionEditors.cpp walks the returned list and files each entry under its
 * className(), so what matters to the lookup is the class name and not the place in the list. No
 * editor widget is created on this path; a meta-object only describes a class.
 */
#include "designer/editors/FlowEditorClasses.h"

#include "designer/editors/TEditorFormAbort.h"
#include "designer/editors/TEditorFormBase64Encode.h"
#include "designer/editors/TEditorFormBreak.h"
#include "designer/editors/TEditorFormCase.h"
#include "designer/editors/TEditorFormCmd.h"
#include "designer/editors/TEditorFormCompare.h"
#include "designer/editors/TEditorFormCreateFolder.h"
#include "designer/editors/TEditorFormElse.h"
#include "designer/editors/TEditorFormExit.h"
#include "designer/editors/TEditorFormExpression.h"
#include "designer/editors/TEditorFormGroup.h"
#include "designer/editors/TEditorFormIf.h"
#include "designer/editors/TEditorFormIsNull.h"
#include "designer/editors/TEditorFormKillTask.h"
#include "designer/editors/TEditorFormLock.h"
#include "designer/editors/TEditorFormLog.h"
#include "designer/editors/TEditorFormOpenDialog.h"
#include "designer/editors/TEditorFormOperation.h"
#include "designer/editors/TEditorFormQRCode.h"
#include "designer/editors/TEditorFormReadFromFile.h"
#include "designer/editors/TEditorFormReadIni.h"
#include "designer/editors/TEditorFormReadKey.h"
#include "designer/editors/TEditorFormRegEx.h"
#include "designer/editors/TEditorFormResizeImage.h"
#include "designer/editors/TEditorFormSettingsFile.h"
#include "designer/editors/TEditorFormSleep.h"
#include "designer/editors/TEditorFormStop.h"
#include "designer/editors/TEditorFormSwitch.h"
#include "designer/editors/TEditorFormTokenize.h"
#include "designer/editors/TEditorFormVariable.h"
#include "designer/editors/TEditorFormWhileLoop.h"
#include "designer/editors/TEditorFormWriteIni.h"
#include "designer/editors/TEditorFormCallFunction.h"
#include "designer/editors/TEditorFormCallScript.h"
#include "designer/editors/TEditorFormFunction.h"
#include "designer/editors/TEditorFormJavaScript.h"

// Builds a new list on each call, but the pointers in it refer to static members that live as long
// as the program, so the caller owns the list and must not delete what it points to. An editor
// left out of the list is not found by its name, and its actions then get the base frame
// TActionEditFrame instead.
QList<const QMetaObject *> FlowEditorClasses()
{
    // A new editor needs both its include above and an entry here, since taking the address of
    // staticMetaObject requires the complete class. The class must also carry Q_OBJECT: without it
    // the expression still compiles but finds the inherited meta-object, whose className() is that
    // of the base class, so the entry would be filed under the wrong name.
    return {
        &TEditorFormAbort::staticMetaObject,
        &TEditorFormBase64Encode::staticMetaObject,
        &TEditorFormBreak::staticMetaObject,
        &TEditorFormCase::staticMetaObject,
        &TEditorFormCmd::staticMetaObject,
        &TEditorFormCompare::staticMetaObject,
        &TEditorFormCreateFolder::staticMetaObject,
        &TEditorFormElse::staticMetaObject,
        &TEditorFormExit::staticMetaObject,
        &TEditorFormExpression::staticMetaObject,
        &TEditorFormGroup::staticMetaObject,
        &TEditorFormIf::staticMetaObject,
        &TEditorFormIsNull::staticMetaObject,
        &TEditorFormKillTask::staticMetaObject,
        &TEditorFormLock::staticMetaObject,
        &TEditorFormLog::staticMetaObject,
        &TEditorFormOpenDialog::staticMetaObject,
        &TEditorFormOperation::staticMetaObject,
        &TEditorFormQRCode::staticMetaObject,
        &TEditorFormReadFromFile::staticMetaObject,
        &TEditorFormReadIni::staticMetaObject,
        &TEditorFormReadKey::staticMetaObject,
        &TEditorFormRegEx::staticMetaObject,
        &TEditorFormResizeImage::staticMetaObject,
        &TEditorFormSettingsFile::staticMetaObject,
        &TEditorFormSleep::staticMetaObject,
        &TEditorFormStop::staticMetaObject,
        &TEditorFormSwitch::staticMetaObject,
        &TEditorFormTokenize::staticMetaObject,
        &TEditorFormVariable::staticMetaObject,
        &TEditorFormWhileLoop::staticMetaObject,
        &TEditorFormWriteIni::staticMetaObject,
        &TEditorFormCallFunction::staticMetaObject,
        &TEditorFormCallScript::staticMetaObject,
        &TEditorFormFunction::staticMetaObject,
        &TEditorFormJavaScript::staticMetaObject,
    };
}
