#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace neulader {

struct ManifestEintrag;

class Meldungen;
class Prozesse;

struct Umgebung
{
    QString programmordner;
    QString kommandozeile; // main program's name without folder, "" = restart nothing
    QString signaturschluessel; // hex public key the manifest must be signed with
    // The release the main program says is installed; only a newer one is applied. 0 when the
    // launcher was started without it: then the release it last applied counts.
    qint64 installierteRelease = 0;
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
class Aktualisierung
{
public:
    enum class Laden { Countdown, Warten, Beenden };
    enum class Ergebnis { KeineDateien, Abgewiesen, MitFehlern, Erfolg };

    // Only a staging folder holding this file is applied.
    static inline const QString hauptprogramm = QStringLiteral("vexa_start");

    Aktualisierung(Umgebung umgebung, Meldungen &meldungen, Prozesse &prozesse,
                   Anzeige *anzeige = nullptr);

    QString updateordner() const;
    // Where the launcher notes the release it applied last.
    QString releaseDatei() const;
    // The decision when the window loads: count down when the main program is staged, else ask.
    Laden laden();
    Ergebnis ausfuehren();
    bool hauptprogrammStarten();

private:
    struct Ersetzt
    {
        QString name;
        bool mitSicherung;
    };

    QStringList bereitgestellteDateien() const;
    qint64 zuletztAngewendet() const;
    QString imProgrammordner(const QString &name) const;
    QString imUpdateordner(const QString &name) const;
    bool pruefsummeStimmt(const QString &name, const QByteArray &soll) const;
    bool installiertWieGelistet(const ManifestEintrag &eintrag) const;
    bool dateiAnwenden(const QString &name, const QByteArray &soll, QList<Ersetzt> &ersetzt);
    void zuruecknehmen(const QList<Ersetzt> &ersetzt);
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
