#pragma once

// For tests of a booking whose commit answer is lost: the link to the database drops at the next
// commit on this thread, before the server committed (nothing stored) or after it did (stored,
// and the caller cannot know). With Nachschau::scheitert it stays down for every look for a
// booking key until wieder_da() (or the end of the object), so the outcome stays unknown; with
// Nachschau::gelingt the look finds the truth. Works on both kinds of database.

#include "platform/ado/commit_probe.h"
#include "platform/ado/connection.h"

#include <memory>
#include <utility>

class VerloreneAntwort
{
public:
    enum class Nachschau { gelingt, scheitert };

    explicit VerloreneAntwort(bool nach_dem_commit, Nachschau nachschau = Nachschau::scheitert)
        : weg_(std::make_shared<bool>(false))
    {
        ado::setCommitProbe([weg = weg_, nach_dem_commit, erster = true](bool committed) mutable {
            if (committed == nach_dem_commit && std::exchange(erster, false)) {
                *weg = true;
                throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"),
                                 QStringLiteral("Test"));
            }
        });
        if (nachschau == Nachschau::scheitert)
            ado::setExecuteProbe([weg = weg_](const QString &sql) {
                if (*weg && sql.contains(QLatin1String("FROM Buchungsschluessel")))
                    throw ado::Error(ado::hr::Fail, QStringLiteral("Server nicht erreichbar"),
                                     QStringLiteral("Test"));
            });
    }
    ~VerloreneAntwort() { wieder_da(); }
    VerloreneAntwort(const VerloreneAntwort &) = delete;
    VerloreneAntwort &operator=(const VerloreneAntwort &) = delete;

    // Whether the answer was lost (the commit came).
    bool verloren() const { return verloren_ || *weg_; }

    void wieder_da()
    {
        verloren_ = verloren_ || *weg_;
        *weg_ = false;
        ado::setCommitProbe({});
        ado::setExecuteProbe({});
    }

private:
    std::shared_ptr<bool> weg_;
    bool verloren_ = false;
};
