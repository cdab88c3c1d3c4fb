#pragma once

#include "platform/data/TFieldType.h"

#include <QList>
#include <QString>

// The description of one column: what a dataset knows of it before its
// fields exist.
struct TFieldDef
{
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0; // characters of text columns; 0 elsewhere
    bool Required = false;
};

// The column descriptions of a dataset, in column order. Names compare
// without regard to case.
class TFieldDefs
{
public:
    void Add(const QString &Name, TFieldType DataType, int Size = 0, bool Required = false);
    void Clear() { m_items.clear(); }

    int Count() const { return int(m_items.size()); }
    const TFieldDef &Items(int index) const { return m_items.at(index); }
    int IndexOf(const QString &Name) const;
    const TFieldDef *Find(const QString &Name) const;

    QList<TFieldDef>::const_iterator begin() const { return m_items.begin(); }
    QList<TFieldDef>::const_iterator end() const { return m_items.end(); }

private:
    QList<TFieldDef> m_items;
};
