/*
 * Moves cookies between a client's list and a map that outlives it.
 */
#include "core/script/CookieList.h"

void CookiesToList(TCookieList &List, const TCookieManager &CookieManager)
{
    // The map holds one cookie per name, so of several sharing a name the last in the list stays.
    for (const TCookie &cookie : CookieManager)
        List.insert(cookie.Name, cookie);
}

void CookiesFromList(const TCookieList &List, TCookieManager &CookieManager)
{
    for (const TCookie &kept : List) {
        auto same = [&kept](const TCookie &held) {
            return held.Name == kept.Name && held.Domain == kept.Domain && held.Path == kept.Path;
        };
        CookieManager.removeIf(same);
        CookieManager.append(kept);
    }
}
