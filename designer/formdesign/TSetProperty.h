#pragma once

#include "designer/formdesign/TNestedProperty.h"
#include "designer/formdesign/TOrdinalProperty.h"

// A set (Q_FLAG): "[" and the names of the contained elements joined by
// "," and "]"; one child row per element of the element type.
class TSetProperty : public TOrdinalProperty
{
public:
    using TOrdinalProperty::TOrdinalProperty;

    TPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    void GetProperties(const TGetPropEditProc &Proc) override;
};

// One element of a set: "True" when the set contains it.
class TSetElementProperty : public TNestedProperty
{
public:
    TSetElementProperty(const TPropertyEditor &Parent, const QString &ElementName, qint64 ElementValue);

    TPropertyAttributes GetAttributes() const override;
    QString GetName() const override { return FName; }
    QString GetValue() const override;
    QStringList GetValues() const override;
    bool AllEqual() const override;
    void SetValue(const QString &Value) override;

private:
    bool ContainedAt(int Index) const;

    QString FName;
    qint64 FElement;
};
