#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Stores the body of the HTTP request that started the run (a file that the
// client uploads) in a file. Its values "FileName" and "Msg" are the
// request's headers "filename" and "msg".
class TSaveImageAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER FileName)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpSaveImage; }
    static int GetImageIndex() { return 78; }

    QString FileName;

    // Raises when the run has no request, and for a name with a ".."
    // segment.
    void Execute() override;
    Variant GetValue(const QString &s, bool canReturnNull) override;
    void GetVariables(QStringList &sl) override;
    bool HasVariables() override { return true; }
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

private:
    QString RequestHeader(const QString &name);
};
