#pragma once

// The article window without its controls: the edit state and what it enables and locks, the
// 63 box texts with the rules that run whenever one of them changes (caption, duplicate hints,
// the net/gross price pairs, the VAT rate, the picture), the snapshot that Cancel brings back,
// and the rules of the keys typed into the boxes.
//
// The window keeps one Artikelmaske. Every change of a box (typing, a record moving, a program
// write) goes through setzen(), which runs the rules as the box's change event would; the
// window then shows what the mask holds, in one place: the texts, the labels and
// steuerzustand(DATENSATZ_STATUS).
//
// Numbers in the boxes are read by feldzahl_lesen (artikelzeile.h), what the user typed by the
// one rule of typed numbers (eintippen); an empty or half-typed price
// ("", "-") counts as 0 here, as the price rules have always treated it; a rule that meets
// anything else that is no number is passed over and writes nothing.

#include "main/articles/artikelzeile.h"

#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace artikel {

// DATENSATZ_STATUS: at rest, a new article being typed, the shown article being edited.
enum class Status { RUHE, NEU, BEARBEITEN };
// "RUHE", "NEU", "BEARBEITEN": the texts other windows compare.
QString status_text(Status status);

namespace feld {
inline constexpr int Artikel_Info1 = 4;
inline constexpr int Artikel_Info3 = 6;
inline constexpr int Lieferant1 = 14;
inline constexpr int Bild2 = 21;
inline constexpr int Bild3 = 22;
inline constexpr int Hauptlager = 23;
inline constexpr int Gewicht_brutto = 24;
inline constexpr int Gewicht_netto = 28;
inline constexpr int Bild1 = 45;
inline constexpr int VPE1_VK = 49;
inline constexpr int VPE3_VK = 51;
inline constexpr int VPE1_VK_brutto = 52;
inline constexpr int VPE3_VK_brutto = 54;
} // namespace feld

// --- Enabled and locked controls per state -------------------------------------------------

enum class Eigenschaft {
    Enabled,
    Locked, // a text box that stays enabled but read-only
};

// One control's state: `wert` is Enabled or Locked as `eigenschaft` says. `index` is the
// element of a control array, -1 for a single control.
struct Steuerwert
{
    QString name;
    int index = -1;
    Eigenschaft eigenschaft = Eigenschaft::Enabled;
    bool wert = false;

    bool operator==(const Steuerwert &) const = default;
};
using Steuerzustand = QVector<Steuerwert>;

// The six record buttons (new, edit, delete, cancel, save, save and close).
Steuerzustand datensatzknoepfe(Status status);
// The other controls that editing opens and rest closes, in the order the window sets them:
// schaltflaechen_sperre_setzen is schaltflaechen_sperre(RUHE), schaltflaechen_sperre_aufheben
// the same for NEU or BEARBEITEN.
Steuerzustand schaltflaechen_sperre(Status status);
// Locked flags of txtFields: at rest every box (textfelder_sperre_setzen); while editing none
// (textfelder_sperre_aufheben) but Hauptlager, which is chosen through its list only.
std::array<bool, anzahl_felder> textfelder_gesperrt(Status status);
// All of it as one table: record buttons, the other controls, then txtFields(0..62) (Locked).
Steuerzustand steuerzustand(Status status);

// --- Snapshot of the texts --------------------------------------------------------------------

// Textfelder_Sicherung: taken when an entry or edit begins, written back by Cancel.
class Textfeldsicherung
{
public:
    // Textfelder_sichern.
    void sichern(const Artikelfelder &texte) { texte_ = texte; }
    // Textfelder_wiederherstelen: the saved texts, the slots emptied afterwards (a second
    // restore gives empty texts); nothing before the first save.
    std::optional<Artikelfelder> wiederherstellen();

private:
    std::optional<Artikelfelder> texte_;
};

// --- The mask -------------------------------------------------------------------------------

// Which codes the duplicate hints compare.
enum class Kennung { EAN, Artikel_Nr };

// True when an article other than `eigene_id` has that EAN or article number (compared with
// LIKE, the text bound as a value). A failing query is reported by the runner and counts as no.
bool weiterer_artikel_mit(Kennung kennung, const QString &wert, qint32 eigene_id);

// True when the file is a picture that can be shown.
bool bilddatei_lesbar(const QString &pfad);

class Artikelmaske
{
public:
    Status DATENSATZ_STATUS = Status::RUHE;
    qint32 ARTIKEL_ID = 0; // the shown article; 0 while a new one is typed
    QString ID_Nummer; // label: ID of the shown article
    Artikelfelder txtFields;
    QString vkNetto1; // net and gross box of the offer-price panel
    QString vkBrutto1;

    QString caption = QStringLiteral("Artikelverwaltung");
    bool lbl_EAN_Hinweis = false;
    bool lbl_Art_Nr_Hinweis = false;
    // The picture slot Bild1 shows: 45, 21 or 22 (0 counts as 45).
    int Bildnummer = 0;
    QString bild_pfad; // the file Bild1 shows, "" for none
    bool Image_Bild_nicht_gefunden_warnung = false;

    // Decimals of a net price computed from a gross one (the program-wide Rundung_Stellen).
    int Rundung_Stellen = 3;
    // While either is set, a change runs only the caption rule (the save rewriting the boxes,
    // a reload of the article).
    bool speichern_aktiv = false;
    bool datensatz_laden_aktiv = false;

    // Seams for tests of other rules; the defaults ask the database and the file.
    std::function<bool(Kennung, const QString &, qint32)> weiterer_artikel = &weiterer_artikel_mit;
    std::function<bool(const QString &)> bild_lesbar = &bilddatei_lesbar;

    // A change of box `feld`: when the text differs, it is taken and the box's rules run (which
    // may change other boxes in turn). True when the text changed.
    bool setzen(int feld, const QString &text);
    // Every box in index order, as the window's record binding or a restore writes them.
    void alle_setzen(const Artikelfelder &texte);
    // What the user typed into box `feld`: remembered, so the rules and
    // the save read it by the one rule of typed numbers ("1.234" refused), then setzen.
    bool eintippen(int feld, const QString &text);
    // The texts the user typed, by box; a record loaded (datensatz_laden_aktiv) forgets them.
    eingabe::Getippte_zahlen getippt;
    // Changes of the offer-price boxes.
    bool vkNetto1_setzen(const QString &text);
    bool vkBrutto1_setzen(const QString &text);

    // Selects the picture slot (45, 21 or 22) and shows its picture as a path change would.
    void bild_waehlen(int bildnummer);

    // The ID of the shown article from ID_Nummer; none when it shows no valid 32-bit ID above 0.
    std::optional<qint32> gezeigte_id() const;

    // The echo switches of the price pairs (netto_aenderung_ignorieren, brutto_...).
    bool netto_aenderung_ignorieren() const { return netto_ignorieren_; }
    bool brutto_aenderung_ignorieren() const { return brutto_ignorieren_; }

private:
    void feldregeln(int feld);
    void preisregel(int feld);
    void mwst_regel();
    void bildregel();
    void angebotsregel(bool brutto);
    std::optional<double> mwst() const;
    // The number in box `feld` as the rules read it: what was typed by the one rule of typed
    // numbers, the window's own text as it wrote it; "" and "-" count as 0.
    std::optional<text::Currency> betrag(int feld, bool prozent = false) const;

    bool netto_ignorieren_ = false;
    bool brutto_ignorieren_ = false;
};

// The price partner of a box: VK <-> VK_brutto and the three packaging-unit pairs; -1 for
// any other box.
int preispartner(int feld);
// True for the net side of a pair.
bool ist_nettopreis(int feld);

// --- Keys, checks, messages -----------------------------------------------------------------

// An amount of a money box as the window shows what it wrote itself: German, thousands grouped,
// every place the value has and at least two ("11.9" -> "11,90", "10.084" -> "10,084", "1234.5"
// -> "1.234,50"), so it reads back as the same amount. A text that is no number stays as it is.
QString geld_zeigen(const QString &text);

// The number boxes among the price, rate and weight boxes.
bool zahlenfeld(int feld);
// Return makes a new line in these boxes; in every other box it moves on to the next control.
bool return_neue_zeile(int feld);
// A key in Bestand or Mindest_Bestand while the stock is kept in several stores shows the hint.
bool bestandshinweis_zeigen(int feld, bool mehrere_lager);
inline const QString bestandshinweis_titel = QStringLiteral("Bestand des Artikel ändern");
inline const QString bestandshinweis_text = QStringLiteral(
    "Der Gesamtbestand wird aus der Summe der einzelnen Lager automatisch berechnet. Bitte Geben "
    "Sie nach Möglichkeit die Änderungen direkt im Feld Bestand(Lager) bei dem entsprechenden "
    "Lager ein.");

// Lieferantensuche.Fremd_feld_Nr for the supplier picker button 1..3 (0 for any other).
int lieferantenfeld(int knopf);

// Textfelder_Intigritaet_pruefen for one box: the text the box gets (EK and VK as amounts with
// "." and two decimals, the VAT rate with "."; every other box unchanged).
QString Textfelder_Intigritaet_pruefen(int feld_Nr, const QString &text);

// erweiterte_suche while an article is typed or edited: the refusal to show another article.
std::optional<QString> erweiterte_suche_sperre(Status status);

} // namespace artikel
