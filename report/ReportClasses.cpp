#include "report/ReportClasses.h"

#include "platform/streaming/ClassRegistry.h"
#include "report/GraphicsTypes.h"
#include "report/TqzrBand.h"
#include "report/TqzrCustomMemo.h"
#include "report/TqzrDBText.h"
#include "report/TqzrExprLabel.h"
#include "report/TqzrForm.h"
#include "report/TqzrLabel.h"
#include "report/TqzrPage.h"
#include "report/TqzrSysLabel.h"
#include "report/TqzrVarLabel.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &classesLock()
{
    static QMutex lock;
    return lock;
}

QList<TqzrClass> &classes()
{
    static QList<TqzrClass> list;
    return list;
}

} // namespace

void RegisterReportClass(const QMetaObject *MetaObject, QObject *(*Create)(), bool IsControl,
                         const QString &ResourceName)
{
    ClassRegistry::registerClass(MetaObject, Create);
    const QMutexLocker locker(&classesLock());
    for (const TqzrClass &entry : std::as_const(classes())) {
        if (entry.MetaObject == MetaObject)
            return;
    }
    classes().append(TqzrClass{QString::fromLatin1(MetaObject->className()), IsControl,
                               IsControl ? ResourceName : QString(), MetaObject});
}

QList<TqzrClass> ReportClasses()
{
    const QMutexLocker locker(&classesLock());
    return classes();
}

void RegisterReportClasses()
{
    RegisterGraphicsTypes();
    ClassRegistry::registerClass<TqzrForm>();
    RegisterReportClass<TqzrPage>(false);
    RegisterReportClass<TqzrBand>(true, QStringLiteral("TQZRBAND"));
    RegisterReportClass<TqzrLabel>(true, QStringLiteral("TQZRLABEL"));
    RegisterReportClass<TqzrExprLabel>(true, QStringLiteral("TQZREXPRLABEL"));
    RegisterReportClass<TqzrSysLabel>(true, QStringLiteral("TQZRSYSLABEL"));
    RegisterReportClass<TqzrVarLabel>(true, QStringLiteral("TQZRVARLABEL"));
    RegisterReportClass<TqzrDBText>(true, QStringLiteral("TQZRDBTEXT"));
    RegisterReportClass<TqzrMemo>(true, QStringLiteral("TQZRMEMO"));
    RegisterReportClass<TqzrDBMemo>(true, QStringLiteral("TQZRDBMEMO"));
}
