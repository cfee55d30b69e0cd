/*
 * One worker thread accepts clients on a loopback port, opens a connection to the target server
 * for each, and copies bytes both ways in a poll loop. Client bytes are cut into protocol packets,
 * so that a COMMIT can be recognised and then forwarded, dropped, held or robbed of its answer.
 * Server bytes pass as they come once the greeting has been edited. The public methods run on the
 * caller's thread and steer the worker through atomic flags and through fields under a mutex. Two
 * of them wait until the worker has cleared their flag, so their effect is complete on return.
 */
#include "tests/support/verlustproxy.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testenv {

namespace verlustproxy_intern {

struct Paar
{
    int client = -1;
    int server = -1;
    QByteArray vom_client; // an incomplete packet of the client
    QByteArray gruss; // the server's greeting until it is complete
    bool begruesst = false;
    QByteArray gehalten; // a COMMIT held on its way to the server
    // A pair whose client has gone stays alive while it holds a COMMIT: with client = -1 and a
    // held packet this is still true, so the server's side is kept.
    bool offen() const { return client >= 0 || !gehalten.isEmpty(); }
    void client_schliessen()
    {
        if (client >= 0)
            ::close(client);
        client = -1;
    }
    void schliessen()
    {
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
        // The -1 keeps a second call from closing a descriptor number that the system has since
        // given to another socket, and poll skips negative descriptors.
        client = server = -1;
        gehalten.clear();
    }
};

bool alles_senden(int fd, const char *daten, qsizetype n)
{
    while (n > 0) {
        // send may take fewer bytes than asked, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error result instead of a SIGPIPE that would end the test process.
        const ssize_t w = ::send(fd, daten, size_t(n), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        daten += w;
        n -= w;
    }
    return true;
}

bool ist_commit(const QByteArray &paket)
{
    // COM_QUERY (3) with the statement as text.
    return paket.size() > 4 && paket[4] == 3
        && paket.mid(5).trimmed().toUpper().startsWith("COMMIT");
}

} // namespace verlustproxy_intern

using namespace verlustproxy_intern;

struct Verlustproxy::Innen
{
    int lauscher = -1;
    unsigned eigener_port = 0;
    sockaddr_in ziel {};
    std::atomic<bool> ende {false};
    std::atomic<bool> abwuergen {false};
    std::atomic<bool> angehalten {false};
    std::atomic<bool> loslassen {false};
    std::atomic<bool> ankommen {true};
    // Guards modus, danach_sperren, gesperrt and nummern_verlieren, which the worker and the
    // callers both use.
    std::mutex sperre;
    Modus modus = Modus::durchlassen;
    bool danach_sperren = false;
    bool gesperrt = false;
    std::atomic<int> verloren {0};
    std::atomic<int> commits {0};
    std::set<int> nummern_verlieren;
    // Touched by the worker thread alone, so it needs no lock.
    std::vector<Paar> paare;
    std::thread faden;

    void annehmen()
    {
        const int c = ::accept(lauscher, nullptr, nullptr);
        if (c < 0)
            return;
        {
            std::lock_guard l(sperre);
            // A refused client is accepted first and then closed, so it sees its connection end
            // instead of waiting in the listen queue.
            if (gesperrt) {
                ::close(c);
                return;
            }
        }
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(s, reinterpret_cast<const sockaddr *>(&ziel), sizeof ziel) != 0) {
            ::close(s);
            ::close(c);
            return;
        }
        Paar p;
        p.client = c;
        p.server = s;
        paare.push_back(std::move(p));
    }

    // The client's bytes, packet by packet; false when the pair was cut off.
    bool vom_client(Paar &p)
    {
        char puffer[65536];
        const ssize_t n = ::recv(p.client, puffer, sizeof puffer, 0);
        // While a COMMIT is held, further bytes from this client are read and dropped; the read
        // serves to notice that it hung up.
        if (!p.gehalten.isEmpty()) {
            // The client gave up: the server's side waits for the held COMMIT.
            if (n <= 0)
                p.client_schliessen();
            return true;
        }
        if (n <= 0)
            return false;
        p.vom_client.append(puffer, n);
        // One read may bring several packets or part of one. The header is a three-byte
        // little-endian length and a sequence byte: a plain COMMIT query has length 7 (command
        // byte and six letters), so 11 bytes are cut off. An incomplete rest stays for the next
        // read.
        while (p.vom_client.size() >= 4) {
            const auto *b = reinterpret_cast<const unsigned char *>(p.vom_client.constData());
            const qsizetype laenge = b[0] | (b[1] << 8) | (b[2] << 16);
            if (p.vom_client.size() < 4 + laenge)
                break;
            const QByteArray paket = p.vom_client.left(4 + laenge);
            p.vom_client.remove(0, 4 + laenge);
            Modus m = Modus::durchlassen;
            if (ist_commit(paket)) {
                std::lock_guard l(sperre);
                m = modus;
                if (m != Modus::durchlassen) {
                    // Disarmed under the same lock that read the mode, so a COMMIT on another
                    // connection passes normally.
                    modus = Modus::durchlassen;
                    gesperrt = danach_sperren;
                } else if (nummern_verlieren.count(commits + 1)) {
                    m = Modus::antwort_verlieren;
                }
                ++commits;
            }
            if (m == Modus::commit_verlieren) {
                ++verloren;
                // The packet was not sent on; the caller closes both sockets, and the server drops
                // the open transaction with the connection.
                return false;
            }
            if (m == Modus::commit_halten) {
                p.gehalten = paket;
                return true;
            }
            if (!alles_senden(p.server, paket.constData(), paket.size()))
                return false;
            if (m == Modus::antwort_verlieren) {
                // The server's answer is read and dropped: it has committed.
                pollfd f {p.server, POLLIN, 0};
                if (::poll(&f, 1, 5000) > 0)
                    (void)::recv(p.server, puffer, sizeof puffer, 0);
                ++verloren;
                return false;
            }
        }
        return true;
    }

    // The greeting loses the server's TLS offer (CLIENT_SSL in the lower capability flags), so a
    // client that encrypts only when offered stays on the plain protocol this proxy reads.
    static void tls_angebot_streichen(QByteArray &gruss)
    {
        const qsizetype version_ende = gruss.indexOf('\0', 5);
        // After the version text's zero byte come the connection id (4), the first scramble part
        // (8) and a filler (1). With the zero at index 15 the flags start at 29, and CLIENT_SSL
        // (0x0800) is bit 0x08 of their high byte at 30.
        const qsizetype flags = version_ende + 1 + 4 + 8 + 1;
        if (gruss.size() > 4 && gruss.at(4) == 10 && version_ende > 0 && flags + 1 < gruss.size())
            gruss[flags + 1] = char(gruss.at(flags + 1) & ~0x08);
    }

    bool vom_server(Paar &p)
    {
        char puffer[65536];
        const ssize_t n = ::recv(p.server, puffer, sizeof puffer, 0);
        if (n <= 0)
            return false;
        if (p.begruesst)
            return alles_senden(p.client, puffer, n);
        p.gruss.append(puffer, n);
        const auto *b = reinterpret_cast<const unsigned char *>(p.gruss.constData());
        // The greeting may arrive in pieces; nothing goes to the client until all of it is there
        // to be edited.
        if (p.gruss.size() < 4 || p.gruss.size() < 4 + (b[0] | (b[1] << 8) | (b[2] << 16)))
            return true;
        tls_angebot_streichen(p.gruss);
        p.begruesst = true;
        return alles_senden(p.client, p.gruss.constData(), p.gruss.size());
    }

    // The held COMMIT goes to the server; its answer is read and dropped.
    static void loslassen_an(Paar &p)
    {
        if (alles_senden(p.server, p.gehalten.constData(), p.gehalten.size())) {
            char puffer[65536];
            pollfd f {p.server, POLLIN, 0};
            if (::poll(&f, 1, 30000) > 0)
                (void)::recv(p.server, puffer, sizeof puffer, 0);
        }
        p.schliessen();
    }

    void laufen()
    {
        while (!ende) {
            if (loslassen) {
                for (Paar &p : paare)
                    if (!p.gehalten.isEmpty()) {
                        if (ankommen)
                            loslassen_an(p);
                        else
                            p.schliessen();
                    }
                std::erase_if(paare, [](const Paar &p) { return !p.offen(); });
                // Cleared after the held pairs are closed, because commit_loslassen waits for
                // this.
                loslassen = false;
            }
            if (abwuergen) {
                for (Paar &p : paare)
                    p.schliessen();
                paare.clear();
                abwuergen = false;
            }
            std::vector<pollfd> fds;
            fds.push_back({lauscher, POLLIN, 0});
            // Only the listener is polled while halted. Bytes of existing connections stay unread
            // in the sockets and move on after weiter().
            if (angehalten) {
                if (::poll(fds.data(), fds.size(), 50) > 0)
                    annehmen();
                continue;
            }
            for (const Paar &p : paare) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            // The 50 ms limit bounds how long an idle worker takes to notice a changed flag.
            if (::poll(fds.data(), fds.size(), 50) <= 0)
                continue;
            const std::size_t vorher = paare.size();
            for (std::size_t i = 0; i < vorher; ++i) {
                Paar &p = paare[i];
                // Index 0 is the listener, so pair 0 has entries 1 and 2, pair 1 has 3 and 4.
                // Pairs are therefore erased or added only after this loop.
                const short c = fds[1 + 2 * i].revents;
                const short s = fds[2 + 2 * i].revents;
                bool gut = true;
                if (c & (POLLIN | POLLHUP | POLLERR))
                    gut = vom_client(p);
                if (gut && (s & (POLLIN | POLLHUP | POLLERR)))
                    gut = vom_server(p);
                if (!gut)
                    p.schliessen();
            }
            std::erase_if(paare, [](const Paar &p) { return !p.offen(); });
            if (fds[0].revents & POLLIN)
                annehmen();
        }
        for (Paar &p : paare)
            p.schliessen();
    }
};

Verlustproxy::Verlustproxy(const QString &host, unsigned port)
    : innen_(std::make_unique<Innen>())
{
    Innen &i = *innen_;
    i.ziel.sin_family = AF_INET;
    i.ziel.sin_port = htons(static_cast<uint16_t>(port));
    // Takes a numeric address; a host name such as "localhost" is not resolved and throws.
    if (::inet_pton(AF_INET, host.toLatin1().constData(), &i.ziel.sin_addr) != 1)
        throw std::runtime_error("Verlustproxy: nur IPv4-Adressen");
    i.lauscher = ::socket(AF_INET, SOCK_STREAM, 0);
    const int ja = 1;
    ::setsockopt(i.lauscher, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    a.sin_port = 0;
    if (::bind(i.lauscher, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
        || ::listen(i.lauscher, 16) != 0)
        throw std::runtime_error("Verlustproxy: kein Port");
    socklen_t l = sizeof a;
    ::getsockname(i.lauscher, reinterpret_cast<sockaddr *>(&a), &l);
    i.eigener_port = ntohs(a.sin_port);
    // Started last, since the worker uses the listener and target address at once. The reference
    // stays valid because the destructor joins the thread before innen_ goes.
    i.faden = std::thread([&i] { i.laufen(); });
}

Verlustproxy::~Verlustproxy()
{
    innen_->ende = true;
    innen_->faden.join();
    ::close(innen_->lauscher);
}

unsigned Verlustproxy::port() const
{
    return innen_->eigener_port;
}

void Verlustproxy::scharf(Modus modus, bool danach_sperren)
{
    std::lock_guard l(innen_->sperre);
    innen_->modus = modus;
    innen_->danach_sperren = danach_sperren;
}

void Verlustproxy::freigeben()
{
    std::lock_guard l(innen_->sperre);
    innen_->gesperrt = false;
}

void Verlustproxy::commit_loslassen(bool ankommen)
{
    // Set before loslassen, so the worker that sees the request also sees how to carry it out.
    innen_->ankommen = ankommen;
    innen_->loslassen = true;
    while (innen_->loslassen)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Verlustproxy::abwuergen()
{
    {
        std::lock_guard l(innen_->sperre);
        // Refusal comes first, so a client that reconnects right after the cut is not let in. The
        // lock is released before the wait, as the worker needs it to accept.
        innen_->gesperrt = true;
    }
    innen_->abwuergen = true;
    while (innen_->abwuergen)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Verlustproxy::anhalten()
{
    // Returns without waiting for the worker, which may still finish the round it is in.
    innen_->angehalten = true;
}

void Verlustproxy::weiter()
{
    innen_->angehalten = false;
}

void Verlustproxy::antworten_verlieren(std::set<int> nummern)
{
    std::lock_guard l(innen_->sperre);
    innen_->nummern_verlieren = std::move(nummern);
}

int Verlustproxy::commits() const
{
    return innen_->commits;
}

int Verlustproxy::verloren() const
{
    return innen_->verloren;
}

} // namespace testenv
