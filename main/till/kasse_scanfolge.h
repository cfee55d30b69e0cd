#pragma once

// A keyboard-wedge scanner types its code into whatever box has the focus, as keys a few
// milliseconds apart, and ends it with Enter. This tells such a burst from a person typing in
// the same box: a run of at least `mindestlaenge` characters, each following the one before
// within `hoechstabstand_ms`, and the Enter as quickly after the last. A person does not type
// that fast for that long.

#include <QString>
#include <optional>

namespace kasse {

class Scanfolge
{
public:
    static constexpr qint64 hoechstabstand_ms = 40;
    static constexpr int mindestlaenge = 6;

    struct Scan
    {
        QString code; // the characters as the scanner sent them
        QString vorher; // the box's text before the burst began
    };

    // A character typed at `ms` into the box that showed `feldtext` just before it.
    void zeichen(QChar c, qint64 ms, const QString &feldtext);
    // Enter at `ms`: the burst it ends, when it was one. The run is over either way.
    std::optional<Scan> enter(qint64 ms);
    // Any other key, a click or a change of box: what was typed so far is no burst.
    void abbrechen();

private:
    QString lauf_;
    QString vorher_;
    qint64 zuletzt_ = 0;
};

} // namespace kasse
