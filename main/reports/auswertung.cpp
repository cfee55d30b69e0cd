/*
 * Turns the choices of an evaluation window into SQL, reads the sums and prepares them for text
 * and chart. An Abfrage collects table, column, condition and order texts, with the bound values
 * in a separate list; abfrage_bauen() fills it from the filters and standardauswertung() from a
 * preset number. liste() makes the row query from it, while summen_lesen() runs a grouped query
 * over the same tables, condition and values. Wrong input comes back as a Meldung in the variant
 * instead of a query. Placeholders and values must be added in the same order throughout, because
 * they are matched by position only.
 */
#include "main/reports/auswertung.h"

#include "main/core/eingabehilfen.h"
#include "main/core/verbindung.h"
#include "main/core/verkaufszeile.h"
#include "main/reports/monatsstatistik.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/chart/rmchart.h"

#include <QMap>

namespace auswertung {

namespace {

const QString titel_eingabe = QStringLiteral("Auswertung - Eingabe prüfen");

Meldung eingabefehler(const QString &text)
{
    return {text, titel_eingabe};
}

// Verkauf with its invoice in its own company and its customer, if any.
QString basistabellen(bool artikel)
{
    // The article table is joined only for a category filter. An inner join drops sale lines
    // without an article row, so joining it without need would change the result.
    QString t = monatsstatistik::rechnungszeilen_tabellen();
    if (artikel)
        t += QStringLiteral(" INNER JOIN Artikel ON Verkauf.ART_ID = Artikel.ID");
    return t;
}

// Has to name the same tables as the join text of basistabellen() for the same flag.
QString basisliste(bool artikel)
{
    return artikel ? QStringLiteral("Verkauf,Rechnung,Kunden,Artikel")
                   : QStringLiteral("Verkauf,Rechnung,Kunden");
}

// Shared by the filtered list and preset 1. Profit is the net line total minus purchase price
// times quantity: net 50 with a purchase price of 12 and a quantity of 3 leaves 14.
const QString listenspalten = QStringLiteral(
    "Verkauf.VK_Gesamt, Verkauf.VK_Gesamt_netto, Verkauf.MwSt, Verkauf.MwSt_Satz, "
    "Verkauf.Angebotsgebuehr, Verkauf.Verkaufsprovision, Verkauf.Versandkosten, "
    "Verkauf.Artikel_Nr, Verkauf.Artikel_Bezeichnung, Verkauf.EK * Verkauf.Menge AS EK_Gesamt, "
    "Verkauf.VK_Gesamt_netto - Verkauf.EK * Verkauf.Menge AS Gewinn");

// A text filter: " AND column op ?" with the value bound; nothing for an unknown operator.
void textfilter(Abfrage &a, const QString &spalte, const QString &op, const QString &text)
{
    // The column name becomes part of the SQL text, so callers pass fixed names or names they have
    // checked; the search text is only ever bound. A condition and its value are added together,
    // which keeps both in step.
    if (op == QLatin1String("lautet genau")) {
        a.bedingung += QStringLiteral(" AND ") + spalte + QStringLiteral(" = ?");
        a.werte << text;
    } else if (op == QLatin1String("lautet nicht")) {
        // A line without the value (a sale without a customer row) is not the value either.
        a.bedingung += QStringLiteral(" AND (") + spalte + QStringLiteral(" IS NULL OR ") + spalte
            + QStringLiteral(" <> ?)");
        a.werte << text;
    } else if (op == QStringLiteral("enthält")) {
        a.bedingung += QStringLiteral(" AND ") + spalte + QStringLiteral(" LIKE ?");
        a.werte << QString(QStringLiteral("%") + text + QStringLiteral("%"));
    } else if (op == QStringLiteral("enthält nicht")) {
        // A NULL column makes NOT LIKE yield NULL, and the row would be lost; the IS NULL test
        // keeps it.
        a.bedingung += QStringLiteral(" AND (") + spalte + QStringLiteral(" IS NULL OR ") + spalte
            + QStringLiteral(" NOT LIKE ?)");
        a.werte << QString(QStringLiteral("%") + text + QStringLiteral("%"));
    } else if (op == QLatin1String("beginnt mit")) {
        a.bedingung += QStringLiteral(" AND ") + spalte + QStringLiteral(" LIKE ?");
        a.werte << QString(text + QStringLiteral("%"));
    }
}

void enthaelt(Abfrage &a, const QString &spalte, const QString &text)
{
    // An empty text means that the user set no filter. It is not a search for empty values.
    if (!text.isEmpty())
        textfilter(a, spalte, QStringLiteral("enthält"), text);
}

// The same rule for an exact match: an empty text adds neither a condition nor a value.
void gleich(Abfrage &a, const QString &spalte, const QString &text)
{
    if (!text.isEmpty())
        textfilter(a, spalte, QStringLiteral("lautet genau"), text);
}

void zeitraum(Abfrage &a, const QString &spalte, const QDateTime &von, const QDateTime &bis)
{
    // The start is included and the end is not, so adjoining periods neither overlap nor leave a
    // gap. Callers pass the first moment after the period as bis.
    a.bedingung += QStringLiteral(" AND ") + spalte + QStringLiteral(" >= ? AND ") + spalte
        + QStringLiteral(" < ?");
    a.werte << von << bis;
}

// A whole number of `stellen` digits at most between 0 and `max`.
std::optional<int> uhrzahl(const QString &text, int max)
{
    // "7" and "07" both give 7. "24" fails for hours because max is 23, and "+5" fails because the
    // first character has to be a digit although toInt() would accept it.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0 || n > max || !t.front().isDigit())
        return std::nullopt;
    return n;
}

std::optional<QDateTime> zeitpunkt(const QDate &tag, const QString &stunde, const QString &minute)
{
    // The date and both numbers have to be valid; a single wrong part leaves the whole moment
    // empty rather than falling back to midnight.
    const auto h = uhrzahl(stunde, 23);
    const auto m = uhrzahl(minute, 59);
    if (!tag.isValid() || !h || !m)
        return std::nullopt;
    return QDateTime(tag, QTime(*h, *m));
}

bool ist_ganzzahl(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // isDigit() also accepts digits of other scripts, so the code is limited to ASCII as well.
        // An empty text is not a number here.
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

const QStringList &sortierspalten()
{
    // Serves as the choice for the user and as the list of permitted ORDER BY texts in
    // abfrage_bauen(). The first entry is the default when no order is chosen.
    static const QStringList s = {QStringLiteral("verkauf.timestamp1"),
                                  QStringLiteral("Verkauf.VK_Gesamt"),
                                  QStringLiteral("MwSt_Satz"),
                                  QStringLiteral("Verkauf.Angebotsgebuehr"),
                                  QStringLiteral("verkauf.Verkaufsprovision"),
                                  QStringLiteral("verkauf.Versandkosten"),
                                  QStringLiteral("Verkauf.Artikel_Nr"),
                                  QStringLiteral("Verkauf.Artikel_Bezeichnung"),
                                  QStringLiteral("Verkauf.EK"),
                                  QStringLiteral("Verkauf.Arbeitsplatz"),
                                  QStringLiteral("Verkauf.Mitarbeiter_ID")};
    return s;
}

const QStringList &datumsvorgaben()
{
    // abfrage_bauen() compares these texts literally, so a wording changed here has to be changed
    // there too. "ALLE" matches no branch and sets no period.
    static const QStringList d = {QStringLiteral("ALLE"),
                                  QStringLiteral("von Datum bis Datum"),
                                  QStringLiteral("Heute"),
                                  QStringLiteral("Gestern"),
                                  QStringLiteral("letzte 7 Tage"),
                                  QStringLiteral("letzte 30 Tage"),
                                  QStringLiteral("letzte 180 Tage"),
                                  QStringLiteral("letzte 360 Tage")};
    return d;
}

const QStringList &standardauswertungen()
{
    // The position decides the meaning: the first entry is number 1 of standardauswertung(), the
    // last is number 6. Reordering the texts without the number would show the wrong evaluation.
    static const QStringList s = {
        QStringLiteral("Umsatz Summen Verkäufe des aktuell angemeldeten Mitarbeiter"),
        QStringLiteral("Renner Liste - Gesamtumsatz, Gewinn und Menge der 50 bestverkauften "
                       "Artikel (höchster brutto Gesamtumsatz)"),
        QStringLiteral("Renner Liste - Gesamtumsatz, Gewinn und Menge der 50 bestverkauften "
                       "Artikel (meist verkaufte Stückzahl)"),
        QStringLiteral("Renner Liste - Gesamtumsatz, Gewinn und Menge der 50 bestverkauften "
                       "Artikel (mit höchstem Gewinn)"),
        QStringLiteral("Penner Liste - Gesamtumsatz, Gewinn und Menge der 50 schlecht "
                       "verkauftesten Artikel Artikel (niedrigster brutto Gesamtumsatz)"),
        QStringLiteral("Penner Liste - Gesamtumsatz, Gewinn und Menge der 50 schlecht "
                       "verkauftesten Artikel (niedrigste verkaufte Stückzahlen)")};
    return s;
}

QString Abfrage::liste() const
{
    // The parts bring their own leading blanks. A ranking keeps GROUP BY, ORDER BY and LIMIT
    // together in gruppierung and leaves reihenfolge empty; a plain list does the opposite.
    return QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM ") + tabellen
        + QStringLiteral(" WHERE ") + bedingung + gruppierung + reihenfolge;
}

std::variant<Zeitraum, Meldung> zeitraum_lesen(const QDate &von_tag, const QString &von_stunde,
                                               const QString &von_minute, const QDate &bis_tag,
                                               const QString &bis_stunde, const QString &bis_minute)
{
    const auto von = zeitpunkt(von_tag, von_stunde, von_minute);
    const auto bis = zeitpunkt(bis_tag, bis_stunde, bis_minute);
    if (!von || !bis)
        return eingabefehler(QStringLiteral(
            "Bitte geben Sie Beginn und Ende als Datum mit Stunde (0 bis 23) und Minute (0 bis "
            "59) ein."));
    // The end minute belongs to the period. An entry of 23:59 becomes 00:00 of the next day, which
    // fits the "less than" comparison in zeitraum().
    return Zeitraum {*von, bis->addSecs(60)};
}

// Adds one condition per filter in use and returns at the first input it cannot read. The time
// comes in as a parameter, so the relative periods depend on the caller's clock value.
std::variant<Abfrage, Meldung> abfrage_bauen(const Filter &f, qint64 mandant,
                                             const QDateTime &jetzt)
{
    Abfrage a;
    // The category text alone decides whether the article table takes part; the check of the
    // category number below relies on the same flag.
    const bool artikel = !f.kategorie.isEmpty();
    a.tabellen = basistabellen(artikel);
    a.tabellenliste = basisliste(artikel);
    a.spalten = listenspalten
        + QStringLiteral(", Verkauf.Rechnung_Nr, Verkauf.Verkauf_Datum, Verkauf.Verkauf_Zeit");
    // The company on the invoice side, so the engine walks the period's invoices and their lines
    // by number (on the line side SQLite would walk the company's lines once per invoice).
    a.bedingung = QStringLiteral("Rechnung.Mandant_ID = ?");
    a.werte << mandant;

    static const QStringList zahlungen = {QStringLiteral("GEBUCHT"), QStringLiteral("STORNIERT"),
                                          QStringLiteral("MAHNUNG_1"), QStringLiteral("MAHNUNG_2"),
                                          QStringLiteral("OFFEN")};
    // Only known states filter. Any other text, such as an entry for all, leaves the condition
    // out.
    if (zahlungen.contains(f.zahlung_status))
        gleich(a, QStringLiteral("Rechnung.Zahlung_Status"), f.zahlung_status);
    if (f.rechnung_status == QLatin1String("OFFEN")
        || f.rechnung_status == QLatin1String("ERSTELLT"))
        gleich(a, QStringLiteral("Rechnung.Status"), f.rechnung_status);
    if (f.verkaufsart == QLatin1String("Barverkauf")
        || f.verkaufsart == QLatin1String("Lagerverkauf")
        || f.verkaufsart == QLatin1String("Auktion"))
        gleich(a, QStringLiteral("Verkauf.Verkauf_Art"), f.verkaufsart);

    // The invoice date once the invoice is created; else the moment its row was written.
    const QString datumsspalte = f.rechnung_status == QLatin1String("ERSTELLT")
        ? QStringLiteral("Rechnung.Rechnung_Datum")
        : QStringLiteral("Rechnung.timestamp1");
    // Periods run from midnight to midnight: heute is the start of the current day and morgen the
    // excluded end.
    const QDateTime heute(jetzt.date(), QTime(0, 0));
    const QDateTime morgen = heute.addDays(1);
    if (f.datum == QLatin1String("von Datum bis Datum")) {
        // A missing start with a given end has its own message. If both are missing,
        // zeitraum_lesen() reports the general one.
        if (!f.von_tag.isValid() && f.bis_tag.isValid())
            return Meldung {QStringLiteral("Bitte zuerst das Suchdatum auswählen!"),
                            QStringLiteral("Abbruch - Suche")};
        const auto z = zeitraum_lesen(f.von_tag, f.von_stunde, f.von_minute, f.bis_tag,
                                      f.bis_stunde, f.bis_minute);
        if (const auto *m = std::get_if<Meldung>(&z))
            return *m;
        const Zeitraum &zr = std::get<Zeitraum>(z);
        zeitraum(a, datumsspalte, zr.von, zr.bis);
    } else if (f.datum == QLatin1String("Heute")) {
        zeitraum(a, datumsspalte, heute, morgen);
    } else if (f.datum == QLatin1String("Gestern")) {
        zeitraum(a, datumsspalte, heute.addDays(-1), heute);
    } else if (f.datum.startsWith(QLatin1String("letzte "))) {
        static const QMap<QString, int> tage = {{QStringLiteral("letzte 7 Tage"), 7},
                                                {QStringLiteral("letzte 30 Tage"), 30},
                                                {QStringLiteral("letzte 180 Tage"), 180},
                                                {QStringLiteral("letzte 360 Tage"), 360}};
        // The period runs up to the end of today. On the 15th, "letzte 7 Tage" starts on the 8th
        // at 00:00 and ends before the 16th, so it covers today and the seven days before it.
        if (tage.contains(f.datum))
            zeitraum(a, datumsspalte, heute.addDays(-tage.value(f.datum)), morgen);
    }

    const QString kunde = f.kunde_text.trimmed();
    if (!kunde.isEmpty() && !f.kunde_spalte.trimmed().isEmpty()) {
        // The customer number is compared for equality, whatever operator is chosen. It has to be
        // digits because it is bound as a number.
        if (f.kunde_spalte == QLatin1String("ID")) {
            if (!ist_ganzzahl(kunde))
                return eingabefehler(
                    QStringLiteral("Bitte geben Sie als Kunden-ID eine ganze Zahl ein."));
            a.bedingung += QStringLiteral(" AND Kunden.ID = ?");
            // Bound as a 64-bit number, after the check above has ruled out signs, blanks and
            // letters inside the text.
            a.werte << kunde.toLongLong();
        } else if (f.kunde_spalte == QLatin1String("Name")
                   || f.kunde_spalte == QLatin1String("Name2")) {
            textfilter(a, QStringLiteral("Kunden.") + f.kunde_spalte, f.kunde_operator,
                       f.kunde_text);
        }
    }
    // Translates the labels shown to the user into column names, so no label text reaches the SQL.
    // An unknown label means no contact filter.
    static const QMap<QString, QString> kontakte = {
        {QStringLiteral("E-Mail"), QStringLiteral("Kunden.E_Mail")},
        {QStringLiteral("Telefon"), QStringLiteral("Kunden.Tel1")},
        {QStringLiteral("Fax"), QStringLiteral("Kunden.fax")},
        {QStringLiteral("Mobil"), QStringLiteral("Kunden.mobil")},
        {QStringLiteral("Telefon2"), QStringLiteral("Kunden.Tel2")}};
    if (!f.kontakt_text.trimmed().isEmpty() && kontakte.contains(f.kontakt_spalte))
        textfilter(a, kontakte.value(f.kontakt_spalte), f.kontakt_operator, f.kontakt_text);
    if (!f.stadtteil_text.trimmed().isEmpty())
        textfilter(a, QStringLiteral("Kunden.stadtteil"), f.stadtteil_operator, f.stadtteil_text);
    if (!f.land_text.trimmed().isEmpty())
        textfilter(a, QStringLiteral("Kunden.land"), f.land_operator, f.land_text);
    const QString plz = f.plz_text.trimmed();
    if (!plz.isEmpty()) {
        // A postcode is digits; its leading zeros count.
        if (!ist_ganzzahl(plz))
            return eingabefehler(QStringLiteral("Bitte geben Sie die PLZ nur mit Ziffern ein."));
        textfilter(a, QStringLiteral("Kunden.PLZ"), f.plz_operator, plz);
    }
    if (!f.ort_text.trimmed().isEmpty())
        textfilter(a, QStringLiteral("Kunden.Ort"), f.ort_operator, f.ort_text.trimmed());
    // Needs both a name other than "ALLE" and a positive number. The name is recorded in the query
    // only when the filter is really applied.
    if (f.mitarbeiter != QLatin1String("ALLE") && f.mitarbeiter_id > 0) {
        a.bedingung += QStringLiteral(" AND Verkauf.Mitarbeiter_ID = ?");
        a.werte << f.mitarbeiter_id;
        a.mitarbeiter = f.mitarbeiter;
    }
    enthaelt(a, QStringLiteral("Verkauf.Arbeitsplatz"), f.arbeitsplatz);
    enthaelt(a, QStringLiteral("Verkauf.Artikel_Bezeichnung"), f.artikelbezeichnung);
    gleich(a, QStringLiteral("Verkauf.EAN"), f.ean);
    gleich(a, QStringLiteral("Verkauf.Artikel_Nr"), f.artikel_nr);
    enthaelt(a, QStringLiteral("Verkauf.Lagerort"), f.lagerort);
    if (!f.vk_brutto.trimmed().isEmpty()) {
        // The text goes through the shared number reader, and one that is no number ends the
        // building with a message instead of being ignored.
        const auto preis = eingabe::zahl_lesen(f.vk_brutto);
        if (!preis)
            return eingabefehler(
                QStringLiteral("Bitte geben Sie beim VK Brutto einen Betrag ein (z. B. 12,50)."));
        a.bedingung += QStringLiteral(" AND Verkauf.VK_brutto = ?");
        a.werte << preis->toVariant();
    }
    if (artikel) {
        // The number becomes part of the column name, as in Artikel.Kategorie2, so it is checked
        // before the text is put together.
        if (f.kategorie_nr < 1 || f.kategorie_nr > 3)
            return eingabefehler(QStringLiteral("Bitte wählen Sie die Kategorie 01, 02 oder 03."));
        enthaelt(a, QStringLiteral("Artikel.Kategorie") + QString::number(f.kategorie_nr),
                 f.kategorie);
    }

    QString spalte;
    // The order cannot be bound as a value. The input is therefore only looked up, without regard
    // to case, and the spelling from the list goes into the SQL.
    for (const QString &s : sortierspalten()) {
        if (s.compare(f.sortierung.trimmed(), Qt::CaseInsensitive) == 0)
            spalte = s;
    }
    if (f.sortierung.trimmed().isEmpty())
        spalte = sortierspalten().front();
    // Reached only with a text that is not empty and not in the list; an empty one has already
    // received the default.
    if (spalte.isEmpty())
        return eingabefehler(
            QStringLiteral("Bitte wählen Sie die Sortierung aus der Liste der Spalten."));
    // The list entry has no table name; the prefix makes the column unambiguous among the joined
    // tables.
    if (spalte == QLatin1String("MwSt_Satz"))
        spalte = QStringLiteral("Verkauf.MwSt_Satz");
    // The line number as last criterion gives rows with equal values the same order on every run.
    a.reihenfolge = QStringLiteral(" ORDER BY ") + spalte
        + (f.absteigend ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))
        + QStringLiteral(", Verkauf.ID");
    return a;
}

// Number 1 returns the sale lines of one employee, the numbers 2 to 6 return rankings of 50
// articles. The rankings need no customer or invoice data and read the sales table alone.
Abfrage standardauswertung(int nr, const Zeitraum &z, qint64 mandant, qint64 mitarbeiter_id)
{
    Abfrage a;
    if (nr == 1) {
        a.tabellen = basistabellen(false);
        a.tabellenliste = basisliste(false);
        a.spalten = listenspalten;
        a.bedingung = QStringLiteral("Rechnung.Mandant_ID = ?");
        a.werte << mandant;
        zeitraum(a, QStringLiteral("Rechnung.timestamp1"), z.von, z.bis);
        // Appended after the period, so the values stand in the order company, start, end,
        // employee.
        a.bedingung += QStringLiteral(" AND Verkauf.Mitarbeiter_ID = ?");
        a.werte << mitarbeiter_id;
        a.reihenfolge = QStringLiteral(" ORDER BY Verkauf.timestamp1 DESC, Verkauf.ID");
        return a;
    }
    a.tabellen = QStringLiteral("Verkauf");
    a.tabellenliste = a.tabellen;
    // The rankings sort by column position: 3 is the gross total, 5 the count and 6 the profit.
    // Inserting or moving a column here means adapting the positions in ordnung.
    a.spalten = QStringLiteral(
        "Verkauf.Artikel_Bezeichnung, SUM(Verkauf.VK_Gesamt_netto) AS Netto_Gesamtumsatz, "
        "SUM(Verkauf.VK_Gesamt) AS Brutto_Gesamtumsatz, SUM(Verkauf.MwSt) AS MwSt_Gesamt, "
        "COUNT(Verkauf.ID) AS Anzahl, SUM(Verkauf.VK_Gesamt_netto) - SUM(Verkauf.EK * "
        "Verkauf.Menge) AS Gewinn");
    a.bedingung = QStringLiteral("Verkauf.Mandant_ID = ?");
    a.werte << mandant;
    zeitraum(a, QStringLiteral("Verkauf.timestamp1"), z.von, z.bis);
    // Keeps lines whose names begin with "Rabatt " or "STORNO " out of the list of the lowest
    // gross totals. NOT LIKE also drops lines without a name.
    if (nr == 5) {
        a.bedingung += QStringLiteral(
            " AND Verkauf.Artikel_Bezeichnung NOT LIKE ? AND Verkauf.Artikel_Bezeichnung NOT "
            "LIKE ?");
        a.werte << QStringLiteral("Rabatt %") << QStringLiteral("STORNO %");
    }
    // The two empty entries let nr serve directly as the index. The clamp keeps a number outside
    // the range within the array: 0 is treated as 2 and 9 as 6.
    static const char *const ordnung[] = {"", "", "3 DESC", "5 DESC", "6 DESC", "3 ASC", "5 ASC"};
    // The article name breaks ties before LIMIT cuts the list, so the same 50 rows remain each
    // time.
    a.gruppierung = QStringLiteral(" GROUP BY Verkauf.Artikel_Bezeichnung ORDER BY ")
        + QLatin1String(ordnung[std::clamp(nr, 2, 6)])
        + QStringLiteral(", Verkauf.Artikel_Bezeichnung LIMIT 50");
    return a;
}

// Has three results: no rate for an empty text, a message for a text that is no number or is
// negative, and otherwise the rate. A typed 0 is a rate and differs from an empty field.
std::variant<std::optional<Currency>, Meldung> satz_lesen(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::optional<Currency>();
    const auto satz = posten::Dezimal::lesen(t);
    if (!satz || *satz < posten::Dezimal())
        return eingabefehler(QStringLiteral("Bitte geben Sie den MwSt.-Satz als Zahl ein (z. B. "
                                            "19 oder 7,5)."));
    return std::optional<Currency>(satz->als_currency());
}

// Uses tables and condition unchanged, so the values of the query fit without change; its order
// and grouping are left out. The result has one row per rate, with lines without a rate in a group
// of their own. summen_lesen() reads the columns by index, 0 for the rate up to 8 for the line
// count.
QString summenabfrage(const Abfrage &abfrage)
{
    return QStringLiteral("SELECT Verkauf.MwSt_Satz, SUM(Verkauf.VK_Gesamt), "
                          "SUM(Verkauf.VK_Gesamt_netto), SUM(Verkauf.MwSt), "
                          "SUM(Verkauf.Angebotsgebuehr), SUM(Verkauf.Verkaufsprovision), "
                          "SUM(Verkauf.Versandkosten), SUM(Verkauf.EK * Verkauf.Menge), "
                          "COUNT(*) FROM ")
        + abfrage.tabellen + QStringLiteral(" WHERE ") + abfrage.bedingung
        + QStringLiteral(" GROUP BY Verkauf.MwSt_Satz");
}

Summen summen_lesen(const Abfrage &abfrage, const std::optional<Currency> &satz1,
                    const std::optional<Currency> &satz2)
{
    // Declared before the record set, so it is destroyed after it and stays available while the
    // rows are read.
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung);
    ado::Recordset rs = verbindung.Execute(summenabfrage(abfrage), abfrage.werte);
    const auto geld = [&rs](int feld) {
        // A field from which no amount can be made, such as a sum over nothing but NULL, counts as
        // zero.
        return Currency::fromVariant(rs.Fields(feld).Value()).value_or(Currency());
    };
    // Rates in ten-thousandths: 160000 is 16, followed by 7, 19, 10 and 20. Net amounts at these
    // rates do not count towards netto_andere.
    static const std::array<Currency, 5> feste_saetze = {
        Currency::fromTenThousandths(160000), Currency::fromTenThousandths(70000),
        Currency::fromTenThousandths(190000), Currency::fromTenThousandths(100000),
        Currency::fromTenThousandths(200000)};
    Summen s;
    Currency ek1, ek2;
    for (; !rs.Eof(); rs.MoveNext()) {
        // A line without rate counts among the other rates only.
        const bool mit_satz = !rs.Fields(0).Value().isNull();
        const Currency satz = mit_satz ? geld(0) : Currency();
        const Teil t {geld(1), geld(2), geld(3)};
        s.gesamt.brutto += t.brutto;
        s.gesamt.netto += t.netto;
        s.gesamt.mwst += t.mwst;
        s.angebotsgebuehr += geld(4);
        s.verkaufsprovision += geld(5);
        s.versandkosten += geld(6);
        const Currency ek = geld(7).rounded(4);
        s.ek += ek;
        s.zeilen += rs.Fields(8).Value().toLongLong();
        // Adds the current row to one of the two rate totals; the overall totals were already
        // raised above, whatever the rate.
        const auto addieren = [&t](Teil &ziel) {
            ziel.brutto += t.brutto;
            ziel.netto += t.netto;
            ziel.mwst += t.mwst;
        };
        // Both comparisons are independent, so a row counts in both totals when the same rate was
        // entered twice. Without an entered rate the total stays zero.
        if (mit_satz && satz1 && satz == *satz1) {
            addieren(s.satz1);
            ek1 += ek;
        }
        if (mit_satz && satz2 && satz == *satz2) {
            addieren(s.satz2);
            ek2 += ek;
        }
        if (!mit_satz
            || std::find(feste_saetze.begin(), feste_saetze.end(), satz) == feste_saetze.end())
            s.netto_andere += t.netto;
    }
    // The purchase total with the rate's VAT: ek × (100 + rate) / 100, to cents.
    const auto mit_mwst = [](Currency ek, const std::optional<Currency> &satz) {
        // Without a rate there are no matching rows, so the purchase total has nothing to add for
        // it.
        if (!satz)
            return Currency();
        // Works in whole ten-thousandths: for 19% this is (190000 + 1000000) / 100 = 11900, the
        // factor 1.19, and a purchase total of 50.00 becomes 59.50. The integer division cuts off
        // decimals of the rate after the second.
        const posten::Dezimal faktor = posten::Dezimal::zehntausendstel(
            (satz->tenThousandths() + 100 * Currency::Scale) / 100);
        return posten::Dezimal::aus_currency(ek).mal(faktor).als_currency().rounded(2);
    };
    // Each rate's part is rounded to cents before the two are added, so the sum equals the rounded
    // parts.
    s.ek_mit_mwst = mit_mwst(ek1, satz1) + mit_mwst(ek2, satz2);
    return s;
}

QString betrag(Currency wert)
{
    // Two decimals and grouped thousands, so 1234.5 is shown as 1.234,50.
    return wert.toGermanText(2, true);
}

// Draws the net amounts of the first rate, the second rate and the other rates as one pie. The two
// rate texts are used for the caption only; the sizes come from the sums, so both have to belong
// to the same evaluation.
void netzanteile_zeichnen(chart::RMChart &grafik, const QString &satz1, const QString &satz2,
                          const Summen &s)
{
    // The chart reads its data with a decimal point and no grouping.
    const auto wert = [](Currency c) {
        // Ungrouped text contains no point, so replacing the comma is enough: 1234,50 becomes
        // 1234.50.
        return c.toGermanText(2, false).replace(QLatin1Char(','), u'.');
    };
    grafik.show();
    // Clears the previous drawing before properties, region and series are set again, since the
    // chart object is reused between evaluations.
    grafik.Reset();
    grafik.SetProperties(
        {.width = 210, .height = 150, .backColor = -984833, .font = QStringLiteral("Tahoma")});
    chart::Region &bereich = grafik.AddRegion({.left = 5,
                                               .top = -5,
                                               .width = -5,
                                               .height = -5,
                                               .footer = QStringLiteral(" Relation ") + satz1
                                                   + QStringLiteral("% (blau) zu ") + satz2
                                                   + QStringLiteral(" % (rot) MwSt. Verkäufe")});
    // The first rate blue and the second red, as the caption tells the reader.
    bereich.AddPieSeries(
        {.valueColors = {-5192482, -5103070, -16751616, -1015680},
         .data = wert(s.satz1.netto) + u'*' + wert(s.satz2.netto) + u'*' + wert(s.netto_andere)});
    // Comes last because it renders the region and series added above.
    grafik.Draw();
}

QString zahl(Currency wert)
{
    // As many decimals as the exact value has, thousands grouped as every amount.
    const QString exakt = posten::Dezimal::aus_currency(wert).deutsch();
    const qsizetype komma = exakt.indexOf(QLatin1Char(','));
    // The characters after the comma give the number of decimals: "7,5" has length 3 and its comma
    // at index 1, so one decimal is shown. Without a comma the index is -1 and no decimals are
    // shown.
    return wert.toGermanText(komma < 0 ? 0 : int(exakt.size() - komma - 1), true);
}

} // namespace auswertung
