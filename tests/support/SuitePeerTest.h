#pragma once

#include "tests/support/HttpTestPeer.h"

// A fixture on Base whose suite shares one test peer of that kind: it starts
// before the suite's first test and ends after its last, so each test keeps
// the answers it needs and reads back only its own requests. A suite that
// sets up more calls these from its own SetUpTestSuite and
// TearDownTestSuite.
template<class Base, HttpTestPeer::Kind PeerKind = HttpTestPeer::Http>
class SuitePeerTest : public Base
{
public:
    static void SetUpTestSuite() { s_peer = new HttpTestPeer(PeerKind); }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }

protected:
    const HttpTestPeer &peer = *s_peer;

private:
    static inline HttpTestPeer *s_peer = nullptr;
};
