// The table modules against both kinds of database: what a fresh database gets, that a second
// run changes nothing, that incomplete tables are completed and keep their rows, and that a
// failure is shown.

#include "main/schema/artikel_suchtext.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/schema/schema_fixture.h"
#include "tests/main/schema/spalten_vergleich.h"

#include <QDateTime>

namespace {

// The expected columns after ID, in order. "T30" text of 30 characters (on MySQL a VARCHAR at
// least that wide), "M" long text, "I" integer, "G" money with four decimals, "N" decimal,
// "D" date or time; "a/b" is a on Access and b on MySQL.
const QVector<QPair<QString, QString>> erwartete_tabellen = {
    {"Datenbank_Version",
     "DB_Version:I PROGRAMM_Version:I PROGRAMM_SUB_Version:I Arbeitsplatz:T35"},
    {"Datenbank_Einstellungen2", "Bestellung_Nr_Count:I"},
    {"Datenbank_Einstellungen4", "lastKredit_NR:I timestamp1:D"},
    {"Spalten_biblio", "Art:T30 Bezeichnung:T30 timestamp1:D"},
    {"configs",
     "Kategorie:T100 Objekt:T100 Objekt_Eigenschaft:T100 Wert:T200 Value_Wert:I Arbeitsplatz:T50 "
     "Mandant_ID:I timestamp1:D"},
    {"Mandanten",
     "Mandant_NR:I Progr_PW:T255 Name:T99 Name2:T50 Anrede:T10 Strasse:T40 PLZ:T15 Ort:T30 "
     "Tel1:T30 "
     "Tel2:T30 mobil:T30 Fax:T30 E_Mail:T30 Bundesland:T30 Land:T30 Mandant_Info1:M "
     "Mandant_Info2:M Mandant_Info3:M Geburtsdatum:D Name_Liefer_Adr:T50 Name2_Liefer_Adr:T50 "
     "Anrede_Liefer_Adr:T10 Strasse_Liefer_Adr:T30 PLZ_Liefer_Adr:T15 Ort_Liefer_Adr:T30 "
     "Tel1_Liefer_Adr:T30 Tel2_Liefer_Adr:T30 mobil_Liefer_Adr:T30 Fax_Liefer_Adr:T30 "
     "E_Mail_Liefer_Adr:T30 Bundesland_Liefer_Adr:T30 Land_Liefer_Adr:T30 Internet:T30 FTP:T30 "
     "SSH:T30 TELNET:T30 IP:T30 Rechner_Name:T30 Login_Name:T30 Login_PW:T30 STATUS:T30 "
     "Kreditkarte_Nr:T30 Kreditkarte_Institut:T30 Kreditkarte_gueltig_bis:T30 "
     "Kreditkarte_Limit:T30 Kreditkarte_Inhaber:T30 Bankname:T30 KTO:T30 BLZ:T30 Kto_Inhaber:T30 "
     "IBAN:T40 BIC:T20 STEUERNR:T30 E_Mail_MAIL_SERVER:T30 E_Mail_MAIL_SERVER_AUTH:T15 "
     "E_Mail_MAIL_BENUTZERNAME:T30 E_Mail_MAIL_PASSWORT:T255 E_Mail_MAIL_ABS_MAIL_ADR:T30 "
     "SYNC_Methode:T20 SYNC_server:T50 SYNC_user:T50 SYNC_passwort:T255 SYNC_DB:T25 "
     "SYNC_Abfrage_AKTIV:T5 SYNC_ZugangID:T15 Bild1:T199/M timestamp1:D"},
    // Passwords are stored as salted hashes, keyed by the employee's ID.
    {"PWs",
     "PW_Kasse:T255 PW_Lagerverkauf:T255 PW_Lieferscheinverwaltung:T255 "
     "PW_Rechnungsverwaltung:T255 PW_Zahlungseingaenge:T255 PW_Rechnungsabschluss:T255 "
     "PW_Ueberweisungen:T255 PW_Lieferantenverwaltung:T255 PW_Mitarbeiterverwaltung:T255 "
     "PW_Mitarbeiterverwaltung_PWs:T255 PW_Mandantenverwaltung:T255 PW_Bestellung:T255 "
     "PW_Kassenbuch:T255 PW_Terminbuch:T255 PW_Artikelverwaltung:T255 PW_Kundenverwaltung:T255 "
     "PW_Zaehllisten:T255 PW_Inventur_verarbeiten:T255 PW_Auswertungen:T255 "
     "PW_Konfiguration:T255 PW_Angebote_Auftraege:T255 PW_Mitarbeiter_NAME:T50 PW_Mandant_ID:I "
     "PW_Mitarbeiter_login:T255 PW_DB_Tools:T255 PW_Art_Kunden_Statistik:T255 timestamp1:D "
     "PW_Mitarbeiter_ID:I"},
    {"Mandanten_Mail_ACCOUNTS",
     "Mandant_ID:I Konto_Name:T30 MAIL_SERVER:T30 MAIL_SERVER_AUTH:T15 E_Mail:T40 BENUTZERNAME:T40 "
     "PASSWORT:T255 ABS_MAIL_ADR:T40 SSL:I PORT:I KONTO_VERWENDUNG_BEVORZUGT:T40 timestamp1:D"},
    {"Geheimschluessel", "Nummer:I Fingerabdruck:T64 Arbeitsplatz:T50 timestamp1:D"},
    {"Artikel",
     "Artikel_Nr:T50 EAN:T40 SN:T50 Artikel_Bezeichnung:T100 Artikel_Hinweis1:T100 "
     "Artikel_Hinweis2:T100 Bestand:N Mindest_Bestand:N Artikel_Info1:M Artikel_Info2:M "
     "Artikel_Info3:M Artikel_Info4:M ermaessigter_Steuersatz_erlaubt:T5 EK:N VK:N VK2:N VK3:N "
     "VK4:N VK5:N VK_brutto:N MwST_Satz:N Angebotsgebuehr:N Verkaufsprovision:N Versandkosten:N "
     "Beschaffungskosten:N Artikel_Verfall:D Herstellungs_Datum:D Herstellungs_Ort:T20 "
     "Lieferant1:T30 Lieferant2:T30 Lieferant3:T30 Lieferant1_ID:I Lieferant2_ID:I Lieferant3_ID:I "
     "Hauptlager:T20 Lagerort:T20 Kategorie1:T100 Kategorie2:T100 Kategorie3:T100 Gewicht_brutto:N "
     "Gewicht_netto:N Form:T25 Farbe:T25 Einheit:T30 Laenge:N Breite:N Hoehe:N POS:T6 "
     "Lagerartikel:T6 VPE1:T20 VPE1_Menge:N VPE2:T20 VPE2_Menge:N VPE3:T20 VPE3_Menge:N VPE1_VK:N "
     "VPE2_VK:N VPE3_VK:N VPE1_VK_brutto:N VPE2_VK_brutto:N VPE3_VK_brutto:N VPE1_VK_Mehrpreis:N "
     "VPE2_VK_Mehrpreis:N VPE3_VK_Mehrpreis:N Bild1:T199/M Bild2:T199/M Bild3:T199/M "
     "Pfand_Bezeichnung:T100 Pfand_brutto:G Pfand_MwST_Satz:G timestamp1:D"},
    {"Artikel_Suchtext", "Suchtext:M Gewichte:B"},
    {"Suchtrigramm_Stellen", ""},
    {"Artikel_Trigramme", "Gruppe:I Trigramm:T50 Zeile:I"},
    {"Artikel_Wortschatz", "Gruppe:I Wort:T100 Roh:T100"},
    {"Artikel_Woerter", "Gruppe:I Wort:T100 Bezeichnung:T100 Zeile:I"},
    {"Artikel_Wortschatz_Enden", "Gruppe:I Trigramm:T50 Zeile:I"},
    {"Artikel_EINZELNE_SN", "Artikel_ID:I SN:T50 timestamp1:D"},
    {"Artikel_Kundenpreise",
     "ART_ID:I VK_zuletzt_verwendet:G VK_brutto_zuletzt_verwendet:G MWsT_Satz_zuletzt_verwendet:G "
     "Ku_ID:I timestamp1:D"},
    {"Lagerorte", "Lagerort:T20 Hauptlager:T20 timestamp1:D"},
    {"Artikel_Kategorie", "Kategorie:T100 Nr:I timestamp1:D"},
    {"Lieferanten",
     "Lieferant_Nr:T30 Ku_NR:T15 Name:T30 Name2:T30 Name_Spez_Name:T30 Anrede:T10 Strasse:T30 "
     "PLZ:T15 Ort:T30 Land:T30 Tel1:T30 Tel2:T30 mobil:T30 Fax:T30 E_Mail:T30 Bundesland:T30 "
     "Mindest_Bestell_Wert:I Lieferant_Info1:T50 Lieferant_Info2:T50 Lieferant_Info3:T50 "
     "SYNC_Methode:T20 SYNC_server:T50 SYNC_user:T50 SYNC_passwort:T255 SYNC_DB:T25 "
     "SYNC_Abfrage_AKTIV:T5 SYNC_ZugangID:T15 timestamp1:D"},
    {"Kunden",
     "Ku_NR:I Name:T30 Name2:T30 Name_Spez_Name:T30 Anrede:T10 Titel:T10 Strasse:T30 Stadtteil:T30 "
     "Ort:T30 PLZ:T15 Tel1:T30 Tel2:T30 mobil:T30 Fax:T30 E_Mail:T50 Bundesland:T30 Land:T30 "
     "Kunde_seit_Dat:D Kunde_Info1:M Kunde_Info2:M Kunde_Info3:M Geburtsdatum:D timestamp1:D "
     "Name_Liefer_Adr:T30 Name2_Liefer_Adr:T30 Name_Liefer_Adr_Spez_Name:T30 Anrede_Liefer_Adr:T10 "
     "Titel_Liefer_Adr:T10 Strasse_Liefer_Adr:T30 Stadtteil_Liefer_Adr:T30 PLZ_Liefer_Adr:T15 "
     "Ort_Liefer_Adr:T30 Tel1_Liefer_Adr:T30 Tel2_Liefer_Adr:T30 mobil_Liefer_Adr:T30 "
     "Fax_Liefer_Adr:T30 E_Mail_Liefer_Adr:T50 Bundesland_Liefer_Adr:T30 Land_Liefer_Adr:T30 "
     "Internet:T30 FTP:T30 SSH:T30 TELNET:T30 IP:T30 Rechner_Name:T30 Login_Name:T30 Login_PW:T255 "
     "STATUS:T30 z1:T30 z2:T30 z3:T30 z4:T30 z5:T30 z6:T30 Kreditkarte_Nr:T30 "
     "Kreditkarte_Institut:T30 Kreditkarte_gueltig_bis:T30 Kreditkarte_Limit:T30 "
     "Kreditkarte_Inhaber:T30 Bankname:T30 KTO:T30 BLZ:T30 Kto_Inhaber:T30 IBAN:T40 BIC:T20 "
     "Kundenberater:T30 Bild1:T150/M KU_STATUS:T10 Preisgruppe:I Preisgruppe_zuletzt_verwendet:I "
     "Pauschal_Rabatt:N individuell_preis_Teilnahme:T30 B1:T10 B2:T10 B3:T10 B4:T10 B5:T10 B6:T10 "
     "B7:T10 B8:T10 B9:T10 B10:T10 B11:T10 B12:T10 B13:T10 B14:T10 B15:T10 B16:T10 B17:T10 B18:T10 "
     "B19:T10 B20:T10 B21:T10 B22:T10 B23:T10 B24:T50 B25:M B26:M B27:M B28:M Kunde_Zahlung_ZIEL:I "
     "Kunde_Zahlung_ZIEL_Hinweis:M"},
    {"Kunden_Trigramme", "Gruppe:I Trigramm:T3 Zeile:I"},
    {"Kunden_Ansprechpartner", "Ku_ID:I Name:T30 timestamp1:D"},
    {"Default_texte",
     "Ku_ID:I Empfänger_Typ:T30 Vorlage_Bezeichnung:T30 Verwendung_Art:T30 Vorlage_Nr:I "
     "Mitteilung:M Betreff:M timestamp1:D"},
    {"Mitarbeiter",
     "Mitarbeiter_NR:I Name:T30 Anrede:T10 Strasse:T30 PLZ:T15 Ort:T30 Tel1:T30 Tel2:T30 mobil:T30 "
     "Fax:T30 E_Mail:T30 Bundesland:T30 Land:T30 Eintrittsdatum:D MASTERUSER:T5 Inhaber:I "
     "Geburtsdatum:D IP:T30 Rechner_Name:T30 Login_Name:T30 Login_PW:T30 Bed_Farbe:T30 "
     "Kurzname:T30 STATUS:T30 "
     "Bankname:T30 KTO:T30 BLZ:T30 Kto_Inhaber:T30 Woche_Arbeitszeit:I Bild1:T199/M timestamp1:D"},
    {"MA_log",
     "Mitarbeiter_ID:I Anmelde_Zeit:D Abmelde_Zeit:D Session_time:D timestamp1:D Anmelde_Datum:D "
     "Abmelde_Datum:D Session_time_min:I STATUS:T15 Arbeitsplatz:T35"},
    {"Eingriffsprotokoll",
     "Zeitpunkt:D Bediener_ID:I Bediener:T30 Arbeitsplatz:T35 Eingriff:M Zeilen:I"},
    {"Verkauf",
     "Artikel_Nr:T50 VerkArtikel_Nr:T50 Artikel_Bezeichnung:T100 Artikel_Hinweis1:T100 "
     "Artikel_Hinweis2:T100 Int_Art_Art:T20 Menge:G Einheit:T30 Kunde_ID:I VK:G VK_brutto:G "
     "VK_GESAMT:G VK_GESAMT_netto:G EK:G MwST_Satz:G MwST:G Rechnung_Nr:I Lieferschein_Nr:I "
     "Verkauf_Datum:D Verkauf_Zeit:D Mandant_ID:I Mitarbeiter_ID:I EAN:T40 Arbeitsplatz:T35 "
     "Verkauf_Art:T30 Angebotsgebuehr:G Verkaufsprovision:G Versandkosten:G Beschaffungskosten:G "
     "Startpreis:G EINZELNE_SN:T50 Lagerort:T20 ART_ID:I VPE:T20 timestamp1:D"},
    {"Auftraege",
     "Artikel_Nr:T50 VerkArtikel_Nr:T50 Artikel_Bezeichnung:T100 Artikel_Hinweis1:T100 "
     "Artikel_Hinweis2:T100 Int_Art_Art:T20 Menge:G Einheit:T30 Kunde_ID:I VK:G VK_brutto:G "
     "VK_GESAMT:G VK_GESAMT_netto:G EK:G MwST_Satz:G MwST:G Rechnung_Nr:I Lieferschein_Nr:I "
     "Verkauf_Datum:D Verkauf_Zeit:D Mandant_ID:I Mitarbeiter_ID:I EAN:T40 Arbeitsplatz:T35 "
     "Verkauf_Art:T30 Angebotsgebuehr:G Verkaufsprovision:G Versandkosten:G Beschaffungskosten:G "
     "Startpreis:G EINZELNE_SN:T50 Lagerort:T20 ART_ID:I VPE:T20 timestamp1:D Auftrag_Nr:I"},
    {"Angebote",
     "Artikel_Nr:T50 VerkArtikel_Nr:T50 Artikel_Bezeichnung:T100 Artikel_Hinweis1:T100 "
     "Artikel_Hinweis2:T100 Int_Art_Art:T20 Menge:G Einheit:T30 Kunde_ID:I VK:G VK_brutto:G "
     "VK_GESAMT:G VK_GESAMT_netto:G EK:G MwST_Satz:G MwST:G Rechnung_Nr:I Lieferschein_Nr:I "
     "Verkauf_Datum:D Verkauf_Zeit:D Mandant_ID:I Mitarbeiter_ID:I EAN:T40 Arbeitsplatz:T35 "
     "Verkauf_Art:T30 Angebotsgebuehr:G Verkaufsprovision:G Versandkosten:G Beschaffungskosten:G "
     "Startpreis:G EINZELNE_SN:T50 Lagerort:T20 ART_ID:I VPE:T20 timestamp1:D Angebot_Nr:I"},
    {"verkauf_tmp",
     "Artikel_Nr:T50 VerkArtikel_Nr:T50 Artikel_Bezeichnung:T100 Artikel_Hinweis1:T100 "
     "Artikel_Hinweis2:T100 Menge:G VK:G VK_GESAMT:G VK_GESAMT_netto:G MwST_Satz:G MwST:G "
     "VK_brutto:G EAN:T40 ART_ID:I Angebotsgebuehr:G Verkaufsprovision:G Versandkosten:G "
     "Beschaffungskosten:G Startpreis:G Lagerort:T20 EK:G EINZELNE_SN:T50 VPE:T20 VPE_MENGE:N "
     "Einheit:T30"},
    {"Rechnung",
     "Rechnung_Nr:I Rechnung_Datum:D Ku_ID:I Status:T10 timestamp1:D Mandant_ID:I "
     "Zahlung_Status:T10 Zahlung_ZIEL:D Zahlung_Datum:D Bonuspunkte:I Zahlung_Art:T20 "
     "Zahlung_Art_bestaetigt:T20 zahlung_Vermerk:T100 Zahlung_Summe:T20 Zahlung_gegeben:T20 "
     "Zahlung_Wechselgeld:T20 Kreditsumme:G Kreditnummer:T30 Versandart:T30 ZBON_Nr:I"},
    {"Bareingang",
     "Mandant_ID:I Rechnung_Nr:I Lieferschein_Nr:I Zeitpunkt:D Anlass:T30 Betrag:G MwST_Satz:G "
     "Umsatzsteuer:G ZBON_Nr:I"},
    {"Lieferschein",
     "Lieferschein_Nr:I Rechnung_Nr:I Lieferschein_Datum:D Ku_ID:I Status:T10 Mandant_ID:I "
     "timestamp1:D Zahlung_Status:T10 Zahlung_Art:T20"},
    {"Ueberweisungen",
     "Ku_ID:I Ku_NR:I Name:T30 VZweck1:T50 VZweck2:T50 Bankname:T30 KTO:T30 BLZ:T30 "
     "Kto_Inhaber:T30 Betrag:G Termin:D STATUS:T30 timestamp1:D Mandant_ID:I"},
    {"angebote_auftraege",
     "Angebot_Nr:I Auftrag_Nr:I Ku_ID:I Status:T10 Mandant_ID:I timestamp1:D"},
};

using spaltenvergleich::erwartete_spalten;
using spaltenvergleich::grob;
using spaltenvergleich::passt;

// Runs the module checks one after another against the current database. Nothing is returned, so a
// test learns the outcome from the catalogue or from the dialogs shown. The fresh-database test
// compares the complete table list, so a module added here also needs its tables in
// erwartete_tabellen. The check for Artikel_Lager is not part of this run; the index test calls it
// by itself.
void alle_module()
{
    DB_pruef_ueberweisungen::ueberweisungen_tabelle_pruefen();
    pruef_DB_Artikelverwaltung::artikel_tabellen_pruefen();
    pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
    pruef_DB_Kunden::kunden_tabellen_pruefen();
    pruef_DB_Lieferanten::lieferanten_tabelle_pruefen();
    pruef_DB_Lieferschein::lieferschein_tabelle_pruefen();
    pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
    pruef_DB_Rechnung::rechnung_tabelle_pruefen();
    pruef_DB_Verkauf::verkauf_tabellen_pruefen();
    pruef_DB_angebote_auftraege::tabelle_angebote_auftraege_pruefen();
}

// Keys are table names in lower case, as the catalogue uses them; index names keep their usual
// spelling and are lowered before the comparison. The primary key's index is left out because its
// name depends on the database kind. A table without an entry is expected to have that index
// alone.
const QHash<QString, QStringList> erwartete_indexe = {
    {"artikel_trigramme", {"IDX_Artikel_Trigramme", "IDX_Artikel_Trigramme_Zeile"}},
    {"artikel_wortschatz", {"IDX_Artikel_Wortschatz", "IDX_Artikel_Wortschatz_Wort"}},
    {"artikel_woerter", {"IDX_Artikel_Woerter", "IDX_Artikel_Woerter_Zeile"}},
    {"artikel_wortschatz_enden",
     {"IDX_Artikel_Wortschatz_Enden", "IDX_Artikel_Wortschatz_Enden_Zeile"}},
    {"kunden_trigramme", {"IDX_Kunden_Trigramme", "IDX_Kunden_Trigramme_Zeile"}},
    {"artikel",
     {"IDX_Artikel_Bez", "IDX_Artikel_Art_Nr", "IDX_Artikel_ean", "IDX_Artikel_sn",
      "IDX_Kategorie1", "IDX_Kategorie2", "IDX_Kategorie3", "IDX_Artikel_Hauptlager"}},
    {"artikel_einzelne_sn", {"IDX_Artikel_EINZELNE_SN_SN"}},
    {"geheimschluessel", {"Geheimschluessel_Nummer"}},
    {"artikel_kundenpreise", {"IDX_Artikel_Kundenpreise_Paar"}},
    {"kunden",
     {"IDX_Kunden_Namen_Ku_nr", "IDX_Kunden_Namen_name", "IDX_Kunden_Namen_name2",
      "IDX_Kunden_Namen_name_sepzial", "IDX_Kunden_Adresse_plz", "IDX_Kunden_Adresse_ort",
      "IDX_Kunden_Adresse_str", "IDX_Kunden_Adresse_stadtteil", "IDX_Kunden_KontaktTel1",
      "IDX_Kunden_KontaktTel2", "IDX_Kunden_Kontaktmobil", "IDX_Kunden_KontaktFax",
      "IDX_Kunden_KontaktE_Mail"}},
    {"rechnung",
     {"IDX_Ku_Daten", "IDX_Rechnungdaten_ReNr", "IDX_Rechnungdaten_Status", "IDX_MandantNr",
      "IDX_Zahlung_Daten_Z_Status", "IDX_Zahlung_Daten_Z_Ziel", "IDX_Zahlung_Daten_Z_Datum",
      "IDX_Rechnung_Mandant_ZBON", "IDX_Rechnung_Mandant_Datum", "IDX_Rechnung_Mandant_ReNr",
      "IDX_Rechnung_Mandant_Kredit"}},
    {"bareingang",
     {"IDX_Bareingang_Mandant_ZBON", "IDX_Bareingang_Mandant_ReNr", "IDX_Bareingang_Mandant_LsNr"}},
    {"lieferschein",
     {"IDX_LS_Daten_LS_Nr", "IDX_LS_Daten_Re_Nr", "IDX_LS_Daten_Status", "IDX_LS_Kunde_Daten",
      "IDX_LS_Mandant", "IDX_LS_Mandant_Datum", "IDX_LS_Mandant_LSNr"}},
    {"angebote_auftraege",
     {"IDX_angebote_Mandant", "IDX_angebote_Ku_ID", "IDX_angebote_Angebot_Nr",
      "IDX_angebote_AUFTRAG_NR", "IDX_angebote_Mandant_Angebot", "IDX_angebote_Mandant_Auftrag"}},
    {"ueberweisungen", {"IDX_Ueberweisungen_Mandant"}},
};

// Common to Verkauf, Auftraege and Angebote. The same names can serve three tables because index
// names on MySQL and Access need to be unique only within their table.
const QStringList verkaufsindexe = {"IDX_Verkauf_Artikel_Artikel_Nr",
                                    "IDX_Verkauf_Artikel_Bezeichnung",
                                    "IDX_Verkauf_Kunde_ID",
                                    "IDX_Verkauf_Rechnungdaten_ReNr",
                                    "IDX_Verkauf_Rechnungdaten_LS_Nr",
                                    "IDX_Verkauf_Mandant_ID",
                                    "IDX_Verkauf_Artid"};

} // namespace

// Each TYPED_TEST below is instantiated once per type in Arten, with TypeParam::mysql telling the
// kinds apart. The fixture is a dependent base class there, which is why its members are reached
// through this->.
TYPED_TEST_SUITE(SchemaTest, Arten);

// Starts from an empty database, runs the modules once and compares the whole catalogue: tables,
// then columns by position, then indexes. The table and index lists are compared for equality, so
// a surplus entry fails just as a missing one does.
TYPED_TEST(SchemaTest, FrischeDatenbankBekommtJedeTabelleMitIhrenSpaltenUndIndexen)
{
    const bool mysql = TypeParam::mysql;
    {
        forms::ScriptedDialogs keine_meldung;
        alle_module();
    }
    const auto k = this->katalog();

    // verkauf_tmp is skipped because no module check creates it; it is made on request under a
    // name of its own and has a separate test. The names are lowered to match the catalogue's
    // keys.
    QStringList erwartet;
    for (const auto &[name, spalten] : erwartete_tabellen)
        if (name != QLatin1String("verkauf_tmp"))
            erwartet << name.toLower();
    // The core's number counters and booking keys come with the settings tables (their
    // columns: test_core).
    erwartet << QStringLiteral("nummernvergabe") << QStringLiteral("buchungsschluessel");
    // List equality depends on order, and the two core tables were appended at the end. Sorting
    // brings the expected names into the order the catalogue is compared in.
    erwartet.sort();
    EXPECT_EQ(k.tabellen, erwartet);

    for (const auto &[name, spalten] : erwartete_tabellen) {
        if (name == QLatin1String("verkauf_tmp"))
            continue;
        // The expected list includes the leading ID that the specification string leaves out.
        // Suchtrigramm_Stellen, whose string is empty, is therefore expected to have exactly one
        // column.
        const QStringList soll = erwartete_spalten(spalten, mysql);
        const auto ist = k.spalten.value(name.toLower());
        // Must be an ASSERT: the loop below indexes both lists with the same i and would read past
        // the end of the shorter one. A wrong count ends the test at this table, so later tables
        // are not compared in that run.
        ASSERT_EQ(ist.size(), soll.size()) << qPrintable(name);
        for (int i = 0; i < soll.size(); ++i) {
            // Built only for the failure text, giving the column found in the same "name:type"
            // form as the expected entry.
            const QString istText = ist[i].name.toLower() + QLatin1Char(':') + grob(ist[i]);
            // An expected entry is split at its first colon: "artikel_nr:T50" gives the name
            // "artikel_nr" here and the type "T50" in the next check. Comparing by index makes the
            // column order part of the test.
            EXPECT_EQ(ist[i].name.toLower(), soll[i].section(QLatin1Char(':'), 0, 0))
                << qPrintable(name) << " Spalte " << i;
            // Types go through passt instead of plain equality because one expected code can stand
            // for different real columns: T30 accepts a wider VARCHAR on MySQL, and T199/M means
            // text on Access but long text on MySQL.
            EXPECT_TRUE(passt(soll[i].section(QLatin1Char(':'), 1), grob(ist[i]), mysql))
                << qPrintable(name) << ": " << qPrintable(istText) << " statt "
                << qPrintable(soll[i]);
        }
    }

    // Works on a copy, since the entries added below depend on the database kind and the shared
    // constant has to stay the same for both instantiations.
    auto indexe = erwartete_indexe;
    // This has to come before the additions for verkauf further down: insert replaces the whole
    // value of a key and would throw away anything appended earlier.
    for (const char *t : {"verkauf", "auftraege", "angebote"})
        indexe.insert(QString::fromLatin1(t), verkaufsindexe);
    // The article table has one index more on MySQL than on Access.
    if (mysql)
        indexe[QStringLiteral("artikel")] += QStringLiteral("IDX_Artikel_Bez_Codes");
    // These three are expected on verkauf only; auftraege and angebote keep just the common list,
    // although their columns are nearly the same.
    indexe[QStringLiteral("verkauf")] +=
        QStringList {"IDX_Verkauf_Mandant_ReNr_Summen", "IDX_Verkauf_Mandant_LSNr_Summen",
                     "IDX_Verkauf_Mandant_ReNr_Abschluss"};
    // value() yields an empty list for a table without an entry, such as mandanten, so only the
    // primary key's index remains to be expected. as_const keeps the range-for from detaching the
    // Qt list.
    for (const QString &tabelle : std::as_const(erwartet)) {
        QStringList soll;
        for (const QString &i : indexe.value(tabelle))
            soll << i.toLower();
        // MySQL names a primary key's index PRIMARY whatever the table. On Access the name
        // differs: "primarykey" for the two tables keyed by text, "indexname" for those with an
        // ID.
        if (tabelle == QLatin1String("nummernvergabe")
            || tabelle == QLatin1String("buchungsschluessel")) // keyed by a text column, no ID
            soll << (mysql ? QStringLiteral("primary") : QStringLiteral("primarykey"));
        else
            soll << (mysql ? QStringLiteral("primary") : QStringLiteral("indexname"));
        // Sorted last, after the primary key was appended, because the comparison is
        // order-sensitive. For artikel_einzelne_sn on MySQL this gives
        // "idx_artikel_einzelne_sn_sn", "primary".
        soll.sort();
        EXPECT_EQ(k.indexe.value(tabelle), soll) << qPrintable(tabelle);
    }
}

// The module checks must be repeatable on a complete database. The catalogue after the first run
// is the reference, so this test needs no expected lists and compares the database only with
// itself.
TYPED_TEST(SchemaTest, ZweiterLaufAendertNichtsUndZeigtNichts)
{
    {
        forms::ScriptedDialogs keine_meldung;
        alle_module();
    }
    // Taken between the two runs; a snapshot taken any later could not show what the second run
    // changed.
    const auto vorher = this->katalog();
    {
        // A new dialog object for the second run, so that shown() holds the messages of that run
        // alone.
        forms::ScriptedDialogs keine_meldung;
        alle_module();
        EXPECT_TRUE(keine_meldung.shown().empty());
    }
    const auto nachher = this->katalog();
    EXPECT_EQ(nachher.tabellen, vorher.tabellen);
    EXPECT_EQ(nachher.indexe, vorher.indexe);
    for (const QString &t : vorher.tabellen) {
        const auto a = vorher.spalten.value(t), b = nachher.spalten.value(t);
        // Stops before the loop if a column was added or lost, since both lists are read with the
        // same index.
        ASSERT_EQ(a.size(), b.size()) << qPrintable(t);
        // Name and type code are joined so that one comparison covers both. Unlike in the test
        // above, the name is not lowered, so a column that merely changed its case would be
        // noticed too.
        for (int i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].name + grob(a[i]), b[i].name + grob(b[i]));
    }
}

// Starts with ID and three of the supplier columns. The expected list has 28 columns plus ID, so
// 25 must be added. SQL column names ignore case, so the module has to recognise lieferant_nr as
// Lieferant_Nr; trying to add it again would be refused by the database.
TYPED_TEST(SchemaTest, UnvollstaendigeTabelleBekommtGenauDieFehlendenSpaltenUndBehaeltIhreZeilen)
{
    const bool mysql = TypeParam::mysql;
    // A supplier table of an older database, with its column names in another case.
    this->ausfuehren(mysql
                         ? QStringLiteral("CREATE TABLE Lieferanten (ID INT NOT NULL "
                                          "AUTO_INCREMENT PRIMARY KEY, lieferant_nr VARCHAR(30), "
                                          "KU_NR VARCHAR(15), Name VARCHAR(30))")
                         : QStringLiteral("CREATE TABLE Lieferanten (ID AUTOINCREMENT, "
                                          "lieferant_nr Text(30), KU_NR Text(15), Name Text(30))"));
    // The row goes in before the check, so it has to survive each added column. '0815' would lose
    // its leading zero if the column were turned into a number on the way.
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Lieferanten (lieferant_nr, KU_NR, Name) VALUES ('L-7', '0815', 'Müller')"));
    {
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Lieferanten::lieferanten_tabelle_pruefen();
    }
    const auto k = this->katalog();
    // The specifications are a list of pairs kept in table order, not a map, so the supplier entry
    // is picked out with a search.
    QString liste;
    for (const auto &[name, spalten] : erwartete_tabellen)
        if (name == QLatin1String("Lieferanten"))
            liste = spalten;
    const QStringList soll = erwartete_spalten(liste, mysql);
    const auto ist = k.spalten.value(QStringLiteral("lieferanten"));
    // Guards the indexed loop below and at the same time shows that each missing column was added
    // exactly once: 29 in all, ID included.
    ASSERT_EQ(ist.size(), soll.size());
    // Positions can be compared here because the old table's columns are the first ones of the
    // expected list, in the same order, with the added ones following them. An old table holding,
    // say, only PLZ would end up in a different order.
    for (int i = 0; i < soll.size(); ++i)
        EXPECT_EQ(ist[i].name.toLower(), soll[i].section(QLatin1Char(':'), 0, 0));

    // Reads the three old columns and two of the added ones. Ku_NR is spelled differently from the
    // CREATE TABLE above, which SQL accepts.
    const auto zeilen = this->abfragen(
        QStringLiteral("SELECT lieferant_nr, Ku_NR, Name, SYNC_Methode, PLZ FROM Lieferanten"));
    // One row exactly: neither lost nor copied twice. The reads of zeilen[0] below depend on it.
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0][0].toString(), QStringLiteral("L-7"));
    EXPECT_EQ(zeilen[0][1].toString(), QStringLiteral("0815"));
    EXPECT_EQ(zeilen[0][2].toString(), QStringLiteral("Müller"));
    // Columns added to an existing table leave the old row without a value. Null is expected here,
    // not an empty text, for a column at the end of the list as well as for one in its middle.
    EXPECT_TRUE(zeilen[0][3].isNull());
    EXPECT_TRUE(zeilen[0][4].isNull());
}

// Tables of an older version get the indexes added since, their rows kept: the period index of
// the month statistics, the store indexes of the store lists.
TYPED_TEST(SchemaTest, BestehendeTabellenBekommenNeueIndexe)
{
    // One case per table. pruefen is a plain function pointer, so only a free or static function
    // without parameters fits. werte is pasted into the INSERT as SQL and needs its own quotes
    // around text, while erwartet holds the same values as they read back, without quotes.
    struct Fall
    {
        QString tabelle;
        QString index;
        void (*pruefen)();
        QString spalten; // two columns of a row kept through the check
        QString werte;
        QStringList erwartet;
    };
    // The cases run one after another in the same database, each with its own table, so the row of
    // one case does not disturb the count in the next.
    for (const Fall &f :
         {Fall {QStringLiteral("Rechnung"), QStringLiteral("IDX_Rechnung_Mandant_Datum"),
                pruef_DB_Rechnung::rechnung_tabelle_pruefen,
                QStringLiteral("Rechnung_Nr, Mandant_ID"), QStringLiteral("7, 2"),
                QStringList {QStringLiteral("7"), QStringLiteral("2")}},
          Fall {QStringLiteral("Lieferschein"), QStringLiteral("IDX_LS_Mandant_Datum"),
                pruef_DB_Lieferschein::lieferschein_tabelle_pruefen,
                QStringLiteral("Lieferschein_Nr, Mandant_ID"), QStringLiteral("7, 2"),
                QStringList {QStringLiteral("7"), QStringLiteral("2")}},
          Fall {QStringLiteral("Artikel"), QStringLiteral("IDX_Artikel_Hauptlager"),
                pruef_DB_Artikelverwaltung::artikel_tabellen_pruefen,
                QStringLiteral("Hauptlager, Lieferant1_ID"), QStringLiteral("'Kühlraum', 2"),
                QStringList {QStringLiteral("Kühlraum"), QStringLiteral("2")}},
          Fall {QStringLiteral("Artikel_Lager"), QStringLiteral("IDX_Artikel_Lager_Lager"),
                pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen,
                QStringLiteral("Lager, Artikel_ID"), QStringLiteral("'Kühlraum', 7"),
                QStringList {QStringLiteral("Kühlraum"), QStringLiteral("7")}}}) {
        // Adds the table's name to each failure inside this pass; without it the four cases could
        // not be told apart in the output.
        SCOPED_TRACE(f.tabelle.toStdString());
        {
            forms::ScriptedDialogs keine_meldung;
            f.pruefen();
        }
        // The older state is produced backwards: the current check builds the complete table, then
        // the one index is removed. The form DROP INDEX name ON table is understood by both MySQL
        // and Access. Passing both texts to a single arg() call fills them in one step, so a
        // percent sign in one could not be taken for a placeholder.
        this->ausfuehren(QStringLiteral("DROP INDEX %1 ON %2").arg(f.index, f.tabelle));
        this->ausfuehren(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(f.tabelle, f.spalten, f.werte));
        // Confirms that the index is really gone. Otherwise the check after the second run would
        // succeed even if the module did nothing.
        EXPECT_FALSE(this->katalog().indexe.value(f.tabelle.toLower()).contains(f.index.toLower()));
        {
            forms::ScriptedDialogs keine_meldung;
            // Second run on the same table, now with a row in it and one index missing. It has to
            // add the index without showing a message.
            f.pruefen();
            EXPECT_TRUE(keine_meldung.shown().empty());
        }
        EXPECT_TRUE(this->katalog().indexe.value(f.tabelle.toLower()).contains(f.index.toLower()));
        const auto zeilen =
            this->abfragen(QStringLiteral("SELECT %1 FROM %2").arg(f.spalten, f.tabelle));
        // The new index must not have cost or doubled the row. It also protects the access to
        // zeilen[0].
        ASSERT_EQ(zeilen.size(), 1);
        // Both values are compared as text, so numbers and names fit one list: the integer 7 reads
        // back as "7".
        EXPECT_EQ((QStringList {zeilen[0][0].toString(), zeilen[0][1].toString()}), f.erwartet);
    }
}

// Writes values at the limits of their columns and reads them back. A numeric postal code, a money
// column with fewer decimals or a narrower text column would each change at least one of them.
TYPED_TEST(SchemaTest, TexteMitFuehrenderNullUndGeldMitVierStellenKommenUnveraendertZurueck)
{
    {
        forms::ScriptedDialogs keine_meldung;
        alle_module();
    }
    // Postal codes of suppliers are text now; money keeps four decimals on both kinds; the
    // insert time is the local time.
    this->ausfuehren(QStringLiteral("INSERT INTO Lieferanten (Name, PLZ) VALUES ('A', '01067')"));
    // As a number this would come back as 815. The supplier's '01067' above tests the same for the
    // other table.
    this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Name, PLZ) VALUES ('B', '0815')"));
    // 0.0001 is the smallest step of a column with four decimals; with three it would become 0.
    // The EAN fills its 40 characters completely, and the serial number its 50: "SN-" and 47
    // digits. timestamp1 is not named, so its value has to come from the database.
    this->ausfuehren(QStringLiteral("INSERT INTO Verkauf (Menge, VK, MwST, EAN, EINZELNE_SN) "
                                    "VALUES (1.2345, 12.3456, 0.0001, "
                                    "'4006381333931400638133393140063813339314', "
                                    "'SN-12345678901234567890123456789012345678901234567')"));
    // Nine significant digits, more than single precision can hold: a float column would return
    // 100000.
    this->ausfuehren(QStringLiteral("INSERT INTO Ueberweisungen (Betrag) VALUES (99999.9999)"));

    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT PLZ FROM Lieferanten"))[0][0].toString(),
              QStringLiteral("01067"));
    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT PLZ FROM Kunden"))[0][0].toString(),
              QStringLiteral("0815"));
    const auto verkauf =
        this->abfragen(QStringLiteral("SELECT Menge, VK, MwST, EAN, EINZELNE_SN, timestamp1 FROM "
                                      "Verkauf"));
    ASSERT_EQ(verkauf.size(), 1);
    // EXPECT_DOUBLE_EQ allows only a few units in the last place of a double, so a value that went
    // through a float would fail here, while the harmless rounding between decimal and double
    // passes.
    EXPECT_DOUBLE_EQ(verkauf[0][0].toDouble(), 1.2345);
    EXPECT_DOUBLE_EQ(verkauf[0][1].toDouble(), 12.3456);
    EXPECT_DOUBLE_EQ(verkauf[0][2].toDouble(), 0.0001);
    // The length is enough to show a cut: a column of 30 characters would give 30 here or refuse
    // the insert.
    EXPECT_EQ(verkauf[0][3].toString().size(), 40);
    EXPECT_EQ(verkauf[0][4].toString().size(), 50);
    const QDateTime eingefuegt = verkauf[0][5].toDateTime();
    // An absent or unreadable time would make the difference below meaningless, so the test stops
    // here.
    ASSERT_TRUE(eingefuegt.isValid());
    // secsTo is signed, so abs also covers a database clock that runs ahead. Two minutes leave
    // room for a slow run, yet on a machine one hour from UTC a time stored in UTC would be off by
    // 3600 seconds.
    EXPECT_LT(std::abs(eingefuegt.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_DOUBLE_EQ(
        this->abfragen(QStringLiteral("SELECT Betrag FROM Ueberweisungen"))[0][0].toDouble(),
        99999.9999);
}

// The expected message is not written out, because its text comes from the driver. The test first
// gets the opening error itself and builds the expected box from it, then lets the module run into
// the same failure.
TYPED_TEST(SchemaTest, UnerreichbareDatenbankZeigtDenFehlerKasten)
{
    // Has to come before the error is fetched, so that the fetched error and the module's own both
    // come from the same unreachable database.
    this->art.unerreichbar(this->ordner());
    const ado::Error oeffnungsfehler = meldungstexte::fehler_von(QString());
    // Without an error number the database could still be opened, and the rest of the test would
    // prove nothing.
    ASSERT_NE(oeffnungsfehler.number, 0);
    forms::ScriptedDialogs dialoge;
    // Scripts the text, the answer and the title. The icon is not part of it and is checked
    // separately at the end.
    dialoge.expectMessage(meldungstexte::fehlerkasten(oeffnungsfehler), forms::vbOK,
                          QStringLiteral("Fehler"));
    DB_pruef_ueberweisungen::ueberweisungen_tabelle_pruefen();
    // One box for the whole module. ASSERT, because the next line reads the first entry.
    ASSERT_EQ(dialoge.shown().size(), 1u);
    EXPECT_EQ(dialoge.shown()[0].icon(), forms::vbInformation);
}

TYPED_TEST(SchemaTest, FehlerMittenImLaufEndetDasModulNachEinemKasten)
{
    // Spalten_biblio is taken by something that cannot be completed: the fourth table fails,
    // the fifth is not touched, the three before are complete.
    this->art.sicht_anlegen(QStringLiteral("Spalten_biblio"));
    forms::ScriptedDialogs dialoge;
    // The expected text is derived from the module's own table list and the name of the table that
    // fails, so it does not have to be kept in step by hand.
    dialoge.expectMessage(this->sicht_fehlerkasten(pruef_DB_Datenbank_Einstellungen::tabellen(),
                                                   QStringLiteral("Spalten_biblio")),
                          forms::vbOK, QStringLiteral("Fehler"));
    pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
    // A module that went on after the failure could show further boxes; one is the limit here.
    EXPECT_EQ(dialoge.shown().size(), 1u);
    const auto k = this->katalog();
    EXPECT_TRUE(k.tabellen.contains(QStringLiteral("datenbank_einstellungen4")));
    // ID, lastKredit_NR and timestamp1: the table just before the failing one was finished, not
    // merely begun.
    EXPECT_EQ(k.spalten.value(QStringLiteral("datenbank_einstellungen4")).size(), 3);
    // configs follows directly after Spalten_biblio in the order of tables, so its absence shows
    // that the run ended at the failure. Changing the order of the module's tables would affect
    // this test.
    EXPECT_FALSE(k.tabellen.contains(QStringLiteral("configs")));
}

// Covers columns that exist but have the wrong type. The narrow text must grow on both kinds of
// database, while the DOUBLE under a money column is changed on MySQL and left alone on Access.
TYPED_TEST(SchemaTest, SchmaleTextspalteWirdVerbreitertUndGeldspalteAufMySqlAngeglichen)
{
    const bool mysql = TypeParam::mysql;
    this->ausfuehren(mysql ? QStringLiteral("CREATE TABLE Kunden (ID INT NOT NULL AUTO_INCREMENT "
                                            "PRIMARY KEY, E_Mail_Liefer_Adr VARCHAR(20))")
                           : QStringLiteral("CREATE TABLE Kunden (ID AUTOINCREMENT, "
                                            "E_Mail_Liefer_Adr Text(20))"));
    // Stored while the column is still 20 wide, to show that widening keeps the content.
    this->ausfuehren(QStringLiteral("INSERT INTO Kunden (E_Mail_Liefer_Adr) VALUES ('a@b.de')"));
    this->ausfuehren(mysql
                         ? QStringLiteral("CREATE TABLE Verkauf (ID INT NOT NULL AUTO_INCREMENT "
                                          "PRIMARY KEY, MwST DOUBLE)")
                         : QStringLiteral("CREATE TABLE Verkauf (ID AUTOINCREMENT, MwST DOUBLE)"));
    {
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Kunden::kunden_tabellen_pruefen();
        pruef_DB_Verkauf::verkauf_tabellen_pruefen();
    }
    // Read only after both modules have run, because the lambda below looks at this one snapshot
    // for both tables.
    const auto k = this->katalog();
    // Finds a column by table and name, ignoring case because an existing table may spell it
    // differently. The table has to be given in lower case, since it is used directly as the
    // catalogue's key.
    const auto spalte = [&](const char *tabelle, const char *name) {
        for (const auto &c : k.spalten.value(QString::fromLatin1(tabelle)))
            if (c.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return c;
        // A missing column yields an empty description, so the comparison of its type fails in the
        // ordinary way and nothing is read out of range.
        return ado::ColumnInfo {};
    };
    // 20 characters before, 50 in the specification of Kunden; on MySQL a wider column is accepted
    // too.
    EXPECT_TRUE(passt(QStringLiteral("T50"), grob(spalte("kunden", "E_Mail_Liefer_Adr")), mysql));
    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT E_Mail_Liefer_Adr FROM Kunden"))[0][0],
              QVariant(QStringLiteral("a@b.de")));
    // Access keeps an existing MwST as it is.
    EXPECT_EQ(grob(spalte("verkauf", "MwST")), mysql ? QStringLiteral("G") : QStringLiteral("?5"));
}

TYPED_TEST(SchemaTest, TemporaereVerkaufstabelle)
{
    // Written without capitals on purpose of the lookup below: the name is used as a catalogue key
    // as it stands, without being lowered first.
    const QString name = QStringLiteral("verkauf_tmp_16122026_101500_42");
    {
        forms::ScriptedDialogs keine_meldung;
        // The result tells whether the table is ready for use. The first call creates it; the
        // second, after the insert, finds it complete and has to succeed as well.
        EXPECT_TRUE(pruef_DB_Verkauf::verkauf_tmp_tabelle_anlegen(name));
        this->ausfuehren(
            QStringLiteral("INSERT INTO %1 (Artikel_Nr, VK) VALUES ('0815', 1.5)").arg(name));
        // Again on the same name: completes, keeps the row.
        EXPECT_TRUE(pruef_DB_Verkauf::verkauf_tmp_tabelle_anlegen(name));
        // A name that is more than a plain identifier is refused with false. The table count at
        // the end confirms that the refused call left nothing behind.
        EXPECT_FALSE(pruef_DB_Verkauf::verkauf_tmp_tabelle_anlegen(QStringLiteral("x; DROP")));
    }
    const auto k = this->katalog();
    QString liste;
    for (const auto &[n, spalten] : erwartete_tabellen)
        if (n == QLatin1String("verkauf_tmp"))
            liste = spalten;
    const QStringList soll = erwartete_spalten(liste, TypeParam::mysql);
    const auto ist = k.spalten.value(name);
    // 25 columns from the list plus ID make 26. The loop below needs equal sizes.
    ASSERT_EQ(ist.size(), soll.size());
    for (int i = 0; i < soll.size(); ++i)
        EXPECT_TRUE(passt(soll[i].section(QLatin1Char(':'), 1), grob(ist[i]), TypeParam::mysql))
            << qPrintable(soll[i]);
    // The row written between the two calls is still there, so the second call did not create the
    // table anew.
    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT Artikel_Nr FROM %1").arg(name)).size(), 1);
    EXPECT_EQ(k.tabellen.size(), 1);
}

// The search table of an older database that has articles already is filled when the module
// adds it; then the triggers keep it current through inserts, changes and deletions.
TYPED_TEST(SchemaTest, SuchtextWirdGefuelltUndBleibtAktuell)
{
    {
        forms::ScriptedDialogs keine_meldung;
        // Creates only the first table of the module, the articles. That imitates a database from
        // before the search table, so the module's order of tables matters here. If it fails, the
        // inserts below have no table to go to.
        ASSERT_TRUE(schema::tabellen_pruefen({pruef_DB_Artikelverwaltung::tabellen().at(0)}));
    }
    // Inserted while there is neither a search table nor a trigger, so this row can become
    // searchable only through the first filling. The searches below reach it through its name, its
    // third supplier and a number.
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, Lieferant3, MwST_Satz) VALUES "
        "('A1', 'Kräuterlikör', 'Brennerei MÜLLER', 16)"));
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung) VALUES ('A2', 'Tee')"));
    {
        forms::ScriptedDialogs keine_meldung;
        // Full check on a database that already has articles: it adds the search table, fills it
        // from the two existing rows and sets up the triggers the rest of the test depends on.
        pruef_DB_Artikelverwaltung::artikel_tabellen_pruefen();
        EXPECT_TRUE(keine_meldung.shown().empty());
    }
    const auto art = TypeParam::mysql ? schema::Datenbankart::MySQL : schema::Datenbankart::Access;
    // The article numbers the search table offers for a text, in order.
    const auto treffer = [art](const QString &text) {
        QVariantList werte;
        // suchtext_ids returns the inner SELECT for the IDs and puts the values for it into werte.
        // The statement is therefore built completely before Execute receives the values. ORDER BY
        // gives the result a fixed order for comparison.
        const QString sql = QStringLiteral("SELECT Artikel_Nr FROM Artikel WHERE ID IN (")
            + pruef_DB_Artikelverwaltung::suchtext_ids(text, art, werte)
            + QStringLiteral(") ORDER BY Artikel_Nr");
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        QStringList n;
        // Without a hit the recordset is at its end from the start and the list stays empty, which
        // is what the searches without a result expect.
        for (ado::Recordset rs = v.Execute(sql, werte); !rs.Eof(); rs.MoveNext())
            n << rs.Fields(0).Value().toString();
        return n;
    };
    // Small letters find 'Brennerei MÜLLER', so case is ignored for umlauts too, and the third
    // supplier is part of the searched text.
    EXPECT_EQ(treffer(QStringLiteral("müller")), QStringList {"A1"});
    EXPECT_EQ(treffer(QStringLiteral("KRÄUTER")), QStringList {"A1"});
    // Found through the tax rate: numeric columns are searchable as text, and nothing else entered
    // for A1 contains 16.
    EXPECT_EQ(treffer(QStringLiteral("16")), QStringList {"A1"});
    // The underscore stands for any one character, as in LIKE. Neither article contains an
    // underscore, yet "a_" fits both A1 and A2.
    EXPECT_EQ(treffer(QStringLiteral("a_")), (QStringList {"A1", "A2"}));

    // Replaces 'Tee' with a text containing brackets, an asterisk and a question mark, characters
    // that have a special meaning in some pattern dialects. The searches below use them literally.
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Artikel_Bezeichnung = 'Grüntee [lose]*?' "
                                    "WHERE Artikel_Nr = 'A2'"));
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 3 WHERE Artikel_Nr = 'A2'"));
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Lieferant2 = 'Bäcker' WHERE Artikel_Nr = 'A2'"));
    // Differs from the value set just before only by the trailing blank. The earlier update is
    // needed for that: coming from null, any value would count as a change.
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Lieferant2 = 'Bäcker ' WHERE Artikel_Nr = 'A2'"));
    // Removes the only article with 'Kräuter' and the first one with 'Müller', so a row left
    // behind in the search table could be noticed by its count.
    this->ausfuehren(QStringLiteral("DELETE FROM Artikel WHERE Artikel_Nr = 'A1'"));
    // Only the number and one long text are given. The columns left null must not wipe out the
    // searchable text of the row, as a plain SQL concatenation with NULL would.
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Artikel (Artikel_Nr, Artikel_Info4) VALUES ('A3', 'Müllerei')"));
    EXPECT_EQ(treffer(QStringLiteral("müller")), QStringList {"A3"});
    EXPECT_EQ(treffer(QStringLiteral("GRÜNTEE")), QStringList {"A2"});
    // The brackets have to be taken literally. Read as a character set, [lose] would stand for a
    // single l, o, s or e, but the text has "[" at that place and A2 would not be found.
    EXPECT_EQ(treffer(QStringLiteral("Tee [lose]*?")), QStringList {"A2"});
    // Same beginning, different last character: the text has an asterisk after the bracket, not an
    // x. An empty result shows that the search does not stop comparing at the bracket.
    EXPECT_EQ(treffer(QStringLiteral("tee [lose]x")), QStringList {});
    EXPECT_EQ(treffer(QStringLiteral("Kräuter")), QStringList {});
    // A change MariaDB's collation would call none: the trailing blank is there.
    EXPECT_EQ(treffer(QStringLiteral("bäcker%_")), QStringList {"A2"});
    // A2 and A3 remain. Three would mean a row left over from the deletion, and more could mean
    // that updates add rows instead of replacing them.
    EXPECT_EQ(
        this->abfragen(QStringLiteral("SELECT count(*) FROM Artikel_Suchtext")).at(0).at(0).toInt(),
        2);
}

// Without triggers nobody keeps the search table current: when they cannot be made (here: no
// article table), the table goes again and the check reports the failure.
TYPED_TEST(SchemaTest, SuchtextOhneAusloeserBleibtNicht)
{
    int fehler = 0;
    schema::Modullauf lauf;
    // Takes the failures directly through the run's callback, so this test scripts no dialog. The
    // counter is captured by reference and therefore counts across the whole run.
    lauf.fehler = [&](const ado::Error &, schema::Schritt) {
        ++fehler;
    };
    // Only the second entry, the search table, is passed on. Artikel does not exist, so there is
    // nothing the triggers could be attached to.
    EXPECT_FALSE(schema::tabellen_pruefen({pruef_DB_Artikelverwaltung::tabellen().at(1)}, lauf));
    EXPECT_EQ(fehler, 1);
    // The list must be completely empty: the search table, created before its triggers failed, has
    // been removed again.
    EXPECT_EQ(this->katalog().tabellen, QStringList {});
}
