#pragma once

// Frees every object of a list of owned pointers, last to first. The list
// keeps its entries; the caller clears or drops it.
template <typename List>
void FreeListObjects(List &list)
{
    for (auto i = list.size(); i-- > 0;)
        delete list[i];
}

// Frees the object attached to every line of a list of (text, object)
// pairs, last to first; the lines stay.
template <typename Strings>
void FreeStringsObjects(Strings &strings)
{
    for (auto i = strings.size(); i-- > 0;)
        delete strings[i].second;
}
