/*
 * Keeps the cell items of the Excel actions and turns an item's templates into a cell address.
 * Renames and reference searches run over the items with a rule set that the caller passes in,
 * because Value is a plain name when reading but a template when writing.
 */
#include "actions/TExcelValues.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

namespace {

// Reads the text as a decimal integer: "007" gives 7, while "", "1.5" and "0x10" throw.
int integerOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(CoreTexts::ExprNotAnInteger.arg(text));
    return value;
}

// Items are QObjects and cannot be assigned as a whole, so the properties are copied one by one; a
// property added to TExcelValue has to be added here too.
void copyItem(TExcelValue &target, const TExcelValue &source)
{
    target.Sheet = source.Sheet;
    target.Col = source.Col;
    target.Row = source.Row;
    target.Value = source.Value;
}

} // namespace

// The factory makes each new item a TExcelValue, and the static casts in Add, GetItem and
// FindValue rely on that.
TExcelValues::TExcelValues(QObject *owner)
    : TCollection([] { return new TExcelValue(); }, owner)
{
}

TExcelValue *TExcelValues::Add()
{
    return static_cast<TExcelValue *>(add());
}

TExcelValue *TExcelValues::GetItem(int index) const
{
    return static_cast<TExcelValue *>(item(index));
}

void TExcelValues::SetItem(int index, const TExcelValue *Value)
{
    // Overwrites the item in place, so pointers to it stay valid. Value is dereferenced and must
    // not be null; it is only copied from.
    copyItem(*GetItem(index), *Value);
}

void TExcelValues::Assign(const TExcelValues &Source)
{
    // Without this test, assigning a collection to itself would clear it and leave nothing to
    // copy.
    if (&Source == this)
        return;
    clear();
    for (int i = 0; i < Source.count(); ++i)
        copyItem(*Add(), *Source.GetItem(i));
}

TExcelValue *TExcelValues::FindValue(const QString &s) const
{
    for (TCollectionItem *entry : items()) {
        auto *value = static_cast<TExcelValue *>(entry);
        // The comparison is case-sensitive: "total" does not find an item named "Total".
        if (value->Value == s)
            return value;
    }
    return nullptr;
}

// Expands sheet, column and row in that order. The first that is no integer throws, so "0", "x",
// "5" stops at the column and no half-filled address is returned.
ExcelCellAddress TExcelValues::ExpandedAddress(const TExcelValue &Item, TJuxtornScript &Script)
{
    ExcelCellAddress address;
    address.Sheet = integerOf(Script.GetVarText(Item.Sheet, nfaException));
    address.Col = integerOf(Script.GetVarText(Item.Col, nfaException));
    address.Row = integerOf(Script.GetVarText(Item.Row, nfaException));
    return address;
}

const NameRules &TExcelValues::ReadRules()
{
    // Value alone is marked NotReferenced: for reading it is the name a cell is offered under, not
    // a use of another name.
    static const NameRules rules{
        {"Sheet", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Col", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Row", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Value", NameRule::PercentDot, NameRule::PercentName, NameRule::NotReferenced},
    };
    return rules;
}

const NameRules &TExcelValues::WriteRules()
{
    // Here Value is the text to write, a template like the address parts, so it gets the same
    // rules as they do.
    static const NameRules rules{
        {"Sheet", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Col", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Row", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"Value", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}

void TExcelValues::RenameAction(const NameRules &itemRules, const QString &oldName, const QString &newName)
{
    for (TCollectionItem *entry : items())
        ApplyActionRename(entry, itemRules, oldName, newName);
}

void TExcelValues::RenameParameter(const NameRules &itemRules, const QString &oldName, const QString &newName)
{
    for (TCollectionItem *entry : items())
        ApplyParameterRename(entry, itemRules, oldName, newName);
}

bool TExcelValues::References(const NameRules &itemRules, const QString &name) const
{
    for (const TCollectionItem *entry : items()) {
        // One matching item settles the answer; an empty collection gives false.
        if (RulesReference(entry, itemRules, name))
            return true;
    }
    return false;
}
