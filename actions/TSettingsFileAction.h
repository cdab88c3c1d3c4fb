#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

// Loads a file of lines of a name, "=" and a value; each name then reads as
// a value of the action (Settings.Host), letter case aside. Keeps hosts,
// paths and passwords out of the script.
class TSettingsFileAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER FileName)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpSettingsFile; }
    static int GetImageIndex() { return 137; }

    QString FileName;

    void Execute() override;
    // The value part of the first line of that name; the empty text when no
    // line has it, and for every name before the file was loaded.
    Variant GetValue(const QString &s, bool canReturnNull) override;
    // Loads the file, then lists one value per name in it.
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void PrepareDesignTimeValue() override { Execute(); }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;

private:
    QStringList Lines() const;

    mutable QMutex m_mutex;
    QStringList FFile;
};
