#pragma once

#include "connections/TXmlTable.h"
#include "core/values/RegionalSettings.h"
#include "core/values/Variant.h"

// Turns the texts of an XML file into column values of one table, during
// one load. Empty text is Null, and so is a text equal to a set EmptyDate,
// EmptyTime or EmptyDateTime in a column of that kind. Numbers: with both
// of the table's separators set, its thousands separators are dropped and
// its decimal separator read as the decimal point; otherwise the first
// number of the load decides whether the file swaps the regional
// separators (no regional decimal separator but a regional thousands
// separator), and every number of the load is read regionally, after the
// first thousands separator became the decimal one when it does. Dates and
// times are read by the table's masks, or guessed without one; Booleans
// are BoolTrue and BoolFalse when set, else "True" and "False", letter case
// ignored. A text that does not convert raises EConvertError.
class XmlColumnValue
{
public:
    explicit XmlColumnValue(const TXmlTable &Table,
                            const RegionalSettings &Settings = RegionalSettings::program());

    Variant Read(const TXmlField &Field, const QString &Text);

private:
    Variant Number(const TXmlField &Field, const QString &Text);
    Variant Boolean(const QString &Text) const;
    Variant Date(const QString &Text) const;
    Variant Time(const QString &Text) const;
    Variant DateTime(const QString &Text) const;

    const TXmlTable &m_table;
    RegionalSettings m_settings;
    bool m_swapDecided = false;
    bool m_swaps = false;
};
