#pragma once

// Tests of a booking whose commit answer is lost: the next commit on this thread fails, before it
// is sent (nothing stored) or after it was done (stored, and the caller cannot know), and from
// then on every look for a booking key finds no server, so the outcome stays unknown. Both probes
// are cleared when it goes.

#include "platform/ado/commit_probe.h"
#include "platform/ado/connection.h"

#include <QString>
#include <utility>

namespace buchungstest {

class VerlorenesCommit
{
public:
    explicit VerlorenesCommit(bool gespeichert)
    {
        ado::setCommitProbe([this, gespeichert](bool committed) {
            if (committed == gespeichert && !std::exchange(verloren_, true))
                throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"),
                                 QStringLiteral("Test"));
        });
        ado::setExecuteProbe([this](const QString &sql) {
            if (verloren_ && sql.contains(QLatin1String("FROM Buchungsschluessel")))
                throw ado::Error(ado::hr::Fail, QStringLiteral("Server nicht erreichbar"),
                                 QStringLiteral("Test"));
        });
    }
    ~VerlorenesCommit()
    {
        ado::setCommitProbe({});
        ado::setExecuteProbe({});
    }
    VerlorenesCommit(const VerlorenesCommit &) = delete;
    VerlorenesCommit &operator=(const VerlorenesCommit &) = delete;

private:
    bool verloren_ = false;
};

} // namespace buchungstest
