#include "main/core/nummernvergabe.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/odbc/odbc_engine.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace Public {

namespace {

const QString vergabemodul = QStringLiteral("Nummernvergabe");

// Every number column of the program is a 32-bit Integer.
constexpr qint64 groesste_nummer = std::numeric_limits<qint32>::max();

// A failure with the range it concerns, for the log.
ado::Error vergabefehler(const Nummernkreis &kreis, const QString &text)
{
    return ado::Error(ado::hr::Fail,
                      text + QStringLiteral(" (Nummernkreis ") + kreis.name + QLatin1Char(')'),
                      vergabemodul);
}

// The server's own number goes with the text: a deadlock or a lock wait that ran out is told
// from other failures by it alone.
void protokollieren(const Nummernkreis &kreis, const QString &vorgang, const ado::Error &e)
{
    QString text = vorgang + QStringLiteral(" im Nummernkreis ") + kreis.name + QStringLiteral(" (")
        + kreis.tabelle + QLatin1Char('.') + kreis.spalte + QStringLiteral("): ") + e.description;
    if (e.serverCode != 0)
        text += QStringLiteral(" (Serverfehler %1)").arg(e.serverCode);
    fehler_protokollieren(e.number, text, vergabemodul);
}

// The table of the counters, created on first use.
void zaehlertabelle_anlegen(ado::Connection &verbindung)
{
    if (ist_mysql()) {
        // On a session of its own: on this one the DDL would commit the open transaction.
        const auto sitzung =
            ado::odbc::open(ado::sessionTarget({}, mysql_verbindungstext(), {}).odbc);
        sitzung->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS Nummernvergabe (Kreis "
                                        "VARCHAR(100) NOT NULL PRIMARY KEY, Nummer BIGINT NOT "
                                        "NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"),
                         {}, nullptr);
        return;
    }
    // Inside the transaction, which holds the file's write lock: no other process can create it
    // meanwhile, and a rollback takes it away again.
    verbindung.Execute(QStringLiteral(
        "CREATE TABLE Nummernvergabe (Kreis Text(100) NOT NULL PRIMARY KEY, Nummer Integer NOT "
        "NULL)"));
}

// A stored number as its column gives it. A value that is no whole number is refused: taken as
// 0 it would restart the range.
qint64 ganze_zahl(const QVariant &wert, const Nummernkreis &kreis)
{
    if (wert.isNull())
        return 0;
    bool ok = false;
    qint64 zahl = 0;
    if (wert.typeId() == QMetaType::Double) {
        const double d = wert.toDouble();
        ok = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15;
        zahl = ok ? qint64(d) : 0;
    } else if (wert.typeId() == QMetaType::QString) {
        zahl = wert.toString().trimmed().toLongLong(&ok);
    } else {
        zahl = wert.toLongLong(&ok);
    }
    if (!ok)
        throw vergabefehler(kreis,
                            QStringLiteral("Die höchste gespeicherte Nummer '%1' ist keine ganze "
                                           "Zahl")
                                .arg(wert.toString()));
    return zahl;
}

qint64 erster_wert(ado::Recordset rs, const Nummernkreis &kreis)
{
    return rs.Eof() ? 0 : ganze_zahl(rs.Fields(0).Value(), kreis);
}

// Invoice and delivery-note numbers live in the lines and in their heads: a head stored without
// lines (an older version, a sale stopped half-way, lines deleted) keeps its number, and the
// head's unique key would refuse it a second time.
QString kopftabelle(const Nummernkreis &kreis)
{
    if (kreis.tabelle.compare(QLatin1String("Verkauf"), Qt::CaseInsensitive) != 0)
        return {};
    if (kreis.spalte == QLatin1String("Rechnung_Nr"))
        return QStringLiteral("Rechnung");
    if (kreis.spalte == QLatin1String("Lieferschein_Nr"))
        return QStringLiteral("Lieferschein");
    return {};
}

// The highest stored numbers of the range, one scalar subquery per table that stores them, with
// the values they bind.
QStringList hoechste_ausdruecke(const Nummernkreis &kreis, QVariantList &werte)
{
    QStringList ausdruecke;
    for (const QString &tabelle : {kreis.tabelle, kopftabelle(kreis)}) {
        if (tabelle.isEmpty())
            continue;
        QString sql =
            QStringLiteral("(SELECT MAX(") + kreis.spalte + QStringLiteral(") FROM ") + tabelle;
        if (!kreis.bedingung.isEmpty())
            sql += QStringLiteral(" WHERE ") + kreis.bedingung;
        ausdruecke << sql + QLatin1Char(')');
        werte << kreis.werte;
    }
    return ausdruecke;
}

// The highest of the record's fields from `ab` on, up to `bis` (not included; -1: to the last).
qint64 hoechste_ab(ado::Recordset &rs, int ab, const Nummernkreis &kreis, int bis = -1)
{
    qint64 hoechste = 0;
    if (rs.Eof())
        return hoechste;
    const int ende = bis < 0 ? rs.FieldCount() : bis;
    for (int i = ab; i < ende; ++i)
        hoechste = std::max(hoechste, ganze_zahl(rs.Fields(i).Value(), kreis));
    return hoechste;
}

qint64 hoechste_gespeicherte(ado::Connection &verbindung, const Nummernkreis &kreis)
{
    QVariantList werte;
    const QStringList ausdruecke = hoechste_ausdruecke(kreis, werte);
    ado::Recordset rs = verbindung.Execute(
        QStringLiteral("SELECT ") + ausdruecke.join(QStringLiteral(", ")), werte);
    return hoechste_ab(rs, 0, kreis);
}

// A locked range: its counter and its highest stored number.
struct Stand
{
    qint64 zaehler = 0;
    qint64 gespeichert = 0;
    qint64 hoechste() const { return std::max(zaehler, gespeichert); }
};

// Locks the counter rows of `kreise` in their order (making those that are missing) and reads
// them, on MariaDB with the highest stored numbers: there in one statement each for all of them.
QVector<Stand> zaehler_sperren(ado::Connection &verbindung, const QVector<Nummernkreis> &kreise)
{
    QVector<Stand> staende(kreise.size());
    if (ist_mysql()) {
        // Locks the rows at once, also when two sessions make one at the same time. A plain
        // SELECT ... FOR UPDATE of a missing row would take a gap lock that both sessions hold,
        // and their inserts would then wait for each other.
        QStringList zeilen;
        QVariantList namen;
        for (const Nummernkreis &k : kreise) {
            zeilen << QStringLiteral("(?, 0)");
            namen << k.name;
        }
        verbindung.Execute(QStringLiteral("INSERT INTO Nummernvergabe (Kreis, Nummer) VALUES ")
                               + zeilen.join(QStringLiteral(", "))
                               + QStringLiteral(" ON DUPLICATE KEY UPDATE Nummer = Nummer"),
                           namen);
        // The rows are this transaction's now, and every statement reads what is committed when
        // it runs (READ COMMITTED): a plain read sees their last values, and the stored numbers
        // come with them.
        QVector<QStringList> ausdruecke;
        QVector<QVariantList> werte(kreise.size());
        qsizetype breite = 0;
        for (qsizetype i = 0; i < kreise.size(); ++i) {
            ausdruecke << hoechste_ausdruecke(kreise.at(i), werte[i]);
            breite = std::max(breite, ausdruecke.last().size());
        }
        QStringList teile;
        QVariantList alle;
        for (qsizetype i = 0; i < kreise.size(); ++i) {
            QStringList spalten = ausdruecke.at(i);
            while (spalten.size() < breite)
                spalten << QStringLiteral("NULL");
            teile << QStringLiteral("SELECT %1, Nummer, %2 FROM Nummernvergabe WHERE Kreis = ?")
                         .arg(i)
                         .arg(spalten.join(QStringLiteral(", ")));
            alle << werte.at(i) << kreise.at(i).name;
        }
        QVector<bool> gelesen(kreise.size(), false);
        for (ado::Recordset rs =
                 verbindung.Execute(teile.join(QStringLiteral(" UNION ALL ")), alle);
             !rs.Eof(); rs.MoveNext()) {
            const qsizetype i = rs.Fields(0).Value().toLongLong();
            if (i < 0 || i >= kreise.size())
                continue;
            staende[i].zaehler = ganze_zahl(rs.Fields(1).Value(), kreise.at(i));
            staende[i].gespeichert = hoechste_ab(rs, 2, kreise.at(i));
            gelesen[i] = true;
        }
        for (qsizetype i = 0; i < kreise.size(); ++i)
            if (!gelesen.at(i))
                throw vergabefehler(kreise.at(i),
                                    QStringLiteral("Der Zähler fehlt nach dem Sperren"));
        return staende;
    }
    for (qsizetype i = 0; i < kreise.size(); ++i) {
        ado::Recordset rs =
            verbindung.Execute(QStringLiteral("SELECT Nummer FROM Nummernvergabe WHERE Kreis = ?"),
                               {kreise.at(i).name});
        if (!rs.Eof())
            staende[i].zaehler = erster_wert(std::move(rs), kreise.at(i));
        else
            verbindung.Execute(
                QStringLiteral("INSERT INTO Nummernvergabe (Kreis, Nummer) VALUES (?, 0)"),
                {kreise.at(i).name});
    }
    return staende;
}

// `schritt` on the counters' table, made first when it is missing.
template<typename F> auto mit_zaehlertabelle(ado::Connection &verbindung, F &&schritt)
{
    try {
        return schritt();
    } catch (const ado::Error &e) {
        if (e.number != ado::hr::NoSuchObject)
            throw;
    }
    zaehlertabelle_anlegen(verbindung);
    return schritt();
}

// Ranges are locked inside a transaction only, each once.
void kreise_pruefen(ado::Connection &verbindung, const QVector<Nummernkreis> &kreise)
{
    for (qsizetype i = 0; i < kreise.size(); ++i) {
        if (!verbindung.inTransaktion())
            throw vergabefehler(kreise.at(i),
                                QStringLiteral("Ein Nummernkreis kann nur in einer Transaktion "
                                               "gesperrt werden"));
        for (qsizetype j = 0; j < i; ++j)
            if (kreise.at(j).name == kreise.at(i).name)
                throw vergabefehler(kreise.at(i),
                                    QStringLiteral("Ein Nummernkreis ist zweimal genannt"));
    }
}

QVector<Stand> sperren(ado::Connection &verbindung, const QVector<Nummernkreis> &kreise)
{
    kreise_pruefen(verbindung, kreise);
    QVector<Stand> staende =
        mit_zaehlertabelle(verbindung, [&] { return zaehler_sperren(verbindung, kreise); });
    // Read after the lock, so this includes every number stored before it was granted; numbers
    // drawn on other workstations are in the counter either way.
    if (!ist_mysql())
        for (qsizetype i = 0; i < kreise.size(); ++i)
            staende[i].gespeichert = hoechste_gespeicherte(verbindung, kreise.at(i));
    return staende;
}

Stand sperren(ado::Connection &verbindung, const Nummernkreis &kreis)
{
    return sperren(verbindung, QVector<Nummernkreis> {kreis}).first();
}

// Every counter of `kreise` to its value in `werte`, in one statement.
void zaehler_setzen(ado::Connection &verbindung, const QVector<Nummernkreis> &kreise,
                    const QVector<qint64> &werte)
{
    QString faelle;
    QVariantList paare;
    QVariantList namen;
    QStringList marken;
    for (qsizetype i = 0; i < kreise.size(); ++i) {
        faelle += QStringLiteral(" WHEN ? THEN ?");
        paare << kreise.at(i).name << werte.at(i);
        namen << kreise.at(i).name;
        marken << QStringLiteral("?");
    }
    verbindung.Execute(QStringLiteral("UPDATE Nummernvergabe SET Nummer = CASE Kreis") + faelle
                           + QStringLiteral(" END WHERE Kreis IN (")
                           + marken.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       paare + namen);
}

void zaehler_setzen(ado::Connection &verbindung, const Nummernkreis &kreis, qint64 wert)
{
    zaehler_setzen(verbindung, QVector<Nummernkreis> {kreis}, QVector<qint64> {wert});
}

// The draw on MariaDB, with one statement while the counters are locked: every other
// workstation's booking waits for them until this one commits.
//
// The highest stored numbers are read first, without a lock, in this transaction. That is as
// good as reading them under the lock: whoever stores a number it drew here has moved the
// counter past it before it let the lock go, and a number stored without a draw (an older
// version, a number typed by the user) was never ordered by the lock anyway. Then the counters
// are locked and moved on in one upsert: a missing row is made without a gap lock, as in
// zaehler_sperren, and each comes back with its new value.
QVector<qint64> mysql_ziehen(ado::Connection &verbindung, const QVector<Nummernkreis> &kreise)
{
    QStringList ausdruecke;
    QVariantList werte;
    QVector<qsizetype> ab;
    for (const Nummernkreis &k : kreise) {
        ab << ausdruecke.size();
        ausdruecke << hoechste_ausdruecke(k, werte);
    }
    ab << ausdruecke.size();
    ado::Recordset gespeichert = verbindung.Execute(
        QStringLiteral("SELECT ") + ausdruecke.join(QStringLiteral(", ")), werte);
    QStringList zeilen;
    QVariantList paare;
    for (qsizetype i = 0; i < kreise.size(); ++i) {
        const qint64 hoechste =
            hoechste_ab(gespeichert, int(ab.at(i)), kreise.at(i), int(ab.at(i + 1)));
        zeilen << QStringLiteral("(?, ?)");
        paare << kreise.at(i).name << hoechste + 1;
    }
    // VALUE(Nummer) is the highest stored number + 1: the next is above it and above the counter.
    QHash<QString, qint64> gezogen;
    for (ado::Recordset rs = verbindung.Execute(
             QStringLiteral("INSERT INTO Nummernvergabe (Kreis, Nummer) VALUES ")
                 + zeilen.join(QStringLiteral(", "))
                 + QStringLiteral(" ON DUPLICATE KEY UPDATE Nummer = GREATEST(Nummer, "
                                  "VALUE(Nummer) - 1) + 1 RETURNING Kreis, Nummer"),
             paare);
         !rs.Eof(); rs.MoveNext())
        gezogen.insert(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toLongLong());
    QVector<qint64> nummern;
    for (const Nummernkreis &k : kreise) {
        const auto n = gezogen.constFind(k.name);
        if (n == gezogen.cend() || *n <= 0)
            throw vergabefehler(k, QStringLiteral("Der Zähler fehlt nach dem Sperren"));
        nummern << *n;
    }
    return nummern;
}

} // namespace

Nummernkreis mandantennummern()
{
    return {QStringLiteral("Mandanten.Mandant_NR"),
            QStringLiteral("Mandantennummer"),
            QStringLiteral("Mandanten"),
            QStringLiteral("Mandant_NR"),
            {},
            {}};
}

Nummernkreis mitarbeiternummern()
{
    return {QStringLiteral("Mitarbeiter.Mitarbeiter_NR"),
            QStringLiteral("Mitarbeiternummer"),
            QStringLiteral("Mitarbeiter"),
            QStringLiteral("Mitarbeiter_NR"),
            {},
            {}};
}

Nummernkreis kundennummern()
{
    return {QStringLiteral("Kunden.Ku_NR"),
            QStringLiteral("Kundennummer"),
            QStringLiteral("Kunden"),
            QStringLiteral("Ku_NR"),
            {},
            {}};
}

Nummernkreis rechnungsnummern(qint64 mandant)
{
    return {QStringLiteral("Verkauf.Rechnung_Nr.") + QString::number(mandant),
            QStringLiteral("Rechnungsnummer"),
            QStringLiteral("Verkauf"),
            QStringLiteral("Rechnung_Nr"),
            QStringLiteral("Mandant_ID = ?"),
            {mandant}};
}

Nummernkreis lieferscheinnummern(qint64 mandant)
{
    return {QStringLiteral("Verkauf.Lieferschein_Nr.") + QString::number(mandant),
            QStringLiteral("Lieferscheinnummer"),
            QStringLiteral("Verkauf"),
            QStringLiteral("Lieferschein_Nr"),
            QStringLiteral("Mandant_ID = ?"),
            {mandant}};
}

Nummernkreis kreditnummern(qint64 mandant)
{
    return {QStringLiteral("Rechnung.Kreditnummer.") + QString::number(mandant),
            QStringLiteral("Kreditnummer"),
            QStringLiteral("Datenbank_Einstellungen4"),
            QStringLiteral("lastKredit_NR"),
            {},
            {}};
}

Nummernkreis bestellnummern()
{
    return {QStringLiteral("Bestellung.Bestellung_Nr"),
            QStringLiteral("Bestellnummer"),
            QStringLiteral("Datenbank_Einstellungen2"),
            QStringLiteral("Bestellung_Nr_Count"),
            {},
            {}};
}

Nummernkreis angebotsnummern(qint64 mandant)
{
    return {QStringLiteral("angebote_auftraege.Angebot_Nr.") + QString::number(mandant),
            QStringLiteral("Angebotsnummer"),
            QStringLiteral("angebote_auftraege"),
            QStringLiteral("Angebot_Nr"),
            QStringLiteral("Mandant_ID = ?"),
            {mandant}};
}

Nummernkreis auftragsnummern(qint64 mandant)
{
    return {QStringLiteral("angebote_auftraege.Auftrag_Nr.") + QString::number(mandant),
            QStringLiteral("Auftragsnummer"),
            QStringLiteral("angebote_auftraege"),
            QStringLiteral("Auftrag_Nr"),
            QStringLiteral("Mandant_ID = ?"),
            {mandant}};
}

Nummernkreis zbonnummern(qint64 mandant)
{
    return {QStringLiteral("ZBON.ID.") + QString::number(mandant),
            QStringLiteral("Z-BON Nummer"),
            QStringLiteral("ZBON") + QString::number(mandant),
            QStringLiteral("ID"),
            {},
            {}};
}

Nummernkreis kassenbuchbelegnummern(qint64 mandant)
{
    const QString tabelle = QStringLiteral("Kassenbuch") + QString::number(mandant);
    return {tabelle + QStringLiteral(".Beleg_Nr"),
            QStringLiteral("Belegnummer"),
            tabelle,
            // Text column: compared as text, "9" would be above "10".
            ist_mysql() ? QStringLiteral("CAST(Beleg_Nr AS SIGNED)")
                        : QStringLiteral("CAST(Beleg_Nr AS INTEGER)"),
            {},
            {}};
}

Nummernkreis inventurnummern()
{
    return {QStringLiteral("Inventur_Liste.Inventur_Nr"),
            QStringLiteral("Inventurnummer"),
            QStringLiteral("Inventur_Liste"),
            QStringLiteral("Inventur_Nr"),
            {},
            {}};
}

Nummernkreis zaehllistennummern()
{
    return {QStringLiteral("Inventur_Liste.Liste_Nr"),
            QStringLiteral("Zähllistennummer"),
            QStringLiteral("Inventur_Liste"),
            QStringLiteral("Liste_Nr"),
            {},
            {}};
}

qint64 nummernkreis_sperren(const Nummernkreis &kreis)
{
    ado::Connection verbindung;
    verbindung_oeffnen(verbindung);
    return sperren(verbindung, kreis).hoechste();
}

void sperre_halten(const QString &name)
{
    ado::Connection verbindung;
    verbindung_oeffnen(verbindung);
    if (!verbindung.inTransaktion())
        throw ado::Error(ado::hr::Fail,
                         QStringLiteral("Eine Sperre kann nur in einer Transaktion gehalten "
                                        "werden (")
                             + name + QLatin1Char(')'),
                         vergabemodul);
    if (!ist_mysql())
        return;
    // As zaehler_sperren: the row is made and locked at once, without a gap lock.
    mit_zaehlertabelle(verbindung, [&] {
        verbindung.Execute(QStringLiteral("INSERT INTO Nummernvergabe (Kreis, Nummer) VALUES (?, "
                                          "0) ON DUPLICATE KEY UPDATE Nummer = Nummer"),
                           {name});
    });
}

void nummernkreis_fortsetzen(const Nummernkreis &kreis, qint64 hoechste)
{
    ado::Connection verbindung;
    verbindung_oeffnen(verbindung);
    if (!verbindung.inTransaktion())
        throw vergabefehler(kreis,
                            QStringLiteral("Ein Nummernkreis kann nur in einer Transaktion "
                                           "fortgesetzt werden"));
    zaehler_setzen(verbindung, kreis, hoechste);
}

QVector<qint64> nummern_ziehen(const QVector<Nummernkreis> &kreise)
{
    if (kreise.isEmpty())
        return {};
    ado::Connection verbindung;
    verbindung_oeffnen(verbindung);
    QVector<qint64> nummern;
    if (ist_mysql()) {
        kreise_pruefen(verbindung, kreise);
        nummern = mit_zaehlertabelle(verbindung, [&] { return mysql_ziehen(verbindung, kreise); });
    } else {
        const QVector<Stand> staende = sperren(verbindung, kreise);
        for (const Stand &stand : staende)
            nummern << stand.hoechste() + 1;
    }
    for (qsizetype i = 0; i < kreise.size(); ++i)
        if (nummern.at(i) > groesste_nummer)
            throw vergabefehler(kreise.at(i), QStringLiteral("Der Nummernkreis ist erschöpft"));
    if (!ist_mysql())
        zaehler_setzen(verbindung, kreise, nummern);
    return nummern;
}

qint64 nummer_ziehen(const Nummernkreis &kreis)
{
    return nummern_ziehen({kreis}).first();
}

Nummer nummer_vergeben(const Nummernkreis &kreis)
{
    try {
        const auto transaktion = transaktion_beginnen();
        const qint64 nummer = nummer_ziehen(kreis);
        transaktion->Commit();
        return {nummer, {}};
    } catch (const ado::Error &e) {
        protokollieren(kreis, QStringLiteral("Keine Nummer vergeben"), e);
        return {0,
                QStringLiteral("Die nächste %1 konnte nicht aus der Datenbank ermittelt werden. "
                               "Bitte versuchen Sie es noch einmal; die genaue Ursache steht im "
                               "Fehlerprotokoll.")
                    .arg(kreis.bezeichnung),
                e};
    }
}

void nummer_zurueckgeben(const Nummernkreis &kreis, qint64 nummer)
{
    if (nummer <= 0)
        return;
    try {
        const auto transaktion = transaktion_beginnen();
        {
            ado::Connection verbindung;
            verbindung_oeffnen(verbindung);
            const Stand stand = sperren(verbindung, kreis);
            // Handed out again meanwhile, or stored: it stays taken.
            if (stand.zaehler == nummer && stand.gespeichert < nummer)
                zaehler_setzen(verbindung, kreis, nummer - 1);
        }
        // Also when nothing changed: a rollback would doom a caller's transaction.
        transaktion->Commit();
    } catch (const ado::Error &e) {
        protokollieren(kreis, QStringLiteral("Nummer %1 nicht zurückgegeben").arg(nummer), e);
    }
}

qint64 hoechste_nummer(const Nummernkreis &kreis)
{
    ado::Connection verbindung;
    verbindung_oeffnen(verbindung);
    qint64 zaehler = 0;
    try {
        zaehler = erster_wert(
            verbindung.Execute(QStringLiteral("SELECT Nummer FROM Nummernvergabe WHERE Kreis = ?"),
                               {kreis.name}),
            kreis);
    } catch (const ado::Error &e) {
        if (e.number != ado::hr::NoSuchObject)
            throw; // no table yet: nothing handed out
    }
    return std::max(zaehler, hoechste_gespeicherte(verbindung, kreis));
}

void nummernvergabe_einrichten()
{
    try {
        ado::Connection verbindung;
        verbindung_oeffnen(verbindung);
        if (ist_mysql()) {
            zaehlertabelle_anlegen(verbindung);
            return;
        }
        try {
            verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM Nummernvergabe"));
        } catch (const ado::Error &e) {
            if (e.number != ado::hr::NoSuchObject)
                throw;
            zaehlertabelle_anlegen(verbindung);
        }
    } catch (const ado::Error &e) {
        fehler_protokollieren(e.number,
                              QStringLiteral("Tabelle Nummernvergabe anlegen: ") + e.description,
                              vergabemodul);
    }
}

} // namespace Public
