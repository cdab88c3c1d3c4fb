/*
 * Tests the copying of cookies between a list keyed by name and a manager that may hold one name
 * for several domains.
 */
#include "core/script/CookieList.h"

#include <gtest/gtest.h>

TEST(CookieList, ToListReplacesByNameAndFromListReplacesTheSameCookie)
{
    TCookieList kept;
    CookiesToList(kept, {TCookie{"session", "1", "a.org", "/", 0, true, true},
                         TCookie{"lang", "en", "a.org", "/", 0, false, false}});
    CookiesToList(kept, {TCookie{"session", "2", "a.org", "/", 0, true, true}});
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept["session"].Value, "2");
    EXPECT_TRUE(kept.contains("lang"));
    EXPECT_FALSE(kept.contains("LANG")); // cookie names compare exactly

    TCookieManager manager{TCookie{"session", "old", "a.org", "/", 0, true, true},
                           TCookie{"session", "other", "b.org", "/", 0, false, false}};
    // The old a.org session is removed and both kept cookies are appended: 2 - 1 + 2 = 3, which
    // moves the b.org cookie to index 0.
    CookiesFromList(kept, manager);
    ASSERT_EQ(manager.size(), 3);
    EXPECT_EQ(manager.count(kept["session"]), 1);
    EXPECT_EQ(manager.count(kept["lang"]), 1);
    EXPECT_EQ(manager[0].Domain, "b.org");
}
