/*
 * Maps an action class name to the meta-object of the editor frame that edits it. The name is
 * first translated into an editor class name, by a table of exceptions or else by a spelling rule,
 * and that name is then looked up in a table of known editors. Both tables are function-local
 * statics, filled on first use and unchanged afterwards. RegisterActionEditors hands this lookup
 * to the designer, so it has to run before the designer asks for an editor.
 */
#include "designer/editors/RegisterActionEditors.h"

#include "designer/ActionEditorClasses.h"
#include "designer/editors/DatabaseEditorClasses.h"
#include "designer/editors/FlowEditorClasses.h"
#include "designer/editors/ServiceEditorClasses.h"
#include "designer/editors/TActionEditFrame.h"
#include "designer/editors/TEditorFormCds.h"
#include "designer/editors/TEditorFormFtp.h"
#include "designer/editors/TEditorFormJson.h"
#include "designer/editors/TEditorFormJsonObject.h"
#include "designer/editors/TEditorFormReport.h"
#include "designer/editors/TEditorFormXml.h"
#include "designer/editors/TEditorFormXmlObject.h"
#include "designer/editors/TransferEditorClasses.h"

#include <QHash>
#include <QMetaObject>

namespace {

// Action classes whose editor is not named after them.
const QHash<QString, QString> &editorNameExceptions()
{
    // The rule in ActionEditorClassName would miss these: TTryAction would become TEditorFormTry,
    // and TFTPFilesAction would become TEditorFormFTPFiles, which differs from TEditorFormFtpFiles
    // because the lookup is case-sensitive. A new action whose editor name does not follow the
    // rule needs an entry here.
    static const QHash<QString, QString> exceptions = {
        {QStringLiteral("TTryAction"), QStringLiteral("TEditorFormElse")},
        {QStringLiteral("TCatchAction"), QStringLiteral("TEditorFormElse")},
        {QStringLiteral("TFinallyAction"), QStringLiteral("TEditorFormElse")},
        {QStringLiteral("TFTPFilesAction"), QStringLiteral("TEditorFormFtpFiles")},
        {QStringLiteral("TFTPUploadAction"), QStringLiteral("TEditorFormFtpUpload")},
        {QStringLiteral("TFTPDownloadAction"), QStringLiteral("TEditorFormFtpDownload")},
        {QStringLiteral("TFTPDeleteAction"), QStringLiteral("TEditorFormFtpDelete")},
        {QStringLiteral("TAddToResponseAction"), QStringLiteral("TEditorFormAddResponse")},
        {QStringLiteral("TRequestLinesAction"), QStringLiteral("TEditorFormRequest")},
        {QStringLiteral("TECommerceObjectAction"), QStringLiteral("TEditorFormECommerce")},
        {QStringLiteral("TOpenCartObjectAction"), QStringLiteral("TEditorFormOpencartObject")},
        {QStringLiteral("TOpenCartSaveAction"), QStringLiteral("TEditorFormOpencartSave")},
    };
    return exceptions;
}

// The editor frames built so far, by class name. Each editor joins this list
// as it is written; the kinds of the others get the base frame.
const QHash<QString, const QMetaObject *> &builtEditors()
{
    // The lambda runs once, on the first call, and later calls share its result. An editor missing
    // from the sources it reads is not reported; its actions simply open in the base frame.
    static const QHash<QString, const QMetaObject *> editors = [] {
        QHash<QString, const QMetaObject *> table;
        for (const QMetaObject *editor : std::initializer_list<const QMetaObject *>{
                 &TActionEditFrame::staticMetaObject,
                 &TEditorFormXmlObject::staticMetaObject,
                 &TEditorFormXmlRead::staticMetaObject,
                 &TEditorFormXmlIterator::staticMetaObject,
                 &TEditorFormXmlWrite::staticMetaObject,
                 &TEditorFormJsonObject::staticMetaObject,
                 &TEditorFormJsonRead::staticMetaObject,
                 &TEditorFormJsonIterator::staticMetaObject,
                 &TEditorFormJsonWrite::staticMetaObject,
                 &TEditorFormFtpDownload::staticMetaObject,
                 &TEditorFormFtpUpload::staticMetaObject,
                 &TEditorFormFtpDelete::staticMetaObject,
                 &TEditorFormFtpFiles::staticMetaObject,
                 &TEditorFormCdsTable::staticMetaObject,
                 &TEditorFormCdsContains::staticMetaObject,
                 &TEditorFormCdsEqual::staticMetaObject,
                 &TEditorFormCdsNotEqual::staticMetaObject,
                 &TEditorFormCdsFind::staticMetaObject,
                 &TEditorFormCdsDistinct::staticMetaObject,
                 &TEditorFormCdsMax::staticMetaObject,
                 &TEditorFormCdsAdd::staticMetaObject,
                 &TEditorFormCdsUpdate::staticMetaObject,
                 &TEditorFormCdsDelete::staticMetaObject,
                 &TEditorFormReport::staticMetaObject,
             })
            table.insert(QString::fromLatin1(editor->className()), editor);
        // The four lists are merged under the same kind of key. QHash::insert replaces the value
        // of an equal key, so a class listed twice leaves one entry, and if two classes had the
        // same name the later list would win.
        for (const QMetaObject *editor : FlowEditorClasses())
            table.insert(QString::fromLatin1(editor->className()), editor);
        for (const QMetaObject *editor : DatabaseEditorClasses())
            table.insert(QString::fromLatin1(editor->className()), editor);
        for (const QMetaObject *editor : TransferEditorClasses())
            table.insert(QString::fromLatin1(editor->className()), editor);
        for (const QMetaObject *editor : ServiceEditorClasses())
            table.insert(QString::fromLatin1(editor->className()), editor);
        return table;
    }();
    return editors;
}

} // namespace

QString ActionEditorClassName(const QString &actionClassName)
{
    // Exceptions are tested first because the rule below produces a name for any input and so
    // never signals that it does not apply.
    if (const auto exception = editorNameExceptions().constFind(actionClassName);
        exception != editorNameExceptions().constEnd())
        return *exception;
    QString core = actionClassName;
    // Both cuts are optional and case-sensitive. TLogAction loses its T to become LogAction, then
    // its last 6 characters to become Log, and ends as TEditorFormLog. A name without either part
    // is kept whole, and an empty name gives just TEditorForm.
    if (core.startsWith(u'T'))
        core.remove(0, 1);
    if (core.endsWith(QLatin1String("Action")))
        core.chop(6);
    return QStringLiteral("TEditorForm") + core;
}

const QMetaObject *ActionEditorClass(const QString &actionClassName)
{
    // The default value covers both a derived name and an exception's name that the table lacks,
    // so the caller gets a usable frame class and not null. TFTPDeleteAction, for example, goes
    // through the exceptions to TEditorFormFtpDelete, which is in the table.
    return builtEditors().value(ActionEditorClassName(actionClassName), &TActionEditFrame::staticMetaObject);
}

void RegisterActionEditors()
{
    // Only the function's address is passed on here; the tables are built when a lookup first
    // needs them.
    SetActionEditorLookup(&ActionEditorClass);
}
