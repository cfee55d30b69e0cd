/*
 * Describes the article tables as one static list and passes it to the schema check. Entries that
 * need more than columns and indexes also carry a set-up function, which reaches the check
 * together with its table. One of them is written here: it merges duplicate customer prices so
 * that a unique index can be made on them. The order of the list matters, because the set-up of
 * one search table may fill another that a later entry builds on.
 */
#include "main/schema/artikel_suchtext.h"
#include "main/schema/pruef_module.h"
#include "main/schema/suchtrigramme.h"
#include "main/schema/suchwoerter.h"

namespace pruef_DB_Artikelverwaltung {

namespace {

// Used for the index lookup alone. The SQL statements below and the entry in tabellen() spell the
// table name out, so a new name has to be changed in all of these places.
const QString kundenpreise = QStringLiteral("Artikel_Kundenpreise");
// An index of this name is the mark that the merge is done. Names alone are compared, not columns
// or uniqueness, so the name must stay reserved for the unique index on ART_ID and Ku_ID.
const QString paar_index = QStringLiteral("IDX_Artikel_Kundenpreise_Paar");
// The index of older versions on the same pair, which let a pair be stored twice.
const QString alter_index = QStringLiteral("IDX_Artikel_Kundenpreise_Art_Ku");

// One last price per article and customer: the unique index the upsert relies on. An older
// database may hold a pair more than once; before the index can be made, each such pair keeps
// its newest row with a price (else its newest row). Once the index is there this only looks.
void kundenpreise_eindeutig(ado::Connection &v)
{
    bool alt = false;
    // The old index may be listed before the new one, so meeting it only sets the flag and the
    // walk goes on. The merge starts once the whole list has been read without the new name.
    for (const ado::IndexInfo &i : v.engine().indexes(kundenpreise)) {
        if (i.name.compare(paar_index, Qt::CaseInsensitive) == 0)
            return;
        alt = alt || i.name.compare(alter_index, Qt::CaseInsensitive) == 0;
    }
    // The pairs are collected first, so the deletes below do not change the table while this query
    // is still being read. Rows without an article or a customer are left out: "= ?" matches no
    // NULL, so the statements below could not address them, and toLongLong() would turn the NULL
    // into 0.
    QVector<std::pair<qint64, qint64>> paare;
    for (ado::Recordset rs = v.Execute(
             QStringLiteral("SELECT ART_ID, Ku_ID FROM Artikel_Kundenpreise WHERE ART_ID IS NOT "
                            "NULL AND Ku_ID IS NOT NULL GROUP BY ART_ID, Ku_ID HAVING COUNT(*) > "
                            "1"));
         !rs.Eof(); rs.MoveNext())
        paare.append({rs.Fields(0).Value().toLongLong(), rs.Fields(1).Value().toLongLong()});
    // Every pair here has at least two rows. With no duplicates the list is empty, and the
    // function goes straight on to making the index.
    for (const auto &[artikel, kunde] : paare) {
        qint64 bleibt = 0;
        // The highest ID counts as the newest row and comes first, so the first row with a price
        // is also the newest one with a price. Example: of the IDs 9 (no price), 7 (price) and 4
        // (price), row 9 is noted first, row 7 replaces it and ends the loop, and 9 and 4 are
        // deleted.
        for (ado::Recordset rs = v.Execute(
                 QStringLiteral("SELECT ID, VK_zuletzt_verwendet FROM Artikel_Kundenpreise WHERE "
                                "ART_ID = ? AND Ku_ID = ? ORDER BY ID DESC"),
                 {artikel, kunde});
             !rs.Eof(); rs.MoveNext()) {
            // 0 stands for "no row seen yet". Only the first row passes this test, so the newest
            // ID remains the choice when no row of the pair has a price.
            if (bleibt == 0)
                bleibt = rs.Fields(0).Value().toLongLong();
            // Only NULL counts as no price. A stored price of 0 is kept like any other. The gross
            // price and the tax rate play no part in the choice.
            if (!rs.Fields(1).Value().isNull()) {
                bleibt = rs.Fields(0).Value().toLongLong();
                break;
            }
        }
        // Removes the pair's other rows whole. Their values are not merged into the row that
        // stays, so its gross price and tax rate still belong to its own price.
        v.Execute(QStringLiteral("DELETE FROM Artikel_Kundenpreise WHERE ART_ID = ? AND Ku_ID = ? "
                                 "AND ID <> ?"),
                  {artikel, kunde, bleibt});
    }
    // Has to come after the deletes, since a unique index cannot be made while a pair is still
    // stored twice. From then on the database itself refuses a second row for the same article and
    // customer.
    v.Execute(QStringLiteral("CREATE UNIQUE INDEX %1 ON Artikel_Kundenpreise (ART_ID, Ku_ID)")
                  .arg(paar_index));
    // The old index goes last, so if making the new one throws, the table still has the index it
    // had before. The flag keeps the statement from naming an index that does not exist, which
    // would be an error.
    if (alt)
        v.Execute(QStringLiteral("DROP INDEX %1 ON Artikel_Kundenpreise").arg(alter_index));
}

} // namespace

// Articles and their companions, shared by all companies.
const QVector<schema::Tabelle> &tabellen()
{
    // Built on the first call and kept until the program ends, so references and pointers into the
    // list stay valid. ID appears in no column list, yet the index IDX_Artikel_Bez_Codes and the
    // price merge above rely on it. EAN, Artikel_Nr and Artikel_Bezeichnung are copied into the
    // purchase-order tables at the same widths (40, 50 and 100), so widening one here means
    // widening it there too.
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Artikel",
                         {
                             {"Artikel_Nr", "Text(50)"},
                             {"EAN", "Text(40)"},
                             {"SN", "Text(50)"},
                             {"Artikel_Bezeichnung", "Text(100)"},
                             {"Artikel_Hinweis1", "Text(100)"},
                             {"Artikel_Hinweis2", "Text(100)"},
                             {"Bestand", "DECIMAL(12,4)"},
                             {"Mindest_Bestand", "DECIMAL(12,4)"},
                             {"Artikel_Info1", "longtext"},
                             {"Artikel_Info2", "longtext"},
                             {"Artikel_Info3", "longtext"},
                             {"Artikel_Info4", "longtext"},
                             {"ermaessigter_Steuersatz_erlaubt", "Text (5)"},
                             {"EK", "DECIMAL (8,2)"},
                             {"VK", "DECIMAL (8,3)"},
                             {"VK2", "DECIMAL (8,3)"},
                             {"VK3", "DECIMAL (8,3)"},
                             {"VK4", "DECIMAL (8,3)"},
                             {"VK5", "DECIMAL (8,3)"},
                             {"VK_brutto", "DECIMAL (8,3)"},
                             {"MwST_Satz", "DECIMAL (8,2)"},
                             {"Angebotsgebuehr", "DECIMAL (8,2)"},
                             {"Verkaufsprovision", "DECIMAL (8,2)"},
                             {"Versandkosten", "DECIMAL (8,2)"},
                             {"Beschaffungskosten", "DECIMAL (8,2)"},
                             {"Artikel_Verfall", "Date"},
                             {"Herstellungs_Datum", "Date"},
                             {"Herstellungs_Ort", "Text(20)"},
                             {"Lieferant1", "Text(30)"},
                             {"Lieferant2", "Text(30)"},
                             {"Lieferant3", "Text(30)"},
                             {"Lieferant1_ID", "Integer"},
                             {"Lieferant2_ID", "Integer"},
                             {"Lieferant3_ID", "Integer"},
                             {"Hauptlager", "Text(20)"},
                             {"Lagerort", "Text(20)"},
                             {"Kategorie1", "Text(100)"},
                             {"Kategorie2", "Text(100)"},
                             {"Kategorie3", "Text(100)"},
                             {"Gewicht_brutto", "DECIMAL(12,4)"},
                             {"Gewicht_netto", "DECIMAL(12,4)"},
                             {"Form", "Text(25)"},
                             {"Farbe", "Text(25)"},
                             {"Einheit", "Text(30)"},
                             {"Laenge", "DECIMAL(12,4)"},
                             {"Breite", "DECIMAL(12,4)"},
                             {"Hoehe", "DECIMAL(12,4)"},
                             {"POS", "Text(6)"},
                             {"Lagerartikel", "Text(6)"},
                             {"VPE1", "Text(20)"},
                             {"VPE1_Menge", "DECIMAL(12,4)"},
                             {"VPE2", "Text(20)"},
                             {"VPE2_Menge", "DECIMAL(12,4)"},
                             {"VPE3", "Text(20)"},
                             {"VPE3_Menge", "DECIMAL(12,4)"},
                             {"VPE1_VK", "DECIMAL (8,3)"},
                             {"VPE2_VK", "DECIMAL (8,3)"},
                             {"VPE3_VK", "DECIMAL (8,3)"},
                             {"VPE1_VK_brutto", "DECIMAL (8,3)"},
                             {"VPE2_VK_brutto", "DECIMAL (8,3)"},
                             {"VPE3_VK_brutto", "DECIMAL (8,3)"},
                             {"VPE1_VK_Mehrpreis", "DECIMAL (8,2)"},
                             {"VPE2_VK_Mehrpreis", "DECIMAL (8,2)"},
                             {"VPE3_VK_Mehrpreis", "DECIMAL (8,2)"},
                             {"Bild1", "String(199)", "longtext"},
                             {"Bild2", "String(199)", "longtext"},
                             {"Bild3", "String(199)", "longtext"},
                             {"Pfand_Bezeichnung", "Text(100)"},
                             {"Pfand_brutto", "CURRENCY"},
                             {"Pfand_MwST_Satz", "CURRENCY"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {
                             {"IDX_Artikel_Bez", {"Artikel_Bezeichnung"}},
                             {"IDX_Artikel_Art_Nr", {"Artikel_Nr"}},
                             {"IDX_Artikel_ean", {"EAN"}},
                             {"IDX_Artikel_sn", {"SN"}},
                             {"IDX_Kategorie1", {"Kategorie1"}},
                             {"IDX_Kategorie2", {"Kategorie2"}},
                             {"IDX_Kategorie3", {"Kategorie3"}},
                             // The store lists read the distinct main stores from the index
                             // instead of every wide article row.
                             {"IDX_Artikel_Hauptlager", {"Hauptlager"}},
                             // A contains-match on a code in name order walks this index alone
                             // to the page's IDs, without reading a row it does not show.
                             {"IDX_Artikel_Bez_Codes",
                              {"Artikel_Bezeichnung", "ID", "EAN", "Artikel_Nr"},
                              false,
                              true},
                         }},
        schema::Tabelle {"Artikel_Suchtext",
                         {{"Suchtext", "longtext"}, {"Gewichte", "LONGBINARY", "longblob"}},
                         {},
                         suchtext_einrichten},
        suchtrigramme::stellen_tabelle(),
        suchtrigramme::tabelle(suchtrigramme::artikel()),
        // before the words: their set-up fills the vocabulary
        suchwoerter::wortschatz(),
        suchwoerter::woerter(),
        // after the vocabulary, which the words' set-up may fill afresh
        suchtrigramme::tabelle(suchtrigramme::wortschatz()),
        schema::Tabelle {"Artikel_EINZELNE_SN",
                         {
                             {"Artikel_ID", "Integer"},
                             {"SN", "Text(50)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         // the article search looks a scanned serial number up
                         {{"IDX_Artikel_EINZELNE_SN_SN", {"SN"}}}},
        schema::Tabelle {"Artikel_Kundenpreise",
                         {
                             {"ART_ID", "Integer"},
                             {"VK_zuletzt_verwendet", "CURRENCY"},
                             {"VK_brutto_zuletzt_verwendet", "CURRENCY"},
                             {"MWsT_Satz_zuletzt_verwendet", "CURRENCY"},
                             {"Ku_ID", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         // the unique index on article and customer comes with the merge of
                         // older duplicates, which must go first
                         {},
                         kundenpreise_eindeutig},
        schema::Tabelle {"Lagerorte",
                         {
                             {"Lagerort", "Text(20)"},
                             {"Hauptlager", "Text(20)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
        schema::Tabelle {"Artikel_Kategorie",
                         {
                             {"Kategorie", "Text(100)"},
                             {"Nr", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

// The set-up functions are not called by name here. They travel inside the table entries, so a
// table taken out of the list loses its set-up as well.
void artikel_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Artikelverwaltung
