#pragma once

#include "core/script/CookieList.h"
#include "core/script/ICookieManager.h"

#include <mutex>

// The cookies the designer keeps for the HTTP actions of its scripts, from
// one run to the next, for the life of the window. The actions call it on
// their run threads.
class DesignerCookies : public ICookieManager
{
public:
    void SaveCookies(const TCookieManager &CookieManager) override;
    void LoadCookies(TCookieManager &CookieManager) override;

    // A copy of the kept cookies.
    TCookieList Kept() const;

private:
    mutable std::mutex m_mutex;
    TCookieList FCookies;
};
