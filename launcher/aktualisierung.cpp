#include "launcher/aktualisierung.h"

#include "launcher/abbruch.h"
#include "launcher/dateien.h"
#include "launcher/journal.h"
#include "launcher/manifest.h"
#include "launcher/meldungen.h"
#include "launcher/prozesse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <algorithm>

namespace neulader {

namespace {

Q_LOGGING_CATEGORY(logUpdate, "vexa.neulader")

const QChar CR(13);

const QFileDevice::Permissions releaseRechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QString sicherungVon(const QString &ziel)
{
    return ziel + QStringLiteral(".old");
}

bool vorhanden(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.exists() || info.isSymLink();
}

} // namespace

Aktualisierung::Aktualisierung(Umgebung umgebung, Meldungen &meldungen, Prozesse &prozesse,
                               Anzeige *anzeige)
    : m_umgebung(std::move(umgebung))
    , m_meldungen(meldungen)
    , m_prozesse(prozesse)
    , m_anzeige(anzeige ? anzeige : &m_keineAnzeige)
{ }

QString Aktualisierung::updateordner() const
{
    return QDir(m_umgebung.programmordner).filePath(QStringLiteral("data/Update"));
}

QString Aktualisierung::releaseDatei() const
{
    return QDir(m_umgebung.programmordner).filePath(QStringLiteral("data/neulader_release.txt"));
}

qint64 Aktualisierung::zuletztAngewendet() const
{
    QFile datei(releaseDatei());
    if (!datei.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 release = datei.read(32).trimmed().toLongLong(&ok);
    return ok && release > 0 ? release : 0;
}

qint64 Aktualisierung::installierteRelease() const
{
    return qMax(zuletztAngewendet(), m_umgebung.eigeneRelease);
}

QString Aktualisierung::imProgrammordner(const QString &name) const
{
    return m_umgebung.programmordner + u'/' + name;
}

QString Aktualisierung::imUpdateordner(const QString &name) const
{
    return updateordner() + u'/' + name;
}

QStringList Aktualisierung::bereitgestellteDateien() const
{
    // Files directly in the folder; hidden files and sub-folders are not looked at.
    return QDir(updateordner()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

void Aktualisierung::status(const QString &text)
{
    m_anzeige->statusSetzen(text);
}

Aktualisierung::Laden Aktualisierung::laden()
{
    if (unterbrocheneAbschliessen() == Wiederherstellung::Unterbrochen)
        return Laden::Beenden;
    if (QFileInfo(imUpdateordner(hauptprogramm)).isFile())
        return Laden::Countdown;
    if (m_umgebung.kommandozeile.isEmpty()) {
        m_meldungen.zeigen(
            Meldungen::Art::Ohne, QString(),
            QStringLiteral(
                "Es wurden keine neuen Dateien zum aktualiseren im Update Ordner gefunden."));
        return Laden::Warten;
    }
    if (m_meldungen.jaNein(QStringLiteral(
            "Es wurden keine neuen Dateien zum aktualiseren im Update Ordner gefunden. Soll das "
            "Programm Update nun beendet und die Hauptanwendung wieder gestartet werden?"))) {
        hauptprogrammStarten();
        return Laden::Beenden;
    }
    return Laden::Warten;
}

bool Aktualisierung::hauptprogrammStarten()
{
    const QString &name = m_umgebung.kommandozeile;
    if (name.isEmpty())
        return false;
    // The argument names a program in the program folder, nothing elsewhere.
    if (!sichererDateiname(name)) {
        qCWarning(logUpdate) << "Unzulässiger Programmname auf der Befehlszeile:" << name;
        return false;
    }
    return m_prozesse.starten(imProgrammordner(name), {}, m_umgebung.programmordner);
}

Aktualisierung::Ergebnis Aktualisierung::abweisen(const QString &grund)
{
    qCWarning(logUpdate) << "Update abgewiesen:" << grund;
    m_meldungen.zeigen(Meldungen::Art::Kritisch, QStringLiteral("Fehler"),
                       grund + QStringLiteral(" Es wurden keine Dateien aktualisiert."));
    status(QString());
    // The installation is unchanged, so the user gets the program back.
    hauptprogrammStarten();
    return Ergebnis::Abgewiesen;
}

bool Aktualisierung::installiertWieGelistet(const ManifestEintrag &eintrag) const
{
    return pruefsummeStimmt(imProgrammordner(eintrag.name), eintrag.sha256);
}

bool Aktualisierung::pruefsummeStimmt(const QString &pfad, const QByteArray &soll) const
{
    QString grund;
    const auto hash = dateiPruefsumme(pfad, &grund);
    return hash && *hash == soll;
}

QString Aktualisierung::gesperrtText(const QString &name) const
{
    return QStringLiteral("Die Datei ") + imProgrammordner(name)
        + QStringLiteral(" konnte nicht durch eine neuere Version ersetzt werden.") + CR
        + QStringLiteral("Die alte Datei konnte vor der Aktualiserung nicht gelöscht werden, "
                         "Möglicherweise ist die Datei noch geöffnet oder im Speicher aktiv.")
        + CR + CR
        + QStringLiteral("Bitte beenden Sie noch offene Programme oder starten Sie ggf. den "
                         "Computer neu und wiederholen den Update Vorgang durch ausführen von:")
        + CR + imProgrammordner(QStringLiteral("neulader"));
}

Aktualisierung::Ergebnis Aktualisierung::ausfuehren()
{
    using Stand = ManifestPruefung::Stand;
    m_anzeige->schaltflaecheSetzen(QStringLiteral("Update läuft..."));
    QDir().mkpath(updateordner());
    // A new install must not begin over one that is still open.
    switch (unterbrocheneAbschliessen()) {
    case Wiederherstellung::Unterbrochen:
        return Ergebnis::Unterbrochen;
    case Wiederherstellung::Fehlgeschlagen:
        return Ergebnis::MitFehlern;
    case Wiederherstellung::Keine:
    case Wiederherstellung::Abgeschlossen:
    case Wiederherstellung::Zurueckgenommen:
        break;
    }

    QStringList dateien = bereitgestellteDateien();
    if (dateien.isEmpty()) {
        m_meldungen.zeigen(Meldungen::Art::Information, QString(),
                           QStringLiteral("Es wurden keine neuen Dateien zum aktualiseren der "
                                          "Anwendung im UPDATE Verzeichnis gefunden. Programm "
                                          "wird nun beendet."));
        return Ergebnis::KeineDateien;
    }
    m_anzeige->hinweisSetzen(QStringLiteral("Updatevorgang wurde gestartet. Bitte warten..."));

    // The signed release may be the installed one again (a repair), never an older one.
    const qint64 mindestRelease = installierteRelease();
    const ManifestPruefung pruefung =
        manifestPruefen(updateordner(), m_umgebung.signaturschluessel, mindestRelease);
    switch (pruefung.stand) {
    case Stand::Gueltig:
        break;
    case Stand::NichtSigniert:
        return abweisen(QStringLiteral("Das Update im Ordner %1 ist nicht signiert (%2 oder %3 "
                                       "fehlt).")
                            .arg(updateordner(), manifestDatei, signaturDatei));
    case Stand::KeinSchluessel:
        return abweisen(QStringLiteral("Für Updates ist kein gültiger Signaturschlüssel "
                                       "eingerichtet (installation.ini, Abschnitt Update, "
                                       "Schlüssel Update_Signaturschluessel)."));
    case Stand::SignaturFalsch:
        return abweisen(QStringLiteral("Die Signatur des Updates ist ungültig."));
    case Stand::Fehlerhaft:
        return abweisen(
            QStringLiteral("Das Verzeichnis der Update-Dateien (%1) ist fehlerhaft: %2.")
                .arg(manifestDatei, pruefung.fehler));
    case Stand::Veraltet:
        return abweisen(veraltetText(pruefung, mindestRelease));
    }
    QHash<QString, QByteArray> soll;
    for (const ManifestEintrag &eintrag : pruefung.eintraege)
        soll.insert(eintrag.name, eintrag.sha256);

    // Only archives that passed the manifest are handed to the unpacker.
    if (m_prozesse.entpackerVorhanden()) {
        bool entpackt = false;
        for (const QString &name : dateien) {
            if (!name.contains(QStringLiteral(".rar")) || !soll.contains(name)
                || !pruefsummeStimmt(imUpdateordner(name), soll.value(name)))
                continue;
            status(QStringLiteral("Entpacke RAR Archiv: ") + name);
            if (!m_prozesse.entpacken(imUpdateordner(name), updateordner()))
                qCWarning(logUpdate) << "Archiv nicht entpackt:" << name;
            entpackt = true;
        }
        if (entpackt)
            dateien = bereitgestellteDateien();
    }

    // Every listed file must be there and unchanged before the first one is replaced. One
    // manifest covers the whole download server, while an update stages only the files of the
    // versions it skips: a listed file already installed in that very form needs no copy.
    for (const ManifestEintrag &eintrag : pruefung.eintraege) {
        if (!dateien.contains(eintrag.name) && installiertWieGelistet(eintrag))
            continue;
        if (!dateien.contains(eintrag.name))
            return abweisen(QStringLiteral("Die Datei %1 des Updates fehlt im Ordner %2.")
                                .arg(eintrag.name, updateordner()));
        if (!pruefsummeStimmt(imUpdateordner(eintrag.name), eintrag.sha256))
            return abweisen(QStringLiteral("Die Datei %1 des Updates ist beschädigt oder "
                                           "verändert (Prüfsumme stimmt nicht).")
                                .arg(eintrag.name));
    }

    QList<Journal::Datei> plan;
    QStringList unbekannt;
    for (const QString &name : dateien) {
        // The main program puts a new launcher in place itself.
        if (name == manifestDatei || name == signaturDatei || name.contains(u"neulader"))
            continue;
        if (soll.contains(name))
            plan.append({name, soll.value(name), std::nullopt, false});
        else
            unbekannt.append(name);
    }
    if (!unbekannt.isEmpty()) {
        qCWarning(logUpdate) << "Nicht im Manifest, nicht übernommen:" << unbekannt;
        m_meldungen.zeigen(Meldungen::Art::Information, QStringLiteral("Hinweis"),
                           QStringLiteral("Folgende Dateien im Update-Ordner stehen nicht im "
                                          "signierten Verzeichnis des Updates und wurden nicht "
                                          "übernommen:")
                               + CR + unbekannt.join(CR));
    }

    QString grund;
    std::optional<Journal> journal =
        Journal::anlegen(updateordner(), pruefung.release, plan, &grund);
    if (!journal)
        return abweisen(QStringLiteral("Das Protokoll der Aktualisierung kann im Ordner %1 nicht "
                                       "angelegt werden (%2).")
                            .arg(updateordner(), grund));
    QString fehlermarke;
    switch (dateienAnwenden(*journal)) {
    case Lauf::Unterbrochen:
        qCWarning(logUpdate) << "Update auf Wunsch beendet, Journal bleibt für den nächsten Start";
        return Ergebnis::Unterbrochen;
    case Lauf::Fehler:
        fehlermarke = QStringLiteral(" mit Fehlern");
        if (zuruecknehmen(*journal))
            journal->entfernen();
        break;
    case Lauf::Fertig:
        if (!abschliessen(*journal))
            fehlermarke = QStringLiteral(" mit Fehlern");
        break;
    }

    m_anzeige->schaltflaecheSetzen(QStringLiteral("Update"));
    status(QString());
    m_anzeige->hinweisSetzen(
        QStringLiteral("Bitte drücken Sie [Update] um die neueren Dateien zu aktualisieren."));
    m_meldungen.zeigen(Meldungen::Art::Information, QString(),
                       QStringLiteral("Die Aktualisierung der Anwendung wurde") + fehlermarke
                           + QStringLiteral(" abgeschlossen."));
    if (journal->stand() == Journal::Stand::Fertig)
        aufraeumen(*journal);
    hauptprogrammStarten();
    return fehlermarke.isEmpty() ? Ergebnis::Erfolg : Ergebnis::MitFehlern;
}

Aktualisierung::Lauf Aktualisierung::dateienAnwenden(Journal &journal)
{
    const Abbruchwunsch abbruch;
    for (qsizetype nr = 0; nr < journal.dateien().size(); ++nr) {
        if (abbruch.angefordert())
            return Lauf::Unterbrochen;
        const Journal::Datei &datei = journal.dateien()[nr];
        // Put in place by the start that was cut off.
        if (datei.neuBegonnen && pruefsummeStimmt(imProgrammordner(datei.name), datei.neu))
            continue;
        if (!dateiAnwenden(journal, nr))
            return Lauf::Fehler;
    }
    return Lauf::Fertig;
}

bool Aktualisierung::dateiAnwenden(Journal &journal, qsizetype nr)
{
    // Read afresh after each journal step, which changes the entry.
    const auto datei = [&]() -> const Journal::Datei & {
        return journal.dateien()[nr];
    };
    const QString name = datei().name;
    const QString ziel = imProgrammordner(name);
    const QString quelle = imUpdateordner(name);
    const auto programm = [](const QString &pfad) {
        const QFileInfo info(pfad);
        return info.isFile() && info.isExecutable();
    };
    if (name.contains(u".exe") || programm(ziel) || programm(quelle)) {
        status(QStringLiteral("Beende Programm ") + name + QStringLiteral(" (falls geöffnet)"));
        if (!m_prozesse.beenden(ziel, m_meldungen)) {
            qCWarning(logUpdate) << "Läuft noch, nicht ersetzt:" << ziel;
            return false;
        }
    }
    for (;;) {
        QString grund;
        const bool alteDatei = vorhanden(ziel);
        // The backup copy is made once per install: a later try never copies over it.
        if (alteDatei && !datei().sicherung) {
            status(QStringLiteral("Sichere Datei: ") + name + QStringLiteral(" (falls vorhanden)"));
            QByteArray hash;
            if (kopieren(ziel, sicherungVon(ziel), QFileInfo(ziel).permissions(), std::nullopt,
                         &grund, &hash)
                && !journal.gesichert(name, hash, &grund)) {
                qCCritical(logUpdate) << grund;
                return false;
            }
        }
        if (!alteDatei || datei().sicherung) {
            status(QStringLiteral("Kopiere neuere Datei: ") + name);
            if (!datei().neuBegonnen && !journal.neuBeginnt(name, &grund)) {
                qCCritical(logUpdate) << grund;
                return false;
            }
            if (kopieren(quelle, ziel, QFileInfo(alteDatei ? ziel : quelle).permissions(),
                         datei().neu, &grund))
                return true;
        }
        qCWarning(logUpdate) << "Datei nicht ersetzt:" << name << grund;
        if (!m_meldungen.wiederholen(gesperrtText(name)))
            return false;
    }
}

bool Aktualisierung::zuruecknehmen(const Journal &journal)
{
    bool alle = true;
    const QList<Journal::Datei> &dateien = journal.dateien();
    for (auto it = dateien.crbegin(); it != dateien.crend(); ++it) {
        // Before "neu" the installed file was not touched.
        if (!it->neuBegonnen)
            continue;
        const QString ziel = imProgrammordner(it->name);
        const QString sicherung = sicherungVon(ziel);
        QString grund;
        bool ok = true;
        if (it->sicherung) {
            if (!pruefsummeStimmt(ziel, *it->sicherung))
                ok = kopieren(sicherung, ziel, QFileInfo(sicherung).permissions(), it->sicherung,
                              &grund);
        } else if (pruefsummeStimmt(ziel, it->neu)) {
            ok = QFile::remove(ziel);
        }
        if (ok) {
            qCInfo(logUpdate) << "Zurückgenommen:" << ziel;
            continue;
        }
        alle = false;
        qCCritical(logUpdate) << "Zurücknehmen fehlgeschlagen:" << ziel << grund;
        m_meldungen.zeigen(
            Meldungen::Art::Kritisch, QStringLiteral("Fehler"),
            it->sicherung
                ? QStringLiteral("Die Datei %1 konnte nicht aus der Sicherung %2 wiederhergestellt "
                                 "werden. Bitte stellen Sie die Datei von Hand wieder her.")
                      .arg(ziel, sicherung)
                : QStringLiteral("Die neu hinzugefügte Datei %1 konnte nicht wieder entfernt "
                                 "werden. Bitte löschen Sie die Datei von Hand.")
                      .arg(ziel));
    }
    return alle;
}

bool Aktualisierung::abschliessen(Journal &journal)
{
    QString grund;
    if (!inhaltSchreiben(releaseDatei(), QByteArray::number(journal.release()) + '\n',
                         releaseRechte, &grund))
        qCWarning(logUpdate) << "Release nicht vermerkt:" << grund;
    if (journal.fertig(&grund))
        return true;
    qCCritical(logUpdate) << grund;
    return false;
}

void Aktualisierung::aufraeumen(Journal &journal)
{
    for (const QString &name : bereitgestellteDateien()) {
        if (!QFile::remove(imUpdateordner(name)))
            qCWarning(logUpdate) << "Nicht gelöscht:" << imUpdateordner(name);
    }
    journal.entfernen();
}

bool Aktualisierung::fortsetzbar(const Journal &journal) const
{
    const ManifestPruefung pruefung =
        manifestPruefen(updateordner(), m_umgebung.signaturschluessel, installierteRelease());
    if (pruefung.stand != ManifestPruefung::Stand::Gueltig || pruefung.release != journal.release())
        return false;
    for (const Journal::Datei &datei : journal.dateien()) {
        const bool signiert = std::any_of(pruefung.eintraege.cbegin(), pruefung.eintraege.cend(),
                                          [&](const ManifestEintrag &e) {
                                              return e.name == datei.name && e.sha256 == datei.neu;
                                          });
        if (!signiert
            || (!pruefsummeStimmt(imUpdateordner(datei.name), datei.neu)
                && !(datei.neuBegonnen
                     && pruefsummeStimmt(imProgrammordner(datei.name), datei.neu))))
            return false;
    }
    return true;
}

Aktualisierung::Wiederherstellung Aktualisierung::unterbrocheneAbschliessen()
{
    Journal journal = Journal::lesen(updateordner());
    switch (journal.stand()) {
    case Journal::Stand::Keins:
        return Wiederherstellung::Keine;
    case Journal::Stand::Unvollstaendig:
        qCWarning(logUpdate) << "Unvollständiges Journal entfernt, keine Datei war ersetzt";
        journal.entfernen();
        return Wiederherstellung::Keine;
    case Journal::Stand::Fertig:
        // Only the staging folder was left to empty.
        aufraeumen(journal);
        return Wiederherstellung::Keine;
    case Journal::Stand::Offen:
        break;
    }
    const QString release = QString::number(journal.release());
    qCWarning(logUpdate) << "Unterbrochene Aktualisierung auf Release" << release << "gefunden";
    if (fortsetzbar(journal)) {
        switch (dateienAnwenden(journal)) {
        case Lauf::Unterbrochen:
            return Wiederherstellung::Unterbrochen;
        case Lauf::Fertig:
            if (!abschliessen(journal)) {
                m_meldungen.zeigen(Meldungen::Art::Kritisch, QStringLiteral("Fehler"),
                                   QStringLiteral("Eine unterbrochene Aktualisierung auf Release "
                                                  "%1 konnte nicht abgeschlossen werden: ihr "
                                                  "Protokoll im Ordner %2 ist nicht beschreibbar.")
                                       .arg(release, updateordner()));
                return Wiederherstellung::Fehlgeschlagen;
            }
            m_meldungen.zeigen(
                Meldungen::Art::Information, QString(),
                QStringLiteral("Eine unterbrochene Aktualisierung auf Release %1 wurde jetzt "
                               "abgeschlossen.")
                    .arg(release));
            aufraeumen(journal);
            return Wiederherstellung::Abgeschlossen;
        case Lauf::Fehler:
            break;
        }
    }
    if (!zuruecknehmen(journal)) {
        m_meldungen.zeigen(Meldungen::Art::Kritisch, QStringLiteral("Fehler"),
                           QStringLiteral("Eine unterbrochene Aktualisierung auf Release %1 "
                                          "konnte nicht vollständig zurückgenommen werden.")
                               .arg(release));
        return Wiederherstellung::Fehlgeschlagen;
    }
    journal.entfernen();
    m_meldungen.zeigen(Meldungen::Art::Information, QString(),
                       QStringLiteral("Eine unterbrochene Aktualisierung auf Release %1 wurde "
                                      "zurückgenommen, die vorherigen Dateien sind "
                                      "wiederhergestellt.")
                           .arg(release));
    return Wiederherstellung::Zurueckgenommen;
}

} // namespace neulader
