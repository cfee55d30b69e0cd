#include "main/sales/verkauf_buchung.h"

#include "main/articles/angebotspreise.h"
#include "main/articles/artikelsperre.h"
#include "main/articles/kundenpreise.h"
#include "main/articles/seriennummern.h"
#include "main/articles/verkaufsabgang.h"
#include "main/core/bareingang.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/datensatz_speichern.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/preisfindung.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/customers/schnellkunde.h"
#include "main/documents/belegzustand.h"
#include "main/documents/rechnung_posten.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/sales/verkauf_tmp.h"
#include "platform/ado/wait_bound.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <algorithm>
#include <cmath>

namespace verkauf {

namespace {

const Public::Fehlschlagtexte &fehlschlagtexte()
{
    static const Public::Fehlschlagtexte t {buchung_fehlgeschlagen, buchung_server_weg,
                                            buchung_gesperrt};
    return t;
}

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

// The fields whose columns the update of an existing customer writes: every one the insert
// writes, the member names included (the picture is not written here).
const QVector<int> &aenderungsfelder()
{
    static const QVector<int> felder = [] {
        QVector<int> v = {101};
        for (int i = 103; i <= 125; ++i)
            v << i;
        return v;
    }();
    return felder;
}

// The customer's changes made in the window, through the customer window's guarded save: only the
// fields the user changed, only while the row holds what was loaded. False when another
// workstation changed or deleted the row meanwhile (nothing written).
bool kunde_aendern(ado::Connection &v, const Verkaufsabschluss &a, const Kundenfelder &f,
                   qint64 kunde)
{
    Public::Spaltenwerte neu;
    for (const int i : aenderungsfelder()) {
        if (kundenfeld(a.kundenfelder_stand, i).trimmed() == kundenfeld(f, i).trimmed())
            continue;
        if (i == 101) {
            // A customer taken over from the search has no number in the window: the stored
            // one stays.
            const qint64 ku_nr = static_cast<qint64>(zahl_von(kundenfeld(f, 101)));
            if (ku_nr > 0)
                neu.insert(lagerverkauf::datenfeld(i), ku_nr);
            continue;
        }
        neu.insert(lagerverkauf::datenfeld(i), kundenfeld(f, i));
    }
    return Public::datensatz_aendern(v, QStringLiteral("Kunden"), kunde, a.kunde_geladen, neu).art
        == Public::Datensatzaenderung::Art::Gespeichert;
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
            // The countries are preset with the last one used: alone they are no customer.
            if (kundenfeld(f, i).isEmpty() || i == lagerverkauf::f_Land
                || i == lagerverkauf::f_Land_Liefer)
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
        const std::optional<posten::Dezimal> gewicht = posten::Dezimal::aus_double(a.gesamtgewicht);
        QString schluessel;
        QString vorschlag;
        for (const char *band : {"A", "B", "C"}) {
            const QString k =
                QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht_") + QLatin1String(band);
            // A limit that is missing or no number makes its band match nothing.
            const auto von =
                posten::Dezimal::lesen(Public::config_ini_lesen(pe, k + QStringLiteral("_von")));
            const auto bis =
                posten::Dezimal::lesen(Public::config_ini_lesen(pe, k + QStringLiteral("_bis")));
            if (gewicht && von && bis && *gewicht > *von && *gewicht < *bis) {
                schluessel = k + QStringLiteral("_Kosten");
                vorschlag = Public::config_ini_lesen(pe, schluessel);
            }
        }
        if (gewicht && *gewicht > posten::Dezimal()) {
            if (const std::optional<posten::Dezimal> wert =
                    versandbetrag_lesen(schluessel, vorschlag)) {
                const bool ja = a.versandkosten_auto_uebernahme
                    || forms::MsgBox(
                           QStringLiteral("Automatisch berechneter Versandbetrag bei "
                                          "Gesamtgewicht aller Artikel (")
                               + zahl_als_text(a.gesamtgewicht) + QStringLiteral(") beträgt: ")
                               + QString(vorschlag).replace(QLatin1Char(','), QLatin1Char('.'))
                               + QLatin1Char(' ') + Public::Waehrung_Name + QStringLiteral(".") + cr
                               + cr + uebernahme_frage,
                           forms::vbYesNo, QString())
                        == forms::vbYes;
                if (ja)
                    betrag = wert->als_currency();
            }
        }
    }
    if (schalter(pe, QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig"))) {
        const QString schluessel =
            QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig_Kosten");
        const QString text = Public::config_ini_lesen(pe, schluessel);
        if (const std::optional<posten::Dezimal> wert = versandbetrag_lesen(schluessel, text)) {
            const bool ja = a.versandkosten_auto_uebernahme
                || forms::MsgBox(QStringLiteral("Versandbetrag laut Voreinstellung einmalig pro "
                                                "Rechnung beträgt: ")
                                     + wert->deutsch() + Public::Waehrung_Name + QStringLiteral(".")
                                     + cr + cr + uebernahme_frage,
                                 forms::vbYesNo, QString())
                    == forms::vbYes;
            if (ja)
                betrag = wert->als_currency();
        }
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
    bool eigener_lieferschein = false; // lines for a held invoice on a new note (eigene_notiz)
};

// The lines added to a held invoice go on a delivery note that takes the invoice's payment: a
// return gets one of its own, which carries how it was paid back (ruecknote_zahlung), and a sale
// continued from a line of such a note does not join it. Read before the numbers: the payment of
// a note that names its invoice never changes.
bool eigene_notiz(ado::Connection &v, const Lauf &l)
{
    const Verkaufsabschluss &a = l.a;
    if (l.klasse != Belegklasse::verkauf || a.rechnung_nr <= 0
        || !(a.rechnung_erstellen || l.storno))
        return false;
    if (l.storno || a.lieferschein_nr <= 0)
        return l.storno;
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT COUNT(*) FROM Lieferschein WHERE "
                                                 "Lieferschein_Nr = ? AND Mandant_ID = ? AND "
                                                 "TRIM(Zahlung_Status) = 'GEBUCHT'"),
                                  {a.lieferschein_nr, a.mandant});
    return rs.Fields(0).Value().toLongLong() > 0;
}

// Every number of the booking, first and in the core's order (customer, invoice, delivery note;
// quote or order), so that two workstations never wait for each other.
void nummern_ziehen(Lauf &l, Kundenplan plan, Kundenfelder &f)
{
    const Verkaufsabschluss &a = l.a;
    // All in one go, in the order of the ranges.
    QVector<Public::Nummernkreis> kreise;
    QVector<std::function<void(qint64)>> ziele;
    const auto ziehen = [&](Public::Nummernkreis kreis, std::function<void(qint64)> ziel) {
        kreise << std::move(kreis);
        ziele << std::move(ziel);
    };
    if (plan == Kundenplan::neu && static_cast<qint64>(zahl_von(kundenfeld(f, 101))) == 0)
        ziehen(Public::kundennummern(),
               [&f](qint64 n) { kundenfeld(f, 101) = QString::number(n); });
    if (l.klasse == Belegklasse::verkauf) {
        l.rechnung_nr = 0;
        if (a.rechnung_erstellen || l.storno) {
            l.rechnung_nr = a.rechnung_nr;
            if (l.rechnung_nr == 0)
                ziehen(Public::rechnungsnummern(a.mandant), [&l](qint64 n) { l.rechnung_nr = n; });
        }
        l.lieferschein_nr = l.eigener_lieferschein ? 0 : a.lieferschein_nr;
        if (l.lieferschein_nr == 0)
            ziehen(Public::lieferscheinnummern(a.mandant),
                   [&l](qint64 n) { l.lieferschein_nr = n; });
    } else if (l.klasse == Belegklasse::angebot) {
        ziehen(Public::angebotsnummern(a.mandant), [&l](qint64 n) { l.angebot_nr = n; });
    } else {
        ziehen(Public::auftragsnummern(a.mandant), [&l](qint64 n) { l.auftrag_nr = n; });
    }
    // A failure rolls the booking back (a deadlock runs it again).
    const QVector<qint64> nummern = Public::nummern_ziehen(kreise);
    for (qsizetype i = 0; i < nummern.size(); ++i)
        ziele.at(i)(nummern.at(i));
}

// The invoice the window holds (a sale continued from the journal): its lines join it.
bool rechnung_gehalten(const Lauf &l)
{
    return l.klasse == Belegklasse::verkauf && l.a.rechnung_nr > 0
        && l.rechnung_nr == l.a.rechnung_nr;
}

bool lieferschein_gehalten(const Lauf &l)
{
    return l.klasse == Belegklasse::verkauf && l.a.lieferschein_nr > 0
        && l.lieferschein_nr == l.a.lieferschein_nr;
}

// The bonus points of the sale, as the window shows them ("2,55"), rounded to whole points.
qint64 bonuspunkte(const Lauf &l)
{
    const qint64 wert =
        posten::Dezimal::lesen(l.a.bonuspunkte).value_or(posten::Dezimal()).wert() * l.vorzeichen;
    const qint64 halb = posten::Dezimal::Scale / 2;
    return (wert + (wert < 0 ? -halb : halb)) / posten::Dezimal::Scale;
}

bool bar_bezahlt(const QString &zahlung_status, const QString &zahlung_art)
{
    return zahlung_status.trimmed() == QLatin1String("GEBUCHT")
        && zahlung_art.trimmed().compare(QLatin1String("BAR"), Qt::CaseInsensitive) == 0;
}

// Cash handed over with this booking: a sale booked paid in cash; a cancellation pays back at
// once (its invoice is STORNIERT, whatever payment status its hidden invoicing box held), in cash
// when that is the kind its page shows, also into a held invoice paid otherwise.
bool bar_bewegt(const Lauf &l)
{
    return bar_bezahlt(l.storno ? QStringLiteral("GEBUCHT") : l.a.zahlung_status, l.a.zahlung_art);
}

// How the held invoice was paid, read under its lock (gehaltene_koepfe_pruefen).
struct Kopfzahlung
{
    QString status, art;
};
Kopfzahlung gehaltene_zahlung(ado::Connection &v, const Lauf &l)
{
    ado::Recordset kopf = v.Execute(QStringLiteral("SELECT Zahlung_Status, Zahlung_Art FROM "
                                                   "Rechnung WHERE Rechnung_Nr = ? AND "
                                                   "Mandant_ID = ?"),
                                    {l.rechnung_nr, l.a.mandant});
    if (kopf.Eof())
        return {};
    return {kopf.Fields(0).Value().toString(), kopf.Fields(1).Value().toString()};
}

// The payment the own delivery note of a return into a held invoice carries, so that the cash
// home keeps its lines apart from the invoice's (bareingang::ausstehend): paid back now in the
// kind its page shows; left without a payment of its own (none) when it moves no cash and the
// invoice is not paid yet, whose payment then covers what the lines come to.
std::optional<QString> ruecknote_zahlung(const Lauf &l, const Kopfzahlung &rechnung)
{
    if (!bar_bewegt(l) && rechnung.status.trimmed() != QLatin1String("GEBUCHT"))
        return std::nullopt;
    return l.a.zahlung_art.trimmed().left(20);
}

// The heads of the numbers drawn now (a sale continued from the journal has its heads).
void koepfe_schreiben(ado::Connection &v, const Lauf &l, const QDateTime &jetzt)
{
    const Verkaufsabschluss &a = l.a;
    if (l.klasse == Belegklasse::verkauf) {
        if (l.rechnung_nr > 0 && !rechnung_gehalten(l)) {
            const bool bezahlt = l.storno || a.zahlung_status == QLatin1String("GEBUCHT");
            const QDate ziel = a.zahlung_status_aktiv && !l.storno && a.zahlungsziel.isValid()
                ? a.zahlungsziel
                : jetzt.date();
            v.Execute(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, "
                                     "Rechnung_Nr, Rechnung_Datum, Zahlung_Status, "
                                     "Zahlung_Datum, Zahlung_ZIEL, Zahlung_Art, Bonuspunkte) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {l.kunde, a.mandant,
                       l.storno ? QStringLiteral("ERSTELLT") : a.rechnung_status, l.rechnung_nr,
                       jetzt, l.storno ? QStringLiteral("STORNIERT") : a.zahlung_status,
                       // Not paid yet: no date rather than a made-up one.
                       bezahlt ? QVariant(jetzt.date()) : QVariant(), ziel,
                       // A cancellation names the kind its page chose for the money paid back.
                       a.zahlung_art, bonuspunkte(l)});
        }
        // A note without an invoice keeps how its sale was paid, for the invoice made of it
        // later; with an invoice the payment is the invoice's, but for a return's own note.
        std::optional<std::pair<QString, QString>> zahlung;
        if (l.rechnung_nr <= 0)
            zahlung = {a.zahlung_status.trimmed().left(10), a.zahlung_art.trimmed().left(20)};
        else if (rechnung_gehalten(l) && l.storno)
            if (const std::optional<QString> art = ruecknote_zahlung(l, gehaltene_zahlung(v, l)))
                zahlung = {QStringLiteral("GEBUCHT"), *art};
        const QVariant keine(QMetaType(QMetaType::QString));
        if (!lieferschein_gehalten(l))
            v.Execute(
                QStringLiteral("INSERT INTO Lieferschein (Ku_ID, Mandant_ID, "
                               "Lieferschein_Nr, Status, Rechnung_Nr, Lieferschein_Datum, "
                               "Zahlung_Status, Zahlung_Art) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {l.kunde, a.mandant, l.lieferschein_nr, a.lieferschein_status, l.rechnung_nr, jetzt,
                 zahlung ? QVariant(zahlung->first) : keine,
                 zahlung ? QVariant(zahlung->second) : keine});
        return;
    }
    const bool angebot = l.klasse == Belegklasse::angebot;
    v.Execute(QStringLiteral("INSERT INTO angebote_auftraege (Ku_ID, Mandant_ID, ")
                  + (angebot ? QStringLiteral("Angebot_Nr") : QStringLiteral("Auftrag_Nr"))
                  + QStringLiteral(", Status) VALUES (?, ?, ?, 'ERSTELLT')"),
              {l.kunde, a.mandant, angebot ? l.angebot_nr : l.auftrag_nr});
}

// The held heads may have been printed, cancelled or counted by a Z closing at another
// workstation since the journal showed them: each is checked in the booking's transaction (and
// on MariaDB locked until it ends) before any line; a refusal stops the booking with its text.
void gehaltene_koepfe_pruefen(ado::Connection &v, const Lauf &l)
{
    using belegzustand::Art;
    if (rechnung_gehalten(l))
        belegzustand::verlangen(
            belegzustand::zeilen_aendern(v, Art::rechnung, l.rechnung_nr, l.a.mandant));
    if (lieferschein_gehalten(l))
        belegzustand::verlangen(
            belegzustand::zeilen_aendern(v, Art::lieferschein, l.lieferschein_nr, l.a.mandant));
}

// The state chosen for the sale's documents: a new head is written with it, a held one takes it
// by its transition once its new lines are in.
void gehaltene_koepfe_erstellen(ado::Connection &v, const Lauf &l)
{
    using belegzustand::Art;
    if (l.storno)
        return;
    const QLatin1String erstellt("ERSTELLT");
    if (rechnung_gehalten(l) && l.a.rechnung_status == erstellt)
        belegzustand::verlangen(belegzustand::wechseln(v, Art::rechnung, l.rechnung_nr, l.a.mandant,
                                                       belegzustand::Wechsel::erstellen),
                                true);
    if (lieferschein_gehalten(l) && l.a.lieferschein_status == erstellt)
        belegzustand::verlangen(belegzustand::wechseln(v, Art::lieferschein, l.lieferschein_nr,
                                                       l.a.mandant,
                                                       belegzustand::Wechsel::erstellen),
                                true);
}

// Cash taken with the sale: a new invoice booked paid in cash receives its whole total, a delivery
// note without an invoice the same under its own number (cash is in the cash book on the day it
// was taken, whatever document follows); a held document that took cash receives the money of
// its new lines. A cancellation paid back in cash gives its total back the same way. A document
// left unpaid receives nothing now; its payment will.
void bareingang_buchen(ado::Connection &v, const Lauf &l, const QDateTime &jetzt)
{
    if (l.klasse != Belegklasse::verkauf)
        return;
    const qint64 mandant = l.a.mandant;
    const QString &anlass = l.storno ? bareingang::anlass_storno : bareingang::anlass_verkauf;
    const bool bar = bar_bewegt(l);
    if (l.rechnung_nr <= 0) {
        if (lieferschein_gehalten(l))
            bareingang::lieferschein_ausgleichen(v, mandant, l.lieferschein_nr, anlass, jetzt);
        else if (bar)
            bareingang::buchen(v, mandant, 0,
                               bareingang::lieferschein_anteile(v, mandant, l.lieferschein_nr),
                               anlass, jetzt, l.lieferschein_nr);
        return;
    }
    if (!rechnung_gehalten(l)) {
        if (bar)
            bareingang::buchen(v, mandant, l.rechnung_nr,
                               bareingang::anteile(v, mandant, l.rechnung_nr), anlass, jetzt);
        return;
    }
    // Lines added to a held invoice take cash when it was paid in cash; a return paid back in
    // cash gives it, however the invoice was paid (its own note says so).
    if (!l.storno) {
        const Kopfzahlung kopf = gehaltene_zahlung(v, l);
        if (!bar_bezahlt(kopf.status, kopf.art))
            return;
    } else if (!bar) {
        return;
    }
    // The new lines' money, after the invoice's VAT was shared out again over all its lines.
    bareingang::buchen(v, mandant, l.rechnung_nr, bareingang::ausstehend(v, mandant, l.rechnung_nr),
                       anlass, jetzt);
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

// The line's stock and bundle parts, booked with the sale's other lines after them.
void bestand_vormerken(const Lauf &l, const posten::Zeile &w, const QSet<qint32> &ohne_bestand,
                       QVector<artikel::Verkaufsabgang> &abgaenge)
{
    if (!l.a.bestandspflege || l.klasse == Belegklasse::angebot || w.artikel_id <= 0)
        return;
    const auto id = static_cast<qint32>(w.artikel_id);
    if (ohne_bestand.contains(id))
        return;
    const text::Currency menge = (l.storno ? -w.bestandsmenge() : w.bestandsmenge()).als_currency();
    abgaenge.append({id, w.lager, menge, geaendert_durch(l, QStringLiteral("Lagerverkauf")),
                     geaendert_durch(l, QStringLiteral("Lagerverkauf_Bundle"))});
}

// A sold serial number leaves the free ones, with the sale's others; a cancellation gives it back;
// a quote sells nothing and keeps it free.
void seriennummer_vormerken(ado::Connection &v, const Lauf &l, const posten::Zeile &w,
                            QVector<artikel::Verkaufte_sn> &verkauft)
{
    if (w.seriennummer.isEmpty() || l.klasse == Belegklasse::angebot)
        return;
    const auto id = static_cast<qint32>(w.artikel_id);
    if (!l.storno) {
        verkauft.append({id, w.seriennummer});
        return;
    }
    artikel::seriennummer_zurueckgeben(v, id, w.seriennummer);
}

// The gross unit price a line's row keeps: a sold line also when the shop set the net price,
// from it by the line rule, so receipts and documents show it. A quote or an order keeps the
// price as set: its window takes a stored gross price as the one set.
text::Currency vk_brutto(const Lauf &l, const TmpZeile &z, const posten::Zeile &w)
{
    return l.klasse == Belegklasse::verkauf ? w.einzel_brutto() : z.vk_brutto;
}

// The stored values of one line, in the column order of zeilen_buchen.
QVariantList zeilenwerte(const Lauf &l, const TmpZeile &z, const posten::Zeile &w,
                         const QDateTime &jetzt)
{
    const Verkaufsabschluss &a = l.a;
    QVariantList werte;
    if (l.klasse == Belegklasse::angebot)
        werte << l.angebot_nr;
    else if (l.klasse == Belegklasse::auftrag)
        werte << l.auftrag_nr;
    // One sign, on the quantity: the unit prices stay as set, so quantity times price gives the
    // signed total.
    const int s = l.vorzeichen;
    werte << (z.menge * s).toVariant() << z.ean << z.artikel_nr << z.verkartikel_nr << z.bezeichnung
          << z.hinweis1 << z.hinweis2 << z.vk.toVariant() << vk_brutto(l, z, w).toVariant()
          << (z.vk_gesamt * s).toVariant() << (z.vk_gesamt_netto * s).toVariant()
          << z.mwst_satz.toVariant() << (z.mwst * s).toVariant() << z.angebotsgebuehr.toVariant()
          << z.verkaufsprovision.toVariant() << z.versandkosten.toVariant()
          << z.beschaffungskosten.toVariant() << z.startpreis.toVariant() << l.kunde
          << l.rechnung_nr << l.lieferschein_nr << jetzt.date() << jetzt.time() << a.verkauf_art
          << a.mandant << a.mitarbeiter << a.arbeitsplatz.left(15) << w.artikel_id << w.seriennummer
          << w.lager << z.ek.toVariant() << z.vpe << z.einheit;
    return werte;
}

// The sale's lines, several in one statement (each a round trip to a server), then what they do
// to their articles, for all lines at once: serial numbers, the customer's last prices; their
// stock and bundle parts go to `abgaenge`.
void zeilen_buchen(ado::Connection &v, const Lauf &l, const QVector<TmpZeile> &liste,
                   const QSet<qint32> &ohne_bestand, const QDateTime &jetzt,
                   QVector<artikel::Verkaufsabgang> &abgaenge)
{
    QString tabelle = QStringLiteral("Verkauf");
    QString nummernspalte;
    if (l.klasse == Belegklasse::angebot) {
        tabelle = QStringLiteral("Angebote");
        nummernspalte = QStringLiteral("Angebot_Nr, ");
    } else if (l.klasse == Belegklasse::auftrag) {
        tabelle = QStringLiteral("Auftraege");
        nummernspalte = QStringLiteral("Auftrag_Nr, ");
    }
    QVector<QVariantList> zeilen;
    QVector<artikel::Verkaufte_sn> verkauft;
    QVector<artikel::Kundenpreis> preise;
    for (const TmpZeile &z : liste) {
        const posten::Zeile w = tmp_wert(z);
        zeilen << zeilenwerte(l, z, w, jetzt);
        bestand_vormerken(l, w, ohne_bestand, abgaenge);
        seriennummer_vormerken(v, l, w, verkauft);
        if (z.art_id > 0)
            preise.append(
                {z.art_id, z.vk.toVariant(), z.vk_brutto.toVariant(), z.mwst_satz.toVariant()});
    }
    Public::zeilen_einfuegen(
        v,
        QStringLiteral("INSERT INTO ") + tabelle + QStringLiteral(" (") + nummernspalte
            + QStringLiteral("Menge, EAN, Artikel_Nr, VerkArtikel_Nr, Artikel_Bezeichnung, "
                             "Artikel_Hinweis1, Artikel_Hinweis2, VK, VK_brutto, VK_GESAMT, "
                             "VK_GESAMT_netto, MwST_Satz, MwSt, Angebotsgebuehr, "
                             "Verkaufsprovision, Versandkosten, Beschaffungskosten, "
                             "Startpreis, Kunde_ID, Rechnung_Nr, Lieferschein_Nr, "
                             "Verkauf_Datum, Verkauf_Zeit, Verkauf_Art, Mandant_ID, "
                             "Mitarbeiter_ID, Arbeitsplatz, ART_ID, EINZELNE_SN, Lagerort, "
                             "EK, VPE, Einheit) VALUES "),
        zeilen);
    artikel::seriennummern_verkaufen(v, verkauft);
    if (!l.storno && l.a.preise_merken && l.kunde > 0)
        artikel::kundenpreise_merken(v, l.kunde, preise);
}

// Lines of single pieces priced at their article's running offer use up that much of it; only a
// sale does, not a quote, an order or a cancellation. Last in the booking and by article: a
// workstation waiting for the offers then holds nothing that the one holding them still needs.
void angebote_buchen(ado::Connection &v, const Lauf &l, const QVector<TmpZeile> &liste,
                     const artikel::Verkaufsartikel &artikeldaten)
{
    if (l.klasse != Belegklasse::verkauf || l.storno)
        return;
    QVector<artikel::Angebotszeile> zeilen;
    for (const TmpZeile &z : liste)
        if (artikeldaten.mit_angebot.contains(z.art_id) && z.vpe == Public::VPE_Stueck)
            zeilen.append({z.art_id, z.menge, z.vk});
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const auto &a, const auto &b) { return a.art_id < b.art_id; });
    artikel::angebotsverkaeufe_buchen(v, zeilen, uhr::jetzt());
}

// The customer's price group of this sale (artikel::preisgruppe_merken); a cancellation and a
// sale without a customer of its own remember none.
bool preisgruppe_zu_merken(const Lauf &l)
{
    return !l.storno && l.kunde > 1;
}

std::optional<qint64> preisgruppe(const Lauf &l)
{
    if (l.a.preisgruppe == QLatin1String("AUTO"))
        return std::nullopt;
    return static_cast<qint64>(text::Val(l.a.preisgruppe));
}

// What the sale is: its lines (by their IDs, never given twice; lines are only added and taken
// off) and every choice of the window that its booking writes.
QString verkaufsstand(const Verkaufsabschluss &a, const QVector<TmpZeile> &zeilen)
{
    QStringList teile;
    for (const TmpZeile &z : zeilen)
        teile << QString::number(z.id);
    teile << QStringLiteral("|") << a.verkauf_art << QString::number(int(a.kundenbezug))
          << QString::number(a.kunden_id);
    for (const QString &feld : a.kundenfelder)
        teile << feld;
    teile << QString::number(a.rechnung_nr) << QString::number(a.lieferschein_nr)
          << QString::number(int(a.rechnung_erstellen)) << a.rechnung_status
          << a.lieferschein_status << a.zahlung_status
          << QString::number(int(a.zahlung_status_aktiv)) << a.zahlung_art
          << a.zahlungsziel.toString(Qt::ISODate) << a.bonuspunkte << a.preisgruppe
          << QString::number(a.gesamtgewicht, 'g', 17);
    return teile.join(QChar(0x1f));
}

// The customer's row as the window shows it and the stored values its update checks; none when
// the row is gone. Throws ado::Error.
std::optional<Kundenfelder> kunde_laden(qint64 kunde, Public::Spaltenwerte &geladen)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT * FROM Kunden WHERE ID = ?"), {kunde});
    if (rs.Eof())
        return std::nullopt;
    Kundenfelder f;
    QStringList spalten;
    for (int i = 101; i <= 125; ++i) {
        const QString spalte = lagerverkauf::datenfeld(i);
        kundenfeld(f, i) = forms::RecordSource::displayText(rs.Fields(spalte).Value());
        if (aenderungsfelder().contains(i))
            spalten << spalte;
    }
    geladen = Public::spaltenwerte_aus(rs, spalten);
    return f;
}

// The customer's row changed meanwhile: nothing was booked. The customer window's question; on
// Yes the row as stored now goes back to the window.
Abschlussergebnis kunde_geaendert_melden(const Verkaufsabschluss &a, Abschlussergebnis e)
{
    e.ausgang = Abschlussergebnis::Ausgang::kunde_geaendert;
    e.kundenfelder = a.kundenfelder;
    e.kunden_id = a.kunden_id;
    if (!Public::datensatz_geaendert_fragen())
        return e;
    try {
        Public::Spaltenwerte geladen;
        if (const std::optional<Kundenfelder> f = kunde_laden(a.kunden_id, geladen)) {
            e.kundenfelder = *f;
            e.kunde_geladen = geladen;
            e.kunde_neu_geladen = true;
        }
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(
            fehler.number, QStringLiteral("Kunde nicht neu geladen: ") + fehler.description,
            buchungsmodul);
    }
    return e;
}

} // namespace

Public::Spaltenwerte kunde_geladen_lesen(qint64 kunde)
{
    Public::Spaltenwerte geladen;
    if (kunde > 0)
        kunde_laden(kunde, geladen);
    return geladen;
}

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
                             qint64 kunden_id, const QString &belegart, qint64 beleg_nr)
{
    const QString fehlt = QStringLiteral("[noch nicht erstellt]");
    const QString beleg = beleg_nr > 0
        ? belegart + QStringLiteral(" Nr. : ") + QString::number(beleg_nr) + QStringLiteral(" - ")
        : QString();
    return beleg + QStringLiteral("Rechnung Nr. : ")
        + (rechnung_nr > 0 ? QString::number(rechnung_nr) : fehlt)
        + QStringLiteral(" - Lieferschein Nr. ")
        + (lieferschein_nr > 0 ? QString::number(lieferschein_nr) : fehlt)
        + QStringLiteral("\r\nKunde Name: ") + name + QStringLiteral("  - Kunde ID: ")
        + QString::number(kunden_id);
}

std::optional<posten::Dezimal> versandbetrag_lesen(const QString &schluessel, const QString &text)
{
    if (text.trimmed().isEmpty())
        return posten::Dezimal();
    if (const auto wert = posten::Dezimal::lesen(text))
        return wert;
    Public::fehler_protokollieren(0,
                                  QStringLiteral("Keine Versandkosten vorgeschlagen: ") + schluessel
                                      + QStringLiteral(" = \"") + text
                                      + QStringLiteral("\" ist kein Betrag"),
                                  buchungsmodul);
    forms::MsgBox(versandeinstellung_ungueltig(text), forms::vbExclamation,
                  versandeinstellung_titel);
    return std::nullopt;
}

QString versandeinstellung_ungueltig(const QString &wert)
{
    return QStringLiteral("In den Einstellungen steht als Versandbetrag \"") + wert.trimmed()
        + QStringLiteral("\". Das ist kein Betrag, deshalb werden keine Versandkosten "
                         "vorgeschlagen. Bitte korrigieren Sie den Betrag in den Einstellungen.");
}

QString frueher_gespeichert_text(const Public::Buchungsbeleg &beleg)
{
    QStringList nummern;
    const std::pair<const char *, qint64> belege[] = {{"Rechnung", beleg.rechnung_nr},
                                                      {"Lieferschein", beleg.lieferschein_nr},
                                                      {"Angebot", beleg.angebot_nr},
                                                      {"Auftrag", beleg.auftrag_nr}};
    for (const auto &[art, nummer] : belege)
        if (nummer > 0)
            nummern << QLatin1String(art) + QStringLiteral(" Nr. ") + QString::number(nummer);
    return QStringLiteral("Der Verkauf war bereits gespeichert, so wie er vor Ihrer letzten "
                          "Änderung stand")
        + (nummern.isEmpty() ? QString()
                             : QStringLiteral(": ") + nummern.join(QStringLiteral(", ")))
        + QStringLiteral(". Ihre spätere Änderung wurde nicht gespeichert; bitte erfassen Sie sie "
                         "als neuen Verkauf.");
}

Abschlussergebnis verkauf_abschliessen(const Verkaufsabschluss &a)
{
    using Ausgang = Abschlussergebnis::Ausgang;
    Abschlussergebnis e;
    e.kundenfelder = a.kundenfelder;
    e.kunden_id = a.kunden_id;
    e.schluessel = a.schluessel;
    e.stand_unbekannt = a.stand_unbekannt;
    e.aufgegeben = a.aufgegeben;
    if (a.tmp_tabelle.isEmpty())
        return e;
    if (laeuft) {
        e.ausgang = Ausgang::laeuft_schon;
        return e;
    }
    const Laufmarke marke;

    // Nothing written: the sale stays open as it was, under the key it has now.
    const auto fehlgeschlagen = [&a, &e](const QString &meldung) {
        Abschlussergebnis f;
        f.ausgang = Ausgang::fehlgeschlagen;
        f.meldung = meldung;
        f.kundenfelder = a.kundenfelder;
        f.kunden_id = a.kunden_id;
        f.schluessel = e.schluessel;
        f.stand_unbekannt = e.stand_unbekannt;
        f.aufgegeben = e.aufgegeben;
        e = f;
        return e;
    };

    // The sale as sent before its change was stored: it is done as it stood then.
    const auto frueher_gebucht = [&a, &e](const Public::Buchungsbeleg &frueher, bool geaendert) {
        e.ausgang = Ausgang::gebucht;
        e.aufgegeben.clear();
        if (geaendert)
            e.meldung = frueher_gespeichert_text(frueher);
        e.kundenfelder = a.kundenfelder;
        e.kunden_id = frueher.kunde;
        e.rechnung_nr = frueher.rechnung_nr;
        e.lieferschein_nr = frueher.lieferschein_nr;
        e.angebot_nr = frueher.angebot_nr;
        e.auftrag_nr = frueher.auftrag_nr;
        e.zeitpunkt = uhr::jetzt();
        tmp_tabelle_loeschen(a.tmp_tabelle);
        return e;
    };

    Lauf l {a, belegklasse(a.verkauf_art), a.verkauf_art == QLatin1String("Storno"), 1};
    l.vorzeichen = l.storno ? -1 : 1;
    l.kunde = a.kunden_id;
    Kundenfelder f = a.kundenfelder;
    qint64 kunde_vorher = 0;
    // The booking's bound, from the sale's lock taken again to its table closed.
    std::optional<ado::WaitBound> frist;
    try {
        // Read when it is needed only: a second TOTAL after the sale was booked finds its key,
        // while its table is gone. A table that went with the booking took no change since.
        const auto stand = [&a]() -> std::optional<QString> {
            try {
                return verkaufsstand(a, zeilen_lesen(a.tmp_tabelle));
            } catch (const ado::Error &) {
                return std::nullopt;
            }
        };
        if (!a.stand_unbekannt.isEmpty() && !a.schluessel.isEmpty()) {
            // The last booking's outcome is unknown: first whether it was stored, as the sale
            // stood then, waiting for a commit of it still on its way. The look, the read of the
            // lines and the close of a sale stored then wait no longer than a booking together.
            const ado::WaitBound nachschau_frist(Public::buchung_wartegrenze);
            std::optional<Public::Buchungsbeleg> frueher;
            try {
                frueher = Public::verlorene_buchung_suchen(a.schluessel);
            } catch (const ado::Error &fehler) {
                Public::fehler_protokollieren(
                    fehler.number,
                    QStringLiteral("Ausgang des Speicherns weiter unbekannt (Schlüssel ")
                        + a.schluessel + QStringLiteral("): ") + fehler.description,
                    buchungsmodul);
                return fehlgeschlagen(Public::buchung_ausgang_unbekannt_text);
            }
            e.stand_unbekannt.clear();
            if (frueher) {
                const std::optional<QString> jetzt = stand();
                return frueher_gebucht(*frueher, jetzt && *jetzt != a.stand_unbekannt);
            }
            // Not stored: a changed sale is a new one, with a key of its own; its booking gives
            // the old key up, so that a commit of the old one still on its way cannot store it
            // as well.
            if (stand() != a.stand_unbekannt) {
                e.aufgegeben << a.schluessel;
                e.schluessel = Public::buchungsschluessel_neu();
            }
        }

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

        // The sale's lines and their figures before the booking: its transaction (on the
        // embedded database the file's write lock) holds only what must be written together.
        // Only this window writes the lines, and it waits for TOTAL. A table that cannot be read
        // fails the booking inside, after the look for the sale's key: a sale booked before
        // under it is reported as booked. Nothing is asked from here on: the lock taken again,
        // the read, the booking and the close wait no longer than one booking together.
        frist.emplace(Public::buchung_wartegrenze);
        tmp_sperre_halten(a.tmp_tabelle);
        std::optional<QVector<TmpZeile>> gelesen;
        ado::Error lesefehler;
        try {
            gelesen = zeilen_lesen(a.tmp_tabelle);
        } catch (const ado::Error &fehler) {
            lesefehler = fehler;
        }
        if (gelesen) {
            belegsummen_setzen(*gelesen);
            // The first line still there takes the shipping amount, also when the first one
            // entered was deleted.
            if (versand)
                for (TmpZeile &z : *gelesen)
                    z.versandkosten = &z == &gelesen->front() ? *versand : text::Currency();
        }
        const QString stand_vorher = gelesen ? verkaufsstand(a, *gelesen) : QString();

        const Kundenfelder f_vorher = f;
        int zeilen = 0;
        bool kunde_geaendert = false;
        const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
            e.schluessel, buchungsmodul,
            [&](ado::Connection &v) {
                if (!gelesen)
                    throw lesefehler;
                const QVector<TmpZeile> &liste = *gelesen;
                // Each run starts from the state before it (a deadlock runs it again).
                f = f_vorher;
                l.kunde = kunde_vorher;
                kunde_geaendert = false;
                const QDateTime jetzt = uhr::jetzt();
                // Read before the numbers: every other workstation waits for them until this
                // booking commits.
                QVector<qint32> zeilenartikel;
                for (const TmpZeile &z : std::as_const(liste))
                    zeilenartikel << z.art_id;
                artikel::Verkaufsartikel artikeldaten =
                    artikel::verkaufsartikel_lesen(v, zeilenartikel);
                const QSet<qint32> ohne_bestand =
                    a.bestandspflege ? artikeldaten.ohne_bestand : QSet<qint32>();
                // A customer the booking writes anyway (new or changed) is not read first.
                const bool gruppe_gemerkt = k.plan == Kundenplan::keiner && preisgruppe_zu_merken(l)
                    && artikel::preisgruppe_gemerkt(v, l.kunde, preisgruppe(l));
                l.eigener_lieferschein = eigene_notiz(v, l);
                // The lock order of every booking: numbers, the customer, then the articles by
                // ID; the documents between the customer and the articles.
                nummern_ziehen(l, k.plan, f);
                if (k.plan == Kundenplan::neu)
                    l.kunde = kunde_einfuegen(v, f);
                else if (k.plan == Kundenplan::aendern && !kunde_aendern(v, a, f, l.kunde)) {
                    kunde_geaendert = true;
                    throw Public::Buchungsabbruch {Public::datensatz_geaendert_meldung()};
                }
                if (preisgruppe_zu_merken(l))
                    artikel::preisgruppe_merken(v, l.kunde, preisgruppe(l), gruppe_gemerkt);
                gehaltene_koepfe_pruefen(v, l);
                koepfe_schreiben(v, l, jetzt);
                artikel::verkaufsartikel_sperren(
                    v, artikeldaten, a.bestandspflege && l.klasse != Belegklasse::angebot);
                QVector<artikel::Verkaufsabgang> abgaenge;
                zeilen_buchen(v, l, liste, ohne_bestand, jetzt, abgaenge);
                artikel::verkaeufe_abbuchen(v, artikeldaten, abgaenge);
                // Lines added to a held document: its VAT once more from each rate's total.
                if (rechnung_gehalten(l))
                    belege::mwst_des_belegs_verteilen(v, belege::rechnungen(), l.rechnung_nr,
                                                      int(l.a.mandant));
                else if (lieferschein_gehalten(l))
                    belege::mwst_des_belegs_verteilen(v, belege::lieferscheine(), l.lieferschein_nr,
                                                      int(l.a.mandant));
                gehaltene_koepfe_erstellen(v, l);
                bareingang_buchen(v, l, jetzt);
                angebote_buchen(v, l, liste, artikeldaten);
                zeilen = int(liste.size());
                Public::Buchungsbeleg beleg;
                beleg.mandant = a.mandant;
                beleg.kunde = l.kunde;
                beleg.rechnung_nr = l.rechnung_nr;
                beleg.lieferschein_nr = l.lieferschein_nr;
                beleg.angebot_nr = l.angebot_nr;
                beleg.auftrag_nr = l.auftrag_nr;
                return beleg;
            },
            e.aufgegeben);
        if (!lauf.frueherer_schluessel.isEmpty())
            return frueher_gebucht(lauf.beleg, true);
        if (!lauf.gespeichert()) {
            if (lauf.ausgang == Public::Buchungsausgang::unbekannt) {
                // The next TOTAL asks for this booking first, by this key: the sale as it was
                // booked, never read again from a database that may be out of reach.
                e.stand_unbekannt = stand_vorher;
                return fehlgeschlagen(Public::buchung_ausgang_unbekannt_text);
            }
            if (kunde_geaendert) {
                frist.reset(); // a question follows
                return kunde_geaendert_melden(a, e);
            }
            return fehlgeschlagen(lauf.meldung.isEmpty() ? fehlschlagtexte().zur(lauf.ursache)
                                                         : lauf.meldung);
        }
        e.ausgang = Ausgang::gebucht;
        e.aufgegeben.clear();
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
        return fehlgeschlagen(fehlschlagtexte().zur(Public::fehlerursache(fehler)));
    }
    // Booked: the sale is closed even when its table cannot be dropped now, within what is left
    // of the booking's bound (the later clean-up drops it).
    tmp_tabelle_loeschen(a.tmp_tabelle);
    return e;
}

} // namespace verkauf
