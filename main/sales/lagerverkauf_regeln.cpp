/*
 * Holds the rules of the counter-sale window as free functions: which data field a box shows, how
 * its text is read and rewritten, where Return leads, what a sales type implies and how the
 * journal is queried. The box rules share one index, so a new box has to be entered in
 * feldindizes, datenfeld and, where it holds a number or money, in zahlenfeld and geldfeld. The
 * entries of the choice lists serve as keys: verkaufsart and online_adresse compare their exact
 * wording. Nothing here keeps changing state, and journal_abfrage only returns SQL with its values
 * for the caller to run.
 */
#include "main/sales/lagerverkauf_regeln.h"

#include "main/core/auktion_seiten.h"
#include "main/core/betraege.h"
#include "main/core/eingabehilfen.h"
#include "main/core/verkaufszeile.h"
#include "main/sales/verkauf_tmp.h"
#include "platform/text/vb.h"

namespace lagerverkauf {

// The indexes have gaps (15 to 49, 55 to 100), so a loop over the boxes has to run through this
// list instead of counting upwards. It is built at the first call and then shared by reference.
const QVector<int> &feldindizes()
{
    static const QVector<int> indizes = [] {
        QVector<int> v;
        for (int i = 0; i <= 14; ++i)
            v << i;
        for (int i = 50; i <= 54; ++i)
            v << i;
        for (int i = 101; i <= 125; ++i)
            v << i;
        return v;
    }();
    return indizes;
}

// The index less the first index of its block is the position in the list: 107 gives kunde.at(6),
// "Name". Adding or dropping an entry in the middle moves each later box to another field, so the
// lists have to keep 15, 5 and 25 entries in box order. An index in a gap gives an empty string.
QString datenfeld(int index)
{
    static const QStringList artikel = {"Menge",
                                        "EAN",
                                        "Artikel_Nr",
                                        "Artikel_Bezeichnung",
                                        "VK",
                                        "MwST_Satz",
                                        "VerkArtikel_Nr",
                                        "Einheit",
                                        "VK_brutto",
                                        "VK_GESAMT_netto",
                                        "Artikel_Hinweis1",
                                        "EK",
                                        "VK_GESAMT",
                                        "Bild1",
                                        "Artikel_Hinweis2"};
    // 53 and 54 share one field, as 13 and 102 share the name Bild1, so a field name cannot be
    // turned back into a single index.
    static const QStringList kosten = {"Angebotsgebuehr", "Verkaufsprovision", "Versandkosten",
                                       "Beschaffungskosten", "Beschaffungskosten"};
    static const QStringList kunde = {"Ku_Nr",
                                      "Bild1",
                                      "Kunde_Info1",
                                      "Kunde_Info2",
                                      "Kunde_Info3",
                                      "Anrede",
                                      "Name",
                                      "Name2",
                                      "Strasse",
                                      "PLZ",
                                      "Ort",
                                      "Land",
                                      "E_Mail",
                                      "Tel1",
                                      "Anrede_Liefer_Adr",
                                      "Name_Liefer_Adr",
                                      "Name2_Liefer_Adr",
                                      "Strasse_Liefer_Adr",
                                      "PLZ_Liefer_Adr",
                                      "Ort_Liefer_Adr",
                                      "Land_Liefer_Adr",
                                      "E_Mail_Liefer_Adr",
                                      "Tel1_Liefer_Adr",
                                      "Name_spez_Name",
                                      "Name_Liefer_Adr_Spez_Name"};
    if (index >= 0 && index <= 14)
        return artikel.at(index);
    if (index >= 50 && index <= 54)
        return kosten.at(index - 50);
    if (index >= 101 && index <= 125)
        return kunde.at(index - 101);
    return {};
}

// f_EK is not counted here although geldfeld treats it as money; feld_normalisieren therefore asks
// for it separately.
bool zahlenfeld(int index)
{
    switch (index) {
    case f_Menge:
    case f_VK:
    case f_MwSt:
    case f_VK_brutto:
    case f_Gesamt_netto:
    case f_Gesamt:
        return true;
    default:
        return index >= 50 && index <= 54;
    }
}

// Val gets a point as decimal sign, so "12,50" is handed over as "12.50". Unlike
// feld_normalisieren, this gives the caller no sign that the text was not a number.
double zahl(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return text::Val(t);
}

// Quantity and tax rate are numbers but not money, so they are missing here and keep their own
// notation in feld_normalisieren.
bool geldfeld(int index)
{
    switch (index) {
    case f_VK:
    case f_VK_brutto:
    case f_Gesamt_netto:
    case f_EK:
    case f_Gesamt:
        return true;
    default:
        return index >= f_Angebotsgebuehr && index <= f_Startpreis;
    }
}

// Only the display of money changes; any other text, numbers included, passes through untouched.
QString feld_zeigen(int index, const QString &text)
{
    return geldfeld(index) ? eingabe::geld_zeigen(text) : text;
}

// Brings a typed text into the notation of its box: money through geld_zeigen, the quantity in
// German notation, the rate with a decimal point. A rate typed as "7,5" becomes "7.5", an empty
// one "0". Text boxes return their text unchanged.
QString feld_normalisieren(int index, const QString &text)
{
    if (!zahlenfeld(index) && index != f_EK)
        return text;
    // A box that holds no number keeps it, so the line is refused naming the box; an empty one
    // stands for 0.
    const std::optional<posten::Dezimal> wert =
        text.trimmed().isEmpty() ? posten::Dezimal() : verkauf::feldzahl(text);
    if (!wert)
        return text;
    // Money has to be settled first, since the steps after the quantity are meant for the rate and
    // would leave an amount without its money format.
    if (geldfeld(index))
        return eingabe::geld_zeigen(wert->als_currency());
    if (index == f_Menge)
        // As the workstation writes numbers.
        return wert->deutsch();
    // Compares the value and not the text, so an empty box, which was read as a zero Dezimal, ends
    // here as "0".
    if (*wert == posten::Dezimal())
        return QStringLiteral("0");
    // The rate as typed, with "."; a grouped number in its stored form.
    return posten::Dezimal::lesen(text) ? QString(text).replace(QLatin1Char(','), QLatin1Char('.'))
                                        : wert->text();
}

// The result is either the index of the next box or one of the k codes, which stand for an action,
// so the caller has to tell them apart before setting the focus. From the EAN the path runs over
// Artikel_Nr, VerkArtikel_Nr, Menge, VK, VK_brutto and MwSt to kNaechsterArtikel.
int return_ziel(int index)
{
    switch (index) {
    case f_Menge:
        return f_VK;
    case f_EAN:
        return f_Artikel_Nr;
    case f_Artikel_Nr:
        return f_VerkArtikel_Nr;
    case f_VerkArtikel_Nr:
        return f_Menge;
    case f_VK:
        return f_VK_brutto;
    case f_VK_brutto:
        return f_MwSt;
    case f_MwSt:
        return kNaechsterArtikel;
    case f_Bezeichnung:
        return kArtikelsuche;
    case f_Tel1:
        return f_Bezeichnung;
    case f_Ku_Nr:
        return kKundensuche;
    default:
        return kTab;
    }
}

// Falls back to "1" when the earlier text is no number, zero or negative: "0" and "-2" both give
// "1". A positive quantity comes back as it was written, only trimmed, not reformatted.
QString menge_zurueck(const QString &vorher)
{
    const std::optional<posten::Dezimal> menge = posten::Dezimal::lesen(vorher);
    return menge && *menge > posten::Dezimal() ? vorher.trimmed() : QStringLiteral("1");
}

// The characters are removed wherever they stand, not just at the ends, so "(a b)" becomes "ab".
// It does not check whether the rest is an address.
QString email_bereinigen(const QString &adresse)
{
    QString a = adresse;
    for (QChar c : {QChar(u'('), QChar(u')'), QChar(u' '), QChar(u'\t')})
        a.remove(c);
    return a;
}

// --- Sales types ---------------------------------------------------------------------------

QStringList verkaufsarten()
{
    // Each entry has its branch in verkaufsart, which compares case-sensitively; a new or reworded
    // type has to be changed in both places.
    return {QStringLiteral("Angebot"),    QStringLiteral("Auftrag"),      QStringLiteral("Auktion"),
            QStringLiteral("Barverkauf"), QStringLiteral("Lagerverkauf"), QStringLiteral("Storno")};
}

namespace {

// The art appears in capitals in the heading only; the text after it is the same for the three
// regular types.
QString regulaer(const QString &art)
{
    return QStringLiteral("Regulärer Verkauf: ") + art.toUpper() + QLatin1Char('\r')
        + QStringLiteral(
               "Die Verkaufsarten Lagerverkauf, Barverkauf und Auktion sind normale Verkäufe, "
               "deren Umsatz bei gewählter Option [Rechnungsnummer erstellen]+Rechnungsstatus = "
               "[ERSTELLT] sofort gebucht wird. Im Modul Rechnungsabschluss können die Umsätze "
               "getrennt nach Verkaufsart dargestellt werden.")
        + QLatin1Char('\r')
        + QStringLiteral(
               "Mit Hilfe der Festgelegten Zahlungsfrist lässt sich im Modul Zahlungseingänge "
               "besser nach fälligen Zahlungen filtern. In der Kundenverwaltung können Stammkunden "
               "individuelle Zahlungsfristen zugeordnet werden, welche nach Auswahl des Kunden "
               "die Standardfristen überschreiben.");
}

} // namespace

// The last flag is true for Storno alone, the one before it for the three regular sales alone;
// quote and order have neither. The values are filled by position, so the order of the members of
// Verkaufsart matters here.
Verkaufsart verkaufsart(const QString &art)
{
    const QColor gruen(0, 255, 0), gelb(255, 255, 0);
    if (art == QLatin1String("Angebot"))
        return {QStringLiteral("Neues Angebot erstellen"), gelb,
                QStringLiteral("Mit einem Angebot werden keine Bestände und auch keine Verkäufe "
                               "gebucht."),
                false, false};
    if (art == QLatin1String("Auftrag"))
        return {QStringLiteral("Neuen Auftrag erstellen"), gelb,
                QStringLiteral(
                    "Mit einem Auftrag werden Bestände (bei aktivierter Bestandspflege in der "
                    "Konfiguration) bereits aus dem Lager ausgebucht, aber noch kein Verkauf "
                    "gebucht. Aufträge können später in einen Verkaufsvorgang übernommen werden "
                    "und dann kann eine Rechnung erstellt werden."),
                false, false};
    if (art == QLatin1String("Storno"))
        return {QStringLiteral("Neuer STORNO-Vorgang "), gruen,
                QStringLiteral("STORNIERUNG") + QLatin1Char('\r')
                    + QStringLiteral("Bei der Stornierung können Artikel wieder an das Lager "
                                     "zurück gegeben werden. Bestände werden wieder zugebucht. "
                                     "Artikelpreise als Negativ Eingabe in die Verkaufs "
                                     "Datenbank hinzugefügt."),
                false, true};
    if (art == QLatin1String("Lagerverkauf") || art == QLatin1String("Barverkauf")
        || art == QLatin1String("Auktion"))
        return {QStringLiteral("Neuer Verkauf (") + art + QLatin1Char(')'), gruen, regulaer(art),
                true, false};
    // An unknown or differently spelled type gives an empty description instead of an error.
    return {};
}

QString fenstertitel(const QString &art)
{
    return QStringLiteral("Lagerverkauf  [aktuelle Verkaufsart: ") + art + QLatin1Char(']');
}

// --- Payment kind ---------------------------------------------------------------------------

QStringList zahlungsarten()
{
    return {QStringLiteral("Überweisung"), QStringLiteral("BAR"), QStringLiteral("EC"),
            QStringLiteral("Paypal"), QStringLiteral("Kreditkarte")};
}

// An empty or blank setting becomes "Überweisung", and "bar" in any case becomes "BAR", the
// spelling of zahlungsarten. Other values are only trimmed and may therefore be missing from that
// list.
QString rueckzahlung_vorgabe(const QString &voreinstellung)
{
    const QString art = voreinstellung.trimmed();
    if (art.isEmpty())
        return QStringLiteral("Überweisung");
    if (art.compare(QLatin1String("BAR"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("BAR");
    return art;
}

// Only a Storno takes the refund kind; every other type, an unknown one included, takes the
// payment method.
QString zahlung_art(const QString &verkauf_art, const QString &zahlungsmethode,
                    const QString &rueckzahlung)
{
    return verkaufsart(verkauf_art).storno ? rueckzahlung : zahlungsmethode;
}

// --- Payment term ---------------------------------------------------------------------------

QStringList zahlungsziele()
{
    QStringList l;
    for (int i = 1; i <= 20; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    l << QStringLiteral("30") << QStringLiteral("45") << QStringLiteral("60")
      << QStringLiteral("90") << QStringLiteral("120") << QStringLiteral("180")
      << QStringLiteral("360");
    // Sorts as text, not by number: "120" comes between "12" and "13", and "360" between "30" and
    // "45". The leading zero keeps "02" ahead of "10".
    l.sort();
    return l;
}

// The date is not worked out from the days here; the caller has to pass a pair that belongs
// together.
QString zahlungsziel_info(const QDate &datum, const QString &tage)
{
    return QStringLiteral("Zahlungsziel Datum: ") + text::dateText(datum) + QLatin1Char('(') + tage
        + QStringLiteral(" Tage)");
}

// --- Journal --------------------------------------------------------------------------------

Abfrage journal_abfrage(Journalansicht ansicht, const QString &status, const QString &arbeitsplatz,
                        const QString &mitarbeiter, int mandant_id)
{
    // The values are bound by position, so each condition has to append its "?" and its value
    // together and in the same order. The sales view with workplace "K1", no employee, status
    // "OFFEN" and mandant 2 gives the values 2, 2, "K1%", "OFFEN".
    Abfrage a;
    if (ansicht == Journalansicht::verkaeufe) {
        a.sql = QStringLiteral(
            "SELECT Verkauf.ID, Verkauf.Rechnung_Nr, Verkauf.Lieferschein_Nr, Kunden.ID AS "
            "Kunde_ID, Kunden.Name, Verkauf.Menge, Verkauf.Artikel_Bezeichnung, "
            "Verkauf.VK_GESAMT, Verkauf.timestamp1 AS Datum, Mitarbeiter.Name AS Mitarbeiter "
            "FROM ((Verkauf INNER JOIN Kunden ON Kunden.ID = Verkauf.Kunde_ID) "
            "INNER JOIN Rechnung ON (Rechnung.Rechnung_Nr = Verkauf.Rechnung_Nr AND "
            "Rechnung.Mandant_ID = ?)) "
            "INNER JOIN Mitarbeiter ON Mitarbeiter.ID = Verkauf.Mitarbeiter_ID "
            "WHERE Verkauf.Mandant_ID = ?");
        // The mandant is bound twice, for the join and for the WHERE. Without the one in the join,
        // a sale would also meet another mandant's invoice of the same number and appear twice.
        a.werte << mandant_id << mandant_id;
        if (!arbeitsplatz.trimmed().isEmpty()) {
            a.sql += QStringLiteral(" AND Verkauf.Arbeitsplatz LIKE ?");
            a.werte << QString(arbeitsplatz + QLatin1Char('%'));
        }
        if (!mitarbeiter.trimmed().isEmpty()) {
            a.sql += QStringLiteral(" AND Mitarbeiter.Name LIKE ?");
            a.werte << QString(mitarbeiter + QLatin1Char('%'));
        }
    } else {
        // This view has neither Verkauf nor Mitarbeiter in its FROM, so the workplace and employee
        // filters have no effect on it.
        a.sql = QStringLiteral("SELECT Rechnung.ID, Rechnung.Rechnung_Nr, Rechnung.Status, "
                               "Rechnung.Ku_ID, Kunden.Name, Rechnung.timestamp1 AS Datum "
                               "FROM Rechnung INNER JOIN Kunden ON Kunden.ID = Rechnung.Ku_ID "
                               "WHERE Rechnung.Mandant_ID = ?");
        a.werte << mandant_id;
    }
    // Both views join Rechnung, so one condition serves them both. Any other status, an empty one
    // included, leaves the journal unfiltered.
    if (status == QLatin1String("OFFEN") || status == QLatin1String("ERSTELLT")) {
        a.sql += QStringLiteral(" AND Rechnung.Status = ?");
        a.werte << status;
    }
    // The ID decides between rows with the same timestamp, so their order stays the same from one
    // query to the next.
    a.sql += ansicht == Journalansicht::verkaeufe
        ? QStringLiteral(" ORDER BY Verkauf.timestamp1 DESC, Verkauf.ID DESC")
        : QStringLiteral(" ORDER BY Rechnung.timestamp1 DESC, Rechnung.ID DESC");
    return a;
}

// --- Marketplace addresses ------------------------------------------------------------------

namespace {

// Shared by online_tools and online_adresse, so the entry shown and the entry compared cannot
// drift apart.
const QString froogle = QStringLiteral("ähnliche Artikel bei Froogle (froogle.google.de) suchen");

// An address of base and fixed query text with the value appended percent-encoded, so a value
// cannot add parameters or leave the query.
QUrl mit_wert(const QString &basis, const QString &abfrage, const QString &wert)
{
    // The value "rot & blau" arrives as "rot%20%26%20blau", its "&" no longer a separator. Base
    // and query text are not encoded here and have to be valid URL text already, since strict mode
    // gives an invalid URL otherwise.
    return QUrl::fromEncoded(
        basis.toUtf8() + '?' + abfrage.toUtf8() + QUrl::toPercentEncoding(wert), QUrl::StrictMode);
}

} // namespace

// The first entry is a prompt and the empty ones are gaps in the list; online_adresse has no
// address for them.
QStringList online_tools()
{
    return {QStringLiteral("Bitte wählen"),
            QStringLiteral("VerkArtikel Nr bei EBAY aufrufen"),
            QStringLiteral("ähnliche Artikel bei EBAY suchen"),
            QString(),
            QStringLiteral("bisherige Bewertungen von Name_Spezial"),
            QStringLiteral("Angebote von Name_Spezial bei EBAY"),
            QString(),
            froogle,
            QString()};
}

// The wording of the entry selects the page, so a text changed in online_tools has to be changed
// here too. The value is not checked for being empty.
QUrl online_adresse(const QString &eintrag, const QString &wert)
{
    if (eintrag == QLatin1String("VerkArtikel Nr bei EBAY aufrufen"))
        return auktion::adresse(auktion::Seite::artikel, wert);
    // The "ä" needs QStringLiteral: QLatin1String would read its two UTF-8 bytes as two
    // characters, and the entry would never match.
    if (eintrag == QStringLiteral("ähnliche Artikel bei EBAY suchen"))
        return auktion::adresse(auktion::Seite::suche, wert);
    if (eintrag == QLatin1String("bisherige Bewertungen von Name_Spezial"))
        return auktion::adresse(auktion::Seite::bewertungen, wert);
    if (eintrag == QLatin1String("Angebote von Name_Spezial bei EBAY"))
        return auktion::adresse(auktion::Seite::andere_artikel, wert);
    if (eintrag == froogle)
        return mit_wert(QStringLiteral("https://www.google.de/froogle"), QStringLiteral("q="),
                        wert);
    // The empty URL tells the caller that the entry opens no page.
    return {};
}

} // namespace lagerverkauf
