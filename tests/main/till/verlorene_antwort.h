#pragma once

// For tests of a booking whose commit answer is lost: the link to the database drops at the next
// commit, before the server committed or after it did, and stays down for every look for a
// booking key until wieder_da() (or the end of the object). Works on both kinds of database.

#include "platform/ado/commit_probe.h"
#include "platform/ado/connection.h"

#include <memory>
#include <utility>

class VerloreneAntwort
{
public:
    explicit VerloreneAntwort(bool nach_dem_commit)
        : weg_(std::make_shared<bool>(false))
    {
        ado::setCommitProbe([weg = weg_, nach_dem_commit, erster = true](bool committed) mutable {
            if (committed == nach_dem_commit && std::exchange(erster, false)) {
                *weg = true;
                throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"),
                                 QStringLiteral("Test"));
            }
        });
        ado::setExecuteProbe([weg = weg_](const QString &sql) {
            if (*weg && sql.contains(QLatin1String("FROM Buchungsschluessel")))
                throw ado::Error(ado::hr::Fail, QStringLiteral("Server nicht erreichbar"),
                                 QStringLiteral("Test"));
        });
    }
    ~VerloreneAntwort() { wieder_da(); }
    VerloreneAntwort(const VerloreneAntwort &) = delete;
    VerloreneAntwort &operator=(const VerloreneAntwort &) = delete;

    void wieder_da()
    {
        *weg_ = false;
        ado::setCommitProbe({});
        ado::setExecuteProbe({});
    }

private:
    std::shared_ptr<bool> weg_;
};
