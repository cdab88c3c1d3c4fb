#pragma once

#include <QList>
#include <QString>

// One cookie of an HTTP client as kept between runs.
struct TCookie
{
    QString Name;
    QString Value;
    QString Domain;
    QString Path;
    double Expires = 0; // date-time; 0 for a session cookie
    bool Secure = false;
    bool HttpOnly = false;

    bool operator==(const TCookie &other) const = default;
};

// The cookies an HTTP client holds for one run: what its cookie manager
// hands out and takes back.
using TCookieManager = QList<TCookie>;

// Keeps cookies from one run to the next. A script's HTTP actions save
// their client's cookies here after the answer to a request and load them
// before the next one; a trigger implements it so that the runs of one
// trigger share their cookies.
class ICookieManager
{
public:
    virtual ~ICookieManager() = default;

    // Copies the manager's cookies into the kept ones.
    virtual void SaveCookies(const TCookieManager &CookieManager) = 0;
    // Gives a copy of every kept cookie to the manager.
    virtual void LoadCookies(TCookieManager &CookieManager) = 0;
};
