#pragma once

// The open counter sale: its lines live in a table of their own in the shared database
// ("verkauf_tmp_<workstation>_<ddMMyyyy>_<hhmmss>_<random>") until TOTAL books them
// (verkauf_buchung.h) and closes the table: emptied, it serves this program's next sale, so that
// a sale makes and drops no table (other tables of closed sales are dropped), until the window
// closes or the program ends. The workstation in the name lets the program remove the tables a
// crash left behind on this workstation when it starts again, and never another workstation's
// open sale.
//
// Every value reaches the statements bound; the table name is made here and checked before it
// is joined into a statement.

#include "main/core/buchungslauf.h"
#include "main/core/eingabehilfen.h"
#include "main/core/verkaufszeile.h"
#include "platform/ado/recordset.h"
#include "platform/text/currency.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <functional>
#include <optional>

namespace verkauf {

// One row of the temporary table.
struct TmpZeile
{
    qint64 id = 0; // ID, read back; rises in the order of entry, never reused
    QString artikel_nr;
    QString verkartikel_nr;
    QString bezeichnung; // Artikel_Bezeichnung; "Rabatt 10 %" for a discount line
    QString hinweis1;
    QString hinweis2;
    text::Currency menge;
    text::Currency vk; // net unit price
    text::Currency vk_gesamt; // gross line total
    text::Currency vk_gesamt_netto;
    text::Currency mwst_satz; // VAT rate in percent
    text::Currency mwst; // VAT amount of the line: gross total - net total
    text::Currency vk_brutto;
    QString ean;
    qint32 art_id = 0; // 0: free line or discount line
    text::Currency angebotsgebuehr;
    text::Currency verkaufsprovision;
    text::Currency versandkosten;
    text::Currency beschaffungskosten;
    text::Currency startpreis;
    QString lagerort; // the store sold from
    text::Currency ek;
    QString einzelne_sn;
    QString vpe = QStringLiteral("Stück"); // "" for a discount line
    text::Currency vpe_menge =
        text::Currency::fromTenThousandths(text::Currency::Scale); // pieces per packaging unit
    QString einheit;

    bool operator==(const TmpZeile &) const = default;
};

// The figures of a line: its quantity, the price as set (the gross unit price, or the net one
// where it has none), its rate and pieces per unit; its article, store and serial number.
posten::Zeile tmp_wert(const TmpZeile &zeile);
// The line's totals and VAT by the line rule (MwSt_Summe_Gesamtpreis_Lagerverkauf).
void summen_setzen(TmpZeile &zeile);
// The totals and VAT of every line of one sale by the sale rule: per rate the VAT of the rate's
// total, shared out over its lines, so the stored lines add up to what receipt and closing show.
// Returns the figures, the rates' totals with them.
posten::Belegsummen belegsummen_setzen(QVector<TmpZeile> &zeilen);

// The name of a new sale's table for this workstation at `zeit` ("verkauf_tmp_kasse2_01022026_
// 090503_4711"). `zufall` 1 to 9999. The workstation name keeps letters and digits only, at
// most 20 ("pc" when none is left).
QString tmp_tabellenname(const QString &arbeitsplatz, const QDateTime &zeit, int zufall);
// The prefix of every table of the workstation ("verkauf_tmp_kasse2_").
QString tmp_praefix(const QString &arbeitsplatz);
// This workstation's name as the tables carry it (Hauptfenster::lbl_computer_name, else the
// machine's name).
QString dieser_arbeitsplatz();

// Opens the table of a new sale for this workstation: the emptied table of the last sale this
// program closed, when it still holds its lock and the table is there and empty, else a new one.
// All its waiting (a file another program holds locked, a server that does not answer) ends
// within a booking's bound (Public::buchung_wartegrenze). Its name, or none when it failed
// (logged; `ursache` then says why, and the window shows tmp_nicht_angelegt with it,
// Public::meldung_mit_ursache).
std::optional<QString> tmp_tabelle_anlegen(Public::Fehlerursache *ursache = nullptr);
inline const QString tmp_nicht_angelegt_titel = QStringLiteral("Programmfehler");
inline const QString tmp_nicht_angelegt =
    QStringLiteral("Der neue Verkauf konnte nicht begonnen werden! Es konnte keine temporäre "
                   "Verkaufsdatenbank erstellt werden!");

// Closes the table of a sale that was booked or given up: emptied and kept with its lock for this
// program's next sale (one table at a time, on the database it was made on), else dropped; a
// table that is gone already counts as dropped. False when it could be neither emptied nor
// dropped now (logged): the sale is closed all the same, and its table is dropped later by
// tmp_tabellen_nachholen. All its waiting (a file another program holds locked, a server that
// does not answer, a table another session still reads) ends within a booking's bound, as does
// tmp_vorrat_verwerfen's. Closing the kept table again changes nothing; the name of a closed
// sale may come back as the next sale's, so a caller forgets it once the sale is closed.
bool tmp_tabelle_loeschen(const QString &tabelle);

// Drops the kept table of the last closed sale, when the counter-sale window closes and when the
// program ends: between sales it is this program's, afterwards nobody's.
void tmp_vorrat_verwerfen();

// Drops the tables of closed sales that could not be dropped when they closed (the database was
// out of reach); the next sale's table and every drop call it. Returns how many were dropped;
// stops at the first that still fails (logged).
int tmp_tabellen_nachholen();

// Holds the open sale's lock, taking it again on MariaDB when the server was restarted or the
// link broke meanwhile (without it, another program's cleanup would take the sale for a
// left-over and drop its lines). Called before the sale's lines are written or booked, within
// the bound of that step; it waits no longer than a booking. False (logged) when it is not held:
// the table is not this program's open sale, another program holds the lock, or the server
// cannot be asked.
bool tmp_sperre_halten(const QString &tabelle);

// Drops every table of this workstation's earlier runs (called once at program start, before
// any sale is opened). Returns how many were dropped; failures are logged.
int tmp_tabellen_aufraeumen();

// --- Rows ------------------------------------------------------------------------------------
// Each throws ado::Error (a bad table name included).

// Inserts the row (its id is ignored) and returns the ID it got.
qint64 zeile_einfuegen(const QString &tabelle, const TmpZeile &zeile);
// Writes every column of the row with zeile.id; false when there is no such row. Waits no
// longer than a booking (Public::buchung_wartegrenze), as zeile_loeschen does.
bool zeile_aendern(const QString &tabelle, const TmpZeile &zeile);
// Deletes the one row with that ID (never rows of the same name); false when there is none. A
// file another program holds locked, or a server that does not answer, keeps it waiting no
// longer than a booking; Public::fehlerursache of the error then says why.
bool zeile_loeschen(const QString &tabelle, qint64 id);
// The user's message for a line that zeile_loeschen could not delete (it threw `fehler`): the
// subtotal is unchanged; a locked file or a silent server is named as a booking names it.
QString zeile_loeschen_meldung(const ado::Error &fehler);
inline const QString zeile_loeschen_fehler =
    QStringLiteral("Die markierte Position konnte nicht gelöscht werden. Die Summe bleibt "
                   "unverändert; bitte versuchen Sie es erneut.");
// The rows in the order of entry. Waits no longer than a booking, as zeile_loeschen does.
QVector<TmpZeile> zeilen_lesen(const QString &tabelle);
// The rows as the window's list shows them (ID, Menge, EAN, Artikel_Nr, Artikel_Bezeichnung, VK,
// VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwST_Satz, MwSt, Angebotsgebuehr, Verkaufsprovision,
// Versandkosten, Beschaffungskosten, Lagerort, Einheit), in the order of entry. Waits no longer
// than a booking.
ado::Recordset zeilenliste_lesen(const QString &tabelle);

struct TmpSummen
{
    int zeilen = 0;
    text::Currency brutto; // sum of VK_GESAMT
    text::Currency netto; // sum of VK_GESAMT_netto
    text::Currency mwst; // sum of MwST
    text::Currency versandkosten;
};
TmpSummen summen_lesen(const QString &tabelle);

// --- Adding a line from the window's entry (the next-article button) ----------------------

// A number the window wrote into an entry box, as the boxes show it after they were left: the
// stored form ("12.50", "0.375") or German ("12,5", "1.234,50"), exact
// (eingabe::gezeigte_zahl_lesen). None for anything else, an empty text included. What the user
// typed is read by Zeileneingabe::getippt.
std::optional<posten::Dezimal> feldzahl(const QString &text);

// The entry fields as the window holds them (texts as typed; "," or "." as decimal separator).
// A number box that holds anything but a number is refused, never read as 0; an empty one
// stands for 0.
struct Zeileneingabe
{
    QString menge; // txtFields(0)
    QString ean; // 1
    QString artikel_nr; // 2
    QString bezeichnung; // 3, also the search text of a typed article
    QString vk; // 4 net unit price
    QString mwst_satz; // 5
    QString verkartikel_nr; // 6
    QString einheit; // 7
    QString vk_brutto; // 8
    QString vk_gesamt_netto; // 9
    QString hinweis1; // 10
    QString ek; // 11
    QString vk_gesamt; // 12
    QString hinweis2; // 14
    QString angebotsgebuehr; // 50
    QString verkaufsprovision; // 51
    QString versandkosten; // 52
    QString beschaffungskosten; // 53
    QString startpreis; // 54
    QString einzelne_sn; // txt_einzelne_SN_Liste_hinzufügen
    QString lagerort; // Combo_HauptLager_Auswahl
    QString vpe = QStringLiteral("Stück"); // Combo_VPE
    QString vpe_menge = QStringLiteral("1"); // akt_VPE_Menge
    // ARTIKEL_ID: none while no article was chosen (a typed name is then settled first).
    std::optional<qint32> artikel_id;

    // Discount per article (Option_Rabatt_Auswahl(0)); percent (Option_Rabatt_Art(0)) or a fixed
    // amount (Option_Rabatt_Art(1)); neither kind chosen: no discount line.
    bool rabatt_je_artikel = false;
    bool rabatt_prozent = false;
    bool rabatt_festbetrag = false;
    QString rabatt; // txt_Rabatt
    QString rabatt_zeichen = QStringLiteral("%"); // caption of lbl_Rabatt_Art_Anzeige
    QString rabatt_mwst_satz; // Combo_MwST_Satz

    // What the user typed into the number boxes, by the box's index (txtFields; the discount box
    // as rabatt_feld): a box that holds what was typed is read by the one rule of typed numbers
    // ("1.234" is refused), any other text as the window's own ("10.084").
    eingabe::Getippte_zahlen getippt;
};
// The index the discount box (txt_Rabatt) has in Zeileneingabe::getippt.
inline constexpr int rabatt_feld = 1000;

// What the sale carries from line to line.
struct Verkaufsstand
{
    QString summe = QStringLiteral("0.00"); // txt_Summe
    QString bonuspunkte; // txt_bonuspunkte
    double gesamtgewicht = 0; // Gesamtgewicht
    bool versandkosten_auto_uebernahme = false; // read when the window loads
};

struct Zeilenergebnis
{
    enum class Ausgang {
        geschrieben, // the line (and a discount line) is in the table
        kein_name, // no article and no name: the warning was shown
        artikelsuche, // the user wants one of the similar articles: open Artikelsuche
        keine_zahl, // a number box holds no number: the message naming it was shown
        abgelehnt, // a question was answered so that no line results
        bestand_abgelehnt, // the stock check was declined
        fehlgeschlagen, // a statement failed (logged, the message shown)
        unbekannt, // the commit's answer was lost and the line could not be looked for (shown)
    };
    Ausgang ausgang = Ausgang::abgelehnt;
    Zeileneingabe eingabe; // the entry as normalised and written (apostrophes replaced)
    std::optional<qint32> artikel_id; // ARTIKEL_ID afterwards (a created article stays)
    qint64 zeile_id = 0;
    qint64 rabatt_id = 0; // 0 without a discount line
    QString suchtext; // for Artikelsuche (txt_Suchstring), with artikelsuche
};

// The next-article button from the stock check on: refuses a number box that holds no number
// (keine_zahl, nothing written), settles a typed article (similar articles,
// creation on request or automatic, free line), checks the store stock when
// Bestandspflege_Lagerverkauf is 1, normalises the entry, updates the subtotal, proposes the
// shipping costs of the line and adds its weight, computes the bonus points, takes the sale's
// lock again (tmp_sperre_halten) and writes the line and the discount line, the two waiting no
// longer than one booking together (a file another program holds locked: the message says so,
// Public::meldung_mit_ursache). When the commit's answer is lost, the lines are
// looked for on a new connection: found, they count as written. Questions go through
// forms::dialogs(). `stand` changes only when a line is written. `liste`, when given, runs once
// the line is written, within the line's bound (the window reads its list of lines again); it
// must not throw, ask or show anything. The window clears its entry afterwards.
Zeilenergebnis zeile_erfassen(const QString &tabelle, const Zeileneingabe &eingabe,
                              Verkaufsstand &stand, const std::function<void()> &liste = {});

// The title of the message for a number box that holds no number (eingabe::zahlenfeld_meldung).
inline const QString zeile_zahl_titel = QStringLiteral("Ungültige Eingabe");
inline const QString zeile_fehlgeschlagen =
    QStringLiteral("Die Zeile konnte nicht in den Verkauf übernommen werden. Die genaue Ursache "
                   "steht im Fehlerprotokoll.");
inline const QString zeile_ausgang_unbekannt =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern der Zeile abgebrochen. Ob die "
                   "Zeile in den Verkauf übernommen wurde, ließ sich nicht feststellen. Bitte "
                   "prüfen Sie die Verbindung und danach die Zeilen des Verkaufs, bevor Sie die "
                   "Zeile noch einmal erfassen.");

} // namespace verkauf
