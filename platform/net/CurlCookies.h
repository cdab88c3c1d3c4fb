#pragma once

#include "core/script/ICookieManager.h"

#include <QString>

typedef void CURL;

// Cookies between our cookie list and libcurl's cookie engine, which speaks
// the lines of the classic cookie file: domain (a leading "." for a cookie
// of the domain and its sub-domains, "#HttpOnly_" before it for an
// HTTP-only one), sub-domains TRUE/FALSE, path, secure TRUE/FALSE, expiry in
// seconds since 1970 (0 for a session cookie), name and value, separated by
// tabs. Expires is a date-time in UTC.
QString CookieFileLine(const TCookie &Cookie);
// The cookie of such a line; false for a line that is none.
bool CookieFromFileLine(const QString &Line, TCookie &Cookie);

// Hands every cookie to the engine of an easy handle (cookies enabled).
void LoadCurlCookies(CURL *Curl, const TCookieManager &Cookies);
// Every cookie the engine of an easy handle holds.
TCookieManager CurlCookies(CURL *Curl);
