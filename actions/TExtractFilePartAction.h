#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

#include <QMutex>

// Takes one part of a file name (drive, folder, name, extension) or the
// named file's size or time; the result is the value "Value".
class TExtractFilePartAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Extract")
    Q_PROPERTY(QString FileName MEMBER FileName)
    Q_PROPERTY(TExtractType Extract MEMBER Extract)

public:
    enum TExtractType { etDrive, etPath, etFilenameExt, etFileName, etExt, etSize, etTime };
    Q_ENUM(TExtractType)

    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpExtractFilePart; }
    static int GetImageIndex() { return 40; }

    QString FileName;
    TExtractType Extract = etDrive;

    // The part of name. The name parts are cut from the name as written
    // (at "\", "/" and after a drive letter), so scripts that compare them
    // with stored names keep working; only size and time read the file,
    // through its stored path, and are 0 when there is no such file.
    static Variant ExtractPart(const QString &name, TExtractType type);

    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    mutable QMutex m_mutex;
    Variant FValue;
};
