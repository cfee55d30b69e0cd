/*
 * Turns a sales or purchase document number into a finished PDF and hands it to the output action.
 * beleg_als_pdf_erstellen drives it: it fixes the target, maps the document type to tables,
 * gathers the data as text in a Belegdaten, draws head, lines and totals, then distributes the
 * file. Reading and drawing run as named steps that log their failures, and a failed one ends the
 * run before anything is put out. Queries with several columns share one global row set, so their
 * values must be taken out before the next query. spalten_lesen works out the line table's columns
 * and select list from config.ini.
 */
#include "main/documents/beleg_pdf.h"

#include "main/core/arbeitsplatz.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/documents/pdf_ziel.h"
#include "main/letters/textvariablen.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/dialogs.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <exception>
#include <optional>
#include <stdexcept>

namespace public_pdf_tools {

namespace {

const QString modul = QStringLiteral("public_pdf_tools - beleg_als_pdf_erstellen");

QString lesen(const QString &abschnitt, const QString &schluessel)
{
    return Public::config_ini_lesen(abschnitt, schluessel);
}

// A switch read as its number rounded to a whole number (halves to the even one).
int schalter(const QString &abschnitt, const QString &schluessel)
{
    // A text that CInt cannot turn into a whole number counts as 0, so such a switch is off.
    return text::CInt(text::Val(lesen(abschnitt, schluessel))).value_or(0);
}

// A step of a document: false when it threw or when one of its reads failed (the runners answer
// a failed read with "" or no rows, which would print as 0,00 or as a document without lines).
// The runner logged the statement; the line here says which step of which document it was.
template<class F> bool schritt(const QString &beleg, const char *name, F &&f)
{
    // The counter is compared before and after f because a failed query does not have to throw.
    // Whatever f had already stored stays in place after a failure, so callers must go by the
    // return value and not by the data.
    const quint64 fehler_vorher = Public::abfragefehler_anzahl();
    QString grund;
    try {
        f();
        if (Public::abfragefehler_anzahl() == fehler_vorher)
            return true;
        grund = QStringLiteral("eine Abfrage ist fehlgeschlagen (Befehl im Eintrag davor)");
    } catch (const std::exception &e) {
        grund = QString::fromLocal8Bit(e.what());
    } catch (...) {
        grund = QStringLiteral("unbekannter Fehler");
    }
    Public::fehler_protokollieren(0,
                                  beleg + QStringLiteral(", Schritt ") + QString::fromLatin1(name)
                                      + QStringLiteral(": ") + grund,
                                  modul, QStringLiteral("nein"));
    return false;
}

// Column j of the current row of the shared row set; Null when there is none.
QVariant feld(int j)
{
    // A closed or empty row set and a column error all give Null here, so callers see "no value"
    // instead of an exception. A failed query is still noticed, through the error counter that
    // schritt compares.
    try {
        const ado::Recordset &rs = Public::Multi_Abfrage_Recordset;
        if (rs.State() == 0 || rs.Eof() || rs.Bof())
            return {};
        return rs.Fields(j).Value();
    } catch (const ado::Error &) {
        return {};
    }
}

QString feldtext(int j)
{
    const QVariant v = feld(j);
    if (v.isNull())
        return {};
    // Numbers go through Currency and come out as plain number text. A value stored as text is
    // left alone even if it looks like a number; a postal code 01067 would otherwise lose its
    // leading zero.
    if (auto c = text::Currency::fromVariant(v); c && v.typeId() != QMetaType::QString)
        return text::CStr(c->toDouble());
    return v.toString();
}

text::Currency geld(const QVariant &v)
{
    // Null and values that are no amount count as zero, so sums and differences can be formed
    // without checks. Where an empty result must stay visibly empty, betrag_text is used instead.
    if (v.isNull())
        return {};
    return text::Currency::fromVariant(v).value_or(text::Currency());
}

QString zahltext(double z)
{
    return text::numberText(z);
}

QString als_text(const QVariant &v)
{
    // Numeric variants take the program's own number format, so a document number passed as a
    // double does not depend on QVariant's text form. Other types keep their own text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return text::CStr(v.toDouble());
    default:
        return v.toString();
    }
}

// The seam to the text variables of the letters area: identity until that area sets it.
Textvariablen &textvariablen_hook()
{
    // Created on the first call, so it can be set or read at any point of the program's start
    // without depending on the order in which global objects are built.
    static Textvariablen t;
    return t;
}

// Columns a configured field name may name, by line table; names compare without case.
const QStringList &spalten_von(const QString &tabelle)
{
    // The column list of a table is gathered once from the three schema modules and then kept. The
    // result refers into the cache, and a call for another table may move the entries, so it must
    // be used up before the next call. A table that no module knows gets a list with ID alone.
    static QHash<QString, QStringList> cache;
    auto it = cache.constFind(tabelle.toLower());
    if (it != cache.constEnd())
        return it.value();
    QStringList namen {QStringLiteral("ID")};
    QVector<schema::Tabelle> alle = pruef_DB_Verkauf::tabellen();
    alle += pruef_DB_Artikelverwaltung::tabellen();
    alle += pruef_DB_Bestellung::tabellen();
    for (const schema::Tabelle &t : alle) {
        if (t.name.compare(tabelle, Qt::CaseInsensitive) != 0)
            continue;
        for (const schema::Spalte &s : t.spalten)
            namen << s.name;
    }
    return cache.insert(tabelle.toLower(), namen).value();
}

bool ist_spalte(const QString &tabelle, const QString &name)
{
    return spalten_von(tabelle).contains(name, Qt::CaseInsensitive);
}

} // namespace

Textvariablen textvariablen_setzen(Textvariablen t)
{
    // The previous hook goes back to the caller, who can put it in place again later. Setting an
    // empty one switches the replacement off.
    return std::exchange(textvariablen_hook(), std::move(t));
}

QString textvariablen_ersetzen(const QString &tabelle, double id, const QString &re_nr,
                               const QString &ls_nr, const QString &text)
{
    // The bounds lie just inside the range of a 64-bit integer (about 9.22e18), because converting
    // a larger double is undefined. NaN fails both comparisons and is caught as well. In these
    // cases, and without a hook, the text comes back with its variables unreplaced.
    if (!textvariablen_hook() || !(id > -9.2e18 && id < 9.2e18))
        return text;
    return textvariablen_hook()(tabelle, static_cast<qint64>(id), re_nr, ls_nr, text);
}

void nummern_praefix_bestimmen()
{
    const QString pa = QStringLiteral("Programmeinstellungen");
    // Cleared first, so that a prefix from an earlier document does not stay when the switch is
    // off. With the switch on, the year 2024 and the separator "-" give "2024-". The year is the
    // current one, not that of the document.
    nummern_praefix.clear();
    if (text::Val(lesen(pa, QStringLiteral("check_nummernkreis_Datum_einbeziehen"))) == 1)
        nummern_praefix = QString::number(uhr::heute().year())
            + lesen(pa, QStringLiteral("nummernkreis_Datum_Trennzeichen"));
}

bool belegart_bestimmen(const QString &uebergeben, Belegart &a)
{
    // The order of the values is type name, head table, line table, number column, address table.
    // A reminder keeps its own name but reads the tables of the invoice. A purchase order has no
    // line table here, since its queries join Bestellung and Artikel themselves. For an unknown
    // type the result is false and `a` stays as it was.
    const QString k = QStringLiteral("Kunden");
    if (uebergeben == QLatin1String("Rechnung") || uebergeben == QLatin1String("Mahnung"))
        a = {uebergeben, QStringLiteral("Rechnung"), QStringLiteral("Verkauf"),
             QStringLiteral("Rechnung_Nr"), k};
    else if (uebergeben == QLatin1String("Lieferschein"))
        a = {uebergeben, {}, QStringLiteral("Verkauf"), QStringLiteral("Lieferschein_Nr"), k};
    else if (uebergeben == QLatin1String("Auftrag_Nr"))
        a = {QStringLiteral("Auftrag"),
             {},
             QStringLiteral("Auftraege"),
             QStringLiteral("Auftrag_Nr"),
             k};
    else if (uebergeben == QLatin1String("Angebot_Nr"))
        a = {QStringLiteral("Angebot"),
             {},
             QStringLiteral("Angebote"),
             QStringLiteral("Angebot_Nr"),
             k};
    else if (uebergeben == QLatin1String("Bestellung"))
        a = {uebergeben, {}, {}, QStringLiteral("Bestellung_Nr"), QStringLiteral("Lieferanten")};
    else
        return false;
    return true;
}

QString betrag_text(const QVariant &wert)
{
    // Null gives an empty text and not 0,00, so a sum over no rows leaves its place on the
    // document blank.
    if (wert.isNull() || !wert.isValid())
        return {};
    if (auto c = text::Currency::fromVariant(wert))
        return c->toGermanText(2, false);
    return text::formatNumber(wert.toDouble(), 2, false);
}

Spaltenplatz spalten_standardplatz(int spalte)
{
    // Columns 10 and 11 are rows of their own, as wide as the table.
    static constexpr Spaltenplatz plaetze[] = {
        {0, 480},    {530, 925},  {1440, 1095}, {2520, 1335}, {3840, 2055}, {5880, 500},
        {6400, 600}, {7010, 600}, {7600, 500},  {8040, 500},  {0, 8550},    {0, 8550}};
    // There is no range check: `spalte` must be 0 to 11.
    return plaetze[spalte];
}

Spaltenaufbau spalten_lesen(const QString &abschnitt, const QString &belegart,
                            int netto_einzelpreis_anzeigen, int mwst_ausblenden,
                            int preise_ausblenden)
{
    static const char *const kopf_rechnung[] = {
        "Menge",   "VPE",       "Einheit", "Artikel Nr", "Artikel Bezeichnung",
        "E.netto", "Ges.netto", "MwSt.%",  "E.brutto",   "Ges.brutto"};
    static const char *const feld_rechnung[] = {
        "Menge",           "VPE",       "Einheit",   "Artikel_Nr", "Artikel_Bezeichnung", "vk",
        "VK_gesamt_netto", "MwSt_Satz", "VK_brutto", "VK_gesamt"};
    static const double breite_vorgabe[] = {900, 1300, 1100, 1300, 2200};
    static const double breite_fest[] = {900, 900, 800, 900, 900};
    // A purchase order without columns says what is ordered and what it costs.
    struct Bestellspalte
    {
        const char *kopf, *feld;
        Spaltenplatz platz;
    };
    static const Bestellspalte bestell_vorgabe[] = {
        {"Menge", "Bestellung.Menge", {0, 900}},
        {"Artikel Nr", "Artikel.Artikel_Nr", {960, 1500}},
        {"Artikel Bezeichnung", "Artikel.Artikel_Bezeichnung", {2520, 3600}},
        {"EK netto", "Artikel.EK", {6180, 1100}},
        {"Gesamt netto", "Artikel.EK*Bestellung.Menge", {7340, 1200}},
    };

    const bool bestellung = belegart == QLatin1String("Bestellung");
    const bool lieferschein = belegart == QLatin1String("Lieferschein");
    // A delivery note has built-in columns only up to the article description. Price columns
    // appear on it only when config.ini names them.
    const int vorgaben = lieferschein ? 5 : 10;
    QString tabelle;
    Belegart a;
    if (belegart_bestimmen(belegart, a))
        tabelle = a.positions_tabelle;
    // The document's type name has already been turned from "Auftrag_Nr" into "Auftrag" by
    // belegart_bestimmen, which does not accept the short form itself. Without these two cases the
    // table would stay empty and each column would be refused below.
    if (belegart == QLatin1String("Auftrag"))
        tabelle = QStringLiteral("Auftraege");
    else if (belegart == QLatin1String("Angebot"))
        tabelle = QStringLiteral("Angebote");

    QList<Tabellenspalte> gelesen;
    bool ohne_spalten = true;
    // All twelve columns are read before any is worked out, because the built-in layout applies
    // only when not one of the 48 keys has a value. A single heading in config.ini is enough to
    // switch it off.
    for (int i = 0; i < 12; ++i) {
        const QString n = QString::number(i);
        Tabellenspalte sp;
        sp.ueberschrift = lesen(abschnitt, QStringLiteral("Label_Artikel_KZ") + n);
        sp.feld = lesen(abschnitt, QStringLiteral("Artikel_KZ") + n);
        const QString breite = lesen(abschnitt, QStringLiteral("Artikel_KZ_width") + n);
        const QString links = lesen(abschnitt, QStringLiteral("Artikel_KZ_left") + n);
        sp.breite = text::Val(breite);
        sp.links = text::Val(links);
        ohne_spalten = ohne_spalten && sp.ueberschrift.isEmpty() && sp.feld.isEmpty()
            && breite.isEmpty() && links.isEmpty();
        gelesen.append(sp);
    }

    Spaltenaufbau s;
    for (int i = 0; i < 12; ++i) {
        Tabellenspalte sp = gelesen[i];
        bool vorgabe = false; // built in here, not read from the file
        if (ohne_spalten && bestellung) {
            if (i < int(std::size(bestell_vorgabe))) {
                const Bestellspalte &b = bestell_vorgabe[i];
                sp.ueberschrift = QString::fromUtf8(b.kopf);
                sp.feld = QString::fromUtf8(b.feld);
                sp.links = b.platz.left;
                sp.breite = b.platz.width;
                // Marks the unit price and the line total, the last two built-in columns, as
                // amounts.
                sp.betrag = i >= 3;
                // Exempts the field from the column check further down.
                // "Artikel.EK*Bestellung.Menge" is an expression and would be refused there.
                vorgabe = true;
            }
        } else if (ohne_spalten && i < 5) {
            sp.links = spalten_standardplatz(i).left;
            sp.breite = spalten_standardplatz(i).width;
        }

        // The first five columns keep a configured width and fall back to a default when it is 0.
        // Columns 5 to 9 have fixed widths, whatever config.ini says. Columns 10 and 11 keep the
        // configured value.
        if (i <= 4 && sp.breite == 0)
            sp.breite = breite_vorgabe[i];
        else if (i >= 5 && i <= 9)
            sp.breite = breite_fest[i - 5];

        if (i > 0) {
            // The previous column is already in its final place, so each shift carries on to the
            // right. Columns up to 4 keep their own position unless they would overlap; later ones
            // follow the previous column at a distance of 60. With the standard places, column 1
            // ends at 530 + 925 = 1455, past 1440, so column 2 moves to 1465. Column 3 then starts
            // at 2570, column 4 at 3915, and column 5 at 3915 + 2055 + 60 = 6030.
            const Tabellenspalte &v = s.spalten[i - 1];
            if (sp.links == 0) {
                if (i >= 2)
                    sp.links = v.links + v.breite + 60;
            } else if (i <= 4) {
                if (v.links + v.breite > sp.links)
                    sp.links = v.links + v.breite + 10;
            } else {
                sp.links = v.links + v.breite + 60;
            }
        }

        if (!bestellung) {
            // Heading and field are filled in separately: a configured field without a heading
            // gets the standard heading of its position, whichever field it is.
            if (sp.ueberschrift.isEmpty() && i < vorgaben)
                sp.ueberschrift = QString::fromUtf8(kopf_rechnung[i]);
            if (sp.feld.isEmpty() && i < vorgaben)
                sp.feld = QString::fromUtf8(feld_rechnung[i]);
            if (sp.feld.isEmpty() && i > 9)
                s.letzte = i - 1;
        } else if (!vorgabe) {
            // The first column of a purchase order has a field in any case, which the select list
            // relies on: it starts with this column and puts a comma before each later one.
            if (i == 0 && sp.feld.isEmpty()) {
                if (sp.ueberschrift.isEmpty())
                    sp.ueberschrift = QStringLiteral("Menge");
                sp.feld = QStringLiteral("Menge");
            }
            // The fields get their table name because the statement joins two tables, and the
            // quantity is the one field taken from the order. Each empty column lowers `letzte` by
            // one; with the five built-in columns the other seven are empty, so it drops by seven.
            if (sp.feld.isEmpty()) {
                --s.letzte;
            } else if (sp.feld == QLatin1String("Menge")) {
                sp.feld = QStringLiteral("Bestellung.Menge");
            } else {
                sp.feld = QStringLiteral("Artikel.") + sp.feld;
            }
        }

        // Only columns of the line table reach the statement: the key is free text of
        // config.ini, and a select list is no place for an expression from a file.
        if (!sp.feld.isEmpty() && s.fehler.isEmpty() && !vorgabe) {
            bool gueltig = false;
            if (bestellung) {
                // The lengths cut off are those of the prefixes added above: "Bestellung." has 11
                // characters and "Artikel." has 8. What remains is checked against the columns of
                // that table.
                if (sp.feld.startsWith(QLatin1String("Bestellung.")))
                    gueltig = ist_spalte(QStringLiteral("Bestellung"), sp.feld.mid(11));
                else
                    gueltig = ist_spalte(QStringLiteral("Artikel"), sp.feld.mid(8));
            } else {
                // A type without a line table has no valid column, so an unknown type ends with
                // `fehler` set.
                gueltig = !tabelle.isEmpty() && ist_spalte(tabelle, sp.feld);
            }
            // `fehler` holds the first refused field and later ones do not replace it. The
            // function still returns all twelve columns, so the caller has to look at `fehler`
            // before using the select list.
            if (!gueltig)
                s.fehler = sp.feld;
        }

        // Compared in upper case because the field may be written in any case in config.ini.
        // Hiding a column clears only its heading; the field stays in the select list, so the
        // positions of the following result columns do not move.
        const QString gross = sp.feld.toUpper();
        const bool netto =
            gross == QLatin1String("VK_GESAMT_NETTO") || gross == QLatin1String("VK");
        const bool satz = gross == QLatin1String("MWST_SATZ");
        if ((netto_einzelpreis_anzeigen == 0 && netto) || (mwst_ausblenden == 1 && (netto || satz))
            || (preise_ausblenden == 1 && (netto || satz)))
            sp.ueberschrift.clear();

        // Columns without a field leave no gap in the select list, so a result column's number
        // counts only the filled fields before it.
        if (i == 0)
            s.auswahlliste = sp.feld;
        else if (!sp.feld.isEmpty())
            s.auswahlliste += QLatin1Char(',') + sp.feld;
        s.spalten.append(sp);
    }
    return s;
}

QStringList firmenangaben_zeilen(const QString &steuernummer, const QString &bank,
                                 const QString &iban, const QString &bic)
{
    QStringList zeilen;
    const QString nummer = steuernummer.trimmed();
    if (!nummer.isEmpty()) {
        // Two leading letters are read as the country code of a VAT ID: "DE123456789" is labelled
        // USt-IdNr., while "12/345/67890" is labelled Steuernummer.
        static const QRegularExpression ust_id(QStringLiteral("^[A-Za-z]{2}"));
        zeilen << (ust_id.match(nummer).hasMatch() ? QStringLiteral("USt-IdNr.: ")
                                                   : QStringLiteral("Steuernummer: "))
                + nummer;
    }
    QStringList bankteile;
    const std::pair<const char *, QString> teile[] = {
        {"Bank: ", bank.trimmed()}, {"IBAN: ", iban.trimmed()}, {"BIC: ", bic.trimmed()}};
    for (const auto &[name, wert] : teile)
        if (!wert.isEmpty())
            bankteile << QString::fromUtf8(name) + wert;
    // Bank details share one line and empty parts drop out with their label. The result has no
    // line at all when nothing is stored, and two at most.
    if (!bankteile.isEmpty())
        zeilen << bankteile.join(QStringLiteral("   "));
    return zeilen;
}

Belegdaten beleg_daten_lesen(const Belegart &art, double zahl, double id,
                             const QString &formularname)
{
    Belegdaten d;
    const QString fa = QStringLiteral("DataReport_") + formularname;
    const QString pa = QStringLiteral("Programmeinstellungen");
    // Number, client and recipient ID are put into the statements as text made from numbers, and
    // the table and column names come from belegart_bestimmen. No text typed by a user gets in
    // this way; keep to that when adding a statement.
    const QString nummer = zahltext(zahl);
    const QString firma = QString::number(Hauptfenster::AKT_MANDANT_ID);
    const QString bedingung = QStringLiteral(" = ") + nummer + QStringLiteral(" AND  Mandant_ID = ")
        + firma + QStringLiteral(" ");
    const bool bestellung = art.art == QLatin1String("Bestellung");

    d.offset_empfaenger = text::Val(lesen(fa, QStringLiteral("txt_offset_left_empfaenger")));
    d.offset_links = text::Val(lesen(fa, QStringLiteral("txt_offset_left")));
    d.offset_oben = text::Val(lesen(fa, QStringLiteral("txt_offset_top")));
    d.netto_einzelpreis_anzeigen = schalter(pa, QStringLiteral("Check_Netto_einzelpreis_anzeigen"));
    d.mwst_ausblenden = schalter(pa, QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken"));
    d.preise_ausblenden =
        schalter(fa, QStringLiteral("Check_Preise_komplett_ausblenden_inFormularen"));
    // A delivery note shows no prices, whatever the form's own switch says. This has to come after
    // the switch is read, or the setting would overwrite it.
    if (art.art == QLatin1String("Lieferschein"))
        d.preise_ausblenden = 1;
    d.zahlungsziel_ausblenden =
        schalter(fa, QStringLiteral("Check_zahlung_ziel_ausblenden_inFormularen"));
    d.zahlungsart_ausblenden =
        schalter(fa, QStringLiteral("Check_zahlung_art_ausblenden_inFormularen"));
    d.verkaufsart_ausblenden =
        schalter(fa, QStringLiteral("Check_verkaufs_art_ausblenden_inFormularen"));

    // Each read goes on after a failure, so the log names every part that is missing; the
    // document is then not made (beleg_als_pdf_erstellen).
    const QString beleg = art.art + QStringLiteral(" ") + nummer;
    // Collects the names the user will read in the message. A non-empty `nicht_gelesen` is the
    // only sign of failure that leaves this function.
    const auto lese_schritt = [&](const char *name, const char *was, const auto &f) {
        if (!schritt(beleg, name, f))
            d.nicht_gelesen << QString::fromUtf8(was);
    };

    if (art.art == QLatin1String("Rechnung") || art.art == QLatin1String("Mahnung")) {
        lese_schritt("rechnungskopf", "Datum und Zahlungsangaben", [&] {
            const QString kopf = QStringLiteral("  Where  ") + art.nummern_spalte + bedingung;
            if (!d.zahlungsart_ausblenden)
                d.zahlungsart_text = Public::Datenbank_Abfrage(
                    QStringLiteral("Select Zahlung_Art From  ") + art.kopf_tabelle + kopf);
            if (!d.verkaufsart_ausblenden)
                d.verkaufsart_text = Public::Datenbank_Abfrage(
                    QStringLiteral("Select Verkauf_Art From    ") + art.positions_tabelle
                    + QStringLiteral("   Where    ") + art.nummern_spalte + bedingung);
            // Ten characters hold the date alone: "31.12.2024 00:00:00" becomes "31.12.2024".
            d.belegdatum_text =
                Public::Datenbank_Abfrage(QStringLiteral("Select Rechnung_Datum From  ")
                                          + art.kopf_tabelle + kopf)
                    .left(10);
            if (!d.zahlungsziel_ausblenden)
                d.zahlungsziel_text = Public::Datenbank_Abfrage(
                    QStringLiteral("Select Zahlung_Ziel From  ") + art.kopf_tabelle + kopf);
        });
    } else {
        // Documents other than invoice and reminder carry the day on which the PDF is made, so
        // making one again later changes its date.
        d.belegdatum_text = text::dateText(uhr::heute()).left(10);
    }

    // The switch is a negative one: 1 hides the sender, and a missing setting shows it.
    d.absender_anzeigen =
        text::Val(lesen(fa, QStringLiteral("Check_Keine_Absender_adresse_anzeigen"))) != 1;

    lese_schritt("mandant", "Firmendaten", [&] {
        // Must run first, since the sender line is put together from the global client values it
        // loads.
        Public::mandant_daten_laden();
        d.absender_zeile = Public::Mandant_Name + QStringLiteral(" - ") + Public::Mandant_Strasse
            + QStringLiteral(" - ") + Public::Mandant_PLZ + QStringLiteral(" ")
            + Public::Mandant_Ort;
        const auto spalte = [](const char *name) {
            return Public::Datenbank_Abfrage(
                QStringLiteral("SELECT %1 FROM Mandanten WHERE ID = ?").arg(QLatin1String(name)),
                {Hauptfenster::AKT_MANDANT_ID});
        };
        d.firmenangaben = firmenangaben_zeilen(spalte("STEUERNR"), spalte("Bankname"),
                                               spalte("IBAN"), spalte("BIC"));
    });

    const QString idtext = zahltext(id);
    // Five empty lines exist from the start, so the index assignments below are valid and a failed
    // step still leaves a list of full length.
    d.adresszeilen = QStringList(5);
    bool lieferant_gelesen = false;
    lese_schritt("adresse", "Anschrift des Empfängers", [&] {
        QStringList eigene;
        for (int i = 0; i < 5; ++i) {
            eigene << textvariablen_ersetzen(
                art.adress_tabelle, id, QStringLiteral("0"), QStringLiteral("0"),
                lesen(fa, QStringLiteral("Kunde_Adresskopf") + QString::number(i)));
            if (!eigene.last().isEmpty())
                d.eigener_adresskopf = true;
        }
        // One filled line of the form's own address head replaces the whole address; the two are
        // not mixed. The row of the customer or supplier is then not read, which is why the
        // supplier's number has its own query in the next step.
        if (d.eigener_adresskopf) {
            d.adresszeilen = eigene;
        } else if (!bestellung) {
            QString sql = QStringLiteral("select Anrede,Name, Name2,Name_Spez_Name "
                                         ",Strasse,PLZ,Ort,Kunde_Zahlung_ZIEL,Kunde_Zahlung_ZIEL_"
                                         "Hinweis,KU_NR from Kunden WHERE ID = ")
                + idtext;
            Public::Datenbank_Multi_Abfrage(sql);
            // The numbers follow the order of the select list above, so a column added in the
            // middle of it shifts all later ones.
            d.adresszeilen[0] = feldtext(0);
            d.adresszeilen[1] =
                feldtext(1) + QStringLiteral(" ") + feldtext(2) + QStringLiteral(" ") + feldtext(3);
            d.adresszeilen[2] = feldtext(4);
            d.adresszeilen[3] =
                feldtext(5) + QStringLiteral(" ") + feldtext(6) + QStringLiteral(" ");
        } else {
            QString sql = QStringLiteral("select Anrede,Name, Strasse,PLZ,Ort,Lieferant_NR,KU_Nr "
                                         "from Lieferanten WHERE ID = ")
                + idtext;
            Public::Datenbank_Multi_Abfrage(sql);
            d.adresszeilen[0] = feldtext(0);
            d.adresszeilen[1] = feldtext(1);
            d.adresszeilen[2] = feldtext(2);
            d.adresszeilen[3] =
                feldtext(3) + QStringLiteral(" ") + feldtext(4) + QStringLiteral(" ");
            d.kundennummer = feldtext(6);
            lieferant_gelesen = true;
        }
    });

    lese_schritt("kundennummer", "Kundennummer und Zahlungsziel", [&] {
        if (!bestellung) {
            d.kundennummer = Public::Datenbank_Abfrage(
                QStringLiteral("select KU_Nr from Kunden WHERE ID = ") + idtext);
            const QString ziel = Public::Datenbank_Abfrage(
                QStringLiteral("select Kunde_Zahlung_ZIEL from Kunden WHERE ID = ") + idtext);
            // The hint may contain a placeholder for the payment term: with a term of 14, "Zahlbar
            // in ##Kunde_Zahlung_ZIEL## Tagen" becomes "Zahlbar in 14 Tagen".
            d.zahlungsziel_hinweis =
                Public::Datenbank_Abfrage(
                    QStringLiteral("select Kunde_Zahlung_ZIEL_Hinweis from Kunden WHERE ID = ")
                    + idtext)
                    .replace(QStringLiteral("##Kunde_Zahlung_ZIEL##"), ziel);
        } else if (!lieferant_gelesen) {
            d.kundennummer = Public::Datenbank_Abfrage(
                QStringLiteral("select KU_Nr from Lieferanten WHERE ID = ") + idtext);
        }
        // The line is printed only when the setting is 1 and the number begins with a value above
        // 0. A number such as "K123" reads as 0 and is left out.
        if (text::Val(lesen(pa, QStringLiteral("Check_Kundennummer_inFormularen_Drucken"))) == 1
            && text::Val(d.kundennummer) > 0)
            d.kundennummer_text = QStringLiteral("Kundennummer: ") + d.kundennummer;
    });

    lese_schritt("logo", "Firmenlogo", [&] {
        // A configured picture that does not exist is no error: the path stays empty and the
        // document is made without a logo.
        if (!Public::Mandant_Bild1.isEmpty() && QFileInfo(Public::Mandant_Bild1).isFile())
            d.logo_datei = Public::Mandant_Bild1;
    });

    d.mwst_betrag = QStringList(3);
    d.mwst_netto = QStringList(3);
    lese_schritt("summen", "Summen und MwSt.", [&] {
        // Purchase orders have no stored line totals, so gross is worked out from the purchase
        // price. Three pieces at 10.00 with 19 % give (10 * 0.19 + 10) * 3 = 35.70 gross and 30.00
        // net. Dividing by 100.0 keeps the database from doing an integer division, which would
        // make the tax 0.
        const QString best_summen = QStringLiteral(
            "Select sum((Artikel.EK*(Artikel.MwSt_Satz/100.0)+Artikel.EK)*Bestellung.Menge) "
            ",sum(Artikel.EK*Bestellung.Menge )");
        const QString best_von = QStringLiteral("  From  Bestellung,Artikel  Where  Artikel.ID = "
                                                "Bestellung.Artikel_ID AND Bestellung.")
            + art.nummern_spalte + QStringLiteral(" = ") + nummer;
        QString sql = bestellung
            ? QString(best_summen
                      + QStringLiteral(",Sum(Artikel.Versandkosten*Bestellung.Menge),count("
                                       "Bestellung.id)")
                      + best_von)
            : QStringLiteral("Select sum(VK_GESAMT),sum(VK_GESAMT_netto),Sum(Versandkosten),count("
                             "id)  From  ")
                + art.positions_tabelle + QStringLiteral("  Where  ") + art.nummern_spalte
                + bedingung;
        Public::Datenbank_Multi_Abfrage(sql);
        // Taken out now because the queries of the loop below replace the row set. With 119.00
        // gross, 100.00 net and 5.90 shipping, the tax is 19,00 and the total 124,90.
        const QVariant g = feld(0), n = feld(1), s = feld(2);
        d.summe_mwst = (geld(g) - geld(n)).toGermanText(2, false);
        d.versandkosten_text = betrag_text(s);
        // Shipping is printed as 0,00 when there is none, unlike the other sums, which stay blank.
        if (d.versandkosten_text.isEmpty())
            d.versandkosten_text = QStringLiteral("0,00");
        d.gesamtbetrag = (geld(g) + geld(s)).toGermanText(2, false);

        Public::mwst_saetze_laden();
        // Built after mwst_saetze_laden, as it copies the loaded rates. The order fixes the slots
        // of mwst_betrag and mwst_netto: first rate, second rate, tax-free.
        const QStringList saetze {Public::MwSt_Satz_1, Public::MwSt_Satz_2, QStringLiteral("0")};
        for (int i = 0; i < 3; ++i) {
            // The rate is a number the program made; it still goes in as a bound value.
            QString gruppe = bestellung
                ? QString(best_summen + best_von + QStringLiteral(" AND Artikel.MWST_SATZ=?"))
                : QStringLiteral("Select sum(VK_GESAMT),sum(VK_GESAMT_netto) From  ")
                    + art.positions_tabelle + QStringLiteral("  Where  ") + art.nummern_spalte
                    + QStringLiteral(" = ") + nummer
                    + QStringLiteral(" AND MWST_SATZ=?     AND  Mandant_ID = ") + firma
                    + QStringLiteral(" ");
            Public::Datenbank_Multi_Abfrage(gruppe, {text::Val(saetze[i])});
            const QVariant gb = feld(0), gn = feld(1);
            // A sum over no rows is Null, so a rate that does not occur in the document keeps an
            // empty tax and net text instead of 0,00.
            if (!gb.isNull() && !gn.isNull())
                d.mwst_betrag[i] = (geld(gb) - geld(gn)).toGermanText(2, false);
            d.mwst_netto[i] = betrag_text(gn);
        }

        QString alle = bestellung
            ? QString(best_summen + best_von)
            : QStringLiteral("Select sum(VK_GESAMT),sum(VK_GESAMT_netto) From  ")
                + art.positions_tabelle + QStringLiteral("  Where  ") + art.nummern_spalte
                + QStringLiteral(" = ") + nummer + QStringLiteral("     AND  Mandant_ID = ") + firma
                + QStringLiteral(" ");
        Public::Datenbank_Multi_Abfrage(alle);
        // These two sums are without shipping, while `gesamtbetrag` includes it.
        d.summe_brutto = betrag_text(feld(0));
        d.summe_netto = betrag_text(feld(1));
    });
    return d;
}

bool beleg_als_pdf_erstellen(QString &pdf_ordner, QString &pdf_dateiname, QString &belegart,
                             QVariant &belegnummer, QVariant &empfaenger_id,
                             const QString &formularname, const QString &ausgabe_aktion,
                             int unbenutzt, const QString &anzeige_modus)
{
    Q_UNUSED(unbenutzt);
    // An empty number, or one that does not begin with digits, reads as 0 and ends here, before a
    // target is chosen or a folder made.
    const double zahl = text::Val(als_text(belegnummer));
    if (zahl == 0) {
        forms::MsgBox(QStringLiteral("Der Beleg kann nicht angezeigt werden. Bitte erst einen "
                                     "gültigen Datensatz auswählen."),
                      forms::vbExclamation | forms::vbOKOnly);
        return false;
    }
    // The drawing state is global and outlives a document, so the font size is set again for each
    // one.
    PDF_Stand.PDF_FontSize = 10;
    const QString nummer_text = als_text(belegnummer);

    // The numbered file names use the prefix of this document.
    nummern_praefix_bestimmen();

    if (!pdf_ziel_festlegen(pdf_ordner, pdf_dateiname, belegart, nummer_text, empfaenger_id,
                            formularname, ausgabe_aktion))
        return false;
    // A run that ends early leaves no run folder behind.
    bool lauf_fertig = false;
    // Put together only after pdf_ziel_festlegen has settled folder and name. `laufziel` and
    // `lauf_fertig` must stay declared before the guard, which refers to both when the function is
    // left.
    const QString laufziel = pdf_ordner + pdf_dateiname;
    const auto lauf_aufraeumen = qScopeGuard([&] {
        if (!lauf_fertig)
            laufdatei_entfernen(laufziel);
    });

    Belegart art;
    if (!belegart_bestimmen(belegart, art)) {
        Public::fehler_protokollieren(0, QStringLiteral("Unbekannte Belegart: ") + belegart, modul,
                                      QStringLiteral("nein"));
        return false;
    }
    // The caller's variable is changed too: "Auftrag_Nr" comes back as "Auftrag". This has to wait
    // until belegart_bestimmen has run, since it knows only the longer name.
    belegart = art.art;

    // A document that failed is never shown, printed, mailed or marked: the target is not
    // replaced (an empty file made for "speichern unter..." is removed).
    const auto abbrechen = [](const QString &ziel, const QString &meldung) {
        // An existing file with content is left as it is. The two target variables are emptied so
        // that later code does not find the failed document there. The answer is false in each
        // case, so callers can return it directly.
        if (ist_laufdatei(ziel))
            laufdatei_entfernen(ziel);
        else if (!ziel.isEmpty() && QFileInfo(ziel).isFile() && QFileInfo(ziel).size() == 0)
            QFile::remove(ziel);
        pdf_ziel_ordner.clear();
        pdf_ziel_datei.clear();
        forms::MsgBox(meldung, forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Beleg nicht erstellt"));
        return false;
    };
    // The runners' own boxes stay shut while the document reads and draws: it tells the user
    // once, and the log holds each failed statement.
    std::optional<Public::StilleFehler> still(std::in_place);

    const double id = text::Val(als_text(empfaenger_id));
    // The caller gets the recipient back as a number, with 0 for an empty or non-numeric value.
    empfaenger_id = id;
    Belegdaten daten = beleg_daten_lesen(art, zahl, id, formularname);
    daten.titel_text = art.art + QStringLiteral(" ") + nummern_praefix + nummer_text;
    // Has to come before any drawing: missing values are empty texts by now and could no longer be
    // told from values that are really empty.
    if (!daten.nicht_gelesen.isEmpty())
        return abbrechen(pdf_ordner.isEmpty() && pdf_dateiname.isEmpty()
                             ? QString()
                             : pdf_ordner + pdf_dateiname,
                         beleg_nicht_gelesen_text(daten.titel_text, daten.nicht_gelesen));
    // The text variables get a number only in the slot that fits the document type; "0" stands for
    // none.
    daten.re_nr_tv = art.art == QLatin1String("Rechnung") ? nummer_text : QStringLiteral("0");
    daten.ls_nr_tv = art.art == QLatin1String("Lieferschein") ? nummer_text : QStringLiteral("0");
    const QString fa = QStringLiteral("DataReport_") + formularname;
    // Replacing text variables may itself read from the database and reports a failure by
    // throwing. It runs outside schritt, so the exception is turned into the same message as the
    // other failed reads, naming what could not be read.
    try {
        for (int i = 1; i <= 4; ++i)
            daten.kopf_texte << textvariablen_ersetzen(
                art.adress_tabelle, id, daten.re_nr_tv, daten.ls_nr_tv,
                lesen(fa, QStringLiteral("Kopf_Freitext0") + QString::number(i)));
        for (int i = 1; i <= 7; ++i)
            daten.fuss_texte << textvariablen_ersetzen(
                art.adress_tabelle, id, daten.re_nr_tv, daten.ls_nr_tv,
                lesen(fa, QStringLiteral("Fuss_Freitext0") + QString::number(i)));
    } catch (const Public_Textvariablen::Lesefehler &f) {
        return abbrechen(laufziel, beleg_nicht_gelesen_text(daten.titel_text, {f.was()}));
    }

    pdf::qelPDF pdf;
    pdf.zeilenstandBinden(PDF_Stand);
    pdf.PDFTitle(daten.titel_text);

    const QString fonts = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts");
    // Without font metrics the run ends whatever the answer is, since the fonts have to be copied
    // by hand first. The guard above clears away the run folder.
    if (QDir(fonts).entryList({QStringLiteral("*.afm")}, QDir::Files).isEmpty()) {
        const int antwort = forms::MsgBox(
            QStringLiteral("Für die Erstellung von Rechnungen, usw. als PDF fehlen die benötigten "
                           "Schriftarten! Diese können von der Hersteller Seite herunter geladen "
                           "werden und müssen dann manuell nach ")
                + fonts
                + QStringLiteral(" kopiert werden. Alternativ kann ebenfalls eine aktuelle "
                                 "Komplett Installation das Problem ebenfalls lösen.\rSoll das "
                                 "Archiv mit den Schriften jetzt herunter geladen werden?"),
            forms::vbYesNo);
        if (antwort == forms::vbYes)
            schriften_anbieten(fonts);
        return false;
    }

    pdf.PDFFileName(pdf_ordner.isEmpty() && pdf_dateiname.isEmpty() ? QString()
                                                                    : pdf_ordner + pdf_dateiname);
    pdf.PDFLoadAfm(fonts);

    const QString ziel = pdf.PDFGetFileName();
    const QString beleg = daten.titel_text;
    // Each step draws on where the one before stopped, so after the first failure the rest are
    // skipped and the log names only the step that failed.
    bool gelungen = schritt(beleg, "kopf", [&] { seitenkopf_zeichnen(pdf, daten, fa); });
    gelungen = gelungen
        && schritt(beleg, "tabelle", [&] { artikeltabelle_zeichnen(pdf, daten, art, zahl, fa); });
    gelungen =
        gelungen && schritt(beleg, "summen", [&] { summen_und_fuss_zeichnen(pdf, daten, art); });
    gelungen =
        gelungen && schritt(beleg, "ende", [&] {
            PDF_Stand.PDF_PageNo = 1;
            pdf.PDFEndPage();
            // PDFEndDoc reports a failed write through its result. Throwing turns it into a failed
            // step, so the path and the cause reach the log.
            if (!pdf.PDFEndDoc())
                throw std::runtime_error(QString(QStringLiteral("PDF nicht geschrieben: ") + ziel
                                                 + QStringLiteral(": ") + pdf.fehler())
                                             .toStdString());
        });
    // Ends the quiet time before the output, so the runners may show their own boxes again while
    // printing or mailing. The early returns above end it by destroying the object.
    still.reset();
    if (!gelungen)
        return abbrechen(ziel, beleg_fehlgeschlagen_text(daten.titel_text));

    // Set before the output and not after it: from here on the file is complete and must stay,
    // because a viewer or mail window may still need it after this function returns.
    lauf_fertig = true;
    bool ausgegeben = false;
    // The step serves to log an exception, and its own result is not used. The return value is the
    // answer of pdf_ausgabe_verteilen, and it stays false if that throws.
    schritt(beleg, "ausgabe", [&] {
        ausgegeben =
            pdf_ausgabe_verteilen(pdf_ziel_ordner, pdf_ziel_datei, art.art, nummer_text,
                                  QString::number(id), formularname, ausgabe_aktion, anzeige_modus);
    });
    return ausgegeben;
}

QString beleg_nicht_gelesen_text(const QString &titel, const QStringList &was)
{
    // Used when data is missing; the parts come from `nicht_gelesen` and appear in brackets, for
    // example "(Firmendaten, Summen und MwSt.)". The "\r" characters are line breaks in the
    // message box.
    return QStringLiteral("Der Beleg \"") + titel
        + QStringLiteral("\" wurde nicht erstellt, weil seine Daten nicht vollständig aus der "
                         "Datenbank gelesen werden konnten (")
        + was.join(QStringLiteral(", "))
        + QStringLiteral("). Er wird weder angezeigt noch gedruckt, versendet oder als erstellt "
                         "markiert.\r\rEinzelheiten stehen im Fehlerprotokoll.");
}

QString beleg_fehlgeschlagen_text(const QString &titel)
{
    // Used when drawing or writing failed. It names no step, since that is recorded in the log
    // only.
    return QStringLiteral("Der Beleg \"") + titel
        + QStringLiteral("\" konnte nicht erstellt werden. Er wird weder angezeigt noch "
                         "gedruckt, versendet oder als erstellt markiert.\r\rEinzelheiten "
                         "stehen im Fehlerprotokoll.");
}

} // namespace public_pdf_tools
