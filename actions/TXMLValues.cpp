/*
 * Keeps the ordered path items of an XML action and finds them by value name. The factory given to
 * the base collection creates TXMLValue objects, and the unchecked casts in Add, GetItem and
 * FindPath rely on that. The rename and reference passes run over the items with whichever rule
 * table the calling action hands in, so one implementation serves reading and writing actions.
 */
#include "actions/TXMLValues.h"

#include "actions/ActionTexts.h"
#include "core/support/Exception.h"

TXMLValues::TXMLValues(QObject *owner)
    : TCollection([] { return new TXMLValue(); }, owner)
{
}

TXMLValue *TXMLValues::Add()
{
    return static_cast<TXMLValue *>(add());
}

TXMLValue *TXMLValues::GetItem(int index) const
{
    return static_cast<TXMLValue *>(item(index));
}

TXMLValue *TXMLValues::FindPath(const QString &s) const
{
    // Value names need not be unique: with no VariableName, "/a/id" and "/b/id" both answer to
    // "id", and the earlier item wins.
    for (TCollectionItem *entry : items()) {
        auto *value = static_cast<TXMLValue *>(entry);
        if (XmlValueVarName(*value) == s)
            return value;
    }
    throw Exception(ActionTexts::JsonCannotFindPath + s);
}

const NameRules &TXMLValues::PathRules()
{
    static const NameRules rules{
        {"Path", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}

const NameRules &TXMLValues::WriteRules()
{
    static const NameRules rules{
        {"Path", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Attribute", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Value", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}

void TXMLValues::RenameAction(const NameRules &itemRules, const QString &oldName, const QString &newName)
{
    // The rules name properties of the item, so each item is passed as the object to change.
    for (TCollectionItem *entry : items())
        ApplyActionRename(entry, itemRules, oldName, newName);
}

void TXMLValues::RenameParameter(const NameRules &itemRules, const QString &oldName, const QString &newName)
{
    for (TCollectionItem *entry : items())
        ApplyParameterRename(entry, itemRules, oldName, newName);
}

bool TXMLValues::References(const NameRules &itemRules, const QString &name) const
{
    for (const TCollectionItem *entry : items()) {
        if (RulesReference(entry, itemRules, name))
            return true;
    }
    return false;
}
