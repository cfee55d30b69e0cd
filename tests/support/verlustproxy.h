#pragma once

// A TCP proxy in front of the test MariaDB server that can lose what happens around a COMMIT, as
// a dropped network link does: the client's statements pass through unchanged until it is armed;
// then, at the next COMMIT a client sends, it
//   - antwort_verlieren: passes the COMMIT on, lets the server answer, and cuts the client off
//     without the answer (the server has committed, the client cannot know);
//   - commit_verlieren: cuts the client off before the COMMIT reaches the server (the server
//     rolls back when it sees the connection go);
//   - commit_halten: holds the COMMIT on the way, as a link that is down and comes back later,
//     until commit_loslassen(); the client hears nothing meanwhile and may give up, while the
//     server's side of the connection stays open with its transaction.
// With `danach_sperren` it also refuses every new connection afterwards until freigeben().
// Works on the server's plain protocol: it takes the TLS offer out of the server's greeting, so
// only sessions that do not insist on TLS pass it.

#include <QString>
#include <atomic>
#include <memory>
#include <set>

namespace testenv {

class Verlustproxy
{
public:
    enum class Modus { durchlassen, antwort_verlieren, commit_verlieren, commit_halten };

    // Listens on 127.0.0.1 on a free port and passes every connection on to `host`:`port`.
    Verlustproxy(const QString &host, unsigned port);
    ~Verlustproxy();
    Verlustproxy(const Verlustproxy &) = delete;
    Verlustproxy &operator=(const Verlustproxy &) = delete;

    unsigned port() const;
    // Arms the proxy for the next COMMIT (one only; then it passes everything again).
    void scharf(Modus modus, bool danach_sperren = false);
    // Loses the answers of the COMMITs numbered in `nummern` (counted from 1 over all
    // connections), as antwort_verlieren does, without arming for each.
    void antworten_verlieren(std::set<int> nummern);
    // Accepts connections again after danach_sperren or abwuergen.
    void freigeben();
    // The held COMMIT reaches the server; returns once the server answered it (the answer goes
    // nowhere) and that connection is closed. Without `ankommen` the connection is closed
    // without it (the server rolls back).
    void commit_loslassen(bool ankommen = true);
    // As a killed server: every connection is cut now (returns once they are), and new ones are
    // refused until freigeben().
    void abwuergen();
    // As a stopped server (SIGSTOP) until weiter() (SIGCONT): nothing passes either way
    // meanwhile; new connections are taken but not answered.
    void anhalten();
    void weiter();
    // COMMITs lost so far.
    int verloren() const;
    // COMMITs seen so far.
    int commits() const;

    struct Innen;

private:
    std::unique_ptr<Innen> innen_;
};

} // namespace testenv
