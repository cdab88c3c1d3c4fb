#pragma once

#include <QFlags>
#include <QMetaProperty>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class IPropEditorDesigner;

enum TPropertyAttribute {
    paValueList = 0x001,      // offers a list of values
    paSubProperties = 0x002,  // has child rows
    paDialog = 0x004,         // has an edit button that calls Edit
    paMultiSelect = 0x008,    // shown when several objects are selected
    paAutoUpdate = 0x010,     // applied while typing
    paSortList = 0x020,       // value list sorted
    paReadOnly = 0x040,       // value text not editable
    paRevertable = 0x080,
    paFullWidthName = 0x100,
};
Q_DECLARE_FLAGS(TPropertyAttributes, TPropertyAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPropertyAttributes)

// One edited object and the property of it.
struct TInstProp
{
    QPointer<QObject> Instance;
    QMetaProperty PropInfo;
};

// The base of the property editors: edits one published property of one or
// more objects for the designer that owns them. This holds only what the
// string-list and menu-item editors need; the object inspector's family of
// editors extends it.
class TPropertyEditor
{
public:
    TPropertyEditor(IPropEditorDesigner *ADesigner, int APropCount);
    virtual ~TPropertyEditor() = default;
    TPropertyEditor(const TPropertyEditor &) = delete;
    TPropertyEditor &operator=(const TPropertyEditor &) = delete;

    virtual QString GetName() const;
    virtual TPropertyAttributes GetAttributes() const;
    virtual QString GetValue() const;
    virtual bool AutoFill() const { return true; }
    virtual QStringList GetValues() const { return {}; }
    // The double-click: the value after the current one in the value list.
    virtual void Edit();
    virtual void SetValue(const QString &Value);

    void SetPropEntry(int Index, QObject *AInstance, const QMetaProperty &APropInfo);
    QObject *GetComponent(int Index) const;
    int PropCount() const { return int(FPropList.size()); }
    IPropEditorDesigner *Designer() const { return FDesigner; }
    QMetaProperty GetPropInfo() const;
    // The name of the property's type as the designer shows it ("TStrings"
    // for a string list).
    QString GetPropTypeName() const;

protected:
    QVariant GetVarValue() const;
    // Writes Value into every edited object, then reports Modified.
    void SetVarValue(const QVariant &Value);

private:
    IPropEditorDesigner *FDesigner;
    std::vector<TInstProp> FPropList;
};
