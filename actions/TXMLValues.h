#pragma once

#include "actions/NameRules.h"
#include "actions/TXMLValue.h"
#include "platform/streaming/Collection.h"

// The ordered path items of an XML read, iterator or write action, owned by
// the action.
class TXMLValues : public TCollection
{
    Q_OBJECT

public:
    explicit TXMLValues(QObject *owner = nullptr);

    // Appends a new empty item.
    TXMLValue *Add();
    TXMLValue *GetItem(int index) const;
    TXMLValue *operator[](int index) const { return GetItem(index); }
    // The first item whose value name (XmlValueVarName) equals s, letter
    // case counting; raises "Cannot find path " and s when none does.
    TXMLValue *FindPath(const QString &s) const;

    // The texts that follow renamed actions and parameters: Path for the
    // read and iterator actions; Path, Attribute and Value for the write
    // action.
    static const NameRules &PathRules();
    static const NameRules &WriteRules();

    void RenameAction(const NameRules &itemRules, const QString &oldName, const QString &newName);
    void RenameParameter(const NameRules &itemRules, const QString &oldName, const QString &newName);
    bool References(const NameRules &itemRules, const QString &name) const;
};
