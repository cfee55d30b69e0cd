/*
 * Listens on a loopback port and relays each accepted connection to the server on a thread of its
 * own. Client bytes are gathered into whole packets, so that a COMMIT is recognised and numbered
 * before it goes on; server bytes pass as they come, unless the connection is marked to lose its
 * next answer, which closes both its sockets instead. The connection threads share the atomic
 * counters and the end flag, which the loops check between polls.
 */
#include "tests/main/geschaeftstag/commit_proxy.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace geschaeftstag {

namespace {

bool alles_senden(int fd, const char *daten, size_t n)
{
    while (n > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return; a SIGPIPE would by default end the whole process.
        const ssize_t w = ::send(fd, daten, n, MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        daten += w;
        n -= size_t(w);
    }
    return true;
}

bool ist_commit(const std::string &nutzlast)
{
    // COM_QUERY (3) with the text COMMIT, in any case, blanks around it.
    if (nutzlast.empty() || nutzlast[0] != 3)
        return false;
    std::string t = nutzlast.substr(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == ';' || t.back() == '\n'))
        t.pop_back();
    while (!t.empty() && t.front() == ' ')
        t.erase(t.begin());
    // The exact length keeps out longer statements such as "COMMIT AND CHAIN" and makes the six
    // index accesses below valid.
    if (t.size() != 6)
        return false;
    for (size_t i = 0; i < 6; ++i)
        if (std::toupper(static_cast<unsigned char>(t[i])) != "COMMIT"[i])
            return false;
    return true;
}

} // namespace

CommitProxy::CommitProxy(const QString &server, unsigned port, std::set<int> verlieren)
    : server_(server)
    , server_port_(port)
    , verlieren_(std::move(verlieren))
{
    lauscher_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int ja = 1;
    ::setsockopt(lauscher_, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname reads it back below.
    a.sin_port = 0;
    if (::bind(lauscher_, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
        || ::listen(lauscher_, 64) != 0)
        throw std::runtime_error("Proxy: kein Port");
    socklen_t l = sizeof a;
    ::getsockname(lauscher_, reinterpret_cast<sockaddr *>(&a), &l);
    port_ = ntohs(a.sin_port);
    // Started last, since the thread uses the listening socket at once.
    annahme_ = std::thread([this] { annehmen(); });
}

CommitProxy::~CommitProxy()
{
    ende_ = true;
    ::shutdown(lauscher_, SHUT_RDWR);
    ::close(lauscher_);
    // Joined before the connections: this thread appends to verbindungen_, so the loop below may
    // walk the vector only once it has ended.
    annahme_.join();
    for (std::thread &t : verbindungen_)
        t.join();
}

void CommitProxy::annehmen()
{
    while (!ende_) {
        pollfd p {lauscher_, POLLIN, 0};
        // The timeout of 100 ms bounds how long a set ende_ goes unnoticed.
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const int client = ::accept(lauscher_, nullptr, nullptr);
        if (client < 0)
            continue;
        verbindungen_.emplace_back([this, client] { weiterleiten(client); });
    }
}

void CommitProxy::weiterleiten(int client)
{
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(server_port_));
    ::inet_pton(AF_INET, server_.toLatin1().constData(), &a.sin_addr);
    if (::connect(server, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(server);
        ::close(client);
        return;
    }
    const int ja = 1;
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &ja, sizeof ja);
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &ja, sizeof ja);

    std::string vom_client; // bytes of the client not yet passed on as whole packets
    bool antwort_verlieren = false; // the server's next answer is the lost one
    char puffer[65536];
    while (!ende_) {
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(p, 2, 100) <= 0)
            continue;
        // A hang-up or error is read too: recv then gives what is left, or 0 or less, which ends
        // the loop.
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(client, puffer, sizeof puffer, 0);
            if (n <= 0)
                break;
            vom_client.append(puffer, size_t(n));
            // Whole packets on, one by one, so that a COMMIT is seen before it is passed.
            bool weg = false;
            while (vom_client.size() >= 4) {
                // Three length bytes, lowest first; the fourth is the sequence number. A plain
                // COMMIT has 7, 0, 0: one command byte and six letters, so 11 bytes are cut off.
                // An incomplete packet stays in vom_client for the next recv.
                const size_t laenge = size_t(static_cast<unsigned char>(vom_client[0]))
                    | size_t(static_cast<unsigned char>(vom_client[1])) << 8
                    | size_t(static_cast<unsigned char>(vom_client[2])) << 16;
                if (vom_client.size() < 4 + laenge)
                    break;
                const std::string paket = vom_client.substr(0, 4 + laenge);
                vom_client.erase(0, 4 + laenge);
                if (ist_commit(paket.substr(4))) {
                    // The number comes from the atomic increment itself, so two connections
                    // committing at once never get the same one.
                    const int nr = ++commits_;
                    if (verlieren_.count(nr))
                        antwort_verlieren = true;
                }
                if (!alles_senden(server, paket.data(), paket.size())) {
                    weg = true;
                    break;
                }
            }
            if (weg)
                break;
        }
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(server, puffer, sizeof puffer, 0);
            if (n <= 0)
                break;
            if (antwort_verlieren) {
                // The server has committed and answered; the client never hears of it.
                ++verloren_;
                break;
            }
            if (!alles_senden(client, puffer, size_t(n)))
                break;
        }
    }
    ::close(server);
    ::close(client);
}

} // namespace geschaeftstag
