/*
 * Holds the rules of the article window: which controls each edit state opens, and what follows
 * when a box text changes. A change enters through setzen() or eintippen(), is stored, and then
 * feldregeln() picks the rules for that box. Price, rate and offer rules write their results back
 * through the same setters, so one change can run several rules in nested calls. Two echo
 * switches, shared by all the net/gross pairs, stop such a chain from running back and forth.
 * While a save or load flag is set, box changes update only the texts and the caption.
 */
#include "main/articles/artikelmaske.h"

#include "main/articles/Angebotspreise_uebersicht.h"
#include "main/articles/angebotspreise.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/verkaufszeile.h"
#include "platform/text/vb.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace artikel {

namespace {

// Controls of the editing set; `locked` marks the two store boxes, which are locked rather than
// disabled. Command_weiter, Command_zurueck, grdDataGrid and Frame_Liste work the other way round.
struct Sperrelement
{
    // Control name as the window knows it, matched as text; one entry contains an umlaut, hence
    // the UTF-8 conversion when the table is read.
    const char *name;
    int index;
    bool locked;
    // True when editing opens the control, false when rest opens it.
    bool beim_bearbeiten_an;
};

// The order of the rows is the order of the resulting list, so a new row belongs where the window
// should set it.
const Sperrelement sperrelemente[] = {
    {"Command_weiter", -1, false, false},
    {"Command_zurueck", -1, false, false},
    {"cmd_suche_lieferant", 1, false, true},
    {"cmd_suche_lieferant", 2, false, true},
    {"cmd_suche_lieferant", 3, false, true},
    {"cmd_suche_Bild", -1, false, true},
    {"bild_scannen_2", -1, false, true},
    {"Combo_MwST_Satz", -1, false, true},
    {"Combo_Kategorie", -1, false, true},
    {"Combo_KategorieB", -1, false, true},
    {"Combo_KategorieC", -1, false, true},
    {"Combo_Einheit", -1, false, true},
    {"cmd_Bestand_Lager_save", -1, false, true},
    {"cmd_bundle_Artikel_save", -1, false, true},
    {"cmd_bundle_Artikel_loesch", -1, false, true},
    {"cmd_Angebotspreise_Artikel_save", -1, false, true},
    {"cmd_Angebotspreise_Artikel_loesch", -1, false, true},
    {"txt_Bestand_Lager", -1, true, true},
    {"txt_Mindest_Bestand_Lager", -1, true, true},
    {"Combo_HauptLager_Auswahl", -1, false, true},
    {"Combo_Artikel_Bestandspflege", -1, false, true},
    {"Combo_Artikel_Lagerkennzeichen", -1, false, true},
    {"Cmd_VK_netto_Kalkulation", -1, false, true},
    {"cmd_Wareneingang_EK_als_EK_setzen", -1, false, true},
    {"DTPicker_Artikel_Verfall", -1, false, true},
    {"DTPicker_Artikel_Herstellungs_Datum", -1, false, true},
    {"cmd_einzelne_SN_Liste_hinzufügen", -1, false, true},
    {"cmd_einzelne_SN_Liste_loeschen", -1, false, true},
    {"Option_BEstandspflege_art", 0, false, true},
    {"Option_BEstandspflege_art", 1, false, true},
    {"Combo_LAGERORT_im_Lagerl_Auswahl", -1, false, true},
    {"grdDataGrid", -1, false, false},
    {"Frame_Liste", -1, false, false},
};

// NEU and BEARBEITEN open and lock the same controls; no table here tells them apart.
bool in_bearbeitung(Status status)
{
    return status != Status::RUHE;
}

// The value of a box as the rules read it (feldzahl_lesen); a price half typed ("-") counts as
// 0, as an empty one does. None for anything else: the rule is passed over.
std::optional<text::Currency> feldbetrag(const QString &text, bool prozent = false,
                                         bool getippt = false)
{
    // Without this case, typing the sign of a negative price would make the rule stop instead of
    // computing with 0.
    if (text.trimmed() == QLatin1String("-"))
        return text::Currency();
    return feldzahl_lesen(text, prozent, getippt);
}

// Reads the text as the window's own, not as typed, because no getippt flag is handed on.
std::optional<double> feldwert(const QString &text, bool prozent = false)
{
    const auto wert = feldbetrag(text, prozent);
    if (!wert)
        return std::nullopt;
    return wert->toDouble();
}

// The three slots are 45, 21 and 22, so a range check would not do.
bool ist_bildfeld(int f)
{
    return f == feld::Bild1 || f == feld::Bild2 || f == feld::Bild3;
}

} // namespace

QString status_text(Status status)
{
    switch (status) {
    case Status::NEU:
        return QStringLiteral("NEU");
    case Status::BEARBEITEN:
        return QStringLiteral("BEARBEITEN");
    case Status::RUHE:
        break;
    }
    return QStringLiteral("RUHE");
}

// The first three buttons and the last three are opposites: in any state exactly one group is
// enabled.
Steuerzustand datensatzknoepfe(Status status)
{
    const bool b = in_bearbeitung(status);
    const auto knopf = [](const char *name, bool an) {
        return Steuerwert {QString::fromUtf8(name), -1, Eigenschaft::Enabled, an};
    };
    return {knopf("cmd_neu_DS", !b),     knopf("cmd_bearbeite_DS", !b),
            knopf("cmd_loesche_DS", !b), knopf("cmd_bearbeiten_ABBRUCH", b),
            knopf("cmd_SPEICHERN", b),   knopf("cmd_SPEICHERN_exit", b)};
}

Steuerzustand schaltflaechen_sperre(Status status)
{
    const bool b = in_bearbeitung(status);
    Steuerzustand z;
    for (const Sperrelement &e : sperrelemente) {
        // Open when the row's editing flag equals the current state. At rest grdDataGrid gives
        // false == false, so it is open, while Combo_Einheit gives true == false and is closed.
        const bool offen = e.beim_bearbeiten_an == b;
        z << Steuerwert {QString::fromUtf8(e.name), e.index,
                         e.locked ? Eigenschaft::Locked : Eigenschaft::Enabled,
                         e.locked ? !offen : offen};
    }
    return z;
}

std::array<bool, anzahl_felder> textfelder_gesperrt(Status status)
{
    std::array<bool, anzahl_felder> gesperrt;
    // The array starts uninitialised, so every slot has to be filled before the one exception is
    // set.
    gesperrt.fill(!in_bearbeitung(status));
    gesperrt.at(feld::Hauptlager) = true;
    return gesperrt;
}

Steuerzustand steuerzustand(Status status)
{
    Steuerzustand z = datensatzknoepfe(status) + schaltflaechen_sperre(status);
    const auto gesperrt = textfelder_gesperrt(status);
    for (int i = 0; i < anzahl_felder; ++i)
        z << Steuerwert {QStringLiteral("txtFields"), i, Eigenschaft::Locked, gesperrt.at(i)};
    return z;
}

std::optional<Artikelfelder> Textfeldsicherung::wiederherstellen()
{
    if (!texte_)
        return std::nullopt;
    // The exchange leaves an empty set of texts in the optional, not an empty optional, so the
    // check above passes from the first save onwards.
    return std::exchange(texte_, Artikelfelder {});
}

bool weiterer_artikel_mit(Kennung kennung, const QString &wert, qint32 eigene_id)
{
    // A column name cannot be bound as a value, so it is put into the SQL text; it comes from
    // these two literals only.
    const QString spalte =
        kennung == Kennung::EAN ? QStringLiteral("EAN") : QStringLiteral("Artikel_Nr");
    // Any other article counts, not only the last one the query happens to give.
    return !Public::Datenbank_Abfrage(
                QStringLiteral("SELECT ID FROM Artikel WHERE %1 LIKE ? AND ID <> ?").arg(spalte),
                {wert, eigene_id})
                .isEmpty();
}

bool bilddatei_lesbar(const QString &pfad)
{
    if (!QFileInfo(pfad).isFile())
        return false;
    // canRead() checks the format and the start of the data without decoding the whole picture, so
    // a file damaged further on can still pass.
    QImageReader leser(pfad);
    return leser.canRead();
}

int preispartner(int f)
{
    switch (f) {
    case feld::VK:
        return feld::VK_brutto;
    case feld::VK_brutto:
        return feld::VK;
    default:
        break;
    }
    // Net and gross boxes of the packaging units lie a fixed 3 apart: 49 pairs with 52, 50 with
    // 53, 51 with 54.
    if (f >= feld::VPE1_VK && f <= feld::VPE3_VK)
        return f + (feld::VPE1_VK_brutto - feld::VPE1_VK);
    if (f >= feld::VPE1_VK_brutto && f <= feld::VPE3_VK_brutto)
        return f - (feld::VPE1_VK_brutto - feld::VPE1_VK);
    return -1;
}

bool ist_nettopreis(int f)
{
    return f == feld::VK || (f >= feld::VPE1_VK && f <= feld::VPE3_VK);
}

std::optional<qint32> Artikelmaske::gezeigte_id() const
{
    // Val gives 0 for an empty label, which the check below turns into none, as it does for a
    // number outside the 32-bit range.
    const auto id = text::CLng(text::Val(ID_Nummer));
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

bool Artikelmaske::eintippen(int f, const QString &text)
{
    // Must come before setzen, which asks getippt whether to keep the text raw; the other way
    // round, a typed price would be reformatted under the user's cursor.
    getippt.eintippen(f, text);
    return setzen(f, text);
}

std::optional<text::Currency> Artikelmaske::betrag(int f, bool prozent) const
{
    const QString &text = txtFields.at(f);
    // The current box text goes along with the box number, so the typed reading depends on what
    // the box holds now.
    return feldbetrag(text, prozent, getippt.getippt(f, text));
}

bool Artikelmaske::setzen(int f, const QString &text)
{
    // A record loaded writes every box: nothing in them is typed any more.
    if (datensatz_laden_aktiv)
        getippt.vergessen();
    // What the user typed stays as typed; an amount the window writes itself shows as money.
    const QString neu = geldfeld(f) && !getippt.getippt(f, text) ? geld_zeigen(text) : text;
    QString &box = txtFields.at(f);
    // Compared after formatting: writing "11.9" over a shown "11,90" is no change and runs no
    // rule. Callers that set an echo switch rely on this result.
    if (box == neu)
        return false;
    // Stored before the rules run, because they read the box from txtFields and may write this
    // same box again in a nested call.
    box = neu;
    feldregeln(f);
    return true;
}

// Without the load or save flag, each changed box runs its rules at once, while boxes later in the
// order still hold their old text.
void Artikelmaske::alle_setzen(const Artikelfelder &texte)
{
    for (int i = 0; i < anzahl_felder; ++i)
        setzen(i, texte.at(i));
}

bool Artikelmaske::vkNetto1_setzen(const QString &text)
{
    if (vkNetto1 == text)
        return false;
    vkNetto1 = text;
    // The new text must already be stored, since the rule reads the member; false means the net
    // side changed.
    angebotsregel(false);
    return true;
}

bool Artikelmaske::vkBrutto1_setzen(const QString &text)
{
    if (vkBrutto1 == text)
        return false;
    vkBrutto1 = text;
    angebotsregel(true);
    return true;
}

std::optional<double> Artikelmaske::mwst() const
{
    const auto satz = betrag(feld::MwSt_Satz, true);
    if (!satz)
        return std::nullopt;
    return satz->toDouble();
}

void Artikelmaske::feldregeln(int f)
{
    if (f == feld::Artikel_Bezeichnung)
        caption = QStringLiteral("Artikelverwaltung [") + txtFields.at(f) + QLatin1Char(']');
    // Leaving here keeps loading and saving from recomputing stored prices, querying for
    // duplicates or touching the echo switches.
    if (speichern_aktiv || datensatz_laden_aktiv)
        return;

    const QString &text = txtFields.at(f);
    // With no valid ID shown this is 0, which excludes no article, so a new article is compared
    // with all the stored ones.
    const qint32 eigene_id = gezeigte_id().value_or(0);
    if (f == feld::EAN && !text.isEmpty())
        lbl_EAN_Hinweis = weiterer_artikel(Kennung::EAN, text, eigene_id);
    if (f == feld::Artikel_Nr && !text.isEmpty())
        lbl_Art_Nr_Hinweis = weiterer_artikel(Kennung::Artikel_Nr, text, eigene_id);
    if (preispartner(f) >= 0)
        preisregel(f);
    if (f == feld::MwSt_Satz)
        mwst_regel();
    if (ist_bildfeld(f))
        bildregel();
}

void Artikelmaske::preisregel(int f)
{
    const bool netto = ist_nettopreis(f);
    // eigen is set when this side is being written by its partner; partner_schalter is the one to
    // set before writing the other side.
    bool &eigen = netto ? netto_ignorieren_ : brutto_ignorieren_;
    bool &partner_schalter = netto ? brutto_ignorieren_ : netto_ignorieren_;
    // The echo of the partner's own write: swallowed, nothing goes back.
    if (eigen) {
        eigen = false;
        return;
    }
    // Handed on exactly, in the stored form.
    const std::optional<text::Currency> satz_wert = betrag(feld::MwSt_Satz, true);
    const std::optional<text::Currency> wert = betrag(f);
    // Given up before a switch is set; a switch left on would swallow the user's next change.
    if (!satz_wert || !wert)
        return;
    QString brutto, netto_text, satz = satz_wert->toText(), menge = QStringLiteral("1");
    // Gross prices get 2 places. A net price gets Rundung_Stellen places, so with 3 a gross 12 at
    // 19 % gives 10.084.
    qint16 stellen = 2;
    const QString zahl = wert->toText();
    if (netto) {
        netto_text = zahl;
    } else {
        brutto = zahl;
        // Bounded first, so the narrowing to qint16 cannot change the value.
        stellen = static_cast<qint16>(std::clamp(Rundung_Stellen, 0, 15));
    }
    const QString partnertext = Public::netto_brutto_rechnen(
        netto ? QStringLiteral("suche_brutto") : QStringLiteral("suche_netto"), brutto, netto_text,
        satz, menge, stellen);
    // Set before the write because the partner's rule runs inside setzen. VK 10 at 19 % writes
    // 11,90 to VK_brutto; its rule finds the switch on, clears it and ends the chain.
    partner_schalter = true;
    // A write that leaves the partner's text as it was raises no change to clear the switch.
    if (!setzen(preispartner(f), partnertext))
        partner_schalter = false;
}

void Artikelmaske::mwst_regel()
{
    // No switch: the gross rule then writes VK again from the new gross price.
    const std::optional<text::Currency> satz = betrag(feld::MwSt_Satz, true);
    const std::optional<text::Currency> netto = betrag(feld::VK);
    if (!satz || !netto)
        return;
    // The price rule's arithmetic; a rate of -100 % or below leaves no gross price to compute.
    const posten::Dezimal rate = posten::Dezimal::aus_currency(*satz);
    // At -100 % the factor 1 + rate/100 is 0, and the gross rule that follows could not divide by
    // it to get the net price back.
    if (rate <= posten::Dezimal::ganz(-100))
        return;
    text::Currency brutto;
    try {
        brutto = posten::brutto_aus_netto(*netto, posten::Dezimal::ganz(1), rate,
                                          std::clamp(Rundung_Stellen, 0, 4));
    } catch (const text::CurrencyOverflow &) {
        // On overflow nothing has been written yet, so both prices stay as they were.
        return;
    }
    // VK 10 with the rate changed to 19 % gives 11,90 here; the gross rule then computes the net
    // price from it and marks that write as an echo. An unchanged gross text ends the chain at
    // once.
    setzen(feld::VK_brutto, Public::punkt_zu_komma(brutto.toText()));
}

void Artikelmaske::bild_waehlen(int bildnummer)
{
    Bildnummer = bildnummer;
    bildregel();
}

void Artikelmaske::bildregel()
{
    // Cleared first, so the warning stands only when the path of the slot now shown cannot be
    // read; an empty path gives no warning.
    Image_Bild_nicht_gefunden_warnung = false;
    if (Bildnummer == 0)
        Bildnummer = feld::Bild1;
    // A number outside the boxes reads Bild1, which keeps at() within range; Bildnummer itself
    // keeps its value.
    const int slot = Bildnummer >= 0 && Bildnummer < anzahl_felder ? Bildnummer : feld::Bild1;
    const QString &pfad = txtFields.at(slot);
    if (pfad.isEmpty()) {
        bild_pfad.clear();
    } else if (bild_lesbar(pfad)) {
        bild_pfad = pfad;
    } else {
        bild_pfad.clear();
        Image_Bild_nicht_gefunden_warnung = true;
    }
}

void Artikelmaske::angebotsregel(bool brutto)
{
    // These are the same switches the price boxes use. That works because each one set is cleared
    // by the partner's rule, or by the caller when nothing changed, before the outermost call
    // returns.
    bool &eigen = brutto ? brutto_ignorieren_ : netto_ignorieren_;
    bool &partner_schalter = brutto ? netto_ignorieren_ : brutto_ignorieren_;
    if (eigen) {
        eigen = false;
        return;
    }
    // Read as the offer's save reads them.
    const std::optional<double> satz = mwst();
    const std::optional<text::Currency> preis = angebotsfeld_lesen(brutto ? vkBrutto1 : vkNetto1);
    if (!satz || !preis)
        return;
    // The offer window's rule: cents, shown as a plain number ("11,9", "10", "0"). A rate of
    // -100 % or a price beyond the amounts' range computes nothing.
    QString text;
    try {
        text = preis_kurztext(brutto ? netto_aus_brutto(*preis, *satz)
                                     : brutto_aus_netto(*preis, *satz));
    } catch (const std::exception &) {
        // Thrown before the switch is set, so a failed computation leaves no echo pending.
        return;
    }
    partner_schalter = true;
    const bool geaendert = brutto ? vkNetto1_setzen(text) : vkBrutto1_setzen(text);
    if (!geaendert)
        partner_schalter = false;
}

QString geld_zeigen(const QString &text)
{
    return eingabe::geld_zeigen(text);
}

bool zahlenfeld(int f)
{
    return f == feld::EK || f == feld::VK || f == feld::MwSt_Satz || f == feld::VK_brutto
        || (f >= feld::Gewicht_brutto && f <= feld::Gewicht_netto);
}

bool return_neue_zeile(int f)
{
    return f >= feld::Artikel_Info1 && f <= feld::Artikel_Info3;
}

bool bestandshinweis_zeigen(int f, bool mehrere_lager)
{
    return mehrere_lager && (f == feld::Bestand || f == feld::Mindest_Bestand);
}

int lieferantenfeld(int knopf)
{
    // Buttons 1, 2 and 3 give boxes 14, 15 and 16.
    return knopf >= 1 && knopf <= 3 ? feld::Lieferant1 + knopf - 1 : 0;
}

QString Textfelder_Intigritaet_pruefen(int feld_Nr, const QString &text)
{
    QString t = text;
    // The checks below look for a point only, so "5,5" is first turned into "5.5".
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (feld_Nr == feld::EK || feld_Nr == feld::VK) {
        // What is no number stays as typed, for the save to refuse with the box's name.
        const std::optional<double> wert = feldwert(text);
        if (!wert)
            return text;
        // Covers "" and "-" too, which read as 0, so an empty price becomes "0.00".
        if (*wert == 0)
            return QStringLiteral("0.00");
        const qsizetype punkt = t.indexOf(QLatin1Char('.'));
        if (punkt < 0)
            return t + QStringLiteral(".00");
        // One missing place is filled: "5.5" becomes "5.50", while "5.123" keeps its three places.
        if (t.size() - punkt - 1 < 2)
            t += QLatin1Char('0');
        return t;
    }
    if (feld_Nr == feld::MwSt_Satz) {
        const std::optional<double> wert = feldwert(text, true);
        if (!wert)
            return text;
        // An empty rate becomes "0"; unlike a price, a rate gets no places added, so "19" stays
        // "19".
        return *wert == 0 ? QStringLiteral("0") : t;
    }
    return text;
}

std::optional<QString> erweiterte_suche_sperre(Status status)
{
    const QString ende = QStringLiteral("\r\nBeenden Sie bitte zuerst die aktuelle Eingabe.");
    switch (status) {
    case Status::NEU:
        return QStringLiteral("Es wird gerade ein neuer Artikel angelegt. Deshalb ist jetzt kein "
                              "Wechsel zum gewünschten Artikel möglich.")
            + ende;
    case Status::BEARBEITEN:
        return QStringLiteral("Es wird gerade ein Artikel bearbeitet. Deshalb ist jetzt kein "
                              "Wechsel zum gewünschten Artikel möglich.")
            + ende;
    case Status::RUHE:
        break;
    }
    // No text means no refusal: at rest the window may move to the other article.
    return std::nullopt;
}

} // namespace artikel
