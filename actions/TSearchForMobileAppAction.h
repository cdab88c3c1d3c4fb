#pragma once

#include "actions/TTableToMobileAppAction.h"

// Answers a mobile app's search request with the rows of a table whose
// columns equal the search values.
class TSearchForMobileAppAction : public TTableToMobileAppAction
{
    Q_OBJECT
    Q_PROPERTY(QStringList SearchFields READ SearchFields WRITE SetSearchFields)

public:
    using TTableToMobileAppAction::TTableToMobileAppAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpSearchForMobileApp; }
    static int GetImageIndex() { return 23; }

    // "column=value template" lines; lines without a value part take no
    // part.
    QStringList SearchFields() const { return m_searchFields; }
    void SetSearchFields(const QStringList &Value) { m_searchFields = Value; }

    void Execute() override;
    const NameRules &GetNameRules() const override;

private:
    QStringList m_searchFields;
};
