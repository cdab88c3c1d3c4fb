#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Appends one row of named values to the script's mobile-app response, or
// replaces the whole response by a JSON text.
class TAddToResponseAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "CustomFields")
    Q_PROPERTY(bool CustomFields MEMBER CustomFields)
    Q_PROPERTY(QString RowId MEMBER RowId)
    Q_PROPERTY(QStringList VarsToFields READ VarsToFields WRITE SetVarsToFields)
    Q_PROPERTY(bool CustomResponse MEMBER CustomResponse)
    Q_PROPERTY(QString Response MEMBER Response)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpAddToResponse; }
    static int GetImageIndex() { return 142; }

    // Editor setting only: whether the field names are typed freely rather
    // than taken from the request.
    bool CustomFields = false;
    QString RowId;
    QStringList VarsToFields() const { return m_varsToFields; }
    void SetVarsToFields(const QStringList &Value);
    bool CustomResponse = false;
    QString Response;

    void Execute() override;
    const NameRules &GetNameRules() const override;

private:
    // A line of VarsToFields split at its first "=": the field's name and
    // the template of its value (none without "=").
    struct FieldLine
    {
        QString FieldName;
        QString Value;
    };

    QStringList m_varsToFields;
    // The lines split once when set, not at every row a run adds.
    QList<FieldLine> m_fieldLines;
};
