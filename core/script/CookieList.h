#pragma once

#include "core/script/ICookieManager.h"

#include <QMap>

// Cookie copies keyed by cookie name (names compare exactly, as cookies do).
using TCookieList = QMap<QString, TCookie>;

// Copies the manager's cookies into List; a kept cookie of the same name is
// replaced, new names are added.
void CookiesToList(TCookieList &List, const TCookieManager &CookieManager);
// Adds a copy of every kept cookie to the manager, replacing a cookie of
// the same name, domain and path that it already holds.
void CookiesFromList(const TCookieList &List, TCookieManager &CookieManager);
