#pragma once

#include "actions/NameRules.h"
#include "actions/TJSONPath.h"
#include "platform/streaming/Collection.h"

// The ordered path items of a JSON read, iterator or write action, owned by
// the action.
class TJSONValues : public TCollection
{
    Q_OBJECT

public:
    explicit TJSONValues(QObject *owner = nullptr);

    // Appends a new empty item.
    TJSONPath *Add();
    TJSONPath *GetItem(int index) const;
    TJSONPath *operator[](int index) const { return GetItem(index); }
    // The first item whose value name (JsonPathVarName) equals s, letter
    // case counting; raises "Cannot find path " and s when none does.
    TJSONPath *FindPath(const QString &s) const;

    // The rules of the items of the read and iterator actions (Path) and
    // of the write action (Path and Value): templates.
    static const NameRules &PathRules();
    static const NameRules &PathAndValueRules();

    // The items' texts follow a renamed action or parameter by the rules
    // given for the item's properties, and answer References by them.
    void RenameAction(const NameRules &itemRules, const QString &oldName, const QString &newName);
    void RenameParameter(const NameRules &itemRules, const QString &oldName, const QString &newName);
    bool References(const NameRules &itemRules, const QString &name) const;
};
