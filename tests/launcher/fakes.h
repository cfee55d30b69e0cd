/*
 * Stands in for the launcher's message and process interfaces, so that a run needs neither dialogs
 * nor other programs. Calls are appended to lists in the order they arrive, and replies come from
 * fields the test sets before the run. A test sets the replies, runs launcher code against both
 * objects and then compares the lists with what it expects.
 */
#pragma once

#include "launcher/meldungen.h"
#include "launcher/prozesse.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace testfakes {

// Records what the launcher shows; questions are answered by the test.
struct Meldungen : neulader::Meldungen
{
    struct Gezeigt
    {
        Art art;
        QString titel;
        QString text;
    };
    QList<Gezeigt> gezeigt;
    QStringList wiederholenFragen;
    QStringList jaNeinFragen;
    // Declining by default lets a run that meets an obstacle end; a test that clears the obstacle
    // replaces this with a function returning true.
    std::function<bool(const QString &)> wiederholenAntwort = [](const QString &) {
        return false;
    };
    bool jaNeinAntwort = false;
    QList<bool> jaNeinAntworten; // taken in turn before jaNeinAntwort

    void zeigen(Art art, const QString &titel, const QString &text) override
    {
        gezeigt.append({art, titel, text});
    }
    bool wiederholen(const QString &text) override
    {
        wiederholenFragen.append(text);
        return wiederholenAntwort(text);
    }
    bool jaNein(const QString &text) override
    {
        jaNeinFragen.append(text);
        // With jaNeinAntworten {true, false} and jaNeinAntwort true, three questions get true,
        // false, true.
        return jaNeinAntworten.isEmpty() ? jaNeinAntwort : jaNeinAntworten.takeFirst();
    }
};

struct Prozesse : neulader::Prozesse
{
    struct Start
    {
        QString programm;
        QStringList argumente;
        QString arbeitsordner;
    };
    QList<Start> gestartet;
    QStringList beendet;
    QStringList entpackt;
    bool entpacker = false;
    bool beendenGelingt = true;
    std::function<void(const QString &archiv, const QString &ziel)> beimEntpacken;

    bool starten(const QString &programm, const QStringList &argumente,
                 const QString &arbeitsordner) override
    {
        gestartet.append({programm, argumente, arbeitsordner});
        return true;
    }
    bool beenden(const QString &programmdatei, neulader::Meldungen &) override
    {
        beendet.append(programmdatei);
        return beendenGelingt;
    }
    bool entpackerVorhanden() override { return entpacker; }
    bool entpacken(const QString &archiv, const QString &ziel) override
    {
        entpackt.append(archiv);
        // Calling an empty std::function throws, so without a callback the fake just reports
        // success and writes nothing.
        if (beimEntpacken)
            beimEntpacken(archiv, ziel);
        return true;
    }
};

} // namespace testfakes
