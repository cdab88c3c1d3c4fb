/*
 * Gathers the meta-objects of one family of editors into a single list, so that code can work with
 * these classes without including their headers. The includes are needed in full here, since
 * staticMetaObject is a static member and a forward declaration would not reach it.
 */
#include "designer/editors/TransferEditorClasses.h"

#include "designer/editors/TEditorFormCopyFile.h"
#include "designer/editors/TEditorFormDeleteFile.h"
#include "designer/editors/TEditorFormDymoLabel.h"
#include "designer/editors/TEditorFormExcelObject.h"
#include "designer/editors/TEditorFormExcelRead.h"
#include "designer/editors/TEditorFormExcelWrite.h"
#include "designer/editors/TEditorFormExtractFilePart.h"
#include "designer/editors/TEditorFormFileExists.h"
#include "designer/editors/TEditorFormFiles.h"
#include "designer/editors/TEditorFormFolderExists.h"
#include "designer/editors/TEditorFormHttp.h"
#include "designer/editors/TEditorFormNiceLabel.h"
#include "designer/editors/TEditorFormSendMail.h"
#include "designer/editors/TEditorFormSendSms.h"
#include "designer/editors/TEditorFormTcpIp.h"
#include "designer/editors/TEditorFormWriteToFile.h"

// The pointers lead to static objects that last as long as the program, so the caller must not
// delete them. A new editor needs both its include and an entry here; to be created through its
// meta-object, it also needs a Q_INVOKABLE constructor.
QList<const QMetaObject *> TransferEditorClasses()
{
    return {
        &TEditorFormCopyFile::staticMetaObject,
        &TEditorFormDeleteFile::staticMetaObject,
        &TEditorFormExtractFilePart::staticMetaObject,
        &TEditorFormFiles::staticMetaObject,
        &TEditorFormFileExists::staticMetaObject,
        &TEditorFormFolderExists::staticMetaObject,
        &TEditorFormWriteToFile::staticMetaObject,
        &TEditorFormSendMail::staticMetaObject,
        &TEditorFormSendSms::staticMetaObject,
        &TEditorFormHttp::staticMetaObject,
        &TEditorFormTcpIp::staticMetaObject,
        &TEditorFormExcelObject::staticMetaObject,
        &TEditorFormExcelRead::staticMetaObject,
        &TEditorFormExcelWrite::staticMetaObject,
        &TEditorFormNiceLabel::staticMetaObject,
        &TEditorFormDymoLabel::staticMetaObject,
    };
}
