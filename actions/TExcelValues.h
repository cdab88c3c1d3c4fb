#pragma once

#include "actions/NameRules.h"
#include "actions/TExcelValue.h"
#include "platform/streaming/Collection.h"

class TJuxtornScript;

// Where an item's cell lies, its templates expanded.
struct ExcelCellAddress
{
    int Sheet = 0;
    int Col = 0;
    int Row = 0;
};

// The ordered cells of an Excel read or write action, owned by the action.
class TExcelValues : public TCollection
{
    Q_OBJECT

public:
    explicit TExcelValues(QObject *owner = nullptr);

    TExcelValue *Add();
    TExcelValue *GetItem(int index) const;
    // Copies Value's settings into the item at index.
    void SetItem(int index, const TExcelValue *Value);
    // Replaces the items with copies of Source's.
    void Assign(const TExcelValues &Source);
    // The first item whose Value equals s (letter case counting); nullptr
    // when none does.
    TExcelValue *FindValue(const QString &s) const;

    // Sheet, Col and Row expanded and read as integers; a text that is no
    // integer raises the conversion error.
    static ExcelCellAddress ExpandedAddress(const TExcelValue &Item, TJuxtornScript &Script);

    // The rules of the items: all four texts follow renames; References
    // looks at Sheet, Col and Row, and for the write action at Value too.
    static const NameRules &ReadRules();
    static const NameRules &WriteRules();

    void RenameAction(const NameRules &itemRules, const QString &oldName, const QString &newName);
    void RenameParameter(const NameRules &itemRules, const QString &oldName, const QString &newName);
    bool References(const NameRules &itemRules, const QString &name) const;
};
