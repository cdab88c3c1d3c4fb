#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/JsonObjectLink.h"
#include "actions/JsonWriteStep.h"
#include "actions/TJSONValues.h"
#include "actions/TJsonObjectAction.h"
#include "actions/TJuxActionBase.h"

#include <QList>

// Adds and changes members of the document of a JSON object action, one
// item after the other.
class TJsonWriteAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(TJsonObjectAction *JsonObject READ JsonObject WRITE SetJsonObject)
    Q_PROPERTY(TJSONValues *Values READ Values CONSTANT)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpJsonWrite; }
    static int GetImageIndex() { return 121; }

    TJsonObjectAction *JsonObject() const { return m_link.Get(); }
    void SetJsonObject(TJsonObjectAction *Value) { m_link.Set(Value); }
    TJSONValues *Values() const { return m_values; }

    // Every item's path is expanded and checked first, so that a path
    // without its leading "/" fails before anything is written; each value
    // is expanded as its item is written.
    void Execute() override;
    void RenameAction(const QString &oldName, const QString &newName) override;
    void RenameParameter(const QString &oldName, const QString &newName) override;
    bool References(const QString &name) override;

private:
    QStringList ExpandedPaths();
    JsonWriteItem PrepareItem(const TJSONPath &source, const QString &path);

    JsonObjectLink m_link;
    TJSONValues *m_values = new TJSONValues(this);
};
