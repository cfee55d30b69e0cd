#include "main/sales/verkauf_buchung.h"

#include "main/articles/angebotspreise.h"
#include "main/articles/artikelzeile.h"
#include "main/articles/kundenpreise.h"
#include "main/articles/lagerbestand.h"
#include "main/articles/seriennummern.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/preisfindung.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/customers/schnellkunde.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/sales/verkauf_tmp.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <algorithm>
#include <cmath>

namespace verkauf {

namespace {

const QString buchungsmodul = QStringLiteral("Lagerverkauf");

bool laeuft = false;
std::function<void(bool)> &laufbeobachter()
{
    static std::function<void(bool)> b;
    return b;
}

// Sets the running flag for one booking and tells the window.
class Laufmarke
{
public:
    Laufmarke()
    {
        laeuft = true;
        if (laufbeobachter())
            laufbeobachter()(true);
    }
    ~Laufmarke()
    {
        laeuft = false;
        if (laufbeobachter())
            laufbeobachter()(false);
    }
    Laufmarke(const Laufmarke &) = delete;
    Laufmarke &operator=(const Laufmarke &) = delete;
};

enum class Belegklasse { verkauf, angebot, auftrag };

Belegklasse belegklasse(const QString &art)
{
    if (art == QLatin1String("Angebot"))
        return Belegklasse::angebot;
    if (art == QLatin1String("Auftrag"))
        return Belegklasse::auftrag;
    return Belegklasse::verkauf;
}

// A number of the settings or a box: "," or "." as decimal separator, the leading numeric part
// as VB's Val reads it.
double zahl_von(const QString &text)
{
    return text::Val(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
}

bool schalter(const QString &sektion, const QString &schluessel)
{
    return zahl_von(Public::config_ini_lesen(sektion, schluessel)) == 1;
}

// A number of the booking's transaction; a failure rolls it back (a deadlock runs it again).
qint64 nummer_aus(const Public::Nummernkreis &kreis)
{
    return Public::nummer_ziehen(kreis);
}

// --- Customer --------------------------------------------------------------------------------

enum class Kundenplan { keiner, neu, aendern };

// The columns of the new customer row, with their field indices.
const QVector<QPair<QString, int>> &neukunde_spalten()
{
    static const QVector<QPair<QString, int>> s = {
        {"Anrede", 106},
        {"Name", 107},
        {"Name2", 108},
        {"Name_spez_Name", 124},
        {"Strasse", 109},
        {"PLZ", 110},
        {"Ort", 111},
        {"Land", 112},
        {"E_Mail", 113},
        {"Tel1", 114},
        {"Anrede_Liefer_Adr", 115},
        {"Name_Liefer_Adr", 116},
        {"Name2_Liefer_Adr", 117},
        {"Name_Liefer_Adr_Spez_Name", 125},
        {"Strasse_Liefer_Adr", 118},
        {"PLZ_Liefer_Adr", 119},
        {"Ort_Liefer_Adr", 120},
        {"Land_Liefer_Adr", 121},
        {"E_Mail_Liefer_Adr", 122},
        {"Tel1_Liefer_Adr", 123},
        {"Kunde_Info1", 103},
        {"Kunde_Info2", 104},
        {"Kunde_Info3", 105},
    };
    return s;
}

void lieferadresse_uebernehmen(Kundenfelder &f)
{
    static const int paare[][2] = {{106, 115}, {107, 116}, {108, 117}, {124, 125}, {109, 118},
                                   {110, 119}, {111, 120}, {112, 121}, {113, 122}, {114, 123}};
    for (const auto &p : paare)
        kundenfeld(f, p[1]) = kundenfeld(f, p[0]);
}

// The customer number is drawn with the booking's other numbers (nummern_ziehen).
qint64 kunde_einfuegen(ado::Connection &v, Kundenfelder &f)
{
    const qint64 ku_nr = static_cast<qint64>(zahl_von(kundenfeld(f, 101)));
    QString spalten = QStringLiteral("Ku_Nr");
    QString marken = QStringLiteral("?");
    QVariantList werte = {ku_nr};
    for (const auto &[spalte, feld] : neukunde_spalten()) {
        spalten += QStringLiteral(", ") + spalte;
        marken += QStringLiteral(", ?");
        werte << kundenfeld(f, feld);
    }
    v.Execute(QStringLiteral("INSERT INTO Kunden (") + spalten + QStringLiteral(") VALUES (")
                  + marken + QLatin1Char(')'),
              werte);
    // The key of the row just inserted, never a namesake's.
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT @@IDENTITY"));
    const qint64 id = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    if (id <= 0)
        throw ado::Error(ado::hr::Fail, QStringLiteral("Neuer Kunde ohne ID"), buchungsmodul);
    return id;
}

void kunde_aendern(ado::Connection &v, const Kundenfelder &f, qint64 kunde)
{
    // The special names and the picture are not written here.
    QString sql = QStringLiteral("UPDATE Kunden SET ");
    QVariantList werte;
    const qint64 ku_nr = static_cast<qint64>(zahl_von(kundenfeld(f, 101)));
    // A customer taken over from the search has no number in the window: the stored one stays.
    if (ku_nr > 0) {
        sql += QStringLiteral("Ku_Nr = ?, ");
        werte << ku_nr;
    }
    bool erste = true;
    for (const auto &[spalte, feld] : neukunde_spalten()) {
        if (feld == 124 || feld == 125)
            continue;
        sql += (erste ? QString() : QStringLiteral(", ")) + spalte + QStringLiteral(" = ?");
        werte << kundenfeld(f, feld);
        erste = false;
    }
    sql += QStringLiteral(" WHERE ID = ?");
    werte << kunde;
    v.Execute(sql, werte);
}

struct Kundenschritt
{
    enum class Weiter { ja, kundensuche, abgebrochen } weiter = Weiter::ja;
    Kundenplan plan = Kundenplan::keiner;
};

// The questions of the customer step; writes nothing. Throws ado::Error from the name search.
Kundenschritt kunde_klaeren(const Verkaufsabschluss &a, Kundenfelder &f, qint64 &kunde)
{
    Kundenschritt s;
    const QString cr = QStringLiteral("\r");
    if (a.kundenbezug == Kundenbezug::mit && kunde == 0) {
        const QString name = kundenfeld(f, 107).trimmed();
        if (name.isEmpty())
            return s;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT ID, Name FROM Kunden WHERE Name LIKE ? ORDER BY ID"),
                      {QString(QLatin1Char('%') + name + QLatin1Char('%'))});
        if (!rs.Eof()) {
            QString text = QStringLiteral("Es wurde ein - oder mehrere Namen in der Datenbank "
                                          "gefunden.")
                + cr + cr + QStringLiteral("Bei zutreffenden Namen bitte Kunde auswählen!") + cr
                + cr + cr + cr;
            for (; !rs.Eof(); rs.MoveNext())
                text += rs.Fields(0).Value().toString() + QStringLiteral("   |  ")
                    + rs.Fields(1).Value().toString() + cr;
            text += QStringLiteral("Möchten Sie einen dieser Kunden übernehmen?");
            if (forms::MsgBox(text, forms::vbYesNo, QStringLiteral("Kundenauswahl"))
                == forms::vbYes) {
                s.weiter = Kundenschritt::Weiter::kundensuche;
                return s;
            }
            if (forms::MsgBox(QStringLiteral("Es wurde kein Kunde ausgewählt.") + cr + cr
                                  + QStringLiteral("Soll die Ihre aktuelle Eingabe als neuer "
                                                   "Kunde angelegt werden?"),
                              forms::vbYesNo, QStringLiteral("Artikel speichern"))
                != forms::vbYes) {
                forms::MsgBox(QStringLiteral("Der Kunde existiert nicht in der Datenbank und wurde "
                                             "auch nicht neu aufgenommen.")
                                  + cr + cr
                                  + QStringLiteral("Bitte korrigieren Sie Ihre Eingabe oder "
                                                   "wählen alternativ den Verkauf ohne "
                                                   "Kundenbezug!"),
                              forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Hinweis"));
                s.weiter = Kundenschritt::Weiter::abgebrochen;
                return s;
            }
        }
        if (!kundenfeld(f, 109).isEmpty() && !kundenfeld(f, 107).isEmpty()
            && !kundenfeld(f, 110).isEmpty() && kundenfeld(f, 116).isEmpty()
            && kundenfeld(f, 118).isEmpty() && kundenfeld(f, 120).isEmpty())
            lieferadresse_uebernehmen(f);
        s.plan = Kundenplan::neu;
        return s;
    }
    if (a.kundenbezug == Kundenbezug::mit) {
        for (int i = 101; i <= 125; ++i) {
            if (kundenfeld(a.kundenfelder_stand, i).trimmed() == kundenfeld(f, i).trimmed())
                continue;
            if (forms::MsgBox(QStringLiteral("Die Informationen des bereits existierenden Kunden "
                                             "wurden verändert.")
                                  + cr + cr
                                  + QStringLiteral("Sollen diese Änderrungen nun ebenfalls mit "
                                                   "gespeichert werden?"),
                              forms::vbYesNo, QStringLiteral("Kundendaten aktualisieren"))
                == forms::vbYes)
                s.plan = Kundenplan::aendern;
            break;
        }
        return s;
    }
    if (a.kundenbezug == Kundenbezug::ohne) {
        for (int i = 101; i <= 125; ++i) {
            if (kundenfeld(f, i).isEmpty())
                continue;
            if (forms::MsgBox(QStringLiteral("Bei der von Ihnen gewählten Verkaufsart ohne "
                                             "Kundenbezug gehen nach nem speichern sämtliche "
                                             "gemachten Angaben zum Kunden verloren!")
                                  + cr + cr + QStringLiteral("Sind Sie sicher?"),
                              forms::vbYesNo, QStringLiteral("Frage - Verkaufsart"))
                != forms::vbYes) {
                forms::MsgBox(QStringLiteral("Der Verkaufsvorgang steht nun zur weiteren "
                                             "Bearbeitung wieder zur Verfügung."),
                              forms::vbInformation | forms::vbOKOnly,
                              QStringLiteral("Abbruch - speichern"));
                s.weiter = Kundenschritt::Weiter::abgebrochen;
                return s;
            }
            break;
        }
        f.fill(QString());
        kunde = public_Kunden::schnellkunde_id();
    }
    return s;
}

// --- Shipping proposal -----------------------------------------------------------------------

const QString uebernahme_frage =
    QStringLiteral("Betrag als Versandkostenpauschale in Artikel 1 für diesen Verkauf übernehmen "
                   "und ggf. weitere Artikel dieses Verkauf auf 0 setzen?");

// A number as VB writes it into a message: German decimal comma, no grouping ("4,9").
QString zahl_als_text(double wert)
{
    return QString::number(wert, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The amount for the first line, when one is accepted.
std::optional<text::Currency> versand_klaeren(const Verkaufsabschluss &a)
{
    const QString lv = QStringLiteral("Lagerverkauf");
    const QString pe = QStringLiteral("Programmeinstellungen");
    if (!schalter(lv, QStringLiteral("Versandkosten_vorschlagen_Lagerverkauf")))
        return std::nullopt;
    const QString cr = QStringLiteral("\r");
    std::optional<text::Currency> betrag;
    if (schalter(pe, QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht"))) {
        const double gewicht = a.gesamtgewicht;
        QString vorschlag;
        for (const char *band : {"A", "B", "C"}) {
            const QString k =
                QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht_") + QLatin1String(band);
            const auto grenze = [&](const QString &teil) -> std::optional<double> {
                return artikel::zahl_lesen(Public::config_ini_lesen(pe, k + teil)
                                               .replace(QLatin1Char(','), QLatin1Char('.')));
            };
            const auto von = grenze(QStringLiteral("_von"));
            const auto bis = grenze(QStringLiteral("_bis"));
            if (von && bis && gewicht > *von && gewicht < *bis)
                vorschlag = Public::config_ini_lesen(pe, k + QStringLiteral("_Kosten"))
                                .replace(QLatin1Char(','), QLatin1Char('.'));
        }
        if (gewicht > 0) {
            const bool ja = a.versandkosten_auto_uebernahme
                || forms::MsgBox(QStringLiteral("Automatisch berechneter Versandbetrag bei "
                                                "Gesamtgewicht aller Artikel (")
                                     + zahl_als_text(gewicht) + QStringLiteral(") beträgt: ")
                                     + vorschlag + QLatin1Char(' ') + Public::Waehrung_Name
                                     + QStringLiteral(".") + cr + cr + uebernahme_frage,
                                 forms::vbYesNo, QString())
                    == forms::vbYes;
            if (ja)
                betrag = text::Currency::fromDouble(zahl_von(vorschlag)).value_or(text::Currency());
        }
    }
    if (schalter(pe, QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig"))) {
        const double wert = zahl_von(Public::config_ini_lesen(
            pe, QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig_Kosten")));
        const bool ja = a.versandkosten_auto_uebernahme
            || forms::MsgBox(QStringLiteral("Versandbetrag laut Voreinstellung einmalig pro "
                                            "Rechnung beträgt: ")
                                 + zahl_als_text(wert) + Public::Waehrung_Name + QStringLiteral(".")
                                 + cr + cr + uebernahme_frage,
                             forms::vbYesNo, QString())
                == forms::vbYes;
        if (ja)
            betrag = text::Currency::fromDouble(wert).value_or(text::Currency());
    }
    return betrag;
}

// --- The booking -----------------------------------------------------------------------------

struct Lauf
{
    const Verkaufsabschluss &a;
    Belegklasse klasse;
    bool storno;
    int vorzeichen;
    qint64 kunde = 0;
    qint64 rechnung_nr = 0;
    qint64 lieferschein_nr = 0;
    qint64 angebot_nr = 0;
    qint64 auftrag_nr = 0;
};

// Every number of the booking, first and in the core's order (customer, invoice, delivery note;
// quote or order), so that two workstations never wait for each other.
void nummern_ziehen(Lauf &l, Kundenplan plan, Kundenfelder &f)
{
    const Verkaufsabschluss &a = l.a;
    if (plan == Kundenplan::neu && static_cast<qint64>(zahl_von(kundenfeld(f, 101))) == 0)
        kundenfeld(f, 101) = QString::number(nummer_aus(Public::kundennummern()));
    if (l.klasse == Belegklasse::verkauf) {
        l.rechnung_nr = 0;
        if (a.rechnung_erstellen || l.storno) {
            l.rechnung_nr = a.rechnung_nr;
            if (l.rechnung_nr == 0)
                l.rechnung_nr = nummer_aus(Public::rechnungsnummern(a.mandant));
        }
        l.lieferschein_nr = a.lieferschein_nr;
        if (l.lieferschein_nr == 0)
            l.lieferschein_nr = nummer_aus(Public::lieferscheinnummern(a.mandant));
        return;
    }
    if (l.klasse == Belegklasse::angebot)
        l.angebot_nr = nummer_aus(Public::angebotsnummern(a.mandant));
    else
        l.auftrag_nr = nummer_aus(Public::auftragsnummern(a.mandant));
}

// The heads of the numbers drawn now (a sale continued from the journal has its heads).
void koepfe_schreiben(ado::Connection &v, const Lauf &l, const QDateTime &jetzt)
{
    const Verkaufsabschluss &a = l.a;
    if (l.klasse == Belegklasse::verkauf) {
        if (l.rechnung_nr > 0 && a.rechnung_nr == 0) {
            const bool bezahlt = l.storno || a.zahlung_status == QLatin1String("GEBUCHT");
            const QDate ziel = a.zahlung_status_aktiv && !l.storno && a.zahlungsziel.isValid()
                ? a.zahlungsziel
                : jetzt.date();
            const double punkte = l.vorzeichen * artikel::zahl_lesen(a.bonuspunkte).value_or(0.0);
            v.Execute(
                QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, "
                               "Rechnung_Nr, Rechnung_Datum, Zahlung_Status, "
                               "Zahlung_Datum, Zahlung_ZIEL, Zahlung_Art, Bonuspunkte) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {l.kunde, a.mandant, l.storno ? QStringLiteral("ERSTELLT") : a.rechnung_status,
                 l.rechnung_nr, jetzt, l.storno ? QStringLiteral("STORNIERT") : a.zahlung_status,
                 // Not paid yet: no date rather than a made-up one.
                 bezahlt ? QVariant(jetzt.date()) : QVariant(), ziel,
                 l.storno ? QString() : a.zahlung_art, static_cast<qint64>(std::llround(punkte))});
        }
        if (a.lieferschein_nr == 0)
            v.Execute(QStringLiteral("INSERT INTO Lieferschein (Ku_ID, Mandant_ID, "
                                     "Lieferschein_Nr, Status, Rechnung_Nr, Lieferschein_Datum) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {l.kunde, a.mandant, l.lieferschein_nr, a.lieferschein_status, l.rechnung_nr,
                       jetzt});
        return;
    }
    const bool angebot = l.klasse == Belegklasse::angebot;
    v.Execute(QStringLiteral("INSERT INTO angebote_auftraege (Ku_ID, Mandant_ID, ")
                  + (angebot ? QStringLiteral("Angebot_Nr") : QStringLiteral("Auftrag_Nr"))
                  + QStringLiteral(", Status) VALUES (?, ?, ?, 'ERSTELLT')"),
              {l.kunde, a.mandant, angebot ? l.angebot_nr : l.auftrag_nr});
}

QString geaendert_durch(const Lauf &l, const QString &wer)
{
    QString text = wer + QLatin1Char(' ') + l.a.verkauf_art;
    if (l.rechnung_nr > 0)
        text += QStringLiteral(" ReNr.") + QString::number(l.rechnung_nr);
    else if (l.lieferschein_nr > 0)
        text += QStringLiteral(" LsNr.") + QString::number(l.lieferschein_nr);
    return text;
}

void bestand_buchen(ado::Connection &v, const Lauf &l, const TmpZeile &z)
{
    if (!l.a.bestandspflege || l.klasse == Belegklasse::angebot || z.art_id <= 0)
        return;
    ado::Recordset pos =
        v.Execute(QStringLiteral("SELECT POS FROM Artikel WHERE ID = ?"), {z.art_id});
    // An article deleted meanwhile: its line is stored, no stock moves.
    if (pos.Eof() || pos.Fields(0).Value().toString() == QLatin1String("nein"))
        return;
    const text::Currency vpe = z.vpe_menge == text::Currency()
        ? text::Currency::fromTenThousandths(text::Currency::Scale)
        : z.vpe_menge;
    const text::Currency menge = z.menge * l.vorzeichen * vpe.toDouble();
    artikel::verkauf_abbuchen(v, z.art_id, z.lagerort, menge,
                              geaendert_durch(l, QStringLiteral("Lagerverkauf")));

    artikel::buendelteile_abbuchen(v, z.art_id, menge,
                                   geaendert_durch(l, QStringLiteral("Lagerverkauf_Bundle")));
}

void letzten_preis_merken(ado::Connection &v, const Lauf &l, const TmpZeile &z)
{
    if (l.storno || !l.a.preise_merken || l.kunde <= 0 || z.art_id <= 0)
        return;
    artikel::kundenpreis_merken(v, z.art_id, l.kunde, z.vk.toVariant(), z.vk_brutto.toVariant(),
                                z.mwst_satz.toVariant());
}

// A sold serial number leaves the free ones; a cancellation gives it back; a quote sells
// nothing and keeps it free.
void seriennummer_buchen(ado::Connection &v, const Lauf &l, const TmpZeile &z)
{
    if (z.einzelne_sn.isEmpty() || l.klasse == Belegklasse::angebot)
        return;
    if (!l.storno) {
        artikel::seriennummer_verkaufen(v, z.art_id, z.einzelne_sn);
        return;
    }
    // Back once, also when it is free already.
    v.Execute(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN WHERE ARTIKEL_ID = ? AND SN = ?"),
              {z.art_id, z.einzelne_sn});
    v.Execute(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (ARTIKEL_ID, SN) VALUES (?, ?)"),
              {z.art_id, z.einzelne_sn});
}

void zeile_buchen(ado::Connection &v, const Lauf &l, const TmpZeile &z)
{
    const Verkaufsabschluss &a = l.a;
    QString tabelle = QStringLiteral("Verkauf");
    QString nummernspalte;
    QVariantList werte;
    if (l.klasse == Belegklasse::angebot) {
        tabelle = QStringLiteral("Angebote");
        nummernspalte = QStringLiteral("Angebot_Nr, ");
        werte << l.angebot_nr;
    } else if (l.klasse == Belegklasse::auftrag) {
        tabelle = QStringLiteral("Auftraege");
        nummernspalte = QStringLiteral("Auftrag_Nr, ");
        werte << l.auftrag_nr;
    }
    const int s = l.vorzeichen;
    const QDateTime jetzt = uhr::jetzt();
    werte << (z.menge * s).toVariant() << z.ean << z.artikel_nr << z.verkartikel_nr << z.bezeichnung
          << z.hinweis1 << z.hinweis2 << (z.vk * s).toVariant() << (z.vk_brutto * s).toVariant()
          << (z.vk_gesamt * s).toVariant() << (z.vk_gesamt_netto * s).toVariant()
          << z.mwst_satz.toVariant() << (z.mwst * s).toVariant() << z.angebotsgebuehr.toVariant()
          << z.verkaufsprovision.toVariant() << z.versandkosten.toVariant()
          << z.beschaffungskosten.toVariant() << z.startpreis.toVariant() << l.kunde
          << l.rechnung_nr << l.lieferschein_nr << jetzt.date() << jetzt.time() << a.verkauf_art
          << a.mandant << a.mitarbeiter << a.arbeitsplatz.left(15) << z.art_id << z.einzelne_sn
          << z.lagerort << z.ek.toVariant() << z.vpe << z.einheit;
    QString marken = QStringLiteral("?");
    for (int i = 1; i < werte.size(); ++i)
        marken += QStringLiteral(", ?");
    v.Execute(QStringLiteral("INSERT INTO ") + tabelle + QStringLiteral(" (") + nummernspalte
                  + QStringLiteral("Menge, EAN, Artikel_Nr, VerkArtikel_Nr, Artikel_Bezeichnung, "
                                   "Artikel_Hinweis1, Artikel_Hinweis2, VK, VK_brutto, VK_GESAMT, "
                                   "VK_GESAMT_netto, MwST_Satz, MwSt, Angebotsgebuehr, "
                                   "Verkaufsprovision, Versandkosten, Beschaffungskosten, "
                                   "Startpreis, Kunde_ID, Rechnung_Nr, Lieferschein_Nr, "
                                   "Verkauf_Datum, Verkauf_Zeit, Verkauf_Art, Mandant_ID, "
                                   "Mitarbeiter_ID, Arbeitsplatz, ART_ID, EINZELNE_SN, Lagerort, "
                                   "EK, VPE, Einheit) VALUES (")
                  + marken + QLatin1Char(')'),
              werte);
    seriennummer_buchen(v, l, z);
    letzten_preis_merken(v, l, z);
}

// The stock of every line, by ascending article ID: the lock order of every booking.
void bestaende_buchen(ado::Connection &v, const Lauf &l, const QVector<TmpZeile> &liste)
{
    QVector<const TmpZeile *> zeilen;
    for (const TmpZeile &z : liste)
        zeilen.append(&z);
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const TmpZeile *a, const TmpZeile *b) { return a->art_id < b->art_id; });
    for (const TmpZeile *z : zeilen)
        bestand_buchen(v, l, *z);
}

// Lines of single pieces priced at their article's running offer use up that much of it; only a
// sale does, not a quote, an order or a cancellation. Last in the booking and by article: a
// workstation waiting for the offers then holds nothing that the one holding them still needs.
void angebote_buchen(const Lauf &l, const QVector<TmpZeile> &liste)
{
    if (l.klasse != Belegklasse::verkauf || l.storno)
        return;
    QVector<const TmpZeile *> zeilen;
    for (const TmpZeile &z : liste)
        if (z.art_id > 0 && z.vpe == Public::VPE_Stueck)
            zeilen.append(&z);
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const TmpZeile *a, const TmpZeile *b) { return a->art_id < b->art_id; });
    const QDateTime jetzt = uhr::jetzt();
    for (const TmpZeile *z : zeilen)
        artikel::angebotsverkauf_buchen(z->art_id, z->menge, z->vk, jetzt);
}

void preisgruppe_merken(ado::Connection &v, const Lauf &l)
{
    if (l.storno || l.kunde <= 1)
        return;
    if (l.a.preisgruppe == QLatin1String("AUTO"))
        v.Execute(QStringLiteral("UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = Preisgruppe "
                                 "WHERE ID = ?"),
                  {l.kunde});
    else
        v.Execute(
            QStringLiteral("UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = ? WHERE ID = ?"),
            {static_cast<qint64>(text::Val(l.a.preisgruppe)), l.kunde});
}

} // namespace

Verkaufsabschluss verkauf_abschluss_vorbereiten()
{
    Verkaufsabschluss a;
    a.mandant = Hauptfenster::AKT_MANDANT_ID;
    a.mitarbeiter = Mitarbeiter::Bediener_ID;
    a.arbeitsplatz = Hauptfenster::lbl_computer_name;
    a.preise_merken = zahl_von(Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE) == 1;
    a.bestandspflege =
        schalter(QStringLiteral("Lagerverkauf"), QStringLiteral("Bestandspflege_Lagerverkauf"));
    a.versandkosten_auto_uebernahme =
        schalter(QStringLiteral("Lagerverkauf"),
                 QStringLiteral("Versandkosten_auto_uebernahme_Lagerverkauf"));
    return a;
}

bool buchung_laeuft()
{
    return laeuft;
}

void buchung_laeuft_beobachten(std::function<void(bool)> beobachter)
{
    laufbeobachter() = std::move(beobachter);
}

QString zusammenfassung_text(qint64 rechnung_nr, qint64 lieferschein_nr, const QString &name,
                             qint64 kunden_id)
{
    const QString fehlt = QStringLiteral("[noch nicht erstellt]");
    return QStringLiteral("Rechnung Nr. : ")
        + (rechnung_nr > 0 ? QString::number(rechnung_nr) : fehlt)
        + QStringLiteral(" - Lieferschein Nr. ")
        + (lieferschein_nr > 0 ? QString::number(lieferschein_nr) : fehlt)
        + QStringLiteral("\r\nKunde Name: ") + name + QStringLiteral("  - Kunde ID: ")
        + QString::number(kunden_id);
}

Abschlussergebnis verkauf_abschliessen(const Verkaufsabschluss &a)
{
    using Ausgang = Abschlussergebnis::Ausgang;
    Abschlussergebnis e;
    e.kundenfelder = a.kundenfelder;
    e.kunden_id = a.kunden_id;
    if (a.tmp_tabelle.isEmpty())
        return e;
    if (laeuft) {
        e.ausgang = Ausgang::laeuft_schon;
        return e;
    }
    const Laufmarke marke;

    Lauf l {a, belegklasse(a.verkauf_art), a.verkauf_art == QLatin1String("Storno"), 1};
    l.vorzeichen = l.storno ? -1 : 1;
    l.kunde = a.kunden_id;
    Kundenfelder f = a.kundenfelder;
    qint64 kunde_vorher = 0;
    try {
        const Kundenschritt k = kunde_klaeren(a, f, l.kunde);
        e.kundenfelder = f;
        if (k.weiter == Kundenschritt::Weiter::kundensuche) {
            e.ausgang = Ausgang::kundensuche;
            e.suchname = kundenfeld(a.kundenfelder, 107);
            return e;
        }
        if (k.weiter == Kundenschritt::Weiter::abgebrochen) {
            e.ausgang = Ausgang::abgebrochen;
            e.kundenfelder = a.kundenfelder;
            return e;
        }
        kunde_vorher = l.kunde;
        if (l.kunde == 0 && k.plan != Kundenplan::neu && a.kundenbezug != Kundenbezug::ohne) {
            forms::MsgBox(kein_kunde_text, forms::vbExclamation | forms::vbOKOnly,
                          kein_kunde_titel);
            e.ausgang = Ausgang::kein_kunde;
            return e;
        }
        const std::optional<text::Currency> versand = versand_klaeren(a);

        const Kundenfelder f_vorher = f;
        int zeilen = 0;
        const Public::Buchungslauf lauf =
            Public::buchung_ausfuehren(a.schluessel, buchungsmodul, [&](ado::Connection &v) {
                // Each run starts from the state before it (a deadlock runs it again).
                f = f_vorher;
                l.kunde = kunde_vorher;
                // The lock order of every booking: numbers, the customer, the articles by ID.
                nummern_ziehen(l, k.plan, f);
                if (k.plan == Kundenplan::neu)
                    l.kunde = kunde_einfuegen(v, f);
                else if (k.plan == Kundenplan::aendern)
                    kunde_aendern(v, f, l.kunde);
                koepfe_schreiben(v, l, uhr::jetzt());
                QVector<TmpZeile> liste = zeilen_lesen(a.tmp_tabelle);
                belegsummen_setzen(liste);
                if (versand && !liste.isEmpty()) {
                    // The first line still there takes the amount, also when the first one
                    // entered was deleted.
                    for (TmpZeile &z : liste) {
                        z.versandkosten = &z == &liste.front() ? *versand : text::Currency();
                        zeile_aendern(a.tmp_tabelle, z);
                    }
                }
                for (const TmpZeile &z : std::as_const(liste))
                    zeile_buchen(v, l, z);
                bestaende_buchen(v, l, liste);
                preisgruppe_merken(v, l);
                angebote_buchen(l, liste);
                zeilen = int(liste.size());
                Public::Buchungsbeleg beleg;
                beleg.mandant = a.mandant;
                beleg.kunde = l.kunde;
                beleg.rechnung_nr = l.rechnung_nr;
                beleg.lieferschein_nr = l.lieferschein_nr;
                beleg.angebot_nr = l.angebot_nr;
                beleg.auftrag_nr = l.auftrag_nr;
                return beleg;
            });
        if (!lauf.gespeichert()) {
            e = Abschlussergebnis();
            e.ausgang = Ausgang::fehlgeschlagen;
            e.meldung = lauf.ausgang == Public::Buchungsausgang::unbekannt
                ? Public::buchung_ausgang_unbekannt_text
                : lauf.meldung.isEmpty() ? buchung_fehlgeschlagen
                                         : lauf.meldung;
            e.kundenfelder = a.kundenfelder;
            e.kunden_id = a.kunden_id;
            return e;
        }
        e.ausgang = Ausgang::gebucht;
        e.kundenfelder = lauf.ausgang == Public::Buchungsausgang::gebucht ? f : a.kundenfelder;
        e.kunden_id = lauf.beleg.kunde;
        e.rechnung_nr = lauf.beleg.rechnung_nr;
        e.lieferschein_nr = lauf.beleg.lieferschein_nr;
        e.angebot_nr = lauf.beleg.angebot_nr;
        e.auftrag_nr = lauf.beleg.auftrag_nr;
        e.zeitpunkt = uhr::jetzt();
        e.zeilen = zeilen;
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(
            fehler.number, QStringLiteral("Lagerverkauf nicht gebucht: ") + fehler.description,
            buchungsmodul);
        e = Abschlussergebnis();
        e.ausgang = Ausgang::fehlgeschlagen;
        e.meldung = buchung_fehlgeschlagen;
        e.kundenfelder = a.kundenfelder;
        e.kunden_id = a.kunden_id;
        return e;
    }
    // Booked: the sale is closed even when its table cannot be dropped now (a later start of
    // the program removes it).
    tmp_tabelle_loeschen(a.tmp_tabelle);
    return e;
}

} // namespace verkauf
