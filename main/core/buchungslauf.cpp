#include "main/core/buchungslauf.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/odbc/server_rules.h"
#include "platform/ado/session.h"
#include "platform/ado/wait_bound.h"

#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QUuid>
#include <mutex>

namespace Public {

namespace {

constexpr int hoechstens_versuche = 4;
constexpr int nachschauen_versuche = 3;
// What the look after a lost commit answer may wait in all, also past a spent booking bound.
constexpr std::chrono::seconds nachschauen_wartezeit {8};

// MariaDB's numbers: deadlock victim, lock wait ran out. InnoDB tells a deadlock or lock wait
// on a table's AUTO-INC lock (two statements inserting many rows at once, as the article search's
// triggers do for two article saves) as a failed auto-increment read.
constexpr unsigned int deadlock = 1213;
constexpr unsigned int sperre_abgelaufen = 1205;
constexpr unsigned int autoinc_gesperrt = 1467;

// The keys whose booking was sent and whose outcome could not be told, until a look at one of
// them answers. Only the booking run knows that it sent a key; every caller keeps just the key.
class OffeneAusgaenge
{
public:
    void merken(const QString &schluessel)
    {
        std::lock_guard l(m_);
        schluessel_.insert(schluessel);
    }
    void beantwortet(const QString &schluessel)
    {
        std::lock_guard l(m_);
        schluessel_.remove(schluessel);
    }
    bool offen(const QString &schluessel) const
    {
        std::lock_guard l(m_);
        return schluessel_.contains(schluessel);
    }

private:
    mutable std::mutex m_;
    QSet<QString> schluessel_;
};

OffeneAusgaenge &offene_ausgaenge()
{
    static OffeneAusgaenge o;
    return o;
}

void tabelle_anlegen(ado::Connection &verbindung)
{
    if (ist_mysql()) {
        // On a session of its own: on a transaction's session the DDL would commit it.
        const auto sitzung =
            ado::odbc::open(ado::sessionTarget({}, mysql_verbindungstext(), {}).odbc);
        sitzung->execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS Buchungsschluessel "
                           "(Schluessel VARCHAR(40) NOT NULL PRIMARY KEY, "
                           "Mandant_ID INT, Ku_ID INT, Rechnung_Nr INT, Lieferschein_Nr INT, "
                           "Angebot_Nr INT, Auftrag_Nr INT, Kreditnummer "
                           "VARCHAR(64), Zeitpunkt DATETIME, Aufgegeben INT) ENGINE=InnoDB "
                           "DEFAULT CHARSET=utf8mb4"),
            {}, nullptr);
        return;
    }
    try {
        verbindung.Execute(QStringLiteral(
            "CREATE TABLE Buchungsschluessel (Schluessel Text(40) NOT NULL PRIMARY KEY, "
            "Mandant_ID Integer, Ku_ID Integer, Rechnung_Nr Integer, Lieferschein_Nr Integer, "
            "Angebot_Nr Integer, Auftrag_Nr Integer, Kreditnummer Text(64), Zeitpunkt Date, "
            "Aufgegeben Integer)"));
    } catch (const ado::Error &fehler) {
        // Another workstation's first booking made it since it was found missing: there it is.
        try {
            verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM Buchungsschluessel"));
        } catch (const ado::Error &) {
            throw fehler;
        }
    }
}

// A table made before keys could be given up gets the column that marks them.
void aufgegeben_nachtragen(ado::Connection &verbindung)
{
    for (const ado::ColumnInfo &spalte :
         verbindung.engine().columns(QStringLiteral("Buchungsschluessel")))
        if (spalte.name.compare(QLatin1String("Aufgegeben"), Qt::CaseInsensitive) == 0)
            return;
    const QString sql = QStringLiteral("ALTER TABLE Buchungsschluessel ADD COLUMN Aufgegeben ")
        + (ist_mysql() ? QStringLiteral("INT") : QStringLiteral("Integer"));
    if (ist_mysql())
        ado::odbc::open(ado::sessionTarget({}, mysql_verbindungstext(), {}).odbc)
            ->execute(sql, {}, nullptr);
    else
        verbindung.Execute(sql);
}

// A given-up key's row stored nothing: it is no booking.
std::optional<Buchungsbeleg> lesen(ado::Connection &verbindung, const QString &schluessel,
                                   bool sperrend)
{
    const QString sql = QStringLiteral("SELECT Mandant_ID, Rechnung_Nr, Lieferschein_Nr, "
                                       "Angebot_Nr, Auftrag_Nr, Kreditnummer, Ku_ID, Aufgegeben "
                                       "FROM Buchungsschluessel WHERE Schluessel = ?");
    ado::Recordset rs = verbindung.Execute(sperrend ? wartend_lesen(sql) : sql, {schluessel});
    if (rs.Eof() || rs.Fields(7).Value().toLongLong() != 0)
        return std::nullopt;
    Buchungsbeleg b;
    b.mandant = rs.Fields(0).Value().toLongLong();
    b.rechnung_nr = rs.Fields(1).Value().toLongLong();
    b.lieferschein_nr = rs.Fields(2).Value().toLongLong();
    b.angebot_nr = rs.Fields(3).Value().toLongLong();
    b.auftrag_nr = rs.Fields(4).Value().toLongLong();
    b.kreditnummer = rs.Fields(5).Value().toString();
    b.kunde = rs.Fields(6).Value().toLongLong();
    return b;
}

void schreiben(ado::Connection &verbindung, const QString &schluessel, const Buchungsbeleg &b)
{
    verbindung.Execute(QStringLiteral("INSERT INTO Buchungsschluessel (Schluessel, Mandant_ID, "
                                      "Ku_ID, Rechnung_Nr, Lieferschein_Nr, Angebot_Nr, "
                                      "Auftrag_Nr, Kreditnummer, Zeitpunkt) VALUES (?, ?, ?, ?, ?, "
                                      "?, ?, ?, ?)"),
                       {schluessel, b.mandant, b.kunde, b.rechnung_nr, b.lieferschein_nr,
                        b.angebot_nr, b.auftrag_nr, b.kreditnummer, uhr::jetzt()});
}

// The key of a sale sent before and replaced by this booking's, marked as given up. Of the two
// transactions that write the key's row the first one stands; the other fails on the primary
// key (on MariaDB after waiting for the first one to end).
void aufgeben(ado::Connection &verbindung, const QString &schluessel)
{
    verbindung.Execute(QStringLiteral("INSERT INTO Buchungsschluessel (Schluessel, Zeitpunkt, "
                                      "Aufgegeben) VALUES (?, ?, 1)"),
                       {schluessel, uhr::jetzt()});
}

// After a commit whose answer was lost: the truth from a new connection.
Buchungslauf nachschauen(const QString &schluessel, const ado::Error &commitfehler,
                         const QString &modul)
{
    Buchungslauf l;
    l.fehler = commitfehler;
    std::optional<Buchungsbeleg> b;
    switch (nach_verlorenem_commit_suchen(
        [&](ado::Connection &v) {
            b = lesen(v, schluessel, true);
            return b.has_value();
        },
        l.fehler)) {
    case Nachschau::gefunden:
        fehler_protokollieren(commitfehler.number,
                              QStringLiteral("Antwort auf das Speichern verloren, der Verkauf ist "
                                             "aber gespeichert (Schlüssel ")
                                  + schluessel + QStringLiteral("): ") + commitfehler.description,
                              modul);
        l.ausgang = Buchungsausgang::gebucht;
        l.beleg = *b;
        offene_ausgaenge().beantwortet(schluessel);
        break;
    case Nachschau::nicht_gefunden:
        fehler_protokollieren(commitfehler.number,
                              QStringLiteral("Speichern fehlgeschlagen, nichts gespeichert "
                                             "(Schlüssel ")
                                  + schluessel + QStringLiteral("): ") + commitfehler.description,
                              modul);
        l.ausgang = Buchungsausgang::nicht_gebucht;
        offene_ausgaenge().beantwortet(schluessel);
        break;
    case Nachschau::unbekannt:
        fehler_protokollieren(l.fehler.number,
                              QStringLiteral("Ausgang des Speicherns unbekannt (Schlüssel ")
                                  + schluessel + QStringLiteral("); Speichern: ")
                                  + commitfehler.description + QStringLiteral("; Nachschauen: ")
                                  + l.fehler.description,
                              modul);
        l.ausgang = Buchungsausgang::unbekannt;
        l.ursache = fehlerursache(l.fehler);
        offene_ausgaenge().merken(schluessel);
        break;
    }
    return l;
}

} // namespace

QString buchungsschluessel_neu()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void buchungsschluessel_einrichten()
{
    try {
        ado::Connection verbindung;
        verbindung_oeffnen(verbindung);
        try {
            verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM Buchungsschluessel"));
        } catch (const ado::Error &e) {
            if (e.number != ado::hr::NoSuchObject)
                throw;
            tabelle_anlegen(verbindung);
            return;
        }
        aufgegeben_nachtragen(verbindung);
    } catch (const ado::Error &e) {
        fehler_protokollieren(
            e.number, QStringLiteral("Tabelle Buchungsschluessel anlegen: ") + e.description,
            QStringLiteral("Buchung"));
    }
}

std::optional<Buchungsbeleg> buchung_suchen(const QString &schluessel)
{
    ado::Connection verbindung;
    verbindung_oeffnen(verbindung);
    std::optional<Buchungsbeleg> b;
    try {
        b = lesen(verbindung, schluessel, false);
    } catch (const ado::Error &e) {
        if (e.number != ado::hr::NoSuchObject)
            throw;
        // Not there yet (a database the schema check has not seen): made now, outside any
        // transaction, so that a booking's transaction finds it.
        tabelle_anlegen(verbindung);
    }
    offene_ausgaenge().beantwortet(schluessel);
    return b;
}

std::optional<Buchungsbeleg> verlorene_buchung_suchen(const QString &schluessel)
{
    std::optional<Buchungsbeleg> b;
    ado::Error fehler;
    const Nachschau n = nach_verlorenem_commit_suchen(
        [&](ado::Connection &v) {
            b = lesen(v, schluessel, true);
            return b.has_value();
        },
        fehler);
    if (n == Nachschau::unbekannt)
        throw fehler;
    offene_ausgaenge().beantwortet(schluessel);
    return b;
}

const QString &Schluesselhalter::fuer(const QString &buchung)
{
    if (schluessel_.isEmpty() || buchung != buchung_) {
        if (unbekannt_ && !schluessel_.isEmpty())
            aufgegeben_ << schluessel_;
        unbekannt_ = false;
        buchung_ = buchung;
        schluessel_ = buchungsschluessel_neu();
    }
    return schluessel_;
}

void Schluesselhalter::nach(Buchungsausgang ausgang)
{
    unbekannt_ = ausgang == Buchungsausgang::unbekannt;
    if (ausgang == Buchungsausgang::gebucht || ausgang == Buchungsausgang::schon_gebucht) {
        schluessel_.clear();
        aufgegeben_.clear();
    }
}

Nachschau nach_verlorenem_commit_suchen(const std::function<bool(ado::Connection &)> &finden,
                                        ado::Error &fehler)
{
    const ado::WaitBound frist(nachschauen_wartezeit, ado::WaitBound::Nesting::atLeast);
    for (int versuch = 1;; ++versuch) {
        try {
            // The pooled sessions may be the dropped link's: a new one.
            ado::pool::releaseIdle();
            bool gefunden = false;
            const auto transaktion = transaktion_beginnen();
            {
                ado::Connection v;
                verbindung_oeffnen(v);
                gefunden = finden(v);
            }
            transaktion->Commit();
            return gefunden ? Nachschau::gefunden : Nachschau::nicht_gefunden;
        } catch (const ado::Error &e) {
            fehler = e;
            if (versuch == nachschauen_versuche || ado::WaitBound::leftMs() == 0)
                return Nachschau::unbekannt;
            QThread::msleep(500);
        }
    }
}

QString wartend_lesen(const QString &select)
{
    return ist_mysql() ? select + QStringLiteral(" LOCK IN SHARE MODE") : select;
}

bool erneut_versuchen(const ado::Error &fehler)
{
    if (fehler.serverCode == deadlock || fehler.serverCode == sperre_abgelaufen
        || fehler.serverCode == autoinc_gesperrt)
        return true;
    // The Access kind: another process held the file's write lock too long.
    return !ist_mysql() && fehler.description.contains(QLatin1String("database is locked"));
}

Fehlerursache fehlerursache(const ado::Error &fehler)
{
    if (erneut_versuchen(fehler))
        return Fehlerursache::gesperrt;
    if (ado::odbc::isServerUnreachable(fehler.serverCode))
        return Fehlerursache::nicht_erreichbar;
    return Fehlerursache::sonstige;
}

QString meldung_mit_ursache(const QString &meldung, Fehlerursache ursache)
{
    if (ursache == Fehlerursache::sonstige)
        return meldung;
    const QString &grund = ursache == Fehlerursache::nicht_erreichbar
        ? ursache_nicht_erreichbar_text
        : ursache_gesperrt_text;
    // The hint stands as a sentence of its own or after a semicolon.
    const QString satz = QStringLiteral(" Die genaue Ursache steht im Fehlerprotokoll.");
    const QString nachsatz = QStringLiteral("; die genaue Ursache steht im Fehlerprotokoll.");
    if (meldung.endsWith(satz))
        return meldung.chopped(satz.size()) + QLatin1Char(' ') + grund;
    if (meldung.endsWith(nachsatz))
        return meldung.chopped(nachsatz.size()) + QStringLiteral(". ") + grund;
    return meldung + QLatin1Char(' ') + grund;
}

QString scan_suche_fehlgeschlagen_text(Fehlerursache ursache)
{
    if (ursache == Fehlerursache::sonstige)
        return scan_suche_fehlgeschlagen;
    return meldung_mit_ursache(QStringLiteral("Der Artikel konnte nicht gesucht werden. Es wurde "
                                              "keine Zeile übernommen."),
                               ursache);
}

Buchungslauf buchung_ausfuehren(const QString &schluessel, const QString &modul,
                                const std::function<Buchungsbeleg(ado::Connection &)> &schritte,
                                const QStringList &aufgegeben)
{
    const ado::WaitBound frist(buchung_wartegrenze);
    Buchungslauf l;
    if (!schluessel.isEmpty()) {
        try {
            if (const auto b = buchung_suchen(schluessel)) {
                l.ausgang = Buchungsausgang::schon_gebucht;
                l.beleg = *b;
                return l;
            }
        } catch (const ado::Error &e) {
            l.fehler = e;
            l.ursache = fehlerursache(e);
            if (offene_ausgaenge().offen(schluessel)) {
                // Sent before and never answered: it may be stored.
                fehler_protokollieren(e.number,
                                      QStringLiteral("Ausgang des Speicherns weiter unbekannt "
                                                     "(Schlüssel ")
                                          + schluessel + QStringLiteral("): ") + e.description,
                                      modul);
                l.ausgang = Buchungsausgang::unbekannt;
                return l;
            }
            fehler_protokollieren(e.number,
                                  QStringLiteral("Nicht gebucht, die Datenbank ist nicht "
                                                 "erreichbar: ")
                                      + e.description,
                                  modul);
            return l;
        }
    }
    for (int versuch = 1;; ++versuch) {
        l.versuche = versuch;
        std::unique_ptr<ado::Transaktion> transaktion;
        try {
            transaktion = transaktion_beginnen();
            {
                ado::Connection v;
                verbindung_oeffnen(v);
                l.beleg = schritte(v);
                for (const QString &frueher : aufgegeben)
                    aufgeben(v, frueher);
                if (!schluessel.isEmpty())
                    schreiben(v, schluessel, l.beleg);
                v.Close();
            }
            // Steps that went on past a failure the server ended the transaction with stored
            // nothing: its error is theirs (a deadlock runs them again), not a doubtful commit.
            if (transaktion->endedByServer())
                transaktion->Commit();
        } catch (const ado::Error &e) {
            transaktion.reset(); // rolled back
            if (!schluessel.isEmpty() && e.number == ado::hr::IntegrityViolation) {
                // The key stored meanwhile by a second run of the same sale, or the sale sent
                // before under a key given up here: that one stands, this one is not booked.
                try {
                    for (const QString &k : QStringList(schluessel) + aufgegeben)
                        if (const auto b = buchung_suchen(k)) {
                            fehler_protokollieren(
                                e.number,
                                QStringLiteral("Nicht gebucht, der Verkauf ist unter dem "
                                               "Schlüssel ")
                                    + k + QStringLiteral(" schon gespeichert: ") + e.description,
                                modul);
                            l.ausgang = Buchungsausgang::schon_gebucht;
                            l.beleg = *b;
                            if (k != schluessel)
                                l.frueherer_schluessel = k;
                            return l;
                        }
                } catch (const ado::Error &) {
                    // reported as the failure below
                }
            }
            // A lock wait that ran out took its full time already: run again once only, and
            // only while the bound leaves time, so the cashier hears of it within the bound.
            const bool gewartet = e.serverCode == sperre_abgelaufen;
            if (erneut_versuchen(e) && versuch < (gewartet ? 2 : hoechstens_versuche)
                && ado::WaitBound::leftMs() > 0) {
                fehler_protokollieren(
                    e.number,
                    QStringLiteral("Buchung wird wiederholt (Versuch %1): ").arg(versuch + 1)
                        + e.description,
                    modul);
                // Apart a little, so the two that collided do not meet again at once.
                QThread::msleep(20 * versuch + QRandomGenerator::global()->bounded(30));
                continue;
            }
            fehler_protokollieren(
                e.number, QStringLiteral("Nicht gebucht (zurückgerollt): ") + e.description, modul);
            l.ausgang = Buchungsausgang::nicht_gebucht;
            l.fehler = e;
            l.ursache = fehlerursache(e);
            l.beleg = {};
            return l;
        } catch (const Buchungsabbruch &abbruch) {
            transaktion.reset(); // rolled back
            fehler_protokollieren(
                0, QStringLiteral("Nicht gebucht (zurückgerollt): ") + abbruch.meldung, modul);
            l.ausgang = Buchungsausgang::nicht_gebucht;
            l.meldung = abbruch.meldung;
            l.beleg = {};
            return l;
        }
        try {
            transaktion->Commit();
        } catch (const ado::Error &e) {
            if (schluessel.isEmpty()) {
                fehler_protokollieren(
                    e.number, QStringLiteral("Speichern fehlgeschlagen: ") + e.description, modul);
                l.ausgang = Buchungsausgang::unbekannt;
                l.fehler = e;
                l.ursache = fehlerursache(e);
                return l;
            }
            transaktion.reset(); // its session and file lock go before the look
            Buchungslauf n = nachschauen(schluessel, e, modul);
            n.versuche = versuch;
            return n;
        }
        for (const QString &frueher : aufgegeben)
            offene_ausgaenge().beantwortet(frueher);
        l.ausgang = Buchungsausgang::gebucht;
        return l;
    }
}

} // namespace Public
