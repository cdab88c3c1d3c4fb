#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"
#include "core/script/IBreakLoopAction.h"

#include <QMutex>

#include <atomic>
#include <memory>

class FlexForcePortType;
class SoapRecord;

// Calls one function of the outside workforce service (time punches,
// employees or schedules) and runs its children once for every record the
// service answers; while they run, the fields of the current record are the
// action's values, by their names with letter case counting.
//
// Every execution makes exactly one call with a service connection of its
// own, walks every record it answers, and releases the connection with the
// records when it ends. Outside a walk no record is current and every value
// name fails as unknown.
class TFlexForceAction : public TJuxContainerBase, public IBreakLoopAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "FunctionToCall")
    Q_CLASSINFO("SecretProperties", "ApiKey")
    Q_PROPERTY(QString Address MEMBER Address)
    Q_PROPERTY(QString ApiKey MEMBER ApiKey)
    Q_PROPERTY(TFlexForceFunctions FunctionToCall MEMBER FunctionToCall)
    Q_PROPERTY(QStringList Parameters MEMBER Parameters)

public:
    enum TFlexForceFunctions { fffGetTimePunches, fffGetEmployees, fffGetSchedules };
    Q_ENUM(TFlexForceFunctions)

    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFlexForce; }
    static int GetImageIndex() { return 130; }

    // Templates. Empty Address is the service's default endpoint; ApiKey is
    // a secret (kept in the stored form of script secrets, never shown in
    // run messages).
    QString Address;
    QString ApiKey;
    TFlexForceFunctions FunctionToCall = fffGetTimePunches;
    // "name=value" lines; names match without regard to letter case, the
    // values are templates.
    QStringList Parameters;

    void Execute() override;
    void BreakLoop() override { FBreakLoop = true; }
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    const NameRules &GetNameRules() const override;

    // The value names of a function, in the order GetVariables lists them.
    static QStringList ValueNames(TFlexForceFunctions function);

private:
    // A parameter's expanded text (empty when no line names it), and the
    // same read as a 32-bit whole number or as a date by the regional
    // short date format.
    QString TextParameter(const QString &name);
    qint32 IntegerParameter(const QString &name);
    QDate DateParameter(const QString &name);

    // Expands ApiKey (into apiKey) and Address, and binds the service.
    std::unique_ptr<FlexForcePortType> BindService(QString &apiKey);
    void CallTimePunches();
    void CallEmployees();
    void CallSchedules();
    void Walk(const QList<SoapRecord> &records);

    std::atomic<bool> FBreakLoop{false};
    mutable QMutex m_currentMutex;
    // The record of the walk's pass, valid only during the walk.
    const SoapRecord *m_current = nullptr;
};
