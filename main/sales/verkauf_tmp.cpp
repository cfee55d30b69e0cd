#include "main/sales/verkauf_tmp.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/sales/verkauf_sperre.h"
#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/ado/wait_bound.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <map>

namespace verkauf {

namespace {

const QString tmp_modul = QStringLiteral("Lagerverkauf.verkauf_tmp");

void tmp_protokollieren(const QString &vorgang, const ado::Error &fehler)
{
    Public::fehler_protokollieren(fehler.number,
                                  vorgang + QStringLiteral(": ") + fehler.description, tmp_modul);
}

// The name is joined into the statements: only names this program makes pass.
const QString &tmp_name_pruefen(const QString &tabelle)
{
    if (!tabelle.startsWith(QLatin1String("verkauf_tmp_"), Qt::CaseInsensitive)
        || !schema::gueltiger_name(tabelle))
        throw ado::Error(ado::hr::Fail,
                         QStringLiteral("Kein gültiger Name einer Verkaufstabelle: ") + tabelle,
                         tmp_modul);
    return tabelle;
}

// The locks of the sales this program has open, by table name (lower case), and the tables of
// sales it gave up or booked that could not be dropped then (the database was out of reach):
// they are dropped once it answers again.
struct OffeneVerkaeufe
{
    QMutex mutex;
    std::map<QString, std::unique_ptr<Verkaufssperre>> sperren;
    QStringList liegen_geblieben;
    // The emptied table of a closed sale, kept with its lock for this program's next sale: a sale
    // then makes and drops no table. Each CREATE and DROP waits for the server's (on the
    // embedded database the file's) schema changes of every other workstation.
    struct Vorrat
    {
        QString tabelle;
        QString datenbank; // datenbank_kennung() when it was kept
        std::unique_ptr<Verkaufssperre> sperre;
    };
    std::optional<Vorrat> vorrat;
};

OffeneVerkaeufe &offene_verkaeufe()
{
    static OffeneVerkaeufe o;
    return o;
}

QString arbeitsplatz_teil(const QString &arbeitsplatz)
{
    QString teil = Public::nur_buchstaben_und_ziffern(arbeitsplatz).left(20).toLower();
    return teil.isEmpty() ? QStringLiteral("pc") : teil;
}

// MariaDB's number for a CREATE TABLE of a name that is taken.
constexpr unsigned int tabelle_schon_da = 1050;

bool tabelle_vorhanden(ado::Connection &v, const QString &tabelle)
{
    ado::Recordset rs = v.OpenSchema(ado::adSchemaTables, {QVariant(), QVariant(), tabelle});
    return !rs.Eof();
}

// The names of the tables that begin with `praefix` (any case). On MariaDB the server picks them
// by their names alone: the listing of every table opens each one and waits for every table
// another workstation creates or drops meanwhile.
QStringList tabellen_mit_praefix(const QString &praefix)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    QStringList namen;
    const auto nehmen = [&](ado::Recordset &rs) {
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString name = rs.Fields(QStringLiteral("TABLE_NAME")).Value().toString();
            if (name.startsWith(praefix, Qt::CaseInsensitive))
                namen << name;
        }
    };
    if (!Public::ist_mysql()) {
        ado::Recordset rs = v.OpenSchema(ado::adSchemaTables);
        nehmen(rs);
        return namen;
    }
    // "_" stands for any character in LIKE: the prefix is matched as written.
    QString muster = praefix;
    muster.replace(QLatin1Char('!'), QStringLiteral("!!"))
        .replace(QLatin1Char('%'), QStringLiteral("!%"))
        .replace(QLatin1Char('_'), QStringLiteral("!_"));
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES "
                                                 "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME "
                                                 "LIKE ? ESCAPE '!'"),
                                  {QVariant(muster + QLatin1Char('%'))});
    nehmen(rs);
    return namen;
}

// Drops the table of a sale whose lock this program holds (taken first when it holds none);
// the lock goes with it (kept when the table stays). The table goes only while the lock is
// proved held: a table whose lock another program holds now (its workstation took it again
// after a server restart) stays.
bool tabelle_verwerfen(const QString &tabelle, std::unique_ptr<Verkaufssperre> &sperre)
{
    // The embedded database refuses a drop now and then while another program changes its
    // schema ("database schema has changed"): tried again a few times.
    for (int versuch = 1;; ++versuch) {
        try {
            if (!sperre)
                sperre = Verkaufssperre::nehmen(tmp_name_pruefen(tabelle));
            if (!sperre || !sperre->tabelle_verwerfen(tmp_name_pruefen(tabelle))) {
                tmp_protokollieren(
                    QStringLiteral("Verkaufstabelle nicht gelöscht"),
                    ado::Error(ado::hr::Fail,
                               QStringLiteral("Ein anderes Programm hält die Sperre von ")
                                   + tabelle,
                               tmp_modul));
                return false;
            }
            sperre.reset();
            return true;
        } catch (const ado::Error &fehler) {
            // Not again once the bound around it is spent: it would fail at once.
            if (versuch < 3 && !Public::ist_mysql() && ado::WaitBound::leftMs() != 0) {
                QThread::msleep(50);
                continue;
            }
            tmp_protokollieren(QStringLiteral("Verkaufstabelle nicht gelöscht"), fehler);
        }
        return false;
    }
}

// A table that could not be dropped now: dropped later (tmp_tabellen_nachholen). Its lock goes,
// so any program may drop it.
void liegen_lassen(const QString &tabelle, std::unique_ptr<Verkaufssperre> sperre)
{
    sperre.reset();
    QMutexLocker lock(&offene_verkaeufe().mutex);
    if (!offene_verkaeufe().liegen_geblieben.contains(tabelle, Qt::CaseInsensitive))
        offene_verkaeufe().liegen_geblieben << tabelle;
}

// Which database the program works on: a kept table serves only there.
QString datenbank_kennung()
{
    if (Public::ist_mysql())
        return QStringLiteral("SQL|%1|%2|%3")
            .arg(Public::DB_Server)
            .arg(Public::DB_Port)
            .arg(Public::DB_Name);
    return QStringLiteral("MDB|") + Public::DB_Pfad;
}

// Empties the table of a closed sale whose lock this program holds and keeps it for the next
// sale. False when a table is kept already, the lock is not held or the rows could not be
// deleted: the table is dropped then, as before.
bool aufheben(const QString &tabelle, std::unique_ptr<Verkaufssperre> &sperre)
{
    if (!sperre)
        return false;
    {
        QMutexLocker lock(&offene_verkaeufe().mutex);
        if (offene_verkaeufe().vorrat)
            return false;
    }
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("DELETE FROM ") + tmp_name_pruefen(tabelle));
    } catch (const ado::Error &) {
        return false; // the drop that follows logs what is wrong
    }
    QMutexLocker lock(&offene_verkaeufe().mutex);
    if (offene_verkaeufe().vorrat)
        return false;
    offene_verkaeufe().vorrat =
        OffeneVerkaeufe::Vorrat {tabelle, datenbank_kennung(), std::move(sperre)};
    return true;
}

// Takes the kept table out of the store; none when none is kept, or when it was kept on another
// database: reached from here no more, its lock goes and the next start there removes it.
std::optional<OffeneVerkaeufe::Vorrat> vorrat_herausnehmen()
{
    std::optional<OffeneVerkaeufe::Vorrat> vorrat;
    {
        QMutexLocker lock(&offene_verkaeufe().mutex);
        vorrat.swap(offene_verkaeufe().vorrat);
    }
    if (vorrat && vorrat->datenbank != datenbank_kennung())
        return std::nullopt;
    return vorrat;
}

// The kept table for a new sale, when it is this workstation's on this database, its lock is
// held and it is there and empty. On MariaDB the lock is lost with a restarted server, and
// another program's cleanup may have dropped the table meanwhile.
std::optional<QString> vorrat_nehmen()
{
    std::optional<OffeneVerkaeufe::Vorrat> vorrat = vorrat_herausnehmen();
    if (!vorrat)
        return std::nullopt;
    const QString &name = vorrat->tabelle;
    try {
        if (!vorrat->sperre->halten())
            return std::nullopt; // another program's now
        if (name.startsWith(tmp_praefix(dieser_arbeitsplatz()), Qt::CaseInsensitive)) {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            ado::Recordset rs =
                v.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tmp_name_pruefen(name));
            if (!rs.Eof() && rs.Fields(0).Value().toLongLong() == 0) {
                QMutexLocker lock(&offene_verkaeufe().mutex);
                offene_verkaeufe().sperren[name.toLower()] = std::move(vorrat->sperre);
                return name;
            }
        }
    } catch (const ado::Error &fehler) {
        tmp_protokollieren(QStringLiteral("Aufgehobene Verkaufstabelle nicht übernommen"), fehler);
    }
    if (!tabelle_verwerfen(name, vorrat->sperre))
        liegen_lassen(name, std::move(vorrat->sperre));
    return std::nullopt;
}

QVariant geld(text::Currency wert)
{
    return wert.toVariant();
}

text::Currency geld_lesen(const QVariant &wert)
{
    return text::Currency::fromVariant(wert).value_or(text::Currency());
}

const QString spaltenliste = QStringLiteral(
    "Artikel_Nr, VerkArtikel_Nr, Artikel_Bezeichnung, Artikel_Hinweis1, Artikel_Hinweis2, "
    "Menge, VK, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwST, VK_brutto, EAN, ART_ID, "
    "Angebotsgebuehr, Verkaufsprovision, Versandkosten, Beschaffungskosten, Startpreis, "
    "Lagerort, EK, EINZELNE_SN, VPE, VPE_MENGE, Einheit");

QVariantList werte(const TmpZeile &z)
{
    return {z.artikel_nr,
            z.verkartikel_nr,
            z.bezeichnung,
            z.hinweis1,
            z.hinweis2,
            geld(z.menge),
            geld(z.vk),
            geld(z.vk_gesamt),
            geld(z.vk_gesamt_netto),
            geld(z.mwst_satz),
            geld(z.mwst),
            geld(z.vk_brutto),
            z.ean,
            z.art_id,
            geld(z.angebotsgebuehr),
            geld(z.verkaufsprovision),
            geld(z.versandkosten),
            geld(z.beschaffungskosten),
            geld(z.startpreis),
            z.lagerort,
            geld(z.ek),
            z.einzelne_sn,
            z.vpe,
            geld(z.vpe_menge),
            z.einheit};
}

} // namespace

QString tmp_praefix(const QString &arbeitsplatz)
{
    return QStringLiteral("verkauf_tmp_") + arbeitsplatz_teil(arbeitsplatz) + QLatin1Char('_');
}

namespace {

bool mwst_auf_gesamtpreis()
{
    return Public::MwSt_Summe_Gesamtpreis_Lagerverkauf != 0;
}

} // namespace

posten::Zeile tmp_wert(const TmpZeile &z)
{
    posten::Zeile w;
    w.menge = posten::Dezimal::aus_currency(z.menge);
    const bool brutto = z.vk_brutto != text::Currency();
    w.basis = brutto ? posten::Basis::brutto : posten::Basis::netto;
    w.preis = brutto ? z.vk_brutto : z.vk;
    w.satz = posten::Dezimal::aus_currency(z.mwst_satz);
    w.vpe_menge = z.vpe_menge == text::Currency() ? posten::Dezimal::ganz(1)
                                                  : posten::Dezimal::aus_currency(z.vpe_menge);
    w.artikel_id = z.art_id;
    w.lager = z.lagerort;
    w.seriennummer = z.einzelne_sn;
    return w;
}

void summen_setzen(TmpZeile &z)
{
    const posten::Summen s = tmp_wert(z).summen(mwst_auf_gesamtpreis());
    z.vk_gesamt = s.brutto;
    z.vk_gesamt_netto = s.netto;
    z.mwst = s.mwst;
}

posten::Belegsummen belegsummen_setzen(QVector<TmpZeile> &zeilen)
{
    QVector<posten::Zeile> werte;
    for (const TmpZeile &z : std::as_const(zeilen))
        werte << tmp_wert(z);
    const posten::Belegsummen b = posten::beleg_rechnen(werte, mwst_auf_gesamtpreis());
    for (int i = 0; i < zeilen.size(); ++i) {
        zeilen[i].vk_gesamt = b.zeilen.at(i).brutto;
        zeilen[i].vk_gesamt_netto = b.zeilen.at(i).netto;
        zeilen[i].mwst = b.zeilen.at(i).mwst;
    }
    return b;
}

QString tmp_tabellenname(const QString &arbeitsplatz, const QDateTime &zeit, int zufall)
{
    return tmp_praefix(arbeitsplatz) + zeit.toString(QStringLiteral("ddMMyyyy_HHmmss"))
        + QLatin1Char('_') + QString::number(zufall);
}

QString dieser_arbeitsplatz()
{
    const QString name = Hauptfenster::lbl_computer_name.trimmed();
    return name.isEmpty() ? Public::rechnername_ermitteln() : name;
}

namespace {

// The table in one statement with all its columns (the types by the schema's rule): every
// schema change takes the embedded database's write lock and makes every other program read the
// schema anew, so a sale makes as few as it can. The embedded database adds its primary index in
// the same transaction: no other program sees the table half made, and a failure leaves nothing.
// MariaDB commits each DDL statement by itself.
void tabelle_erstellen(const QString &name)
{
    const bool mysql = Public::ist_mysql();
    const schema::Datenbankart art =
        mysql ? schema::Datenbankart::MySQL : schema::Datenbankart::Access;
    QStringList spalten = {mysql ? QStringLiteral("ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY")
                                 : QStringLiteral("ID AUTOINCREMENT")};
    for (const schema::Spalte &s : pruef_DB_Verkauf::verkauf_tmp_tabelle(name).spalten)
        spalten << s.name + QLatin1Char(' ') + schema::spaltentyp(s, art);
    std::unique_ptr<ado::Transaktion> transaktion;
    if (!mysql)
        transaktion = Public::transaktion_beginnen();
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("CREATE TABLE ") + tmp_name_pruefen(name) + QStringLiteral(" (")
                  + spalten.join(QStringLiteral(", ")) + QLatin1Char(')'));
        if (!mysql)
            v.Execute(QStringLiteral("CREATE INDEX [INDEXNAME] ON ") + name
                      + QStringLiteral(" ([ID]) WITH PRIMARY"));
    }
    if (transaktion)
        transaktion->Commit();
}

} // namespace

std::optional<QString> tmp_tabelle_anlegen(Public::Fehlerursache *ursache)
{
    // Another program holding the file locked, or a server that does not answer, keeps the new
    // sale waiting no longer than a booking; then the user hears why.
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    tmp_tabellen_nachholen();
    if (std::optional<QString> name = vorrat_nehmen())
        return name;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // Two sales of this workstation in the same second differ by the random number; a name
        // that is taken already is drawn again rather than shared with an open sale (on MariaDB
        // the CREATE tells it, without a look at the tables first). Another program creating its
        // table at the same moment can make the embedded database report a changed schema: that
        // attempt is repeated under a new name, and what it made is dropped.
        std::optional<ado::Error> zuletzt;
        for (int versuch = 0; versuch < 20; ++versuch) {
            const QString name =
                tmp_tabellenname(dieser_arbeitsplatz(), QDateTime::currentDateTime(),
                                 int(QRandomGenerator::global()->bounded(1, 10000)));
            // The lock first: a table is never there without its lock, so the start-up
            // cleanup of another program never takes it for a left-over.
            std::unique_ptr<Verkaufssperre> sperre = Verkaufssperre::nehmen(name);
            if (!sperre)
                continue;
            try {
                if (!Public::ist_mysql() && tabelle_vorhanden(v, name))
                    continue;
                tabelle_erstellen(name);
                QMutexLocker lock(&offene_verkaeufe().mutex);
                offene_verkaeufe().sperren[name.toLower()] = std::move(sperre);
                return name;
            } catch (const ado::Error &fehler) {
                zuletzt = fehler;
                // The table of that name is not this attempt's: it stays.
                if (fehler.serverCode == tabelle_schon_da)
                    continue;
                if (!tabelle_verwerfen(name, sperre))
                    liegen_lassen(name, std::move(sperre));
                // The bound is spent: every further name would fail at once.
                if (ado::WaitBound::leftMs() == 0)
                    break;
            }
        }
        throw zuletzt
            ? *zuletzt
            : ado::Error(ado::hr::Fail, QStringLiteral("Kein freier Tabellenname"), tmp_modul);
    } catch (const ado::Error &fehler) {
        tmp_protokollieren(QStringLiteral("Verkaufstabelle nicht angelegt"), fehler);
        if (ursache)
            *ursache = Public::fehlerursache(fehler);
    }
    return std::nullopt;
}

bool tmp_tabelle_loeschen(const QString &tabelle)
{
    // Emptying or dropping the table, and the tables left before, wait no longer than a booking
    // in all (a file another program holds locked, a server that does not answer, a table
    // another session still reads); what is not dropped by then is dropped later.
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    std::unique_ptr<Verkaufssperre> sperre;
    {
        QMutexLocker lock(&offene_verkaeufe().mutex);
        // Closed and kept already: the window closes a booked sale once more.
        const std::optional<OffeneVerkaeufe::Vorrat> &vorrat = offene_verkaeufe().vorrat;
        if (vorrat && vorrat->tabelle.compare(tabelle, Qt::CaseInsensitive) == 0)
            return true;
        const auto gefunden = offene_verkaeufe().sperren.find(tabelle.toLower());
        if (gefunden != offene_verkaeufe().sperren.end()) {
            sperre = std::move(gefunden->second);
            offene_verkaeufe().sperren.erase(gefunden);
        }
    }
    if (aufheben(tabelle, sperre)) {
        tmp_tabellen_nachholen();
        return true;
    }
    if (!tabelle_verwerfen(tabelle, sperre)) {
        // The sale is closed all the same; its table goes as soon as the database answers.
        liegen_lassen(tabelle, std::move(sperre));
        return false;
    }
    tmp_tabellen_nachholen();
    return true;
}

void tmp_vorrat_verwerfen()
{
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    std::optional<OffeneVerkaeufe::Vorrat> vorrat = vorrat_herausnehmen();
    if (!vorrat)
        return;
    if (!tabelle_verwerfen(vorrat->tabelle, vorrat->sperre))
        liegen_lassen(vorrat->tabelle, std::move(vorrat->sperre));
}

int tmp_tabellen_nachholen()
{
    QStringList offen;
    {
        QMutexLocker lock(&offene_verkaeufe().mutex);
        offen = offene_verkaeufe().liegen_geblieben;
    }
    int geloescht = 0;
    for (const QString &name : std::as_const(offen)) {
        try {
            // Held by another program: its cleanup drops the table.
            std::unique_ptr<Verkaufssperre> sperre = Verkaufssperre::nehmen(name);
            if (sperre && !tabelle_verwerfen(name, sperre))
                break;
            geloescht += sperre ? 1 : 0;
        } catch (const ado::Error &fehler) {
            // Still out of reach: the next sale tries again.
            tmp_protokollieren(QStringLiteral("Verkaufstabelle weiter nicht gelöscht"), fehler);
            break;
        }
        QMutexLocker lock(&offene_verkaeufe().mutex);
        offene_verkaeufe().liegen_geblieben.removeAll(name);
    }
    return geloescht;
}

bool tmp_sperre_halten(const QString &tabelle)
{
    // A server that does not answer keeps the idle lock session waiting no longer than a booking.
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    QMutexLocker lock(&offene_verkaeufe().mutex);
    const auto gefunden = offene_verkaeufe().sperren.find(tabelle.toLower());
    if (gefunden == offene_verkaeufe().sperren.end())
        return false;
    try {
        if (gefunden->second->halten())
            return true;
        tmp_protokollieren(
            QStringLiteral("Verkaufstabelle ohne Sperre"),
            ado::Error(ado::hr::Fail,
                       QStringLiteral("Ein anderes Programm hält die Sperre von ") + tabelle,
                       tmp_modul));
    } catch (const ado::Error &fehler) {
        tmp_protokollieren(QStringLiteral("Sperre der Verkaufstabelle nicht erneuert"), fehler);
    }
    return false;
}

int tmp_tabellen_aufraeumen()
{
    int geloescht = 0;
    try {
        const QStringList alte = tabellen_mit_praefix(tmp_praefix(dieser_arbeitsplatz()));
        // A table whose lock another program holds is its open sale: it stays.
        for (const QString &name : std::as_const(alte)) {
            std::unique_ptr<Verkaufssperre> sperre = Verkaufssperre::nehmen(name);
            if (sperre)
                geloescht += tabelle_verwerfen(name, sperre) ? 1 : 0;
        }
    } catch (const ado::Error &fehler) {
        tmp_protokollieren(QStringLiteral("Alte Verkaufstabellen nicht aufgeräumt"), fehler);
    }
    return geloescht;
}

qint64 zeile_einfuegen(const QString &tabelle, const TmpZeile &zeile)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(QStringLiteral("INSERT INTO ") + tmp_name_pruefen(tabelle) + QStringLiteral(" (")
                  + spaltenliste
                  + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?)"),
              werte(zeile));
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT @@IDENTITY"));
    return rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
}

bool zeile_aendern(const QString &tabelle, const TmpZeile &zeile)
{
    QString sql = QStringLiteral("UPDATE ") + tmp_name_pruefen(tabelle) + QStringLiteral(" SET ");
    const QStringList spalten = spaltenliste.split(QStringLiteral(", "));
    for (int i = 0; i < spalten.size(); ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + spalten[i] + QStringLiteral(" = ?");
    sql += QStringLiteral(" WHERE ID = ?");
    QVariantList w = werte(zeile);
    w << zeile.id;
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    qint64 geaendert = 0;
    v.Execute(sql, w, &geaendert);
    return geaendert > 0;
}

bool zeile_loeschen(const QString &tabelle, qint64 id)
{
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    qint64 geloescht = 0;
    v.Execute(QStringLiteral("DELETE FROM ") + tmp_name_pruefen(tabelle)
                  + QStringLiteral(" WHERE ID = ?"),
              {id}, &geloescht);
    return geloescht > 0;
}

QString zeile_loeschen_meldung(const ado::Error &fehler)
{
    const Public::Fehlerursache ursache = Public::fehlerursache(fehler);
    if (ursache == Public::Fehlerursache::sonstige)
        return zeile_loeschen_fehler;
    return Public::meldung_mit_ursache(QStringLiteral("Die markierte Position konnte nicht "
                                                      "gelöscht werden. Die Summe bleibt "
                                                      "unverändert."),
                                       ursache);
}

QVector<TmpZeile> zeilen_lesen(const QString &tabelle)
{
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT ID, ") + spaltenliste + QStringLiteral(" FROM ")
                  + tmp_name_pruefen(tabelle) + QStringLiteral(" ORDER BY ID"));
    QVector<TmpZeile> zeilen;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto t = [&rs](int i) {
            return rs.Fields(i).Value().toString();
        };
        const auto g = [&rs](int i) {
            return geld_lesen(rs.Fields(i).Value());
        };
        TmpZeile z;
        z.id = rs.Fields(0).Value().toLongLong();
        z.artikel_nr = t(1);
        z.verkartikel_nr = t(2);
        z.bezeichnung = t(3);
        z.hinweis1 = t(4);
        z.hinweis2 = t(5);
        z.menge = g(6);
        z.vk = g(7);
        z.vk_gesamt = g(8);
        z.vk_gesamt_netto = g(9);
        z.mwst_satz = g(10);
        z.mwst = g(11);
        z.vk_brutto = g(12);
        z.ean = t(13);
        z.art_id = static_cast<qint32>(rs.Fields(14).Value().toLongLong());
        z.angebotsgebuehr = g(15);
        z.verkaufsprovision = g(16);
        z.versandkosten = g(17);
        z.beschaffungskosten = g(18);
        z.startpreis = g(19);
        z.lagerort = t(20);
        z.ek = g(21);
        z.einzelne_sn = t(22);
        z.vpe = t(23);
        z.vpe_menge = g(24);
        z.einheit = t(25);
        zeilen << z;
    }
    return zeilen;
}

ado::Recordset zeilenliste_lesen(const QString &tabelle)
{
    const ado::WaitBound frist(Public::buchung_wartegrenze);
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    return v.Execute(QStringLiteral("SELECT ID, Menge, EAN, Artikel_Nr, Artikel_Bezeichnung, VK, "
                                    "VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwSt, "
                                    "Angebotsgebuehr, Verkaufsprovision, Versandkosten, "
                                    "Beschaffungskosten, Lagerort, Einheit FROM ")
                     + tmp_name_pruefen(tabelle) + QStringLiteral(" ORDER BY ID"));
}

TmpSummen summen_lesen(const QString &tabelle)
{
    TmpSummen s;
    for (const TmpZeile &z : zeilen_lesen(tabelle)) {
        ++s.zeilen;
        s.brutto += z.vk_gesamt;
        s.netto += z.vk_gesamt_netto;
        s.mwst += z.mwst;
        s.versandkosten += z.versandkosten;
    }
    return s;
}

} // namespace verkauf
