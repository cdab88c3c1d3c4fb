/*
 * Keeps one cookie list behind a mutex, so that saving, loading and copying it on different
 * threads do not overlap.
 */
#include "designer/DesignerCookies.h"

void DesignerCookies::SaveCookies(const TCookieManager &CookieManager)
{
    std::lock_guard lock(m_mutex);
    CookiesToList(FCookies, CookieManager);
}

void DesignerCookies::LoadCookies(TCookieManager &CookieManager)
{
    std::lock_guard lock(m_mutex);
    CookiesFromList(FCookies, CookieManager);
}

TCookieList DesignerCookies::Kept() const
{
    std::lock_guard lock(m_mutex);
    return FCookies;
}
