#pragma once

// A TCP proxy in front of the MariaDB test server that loses the answer to chosen COMMITs: the
// COMMIT reaches the server and is carried out, then the connection to the client is cut before
// the server's answer gets through, as when a network drops at the worst moment. Everything else
// is passed on unchanged. It reads the client's packets (length, sequence, command) to find
// COM_QUERY "COMMIT"; it needs an unencrypted connection (the test server offers no TLS).

#include <QString>
#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace geschaeftstag {

class CommitProxy
{
public:
    // Forwards to server:port; loses the answers of the COMMITs numbered in `verlieren` (counted
    // from 1 over all connections). Listens on a free loopback port.
    CommitProxy(const QString &server, unsigned port, std::set<int> verlieren);
    ~CommitProxy();
    CommitProxy(const CommitProxy &) = delete;
    CommitProxy &operator=(const CommitProxy &) = delete;

    unsigned port() const { return port_; }
    int commits() const { return commits_; } // COMMITs seen
    int verloren() const { return verloren_; } // answers lost

private:
    void annehmen();
    void weiterleiten(int client);

    QString server_;
    unsigned server_port_;
    std::set<int> verlieren_;
    int lauscher_ = -1;
    unsigned port_ = 0;
    std::atomic<bool> ende_ {false};
    std::atomic<int> commits_ {0};
    std::atomic<int> verloren_ {0};
    std::thread annahme_;
    std::vector<std::thread> verbindungen_;
};

} // namespace geschaeftstag
