#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace neulader {

struct ManifestEintrag;

class Journal;
class Meldungen;
class Prozesse;

struct Umgebung
{
    QString programmordner;
    QString kommandozeile; // main program's name without folder, "" = restart nothing
    QString signaturschluessel; // hex public key the manifest must be signed with
    // The release this launcher was built with: it came with the installation or with an update,
    // so the installation holds at least this release.
    qint64 eigeneRelease = 0;
};

// Where the run shows what it is doing (the window's labels and start button).
class Anzeige
{
public:
    virtual ~Anzeige() = default;
    virtual void statusSetzen(const QString &) { }
    virtual void hinweisSetzen(const QString &) { }
    virtual void schaltflaecheSetzen(const QString &) { }
};

// The update run: checks the signed manifest, unpacks, replaces the installed files with backup
// copies, rolls everything back when one file cannot be replaced, and restarts the main program.
// Each install keeps a journal (launcher/journal.h): an install that was cut off is finished or
// rolled back at the next start.
class Aktualisierung
{
public:
    enum class Laden { Countdown, Warten, Beenden };
    // Unterbrochen: SIGTERM or SIGINT stopped the install between two files; its journal stays
    // for the next start.
    enum class Ergebnis { KeineDateien, Abgewiesen, MitFehlern, Erfolg, Unterbrochen };
    enum class Wiederherstellung {
        Keine, // no install was left open
        Abgeschlossen,
        Zurueckgenommen,
        Fehlgeschlagen, // not every file could be rolled back; the journal stays
        Unterbrochen
    };

    // Only a staging folder holding this file is applied.
    static inline const QString hauptprogramm = QStringLiteral("vexa_start");

    Aktualisierung(Umgebung umgebung, Meldungen &meldungen, Prozesse &prozesse,
                   Anzeige *anzeige = nullptr);

    QString updateordner() const;
    // Where the launcher notes the release it applied last.
    QString releaseDatei() const;
    // The release the installation holds: the one applied last, at least the launcher's own.
    // Never taken from the command line.
    qint64 installierteRelease() const;
    // The decision when the window loads: count down when the main program is staged, else ask.
    Laden laden();
    Ergebnis ausfuehren();
    bool hauptprogrammStarten();
    // Finishes an install that an earlier start left open when every new file is at hand and
    // the signed manifest still covers it, else rolls it back; the user is told either way.
    Wiederherstellung unterbrocheneAbschliessen();

private:
    enum class Lauf { Fertig, Fehler, Unterbrochen };

    QStringList bereitgestellteDateien() const;
    qint64 zuletztAngewendet() const;
    QString imProgrammordner(const QString &name) const;
    QString imUpdateordner(const QString &name) const;
    bool pruefsummeStimmt(const QString &pfad, const QByteArray &soll) const;
    bool installiertWieGelistet(const ManifestEintrag &eintrag) const;
    bool fortsetzbar(const Journal &journal) const;
    Lauf dateienAnwenden(Journal &journal);
    bool dateiAnwenden(Journal &journal, qsizetype nr);
    bool zuruecknehmen(const Journal &journal);
    bool abschliessen(Journal &journal);
    void aufraeumen(Journal &journal);
    Ergebnis abweisen(const QString &grund);
    QString gesperrtText(const QString &name) const;
    void status(const QString &text);

    Umgebung m_umgebung;
    Meldungen &m_meldungen;
    Prozesse &m_prozesse;
    Anzeige m_keineAnzeige;
    Anzeige *m_anzeige;
};

} // namespace neulader
