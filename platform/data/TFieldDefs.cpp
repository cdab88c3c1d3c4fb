/*
 * Keeps column descriptions in the order added and finds them by a linear search; with duplicate
 * names the first one wins.
 */
#include "platform/data/TFieldDefs.h"

void TFieldDefs::Add(const QString &Name, TFieldType DataType, int Size, bool Required)
{
    m_items.append(TFieldDef{Name, DataType, Size, Required});
}

int TFieldDefs::IndexOf(const QString &Name) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TFieldDef *TFieldDefs::Find(const QString &Name) const
{
    const int index = IndexOf(Name);
    // Points into the list, so adding or clearing definitions can invalidate it.
    return index < 0 ? nullptr : &m_items[index];
}
