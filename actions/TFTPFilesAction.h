#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TFTPAction.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

// Runs its children once for every file of a server folder, on a
// connection of its own that stays open for the whole loop. The current
// file's bare name is the value "FileName"; children that use it open
// connections of their own.
class TFTPFilesAction : public TJuxIteratorBase
{
    Q_OBJECT
    Q_CLASSINFO("SecretProperties", "Password")
    Q_PROPERTY(QString Host MEMBER Host)
    Q_PROPERTY(int Port MEMBER Port)
    Q_PROPERTY(QString Username MEMBER Username)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(bool Passive MEMBER Passive)
    Q_PROPERTY(TFTPAction::TIdUseTLS UseTLS MEMBER UseTLS)
    Q_PROPERTY(TFTPAction::TIdFTPDataPortSecurity DataPortProtection MEMBER DataPortProtection)
    Q_PROPERTY(QString Directory MEMBER Directory)

public:
    using TJuxIteratorBase::TJuxIteratorBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFtpFiles; }
    static int GetImageIndex() { return 30; }

    // Templates.
    QString Host;
    int Port = 21;
    QString Username;
    QString Password;
    bool Passive = false;
    TFTPAction::TIdUseTLS UseTLS = TFTPAction::utNoTLSSupport;
    TFTPAction::TIdFTPDataPortSecurity DataPortProtection = TFTPAction::ftpdpsClear;
    // Below the login folder; starting with "/" it names a folder from the
    // server's root.
    QString Directory;

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    void SetFileName(const QString &fileName);

    mutable QMutex m_mutex;
    QString FFileName;
};
