/*
 * Gathers typed characters into a run and returns it on Enter if it was long and quick enough.
 */
#include "main/till/kasse_scanfolge.h"

namespace kasse {

void Scanfolge::zeichen(QChar c, qint64 ms, const QString &feldtext)
{
    // A clock that runs backwards also starts a new run, with this box text.
    if (lauf_.isEmpty() || ms - zuletzt_ > hoechstabstand_ms || ms < zuletzt_) {
        lauf_.clear();
        vorher_ = feldtext;
    }
    lauf_ += c;
    zuletzt_ = ms;
}

std::optional<Scanfolge::Scan> Scanfolge::enter(qint64 ms)
{
    std::optional<Scan> scan;
    if (lauf_.size() >= mindestlaenge && ms >= zuletzt_ && ms - zuletzt_ <= hoechstabstand_ms)
        scan = Scan {lauf_, vorher_};
    abbrechen();
    return scan;
}

void Scanfolge::abbrechen()
{
    lauf_.clear();
    vorher_.clear();
    zuletzt_ = 0;
}

} // namespace kasse
