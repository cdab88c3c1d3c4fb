/*
 * Keeps one process-wide list of report classes and walks it to set up scripting.
 * RegisterReportClasses fills the list through RegisterReportClass, which also enters the class in
 * ClassRegistry. The import and completion functions then run the stored callbacks in list order,
 * so the order of registration is the order of declaration. A mutex guards the list, and the
 * walkers work on a copy, so no callback runs while the lock is held.
 */
#include "report/ReportClasses.h"

#include "platform/streaming/ClassRegistry.h"
#include "report/GraphicsTypes.h"
#include "report/ReportClassScripts.h"
#include "report/ReportScriptLibrary.h"
#include "report/TqzrBand.h"
#include "report/TqzrBarcode.h"
#include "report/TqzrCustomMemo.h"
#include "report/TqzrCustomRich.h"
#include "report/TqzrCustomPicture.h"
#include "report/TqzrDBText.h"
#include "report/TqzrExprLabel.h"
#include "report/TqzrForm.h"
#include "report/TqzrFrame.h"
#include "report/TqzrGraph.h"
#include "report/TqzrLabel.h"
#include "report/TqzrPage.h"
#include "report/TqzrShape.h"
#include "report/TqzrSysLabel.h"
#include "report/TqzrVarLabel.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

// A static inside a function is built on first use, so registration works even from another file's
// static initialiser, and C++ makes that first use thread-safe.
QMutex &classesLock()
{
    static QMutex lock;
    return lock;
}

// Callers hold classesLock for as long as they use the returned reference.
QList<TqzrClass> &classes()
{
    static QList<TqzrClass> list;
    return list;
}

} // namespace

void RegisterReportClass(const QMetaObject *MetaObject, QObject *(*Create)(), bool IsControl,
                         const QString &ResourceName, TScriptRegisterR RunTimeCallback,
                         TScriptRegisterC CompileTimeCallback)
{
    // This comes before the check for duplicates, so a repeated registration reaches ClassRegistry
    // as well and only the list below is left unchanged.
    ClassRegistry::registerClass(MetaObject, Create);
    const QMutexLocker locker(&classesLock());
    // Classes are told apart by their meta-object, not by name, and the first entry wins:
    // callbacks passed with a repeat are dropped. as_const keeps the loop from detaching a list
    // whose data a caller's copy may still share.
    for (const TqzrClass &entry : std::as_const(classes())) {
        if (entry.MetaObject == MetaObject)
            return;
    }
    // TqzrClass holds the compile-time callback before the run-time one, the reverse of this
    // function's parameters. A picture name given for a class that is not a control is discarded.
    classes().append(TqzrClass{QString::fromLatin1(MetaObject->className()), IsControl,
                               IsControl ? ResourceName : QString(), MetaObject, CompileTimeCallback,
                               RunTimeCallback});
}

// The lock covers just the making of the copy, which is cheap because QList shares its data until
// one side changes.
QList<TqzrClass> ReportClasses()
{
    const QMutexLocker locker(&classesLock());
    return classes();
}

void CompImportReportClasses(ScriptLibrary &Compiler)
{
    for (const TqzrClass &entry : ReportClasses()) {
        // A compiler and no list selects declaring; FillReportCompletionList calls the same
        // callbacks the other way round. Classes registered without a callback are skipped.
        if (entry.ScriptRegisterC)
            entry.ScriptRegisterC(&Compiler, nullptr);
    }
}

void ExecImportReportClasses(ScriptLibrary &Exec)
{
    for (const TqzrClass &entry : ReportClasses()) {
        if (entry.ScriptRegisterR)
            entry.ScriptRegisterR(Exec);
    }
}

void FillReportCompletionList(TCompletionList &List)
{
    for (const TqzrClass &entry : ReportClasses()) {
        if (entry.ScriptRegisterC)
            entry.ScriptRegisterC(nullptr, &List);
    }
}

void RegisterReportClasses()
{
    RegisterGraphicsTypes();
    ClassRegistry::registerClass<TqzrForm>();
    // The order matters: a class is declared to scripts after its parent.
    namespace S = ReportClassScripts;
    // The page is no control and so has no palette picture. It comes first, ahead of the band and
    // the elements.
    RegisterReportClass<TqzrPage>(false, QString(), ReportScriptLibrary::Bind, ReportScriptLibrary::Declare);
    RegisterReportClass<TqzrBand>(true, QStringLiteral("TQZRBAND"), S::BandR, S::BandC);
    RegisterReportClass<TqzrFrame>(true, QStringLiteral("TQZRFRAME"), S::FrameR, S::FrameC);
    RegisterReportClass<TqzrLabel>(true, QStringLiteral("TQZRLABEL"), S::LabelR, S::LabelC);
    RegisterReportClass<TqzrExprLabel>(true, QStringLiteral("TQZREXPRLABEL"), S::ExprLabelR, S::ExprLabelC);
    RegisterReportClass<TqzrSysLabel>(true, QStringLiteral("TQZRSYSLABEL"), S::SysLabelR, S::SysLabelC);
    RegisterReportClass<TqzrVarLabel>(true, QStringLiteral("TQZRVARLABEL"), S::VarLabelR, S::VarLabelC);
    RegisterReportClass<TqzrMemo>(true, QStringLiteral("TQZRMEMO"), S::MemoR, S::MemoC);
    RegisterReportClass<TqzrRich>(true, QStringLiteral("TQZRRICH"), S::RichR, S::RichC);
    RegisterReportClass<TqzrShape>(true, QStringLiteral("TQZRSHAPE"), S::ShapeR, S::ShapeC);
    RegisterReportClass<TqzrPicture>(true, QStringLiteral("TqzrPicture"), S::PictureR, S::PictureC);
    // The data-aware classes follow the plain ones because their callbacks name those as parents:
    // TqzrDBText needs TqzrLabel, TqzrDBMemo needs TqzrMemo, TqzrDBRich needs TqzrRich and
    // TqzrDBPicture needs TqzrPicture.
    RegisterReportClass<TqzrDBText>(true, QStringLiteral("TQZRDBTEXT"), S::DBTextR, S::DBTextC);
    RegisterReportClass<TqzrDBMemo>(true, QStringLiteral("TQZRDBMEMO"), S::DBMemoR, S::DBMemoC);
    RegisterReportClass<TqzrDBRich>(true, QStringLiteral("TQZRDBRICH"), S::DBRichR, S::DBRichC);
    RegisterReportClass<TqzrDBPicture>(true, QStringLiteral("TQZRDBPICTURE"), S::DBPictureR, S::DBPictureC);
    RegisterReportClass<TqzrBarcode>(true, QStringLiteral("TQZRBARCODE"), S::BarcodeR, S::BarcodeC);
    RegisterReportClass<TqzrGraph>(true, QStringLiteral("TQZRGRAPH"), S::GraphR, S::GraphC);
    // The kinds of a graph series' settings, so that a layout writer finds
    // their defaults.
    ClassRegistry::registerClass<TqzrLineSerie>();
    ClassRegistry::registerClass<TqzrBarSerie>();
    ClassRegistry::registerClass<TqzrHBarSerie>();
    ClassRegistry::registerClass<TqzrAreaSerie>();
    ClassRegistry::registerClass<TqzrPointsSerie>();
    ClassRegistry::registerClass<TqzrPieSerie>();
}
