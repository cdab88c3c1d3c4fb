/*
 * Goes through the names once as a ring, so a lone match at the selected node is still found, as
 * the last one tried.
 */
#include "console/TriggerSearch.h"

int FindNextNode(const QStringList &Names, int Selected, const QString &Text)
{
    const int count = int(Names.size());
    if (Text.isEmpty() || count == 0)
        return -1;
    const QString wanted = Text.toUpper();
    const auto matches = [&](int node) { return Names[node].toUpper().contains(wanted); };
    int start = 0;
    if (Selected >= 0 && Selected < count)
        start = matches(Selected) ? Selected + 1 : Selected;
    for (int step = 0; step < count; ++step) {
        // With 5 names and a start of 5, step 0 wraps to node 0.
        const int node = (start + step) % count;
        if (matches(node))
            return node;
    }
    return -1;
}
