/*
 * Turns the state of the article search's controls into SQL statements and runs them. suche_bauen
 * calls suchabfrage_bauen for the main statement and, where they apply, for a variant without the
 * search table and one that matches a scanned code exactly; it also calls itself for a short first
 * page and for the IDs alone. Suchabfrage::oeffnen then tries the exact statement first, next the
 * main one, and falls back if the search table is missing. Search texts are bound as values, and
 * the values have to stand in the order of their marks throughout. Column names from the controls
 * are checked before they enter a statement.
 */
#include "main/articles/artikelsuche_abfrage.h"

#include "main/articles/listenansichten.h"
#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/schema/artikel_suchtext.h"
#include "main/schema/suchwoerter.h"
#include "platform/text/vb.h"

#include <QDebug>

namespace artikel {

namespace {

// Stands for no single column; suchabfrage_bauen and suche_bauen also take an empty column choice
// as this.
const QString alle = QStringLiteral("ALLE");

// The result columns of each view: the column of Artikel and the name the grid shows.
struct Ergebnisspalte
{
    const char *spalte;
    const char *name;
};

// suchansicht keeps widths and currency columns by position, so a column added, removed or moved
// here needs the same change there. VK is the only column shown under another name, which the sort
// in suchabfrage_bauen has to turn back.
const QVector<QVector<Ergebnisspalte>> &ansichtsspalten()
{
    static const QVector<QVector<Ergebnisspalte>> a = {
        {{"ID", "ID"},
         {"Bild1", "Bild1"},
         {"Artikel_Nr", "Artikel_Nr"},
         {"EAN", "EAN"},
         {"SN", "SN"},
         {"Artikel_Bezeichnung", "Artikel_Bezeichnung"},
         {"Bestand", "Bestand"},
         {"VK_brutto", "VK_brutto"},
         {"VK", "VK_Netto"},
         {"EK", "EK"},
         {"MwSt_Satz", "MwSt_Satz"}},
        {{"ID", "ID"},
         {"Bild1", "Bild1"},
         {"Artikel_Bezeichnung", "Artikel_Bezeichnung"},
         {"Artikel_Info1", "Artikel_Info1"},
         {"Artikel_Info2", "Artikel_Info2"},
         {"Artikel_Info3", "Artikel_Info3"},
         {"Artikel_Info4", "Artikel_Info4"}},
        {{"ID", "ID"},
         {"Bild1", "Bild1"},
         {"Artikel_Nr", "Artikel_Nr"},
         {"EAN", "EAN"},
         {"SN", "SN"},
         {"Artikel_Bezeichnung", "Artikel_Bezeichnung"},
         {"Artikel_Verfall", "Artikel_Verfall"},
         {"Herstellungs_Datum", "Herstellungs_Datum"},
         {"Herstellungs_Ort", "Herstellungs_Ort"}},
        {{"ID", "ID"},
         {"Bild1", "Bild1"},
         {"Bestand", "Bestand"},
         {"Mindest_Bestand", "Mindest_Bestand"},
         {"Lieferant1", "Lieferant1"},
         {"Lieferant2", "Lieferant2"},
         {"Lieferant3", "Lieferant3"},
         {"VPE1", "VPE1"},
         {"VPE1_Menge", "VPE1_Menge"},
         {"VPE2", "VPE2"},
         {"VPE2_Menge", "VPE2_Menge"},
         {"VPE3", "VPE3"},
         {"VPE3_Menge", "VPE3_Menge"}},
    };
    return a;
}

// A view number outside 0 to 3, such as -1 or 4, falls back to the first view. Statement and grid
// layout both go through here, so they choose the same view.
int ansicht_index(int ansicht)
{
    return ansicht >= 0 && ansicht < 4 ? ansicht : 0;
}

// A column name from a fixed list as Artikel spells it; nullopt (logged) for anything else.
std::optional<QString> listenspalte(const QString &name, const QStringList &liste,
                                    const char *steuerelement)
{
    // The comparison minds upper and lower case. On nullopt the callers leave their condition out,
    // so an unknown name widens the search instead of making it fail.
    if (!liste.contains(name)) {
        qWarning().noquote() << "Artikelsuche:" << steuerelement << "nennt die unbekannte Spalte"
                             << name << "- keine Bedingung";
        return std::nullopt;
    }
    return artikelspalte(name);
}

} // namespace

const QStringList &suchspalten_artikelsuche()
{
    static const QStringList liste = QStringList {alle} + suchspalten();
    return liste;
}

// The leading "-" means no date condition; suchabfrage_bauen tests for exactly this text.
const QStringList &datumsspalten_artikelsuche()
{
    static const QStringList liste = QStringList {QStringLiteral("-")} + datumsspalten();
    return liste;
}

const QStringList &alle_spalten_artikelsuche()
{
    return pruef_DB_Artikelverwaltung::suchtext_spalten();
}

// The views are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. A width of 0 belongs to columns such as ID and Bild1, which are in the
// result without taking room in the grid.
const Suchansicht &suchansicht(int ansicht)
{
    static const QVector<Suchansicht> ansichten = [] {
        const QVector<QVector<int>> breiten = {
            {0, 0, 1000, 1000, 1000, 3200, 1000, 800, 800, 0, 800},
            {0, 0, 1600, 2000, 2000, 2000, 2000},
            {0, 0, 1000, 1000, 1000, 2000, 1100, 1500, 2000},
            {0, 0, 1300, 1300, 2300, 2300, 2300, 0, 0, 0, 0, 0, 0},
        };
        QVector<Suchansicht> a;
        for (int i = 0; i < 4; ++i) {
            Suchansicht v;
            for (const Ergebnisspalte &s : ansichtsspalten().at(i))
                v.spalten << QString::fromLatin1(s.name);
            v.breiten = breiten.at(i);
            // Positions 7 and 8 of the first view are VK_brutto and VK_Netto.
            if (i == 0)
                v.waehrungsspalten = {7, 8};
            a << v;
        }
        return a;
    }();
    return ansichten.at(ansicht_index(ansicht));
}

namespace {

// The columns a scanned code is first looked up in, exactly, on their indexes.
const QStringList &codespalten()
{
    static const QStringList l = {QStringLiteral("EAN"), QStringLiteral("Artikel_Nr")};
    return l;
}

// The ways to build a statement from the same controls. The normal one is built for every search;
// the other two are extras that suche_bauen adds, one to be tried before it and one to replace it.
enum class Bauart {
    normal,
    genau, // the search text matched exactly in the search column or, for "ALLE", a code column
    ohne_suchtabelle, // "ALLE" on the article columns alone
};

// The search statement, of the view's columns or `nur_ids` of the articles' IDs alone;
// `mit_suchtabelle` tells whether it narrows through the search table.
Suchabfrage suchabfrage_bauen(const Suchsteuerung &s, schema::Datenbankart art, Bauart bauart,
                              bool nur_ids, bool *mit_suchtabelle = nullptr)
{
    const bool genau = bauart == Bauart::genau;
    Suchabfrage ergebnis;
    QStringList bedingungen;
    QVariantList werte;
    // Adds a condition together with its value, so that marks and values cannot get out of step.
    // An exact match binds the text as it is, a contains-match binds a pattern.
    const auto enthaelt = [&](const QString &spalte, const QString &text) {
        if (genau) {
            bedingungen << bezeichner(spalte, art) + QStringLiteral(" = ?");
            werte << text;
            return;
        }
        bedingungen << bezeichner(spalte, art) + like_enthaelt();
        werte << enthaelt_muster(text);
    };
    const QString id = bezeichner(QStringLiteral("ID"), art);
    QString von = bezeichner(QStringLiteral("Artikel"), art);
    QVariantList vorwerte; // the values of `von`, which come before those of the conditions
    bool suchtabelle = false, erst_treffer = false, nur_alle = false;
    QVariantList alle_werte; // the values of the last condition, "ALLE"'s

    QStringList liste;
    for (const Ergebnisspalte &e : ansichtsspalten().at(ansicht_index(s.ansicht))) {
        const QString spalte = QString::fromLatin1(e.spalte), name = QString::fromLatin1(e.name);
        liste << (spalte == name
                      ? bezeichner(spalte, art)
                      : bezeichner(spalte, art) + QStringLiteral(" AS ") + bezeichner(name, art));
    }
    // Set before the list is cut down to the ID, so a statement for IDs alone still tells which
    // columns the view needs.
    ergebnis.ergebnisspalten = liste.join(QStringLiteral(", "));
    if (nur_ids)
        liste = QStringList {id};

    const QString suchspalte = s.Combo_suche_in_Spalte.isEmpty() ? alle : s.Combo_suche_in_Spalte;
    const QString suchtext = s.txt_Suchstring.trimmed();
    bool seriennummer = false;
    bool text_in_alle = suchspalte == alle;
    QString enthaelt_spalte; // the one column a contains-match narrows, if any

    // Tests the text as typed: one of blanks only goes on to the branches below, although suchtext
    // is empty then.
    if (s.txt_Suchstring.isEmpty()) {
        if (!s.txt_einzelne_SN_Liste_hinzufuegen.isEmpty() && s.EINZELNE_SN_ARTIKEL_ID > 0) {
            // The article of a single serial number is looked up by its ID alone; dates, filters
            // and the sort order are all skipped for it.
            seriennummer = true;
            bedingungen << id + QStringLiteral(" = ?");
            werte << s.EINZELNE_SN_ARTIKEL_ID;
        } else if (suchspalte != alle) {
            bedingungen << id + QStringLiteral(" > 0");
        }
    } else if (!s.suchspalte_wert.isEmpty() && !s.suchstringwert.isEmpty()) {
        // A column and text handed over take precedence over the column chosen in the control.
        // They count as used even if the column is unknown, and suche_bauen then builds no exact
        // statement.
        ergebnis.uebergabe_verbraucht = true;
        text_in_alle = false;
        if (const auto spalte = listenspalte(s.suchspalte_wert, suchspalten(), "suchspalte_wert")) {
            enthaelt(*spalte, s.suchstringwert.trimmed());
            enthaelt_spalte = *spalte;
        }
    } else if (suchspalte != alle) {
        if (const auto spalte = listenspalte(suchspalte, suchspalten(), "Combo_suche_in_Spalte")) {
            enthaelt(*spalte, suchtext);
            enthaelt_spalte = *spalte;
        }
    }

    if (!seriennummer) {
        // Both dates have to be valid, as one alone gives no range. BETWEEN includes both ends.
        if (s.Combo_suche_nach_Datum != QLatin1String("-") && s.txt_DATUM_von.isValid()
            && s.txt_DATUM_bis.isValid()) {
            if (const auto spalte = listenspalte(s.Combo_suche_nach_Datum, datumsspalten(),
                                                 "Combo_suche_nach_Datum")) {
                bedingungen << bezeichner(*spalte, art) + QStringLiteral(" BETWEEN ? AND ?");
                werte << s.txt_DATUM_von << s.txt_DATUM_bis;
            }
        }
        Artikelfilter filter;
        filter.kategorie1 = s.Combo_Kategorie;
        filter.kategorie2 = s.Combo_KategorieB;
        filter.kategorie3 = s.Combo_KategorieC;
        filter.hauptlager = s.Combo_HauptLager_Auswahl2;
        filter.lagerort = s.Combo_LAGERORT_im_Lagerl_Auswahl2;
        filter.lagerartikel = s.Check_Lagerartikel;
        filter.pos = s.Check_POS;
        filter.bestand_groesser_null = s.Check_BestandgroesserNull;
        // Column and supplier are set together or not at all, so an unknown column leaves the
        // filter without a supplier.
        if (!s.Lieferant.isEmpty()) {
            if (const auto spalte =
                    listenspalte(s.Combo_Lieferant, lieferantenspalten(), "Combo_Lieferant")) {
                filter.lieferantenspalte = *spalte;
                filter.lieferant = s.Lieferant;
            }
        }
        filter_bedingungen(filter, art, bedingungen, werte);

        // "ALLE": the text in any of the eleven columns, one bound pattern per column. For a
        // text, the search table narrows the rows first; they are checked on their own columns.
        nur_alle = text_in_alle && bedingungen.isEmpty();
        if (text_in_alle) {
            if (bauart == Bauart::normal && !suchtext.isEmpty()) {
                // The values must go where the subquery will stand. On MariaDB it is part of FROM,
                // ahead of every condition, so they go to vorwerte; on Access it becomes a
                // condition after the filters, so they go to werte at this point. With a category
                // filter, MariaDB binds the subquery's values, then the category, then the column
                // patterns.
                const QString ids = pruef_DB_Artikelverwaltung::suchtext_ids(
                    suchtext, art, art == schema::Datenbankart::MySQL ? vorwerte : werte);
                if (art == schema::Datenbankart::MySQL) {
                    // The matching IDs first, then their rows: MariaDB would rather walk the
                    // order's index through the wide article rows.
                    von = QStringLiteral("(") + ids
                        + QStringLiteral(") AS `treffer` JOIN `Artikel` USING (`ID`)");
                    erst_treffer = true;
                } else {
                    bedingungen << id + QStringLiteral(" IN (") + ids + QLatin1Char(')');
                }
                suchtabelle = true;
            }
            QStringList oder;
            const QString muster = enthaelt_muster(suchtext);
            // An exact search gives two comparisons, EAN and Artikel_Nr, each with the plain text;
            // otherwise each column gets the same pattern bound once more.
            for (const QString &spalte : genau ? codespalten() : alle_spalten_artikelsuche()) {
                oder << bezeichner(spalte, art)
                        + (genau ? QStringLiteral(" = ?") : like_enthaelt());
                werte << (genau ? suchtext : muster);
            }
            const QString in_einer = QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + ')';
            if (suchtext.isEmpty() && !genau) {
                // Without a text every row with a name passes (any value is LIKE '%%'); only the
                // rows without one need their other columns read, so the name's index alone
                // gives the rest in the list's order.
                const QString name = bezeichner(QStringLiteral("Artikel_Bezeichnung"), art);
                bedingungen << QLatin1Char('(') + name + QStringLiteral(" IS NOT NULL OR ") + id
                        + QStringLiteral(" IN (SELECT ") + id + QStringLiteral(" FROM ")
                        + bezeichner(QStringLiteral("Artikel"), art) + QStringLiteral(" WHERE ")
                        + name + QStringLiteral(" IS NULL AND ") + in_einer + QStringLiteral("))");
            } else {
                bedingungen << in_einer;
            }
            // Cuts off the values of the last condition alone. With two filter values ahead of
            // eleven patterns it takes the list from position 2 on.
            alle_werte = werte.mid(werte.size() - oder.size());
        }
    }

    QString sql = QStringLiteral("SELECT ");
    // Makes MariaDB join in the written order, so the derived table of matching IDs is read before
    // the article rows.
    if (erst_treffer)
        sql += QStringLiteral("STRAIGHT_JOIN ");
    // Access takes the row limit right after SELECT, MariaDB as LIMIT at the very end, so each
    // kind has its own place for it.
    if (s.zeilenlimit > 0 && art == schema::Datenbankart::Access)
        sql += QStringLiteral("TOP ") + QString::number(s.zeilenlimit) + QLatin1Char(' ');
    sql += liste.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + von;
    QString ordnung, sortierspalte;
    if (!seriennummer) {
        // The grid names VK "VK_Netto"; the sort goes to the column behind it. ID last, so equal
        // values come in the same order on both kinds, also where the row limit cuts.
        sortierspalte = QStringLiteral("Artikel_Bezeichnung");
        QString richtung;
        if (!s.Sortierung_Spalte.isEmpty()) {
            const QString name =
                s.Sortierung_Spalte.compare(QLatin1String("VK_Netto"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("VK")
                : s.Sortierung_Spalte;
            // A sort by "VK_Netto" arrives here as VK, and descending it ends up as VK DESC, ID.
            if (const std::optional<QString> spalte = artikelspalte(name)) {
                sortierspalte = *spalte;
                richtung = sql_richtung(s.Sortierung_Richtung);
            } else {
                qWarning().noquote() << "Artikelsuche: die Sortierspalte" << s.Sortierung_Spalte
                                     << "gibt es in Artikel nicht; sortiert wird nach "
                                        "Artikel_Bezeichnung";
            }
        }
        ordnung = QStringLiteral(" ORDER BY ") + bezeichner(sortierspalte, art) + richtung;
        // ID is not named a second time when it is the sort column itself.
        if (sortierspalte != QLatin1String("ID"))
            ordnung += QStringLiteral(", ") + id;
    }
    // An exact match is found on the column's index as it stands.
    const QString wo = bedingungen.isEmpty()
        ? QString()
        : artikel_where(bedingungen, genau ? QString() : enthaelt_spalte, sortierspalte, art);
    sql += wo + ordnung;
    if (s.zeilenlimit > 0 && art == schema::Datenbankart::MySQL)
        sql += QStringLiteral(" LIMIT ") + QString::number(s.zeilenlimit);

    // vorwerte comes first because its marks stand in FROM, ahead of those in WHERE.
    ergebnis.abfrage = Abfrage {sql, vorwerte + werte, art};
    if (mit_suchtabelle)
        *mit_suchtabelle = suchtabelle;
    // "ALLE" alone in the list's own order: through the words that hold the text.
    if (suchtabelle && nur_alle && sortierspalte == QLatin1String("Artikel_Bezeichnung")
        && !ordnung.contains(QStringLiteral(" DESC")))
        erste_seite_ueber_woerter(
            ergebnis.abfrage, suchwoerter::artikel_alle, suchtext, liste.join(QStringLiteral(", ")),
            QStringLiteral(" AND ") + bedingungen.last(), alle_werte, ordnung, s.zeilenlimit);
    // This and the call above exclude each other, since one needs the search table in use and the
    // other needs it absent. With a single condition, `wo` holds nothing but that one.
    if (bedingungen.size() == 1 && !genau && !suchtabelle)
        erste_seite_ueber_ids(ergebnis.abfrage, liste.join(QStringLiteral(", ")), wo, ordnung,
                              enthaelt_spalte, sortierspalte, s.zeilenlimit);
    return ergebnis;
}

// Builds the main statement and hangs the others onto it. With erste_seite 100 and no row limit,
// the result gets a page limited to 100 rows and a statement for all IDs. Both come from this
// function and so have their own exact and fallback statements, but no further page: the first has
// a row limit, the second asks for IDs only.
Suchabfrage suche_bauen(const Suchsteuerung &s, schema::Datenbankart art, bool nur_ids)
{
    bool mit_suchtabelle = false;
    Suchabfrage ergebnis = suchabfrage_bauen(s, art, Bauart::normal, nur_ids, &mit_suchtabelle);
    // The fallback is built only if the main statement reads the search table; without one,
    // oeffnen has nothing to retry and lets an error through.
    if (mit_suchtabelle)
        ergebnis.ohne_suchtabelle =
            suchabfrage_bauen(s, art, Bauart::ohne_suchtabelle, nur_ids).abfrage;
    // A scanned code: the article of exactly this code first, where its column has an index.
    const QString spalte = s.Combo_suche_in_Spalte.isEmpty() ? alle : s.Combo_suche_in_Spalte;
    const QString code = s.txt_Suchstring.trimmed();
    // The text must still equal the scanned code, blanks at the ends aside, so a text changed by
    // hand is searched in the normal way only. The chosen column has to be "ALLE", EAN or
    // Artikel_Nr.
    if (!code.isEmpty() && code == s.gescannter_code.trimmed() && !ergebnis.uebergabe_verbraucht
        && (spalte == alle || codespalten().contains(spalte)))
        ergebnis.genau = suchabfrage_bauen(s, art, Bauart::genau, nur_ids).abfrage;
    if (!nur_ids && s.zeilenlimit <= 0 && s.erste_seite > 0) {
        // Works on a copy, because the caller's settings without a limit are needed again for the
        // IDs below.
        Suchsteuerung seite = s;
        seite.zeilenlimit = s.erste_seite;
        seite.erste_seite = 0;
        ergebnis.erste_seite = std::make_shared<const Suchabfrage>(suche_bauen(seite, art, false));
        ergebnis.seitenlaenge = s.erste_seite;
        ergebnis.ids = std::make_shared<const Suchabfrage>(suche_bauen(s, art, true));
    }
    return ergebnis;
}

} // namespace

Suchabfrage artikelsuche_abfrage(const Suchsteuerung &s, schema::Datenbankart art)
{
    return suche_bauen(s, art, false);
}

ado::Recordset Suchabfrage::oeffnen() const
{
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung, true);
    return oeffnen(verbindung);
}

ado::Recordset Suchabfrage::seite_oeffnen(bool &rest_folgt) const
{
    rest_folgt = false;
    if (!erste_seite)
        return oeffnen();
    ado::Recordset seite = erste_seite->oeffnen();
    // A full page means that more may follow, not that it does. With a page length of 100, 40 rows
    // give false, while exactly 100 rows give true even if there is no further one.
    rest_folgt = seite.RecordCount() >= seitenlaenge;
    return seite;
}

ado::Recordset Suchabfrage::oeffnen(ado::Connection &verbindung) const
{
    // An exact hit ends the search, so articles that merely contain the code are not listed.
    // Without a hit the normal search runs as if no code had been scanned.
    if (genau) {
        ado::Recordset treffer = genau->oeffnen(verbindung);
        if (treffer.RecordCount() > 0)
            return treffer;
    }
    if (!ohne_suchtabelle)
        return abfrage.oeffnen(verbindung);
    try {
        return abfrage.oeffnen(verbindung);
    } catch (const ado::Error &fehler) {
        // Slower, but the same rows, until the schema check makes the table.
        if (pruef_DB_Artikelverwaltung::suchtext_vorhanden(verbindung))
            throw;
        qWarning().noquote() << "Artikelsuche: die Tabelle Artikel_Suchtext fehlt (die "
                                "Datenbankprüfung legt sie an), gesucht wird in Artikel -"
                             << fehler.description;
        return ohne_suchtabelle->oeffnen(verbindung);
    }
}

void sortierung_umschalten(Suchsteuerung &steuerung, const QString &spalte)
{
    // The direction turns on every call, also when the column changes: after an ascending sort by
    // name, choosing EAN sorts by EAN descending.
    steuerung.Sortierung_Spalte = spalte;
    steuerung.Sortierung_Richtung = umgekehrte_richtung(steuerung.Sortierung_Richtung);
}

int artikel_zur_seriennummer(const QString &sn)
{
    const QString id = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Artikel_ID FROM Artikel_EINZELNE_SN WHERE SN = ?"), {sn});
    // An empty answer reads as 0, which suchabfrage_bauen takes as no article, as it asks for an
    // ID above 0.
    return static_cast<int>(text::Val(id));
}

} // namespace artikel
