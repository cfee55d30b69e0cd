#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"

namespace pruef_DB_Verkauf {

namespace {

// The sale lines; Auftraege and Angebote have the same columns and add their number.
QVector<schema::Spalte> verkaufsspalten()
{
    return {
        {"Artikel_Nr", "Text(50)"},
        {"VerkArtikel_Nr", "Text(50)"},
        {"Artikel_Bezeichnung", "Text(100)"},
        {"Artikel_Hinweis1", "Text(100)"},
        {"Artikel_Hinweis2", "Text(100)"},
        {"Int_Art_Art", "Text(20)"},
        {"Menge", "CURRENCY"},
        {"Einheit", "Text(30)"},
        {"Kunde_ID", "Integer"},
        {"VK", "CURRENCY"},
        {"VK_brutto", "CURRENCY"},
        {"VK_GESAMT", "CURRENCY"},
        {"VK_GESAMT_netto", "CURRENCY"},
        {"EK", "CURRENCY"},
        {"MwST_Satz", "CURRENCY"},
        {"MwST", "CURRENCY", {}, schema::Anpassung::mysql_typ_angleichen},
        {"Rechnung_Nr", "Integer"},
        {"Lieferschein_Nr", "Integer"},
        {"Verkauf_Datum", "Date"},
        {"Verkauf_Zeit", "Time"},
        {"Mandant_ID", "Integer"},
        {"Mitarbeiter_ID", "Integer"},
        {"EAN", "Text(40)"}, // as wide as Artikel.EAN
        {"Arbeitsplatz", "Text(35)"},
        {"Verkauf_Art", "Text(30)"},
        {"Angebotsgebuehr", "CURRENCY"},
        {"Verkaufsprovision", "CURRENCY"},
        {"Versandkosten", "CURRENCY"},
        {"Beschaffungskosten", "CURRENCY"},
        {"Startpreis", "CURRENCY"},
        {"EINZELNE_SN", "Text(50)"}, // as wide as Artikel_EINZELNE_SN.SN
        {"Lagerort", "Text(20)"},
        {"ART_ID", "Integer"},
        {"VPE", "Text(20)"}, // as wide as Artikel.VPE1 to VPE3
        {"timestamp1", schema::ZEITSTEMPEL},
    };
}

QVector<schema::Index> verkaufsindexe()
{
    return {
        {"IDX_Verkauf_Artikel_Artikel_Nr", {"Artikel_Nr"}},
        {"IDX_Verkauf_Artikel_Bezeichnung", {"Artikel_Bezeichnung"}},
        {"IDX_Verkauf_Kunde_ID", {"Kunde_ID"}},
        {"IDX_Verkauf_Rechnungdaten_ReNr", {"Rechnung_Nr"}},
        {"IDX_Verkauf_Rechnungdaten_LS_Nr", {"Lieferschein_Nr"}},
        {"IDX_Verkauf_Mandant_ID", {"Mandant_ID"}},
        {"IDX_Verkauf_Artid", {"ART_ID"}},
    };
}

schema::Tabelle verkaufstabelle(const QString &name, const QString &nummer)
{
    schema::Tabelle t {name, verkaufsspalten(), verkaufsindexe()};
    if (!nummer.isEmpty())
        t.spalten.append({nummer, "Integer"});
    return t;
}

schema::Tabelle verkaufszeilen()
{
    schema::Tabelle t = verkaufstabelle("Verkauf", {});
    // The month statistics sum a company's lines of the year's invoices or delivery notes from
    // these alone, without reading each line's row (five times fewer pages on MariaDB).
    t.indexe += {
        {"IDX_Verkauf_Mandant_ReNr_Summen",
         {"Mandant_ID", "Rechnung_Nr", "VK_GESAMT", "VK_GESAMT_netto", "MwST"}},
        {"IDX_Verkauf_Mandant_LSNr_Summen",
         {"Mandant_ID", "Lieferschein_Nr", "VK_GESAMT", "VK_GESAMT_netto", "MwST"}},
        // A closing's sums by sale kind and rate of the invoices it counts, from this alone:
        // each counted invoice's lines are one range of it.
        {"IDX_Verkauf_Mandant_ReNr_Abschluss",
         {"Mandant_ID", "Rechnung_Nr", "Verkauf_Art", "MwST_Satz", "VK_GESAMT", "VK_GESAMT_netto",
          "MwST"}},
    };
    return t;
}

} // namespace

const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        verkaufszeilen(),
        verkaufstabelle("Auftraege", "Auftrag_Nr"),
        verkaufstabelle("Angebote", "Angebot_Nr"),
    };
    return t;
}

void verkauf_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

schema::Tabelle verkauf_tmp_tabelle(const QString &name)
{
    // The lines of one counter sale before it is completed; the values of the finished sale
    // (customer, document numbers, date, company...) come when the lines are copied.
    return schema::Tabelle {name,
                            {
                                {"Artikel_Nr", "Text(50)"},
                                {"VerkArtikel_Nr", "Text(50)"},
                                {"Artikel_Bezeichnung", "Text(100)"},
                                {"Artikel_Hinweis1", "Text(100)"},
                                {"Artikel_Hinweis2", "Text(100)"},
                                {"Menge", "CURRENCY"},
                                {"VK", "CURRENCY"},
                                {"VK_GESAMT", "CURRENCY"},
                                {"VK_GESAMT_netto", "CURRENCY"},
                                {"MwST_Satz", "CURRENCY"},
                                {"MwST", "CURRENCY"},
                                {"VK_brutto", "CURRENCY"},
                                {"EAN", "Text(40)"}, // as wide as Artikel.EAN
                                {"ART_ID", "Integer"},
                                {"Angebotsgebuehr", "CURRENCY"},
                                {"Verkaufsprovision", "CURRENCY"},
                                {"Versandkosten", "CURRENCY"},
                                {"Beschaffungskosten", "CURRENCY"},
                                {"Startpreis", "CURRENCY"},
                                {"Lagerort", "Text(20)"},
                                {"EK", "CURRENCY"},
                                {"EINZELNE_SN", "Text(50)"}, // as wide as Artikel_EINZELNE_SN.SN
                                {"VPE", "Text(20)"}, // as wide as Artikel.VPE1 to VPE3
                                {"VPE_MENGE", "DECIMAL(12,4)"},
                                {"Einheit", "Text(30)"},
                            },
                            {}};
}

bool verkauf_tmp_tabelle_anlegen(const QString &name)
{
    if (!schema::gueltiger_name(name))
        return false;
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung); // a failure here goes to the caller
    try {
        schema::tabelle_pruefen(verbindung, verkauf_tmp_tabelle(name));
        verbindung.Close();
    } catch (const ado::Error &fehler) {
        schema::fehler_zeigen(fehler);
        return false;
    }
    return true;
}

} // namespace pruef_DB_Verkauf
