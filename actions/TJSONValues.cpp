/*
 * Keeps the path items of a JSON action and gives them typed access, lookup by value name and name
 * tracking. The collection does not know which item properties its owner uses, so the owner passes
 * the matching rules to the rename and reference methods: PathRules when just Path counts,
 * PathAndValueRules when Value counts too.
 */
#include "actions/TJSONValues.h"

#include "actions/ActionTexts.h"
#include "core/support/Exception.h"

TJSONValues::TJSONValues(QObject *owner)
    : TCollection([] { return new TJSONPath(); }, owner)
{
}

TJSONPath *TJSONValues::Add()
{
    // The cast holds because the factory given to the constructor creates TJSONPath items.
    return static_cast<TJSONPath *>(add());
}

TJSONPath *TJSONValues::GetItem(int index) const
{
    return static_cast<TJSONPath *>(item(index));
}

TJSONPath *TJSONValues::FindPath(const QString &s) const
{
    // Names are derived afresh on each search and may repeat: with "/a/id" before "/b/id", both
    // unnamed, "id" finds the first, and the second needs a VariableName to be reachable.
    for (TCollectionItem *entry : items()) {
        auto *path = static_cast<TJSONPath *>(entry);
        if (JsonPathVarName(*path) == s)
            return path;
    }
    throw Exception(ActionTexts::JsonCannotFindPath + s);
}

const NameRules &TJSONValues::PathRules()
{
    static const NameRules rules{
        {"Path", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}

const NameRules &TJSONValues::PathAndValueRules()
{
    static const NameRules rules{
        {"Path", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Value", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}

void TJSONValues::RenameAction(const NameRules &itemRules, const QString &oldName, const QString &newName)
{
    for (TCollectionItem *entry : items())
        ApplyActionRename(entry, itemRules, oldName, newName);
}

void TJSONValues::RenameParameter(const NameRules &itemRules, const QString &oldName, const QString &newName)
{
    for (TCollectionItem *entry : items())
        ApplyParameterRename(entry, itemRules, oldName, newName);
}

bool TJSONValues::References(const NameRules &itemRules, const QString &name) const
{
    for (const TCollectionItem *entry : items()) {
        if (RulesReference(entry, itemRules, name))
            return true;
    }
    return false;
}
