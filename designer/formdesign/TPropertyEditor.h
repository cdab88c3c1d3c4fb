#pragma once

#include "designer/formdesign/PropertyTypes.h"

#include <QFlags>
#include <QMetaProperty>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class IPropEditorDesigner;
class QFontMetrics;
class QPainter;
class QRect;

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

class TPropertyEditor;
// Takes over an editor made for a row.
using TGetPropEditProc = std::function<void(std::unique_ptr<TPropertyEditor> Prop)>;

// The base of the property editors: edits one published property of one or
// more objects (the same property of each) for the designer that owns
// them. Writing a value writes it into every object, then tells the
// designer the design changed.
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
    virtual int GetEditLimit() const { return 2047; }
    // Whether every edited object holds the same value.
    virtual bool AllEqual() const { return PropCount() == 1; }
    virtual bool AutoFill() const { return true; }
    virtual void GetProperties(const TGetPropEditProc &Proc);
    virtual QStringList GetValues() const { return {}; }
    // The double-click: the value after the current one in the value list.
    virtual void Edit();
    virtual void Activate() {}
    // Raises EPropertyError (or the conversion's error) on invalid input;
    // the property keeps its value then.
    virtual void SetValue(const QString &Value);
    virtual void Initialize() {}

    // Drawing of the value and of the value list's rows.
    virtual void ListMeasureWidth(const QString &Value, const QFontMetrics &Metrics, int &AWidth) const;
    virtual void ListMeasureHeight(const QString &Value, const QFontMetrics &Metrics, int &AHeight) const;
    virtual void ListDrawValue(const QString &Value, QPainter &Painter, const QRect &Rect, bool Selected) const;
    virtual void PropDrawValue(QPainter &Painter, const QRect &Rect, bool Selected) const;

    void SetPropEntry(int Index, QObject *AInstance, const QMetaProperty &APropInfo);
    QObject *GetComponent(int Index) const;
    int PropCount() const { return int(FPropList.size()); }
    IPropEditorDesigner *Designer() const { return FDesigner; }
    QMetaProperty GetPropInfo() const;
    TPropertyType GetPropType() const;
    // The value when every object holds the same one, else empty.
    QString GetVisualValue() const;
    // False when reading the value (or comparing the values) fails.
    bool ValueAvailable() const;
    // The name of the property's type as the designer shows it ("TStrings"
    // for a string list).
    QString GetPropTypeName() const;

protected:
    QVariant GetVarValue() const;
    QVariant GetVarValueAt(int Index) const;
    QString GetStrValue() const { return GetStrValueAt(0); }
    QString GetStrValueAt(int Index) const;
    qint64 GetOrdValue() const { return GetOrdValueAt(0); }
    qint64 GetOrdValueAt(int Index) const;
    qint64 GetInt64Value() const { return GetInt64ValueAt(0); }
    qint64 GetInt64ValueAt(int Index) const;
    double GetFloatValue() const { return GetFloatValueAt(0); }
    double GetFloatValueAt(int Index) const;
    // Each writes Value into every edited object, then reports Modified.
    void SetVarValue(const QVariant &Value);
    void SetStrValue(const QString &Value);
    void SetOrdValue(qint64 Value);
    void SetInt64Value(qint64 Value);
    void SetFloatValue(double Value);

    const std::vector<TInstProp> &PropList() const { return FPropList; }

private:
    IPropEditorDesigner *FDesigner;
    std::vector<TInstProp> FPropList;
};
