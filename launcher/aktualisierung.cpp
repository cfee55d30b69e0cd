#include "launcher/aktualisierung.h"

#include "launcher/manifest.h"
#include "launcher/meldungen.h"
#include "launcher/prozesse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <filesystem>
#include <unistd.h>

namespace neulader {

namespace {

Q_LOGGING_CATEGORY(logUpdate, "vexa.neulader")

const QChar CR(13);

std::optional<QByteArray> inhaltLesen(const QString &pfad, QString *grund)
{
    QFile datei(pfad);
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly)) {
        *grund = QStringLiteral("%1 nicht lesbar: %2").arg(pfad, datei.errorString());
        return std::nullopt;
    }
    return datei.readAll();
}

// Writes a temporary file beside the target and renames it over the target, so the target is
// either the old or the complete new file, never a half-written one.
bool atomarSchreiben(const QString &ziel, const QByteArray &inhalt, QFileDevice::Permissions rechte,
                     QString *grund)
{
    QTemporaryFile temp(QFileInfo(ziel).absolutePath() + QStringLiteral("/.neulader-XXXXXX"));
    if (!temp.open()) {
        *grund = QStringLiteral("Temporäre Datei für %1: %2").arg(ziel, temp.errorString());
        return false;
    }
    if (temp.write(inhalt) != inhalt.size() || !temp.flush() || ::fsync(temp.handle()) != 0) {
        *grund = QStringLiteral("Schreiben für %1: %2").arg(ziel, temp.errorString());
        return false;
    }
    temp.setPermissions(rechte);
    std::error_code fehler;
    std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(),
                            QFile::encodeName(ziel).toStdString(), fehler);
    if (fehler) {
        *grund = QStringLiteral("Umbenennen nach %1: %2")
                     .arg(ziel, QString::fromLocal8Bit(fehler.message().c_str()));
        return false;
    }
    temp.setAutoRemove(false);
    return true;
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
    QString grund;
    const auto inhalt = inhaltLesen(imProgrammordner(eintrag.name), &grund);
    return inhalt && sha256(*inhalt) == eintrag.sha256;
}

bool Aktualisierung::pruefsummeStimmt(const QString &name, const QByteArray &soll) const
{
    QString grund;
    const auto inhalt = inhaltLesen(imUpdateordner(name), &grund);
    return inhalt && sha256(*inhalt) == soll;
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

    QStringList dateien = bereitgestellteDateien();
    if (dateien.isEmpty()) {
        m_meldungen.zeigen(Meldungen::Art::Information, QString(),
                           QStringLiteral("Es wurden keine neuen Dateien zum aktualiseren der "
                                          "Anwendung im UPDATE Verzeichnis gefunden. Programm "
                                          "wird nun beendet."));
        return Ergebnis::KeineDateien;
    }
    m_anzeige->hinweisSetzen(QStringLiteral("Updatevorgang wurde gestartet. Bitte warten..."));

    const qint64 mindestRelease =
        (m_umgebung.installierteRelease > 0 ? m_umgebung.installierteRelease : zuletztAngewendet())
        + 1;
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
                || !pruefsummeStimmt(name, soll.value(name)))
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
        if (!pruefsummeStimmt(eintrag.name, eintrag.sha256))
            return abweisen(QStringLiteral("Die Datei %1 des Updates ist beschädigt oder "
                                           "verändert (Prüfsumme stimmt nicht).")
                                .arg(eintrag.name));
    }

    QStringList anzuwenden;
    QStringList unbekannt;
    for (const QString &name : dateien) {
        // The main program puts a new launcher in place itself.
        if (name == manifestDatei || name == signaturDatei || name.contains(u"neulader"))
            continue;
        (soll.contains(name) ? anzuwenden : unbekannt).append(name);
    }
    if (!unbekannt.isEmpty()) {
        qCWarning(logUpdate) << "Nicht im Manifest, nicht übernommen:" << unbekannt;
        m_meldungen.zeigen(Meldungen::Art::Information, QStringLiteral("Hinweis"),
                           QStringLiteral("Folgende Dateien im Update-Ordner stehen nicht im "
                                          "signierten Verzeichnis des Updates und wurden nicht "
                                          "übernommen:")
                               + CR + unbekannt.join(CR));
    }

    QString fehlermarke;
    QList<Ersetzt> ersetzt;
    for (const QString &name : anzuwenden) {
        if (!dateiAnwenden(name, soll.value(name), ersetzt)) {
            fehlermarke = QStringLiteral(" mit Fehlern");
            zuruecknehmen(ersetzt);
            break;
        }
    }

    m_anzeige->schaltflaecheSetzen(QStringLiteral("Update"));
    status(QString());
    m_anzeige->hinweisSetzen(
        QStringLiteral("Bitte drücken Sie [Update] um die neueren Dateien zu aktualisieren."));
    m_meldungen.zeigen(Meldungen::Art::Information, QString(),
                       QStringLiteral("Die Aktualisierung der Anwendung wurde") + fehlermarke
                           + QStringLiteral(" abgeschlossen."));
    if (fehlermarke.isEmpty()) {
        QString grund;
        if (!atomarSchreiben(releaseDatei(), QByteArray::number(pruefung.release) + '\n',
                             QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                 | QFileDevice::ReadGroup | QFileDevice::ReadOther,
                             &grund))
            qCWarning(logUpdate) << "Release nicht vermerkt:" << grund;
        for (const QString &name : std::as_const(dateien)) {
            if (!QFile::remove(imUpdateordner(name)))
                qCWarning(logUpdate) << "Nicht gelöscht:" << imUpdateordner(name);
        }
    }
    hauptprogrammStarten();
    return fehlermarke.isEmpty() ? Ergebnis::Erfolg : Ergebnis::MitFehlern;
}

bool Aktualisierung::dateiAnwenden(const QString &name, const QByteArray &soll,
                                   QList<Ersetzt> &ersetzt)
{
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
    bool gesichert = false;
    for (;;) {
        QString grund;
        const bool alteDatei = vorhanden(ziel);
        if (alteDatei && !gesichert) {
            status(QStringLiteral("Sichere Datei: ") + name + QStringLiteral(" (falls vorhanden)"));
            if (const auto alt = inhaltLesen(ziel, &grund))
                gesichert = atomarSchreiben(ziel + QStringLiteral(".old"), *alt,
                                            QFileInfo(ziel).permissions(), &grund);
        }
        if (!alteDatei || gesichert) {
            status(QStringLiteral("Kopiere neuere Datei: ") + name);
            const auto neu = inhaltLesen(quelle, &grund);
            if (neu && sha256(*neu) != soll)
                grund = QStringLiteral("%1 hat sich seit der Prüfung verändert").arg(quelle);
            else if (neu
                     && atomarSchreiben(
                         ziel, *neu, QFileInfo(alteDatei ? ziel : quelle).permissions(), &grund)) {
                ersetzt.append({name, gesichert});
                return true;
            }
        }
        qCWarning(logUpdate) << "Datei nicht ersetzt:" << name << grund;
        if (!m_meldungen.wiederholen(gesperrtText(name)))
            return false;
    }
}

void Aktualisierung::zuruecknehmen(const QList<Ersetzt> &ersetzt)
{
    for (auto it = ersetzt.crbegin(); it != ersetzt.crend(); ++it) {
        const QString ziel = imProgrammordner(it->name);
        const QString sicherung = ziel + QStringLiteral(".old");
        QString grund;
        bool ok = false;
        if (it->mitSicherung) {
            if (const auto alt = inhaltLesen(sicherung, &grund))
                ok = atomarSchreiben(ziel, *alt, QFileInfo(sicherung).permissions(), &grund);
        } else {
            ok = QFile::remove(ziel);
        }
        if (ok) {
            qCInfo(logUpdate) << "Zurückgenommen:" << ziel;
            continue;
        }
        qCCritical(logUpdate) << "Zurücknehmen fehlgeschlagen:" << ziel << grund;
        m_meldungen.zeigen(
            Meldungen::Art::Kritisch, QStringLiteral("Fehler"),
            it->mitSicherung
                ? QStringLiteral("Die Datei %1 konnte nicht aus der Sicherung %2 wiederhergestellt "
                                 "werden. Bitte stellen Sie die Datei von Hand wieder her.")
                      .arg(ziel, sicherung)
                : QStringLiteral("Die neu hinzugefügte Datei %1 konnte nicht wieder entfernt "
                                 "werden. Bitte löschen Sie die Datei von Hand.")
                      .arg(ziel));
    }
}

} // namespace neulader
