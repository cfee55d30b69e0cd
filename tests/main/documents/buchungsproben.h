#pragma once

// What happens around a booking in a shop with several workstations and a network, for the
// document tests: another workstation's work between this one's look and its booking, the answer
// to a commit lost, a deadlock victim.

#include "platform/ado/commit_probe.h"
#include "platform/ado/connection.h"
#include "tests/support/deadlock.h"
#include "tests/support/verlorene_antwort.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace rechnungtest {

// Another workstation's work between what this workstation showed and its booking: `arbeit` runs
// once, when the booking sends its first statement (its key lookup, before its transaction
// begins), and commits on its own.
class Dazwischen
{
public:
    explicit Dazwischen(std::function<void()> arbeit)
        : arbeit_(std::move(arbeit))
    {
        ado::setExecuteProbe([this](const QString &) {
            if (!std::exchange(gelaufen, true))
                arbeit_();
        });
    }
    ~Dazwischen() { ado::setExecuteProbe({}); }
    Dazwischen(const Dazwischen &) = delete;
    Dazwischen &operator=(const Dazwischen &) = delete;

    bool gelaufen = false;

private:
    std::function<void()> arbeit_;
};

// The server picks the booking as a deadlock victim once, at its first statement containing
// `bei`.
class Deadlockopfer
{
public:
    explicit Deadlockopfer(QString bei)
        : bei_(std::move(bei))
    {
        ado::setExecuteProbe([this](const QString &sql) {
            if (sql.contains(bei_) && !std::exchange(getroffen, true)) {
                deadlock_werfen();
            }
        });
    }
    ~Deadlockopfer() { ado::setExecuteProbe({}); }
    Deadlockopfer(const Deadlockopfer &) = delete;
    Deadlockopfer &operator=(const Deadlockopfer &) = delete;

    bool getroffen = false;

private:
    QString bei_;
};

// One of the above for a table of cases: the answer lost, lost with the look failing too, or a
// deadlock victim at the first statement containing `bei`.
class Stoerung
{
public:
    enum Art { antwort_verloren, nachschau_scheitert, deadlock };
    Stoerung(Art art, const QString &bei)
    {
        if (art == deadlock)
            opfer_.emplace(bei);
        else
            verloren_.emplace(true,
                              art == nachschau_scheitert ? VerloreneAntwort::Nachschau::scheitert
                                                         : VerloreneAntwort::Nachschau::gelingt);
    }
    bool eingetreten() const { return opfer_ ? opfer_->getroffen : verloren_->verloren(); }

private:
    std::optional<VerloreneAntwort> verloren_;
    std::optional<Deadlockopfer> opfer_;
};

} // namespace rechnungtest
