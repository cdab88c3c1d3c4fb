/*
 * Holds a file name template and the text encoded from that file, which other actions can read as
 * a variable. Execute is the one writer of the text and GetValue its reader.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

// Reads a file whole and keeps its Base64 text as the value "Value".
class TBase64EncodeAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER FileName)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpBase64Encode; }
    static int GetImageIndex() { return 136; }

    QString FileName;

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    // Runs the real action, so the file must be readable at design time too, and a failure to open
    // it throws here as well.
    void PrepareDesignTimeValue() override { Execute(); }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    // Guards FValue, which may be read on another thread while a run replaces it.
    mutable QMutex m_mutex;
    QString FValue;
};
