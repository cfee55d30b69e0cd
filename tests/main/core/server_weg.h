#pragma once

// The program's MariaDB sessions reach the test server through a proxy while this lives, and the
// server is killed for them at once (every connection cut, new ones refused); afterwards they go
// to the server itself again. The pooled sessions are dropped both times.

#include "main/core/programmwerte.h"
#include "platform/ado/session.h"
#include "tests/support/verlustproxy.h"

class ServerWeg
{
public:
    ServerWeg()
    {
        Public::DB_Port = proxy_.port();
        ado::pool::releaseIdle();
        proxy_.abwuergen();
    }
    ~ServerWeg()
    {
        proxy_.freigeben();
        Public::DB_Port = server_port_;
        ado::pool::releaseIdle();
    }
    ServerWeg(const ServerWeg &) = delete;
    ServerWeg &operator=(const ServerWeg &) = delete;

private:
    testenv::Verlustproxy proxy_ {Public::DB_Server, Public::DB_Port};
    const unsigned server_port_ = Public::DB_Port;
};
