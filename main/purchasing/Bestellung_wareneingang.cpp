// The goods-receipt tab of the purchase-order window: the sent orders, the open lines of one of
// them, and booking a line into stock or taking an undeliverable quantity off it.

#include "main/articles/Artikelverwaltung_Bestaende_buchen.h"
#include "main/articles/artikelverweise.h"
#include "main/articles/artikelwahl.h"
#include "main/articles/lagerbestand.h"
#include "main/core/auswahllisten.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/verbindung.h"
#include "main/purchasing/Bestellung.h"
#include "main/purchasing/bestellung_daten.h"
#include "main/purchasing/bestellung_tools.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QScopeGuard>

namespace {

QString bw_text(const QVariant &w)
{
    return w.isNull() ? QString() : w.toString();
}

// A number from the database as the list shows it: the regional format, "" for Null.
QString bw_zahltext(const QVariant &w)
{
    return w.isNull() ? QString() : text::CStr(w.toDouble());
}

ado::Recordset bw_abfrage(const QString &sql, const QVariantList &werte = {})
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    return v.Execute(sql, werte);
}

// Item columns (SubItems): 1 EAN, 2 article no., 3 description, 4 EK, 5 VAT, 6 article ID,
// 7 line ID, 8 supplier ID; the item's text is the quantity still expected.
constexpr int bw_ean = 1, bw_nr = 2, bw_ek = 4, bw_artikel = 6, bw_zeile = 7;

} // namespace

// Connects the controls of the goods-receipt tab. Several signals share one handler, so a click,
// Return and a double click lead to the same code.
void Bestellung::verdrahten_wareneingang()
{
    forms::onClick(cmd_WE_Bestellung_laden, this, [this] { wareneingang_oeffnen(); });
    forms::on(DataGrid_WE_Liste, &forms::FlexGrid::DblClick, this,
              [this] { wareneingang_oeffnen(); });
    // The filter takes effect only on Return. It is stored in WE_Schnellfilter and the order is
    // reloaded with it; the value survives there, so the next order opened is filtered too.
    forms::on(Text_schnellfilter, &QLineEdit::returnPressed, this, [this] {
        WE_Schnellfilter = Text_schnellfilter->text();
        wareneingang_oeffnen();
    });
    forms::onClick(cmd_WE_Bestellung_schliessen, this, [this] { wareneingang_schliessen(); });
    forms::on(Tabelle_Ergebnis, &forms::ListView::Click, this,
              [this] { Tabelle_Ergebnis_Click(); });
    // Fills the boxes from the line first, because the booking finds its line through the code
    // box.
    forms::on(Tabelle_Ergebnis, &forms::ListView::DblClick, this, [this] {
        Tabelle_Ergebnis_Click();
        cmd_WE_EAN_pruefen_Click();
    });
    forms::on(txt_WE_MENGE, &QLineEdit::returnPressed, this, [this] { txt_WE_EAN->setFocus(); });
    forms::on(txt_WE_EAN, &QLineEdit::returnPressed, this, [this] { cmd_WE_EAN_pruefen_Click(); });
    forms::onChange(txt_WE_EAN, this, [this] {
        // Without this, the change would enable the buttons that wareneingang_sperren has just
        // locked and wipe the status text of the booking.
        if (bucht_)
            return; // a booking empties the field itself
        cmd_WE_EAN_pruefen->setEnabled(true);
        cmd_WE_EAN_loeschen->setEnabled(true);
        lbl_We_buchung_Status->clear();
    });
    // textEdited and activated fire for user input only, not for setText or a selection made by
    // code. So the two flags mean "the user set this" and prefilling does not raise them.
    forms::on(txt_EK, &QLineEdit::textEdited, this, [this] { ek_eigen_ = true; });
    forms::on(Combo_Lager_Auswahl, &QComboBox::activated, this, [this] { lager_eigen_ = true; });
    forms::onClick(cmd_WE_EAN_pruefen, this, [this] { cmd_WE_EAN_pruefen_Click(); });
    forms::onClick(cmd_WE_EAN_loeschen, this, [this] { cmd_WE_EAN_loeschen_Click(); });
    forms::onClick(cmd_wareneingaenge_anzeigen, this, [] {
        if (const auto &zeigen = artikel::artikelverweise().wareneingaenge_zeigen)
            zeigen(QString(), QStringLiteral("0"));
    });
    forms::onClick(Command_Artikel_Bestaende_buchen, this,
                   [] { artikel::bestaende_buchen_oeffnen(); });
}

// Fills the list of sent orders. DISTINCT folds the order's lines into one row as long as supplier
// and timestamp agree. The column positions matter, because wareneingang_oeffnen reads number,
// supplier ID and supplier name from columns 0, 1 and 2.
void Bestellung::wareneingang_liste_laden()
{
    // Switched off around the query and back on after the catch, so it is reset whether or not a
    // database error occurred.
    Public::Fehlermeldung_aus = true;
    try {
        DataGrid_WE_Liste->setDataSource(bw_abfrage(
            QStringLiteral("SELECT DISTINCT Bestellung.Bestellung_Nr AS BestellungNr, "
                           "Lieferanten.ID AS LieferantID, Lieferanten.Name AS Lieferant, "
                           "Bestellung.Timestamp1 AS Erfassungsdatum FROM Bestellung, Lieferanten "
                           "WHERE Bestellung.Lieferant_ID = Lieferanten.ID AND STATUS = ? ORDER "
                           "BY Bestellung.Timestamp1 DESC"),
            {bestellung::status_gesendet}));
        DataGrid_WE_Liste->setColWidth(0, 1300);
        DataGrid_WE_Liste->setColWidth(1, 1000);
        DataGrid_WE_Liste->setColWidth(2, 2800);
        DataGrid_WE_Liste->setColWidth(3, 2000);
    } catch (const ado::Error &) {
        // The grid keeps what it showed; the failure is in the log.
    }
    Public::Fehlermeldung_aus = false;
}

// Opens the order in the grid's current row. It also serves as a reload after a booking problem:
// the grid, though hidden, still has its row. It replaces all list items, so a ListItem pointer
// held by a caller is invalid afterwards.
void Bestellung::wareneingang_oeffnen()
{
    // 0 stands for "the boxes belong to no line", so the next booking fills price and store from
    // its own line.
    vorbelegt_zeile_ = 0;
    ek_eigen_ = lager_eigen_ = false;
    lbl_alt_EK->setText(QStringLiteral("-"));
    lbl_alt_Hauptbestand->setText(QStringLiteral("-"));
    const int z = DataGrid_WE_Liste->Row();
    // Row 0 holds the headings, so a valid choice starts at 1.
    const bool zeile = z >= 1 && z < DataGrid_WE_Liste->Rows();
    if (zeile) {
        WE_Bestellung_Nr = DataGrid_WE_Liste->TextMatrix(z, 0);
        Auswahl_Lieferant_ID = DataGrid_WE_Liste->TextMatrix(z, 1);
        WE_Lieferant_Name = DataGrid_WE_Liste->TextMatrix(z, 2);
    }
    const qint64 nr = static_cast<qint64>(Bestellung_Tools::zahl(WE_Bestellung_Nr));
    // WE_Bestellung_Nr may still hold the order opened before, so a number alone is not enough; a
    // row has to be selected as well.
    if (!zeile || nr <= 0) {
        forms::MsgBox(QStringLiteral("Bitte erst eine Bestellung auswählen, in dem Sie auf die "
                                     "gewünschte Bestellnummer klicken"),
                      forms::vbExclamation, QStringLiteral("Keine Bestellung ausgewählt!"));
        return;
    }
    lbl_We_buchung_Status->clear();
    info2->clear();
    we_offen_ = true;
    cmd_WE_Bestellung_schliessen->setEnabled(true);
    Tabelle_Ergebnis->setEnabled(true);
    Picture_WE_Bestell_Liste->hide();
    Picture_WE_Artikelpositionen->show();
    Text_schnellfilter->setText(WE_Schnellfilter);

    // The column order is a contract: field 0 becomes the item's text and fields 1 to 8 the
    // sub-items the bw_ constants point at. The join drops lines whose article no longer exists.
    QString sql = QStringLiteral(
        "SELECT Bestellung.Menge, Bestellung.EAN, Bestellung.Artikel_Nr, "
        "Bestellung.Artikel_Bezeichnung, Artikel.EK, Artikel.MwSt_Satz, Artikel.ID, "
        "Bestellung.ID, Bestellung.Lieferant_ID FROM Bestellung, Artikel WHERE Artikel.ID = "
        "Bestellung.Artikel_ID AND Bestellung.Bestellung_Nr = ? AND Bestellung.STATUS = ?");
    QVariantList werte {nr, bestellung::status_gesendet};
    // The condition and its value are appended together, so the placeholders and the bound values
    // stay in step. The text matches anywhere in the description: "rad" finds "Fahrrad".
    if (!WE_Schnellfilter.isEmpty()) {
        sql += QStringLiteral(" AND Bestellung.Artikel_Bezeichnung LIKE ?");
        werte << QString(QStringLiteral("%") + WE_Schnellfilter + QStringLiteral("%"));
    }
    sql += QStringLiteral(" ORDER BY Bestellung.Artikel_Bezeichnung");
    Tabelle_Ergebnis->ListItems.Clear();
    try {
        for (ado::Recordset rs = bw_abfrage(sql, werte); !rs.Eof(); rs.MoveNext()) {
            forms::ListItem *i = Tabelle_Ergebnis->ListItems.Add(bw_zahltext(rs.Fields(0).Value()));
            for (int k = 1; k <= 8; ++k) {
                const QVariant w = rs.Fields(k).Value();
                // Purchase price and VAT rate get the regional number format; the rest, including
                // the IDs, is kept as plain text.
                i->setSubItems(k, k == bw_ek || k == 5 ? bw_zahltext(w) : bw_text(w));
            }
        }
    } catch (const ado::Error &) {
        // The list shows what was read.
    }
    // Every open line of the order counts, also those the filter hides or without an article.
    lbl_WE_Anzahl_Gesamt->setText(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT COUNT(ID) FROM Bestellung WHERE Bestellung.Bestellung_Nr = ? AND "
                       "Bestellung.STATUS = ?"),
        {nr, bestellung::status_gesendet}));
}

// The messages of the last booking are cleared even when no line is selected.
void Bestellung::Tabelle_Ergebnis_Click()
{
    lbl_We_buchung_Status->clear();
    info2->clear();
    forms::ListItem *i = Tabelle_Ergebnis->SelectedItem();
    if (Tabelle_Ergebnis->ListItems.Count() == 0 || !i)
        return;
    zeile_vorbelegen(i);
}

// Makes the boxes show this line: store, average and current purchase price, main stock and EAN.
// It remembers the line's ID so that a booking can tell whether the boxes already belong to the
// line it books.
void Bestellung::zeile_vorbelegen(forms::ListItem *i)
{
    vorbelegt_zeile_ = static_cast<qint64>(Bestellung_Tools::zahl(i->SubItems(bw_zeile)));
    const qint64 artikel = static_cast<qint64>(Bestellung_Tools::zahl(i->SubItems(bw_artikel)));
    Public::lager_waehlen(*Combo_Lager_Auswahl,
                          artikel::artikel_lager_vorwahl(static_cast<qint32>(artikel)));
    lbl_alt_EK->clear();
    txt_EK->clear();
    try {
        ado::Recordset rs = bw_abfrage(
            QStringLiteral("SELECT SUM(EK_netto), COUNT(ID) FROM Wareneingaenge WHERE Art_ID = ?"),
            {artikel});
        // Averages over the receipts, each counting once whatever its quantity: 2.00, 2.50 and
        // 3.00 give 7.50 / 3 = 2.50. With no receipts the sum is Null and the count 0, so the
        // division is skipped and the label stays empty.
        const double anzahl = rs.Eof() ? 0 : rs.Fields(1).Value().toDouble();
        if (anzahl > 0)
            lbl_alt_EK->setText(
                text::formatNumber(rs.Fields(0).Value().toDouble() / anzahl, 2, false));
    } catch (const ado::Error &) {
        // The average stays empty.
    }
    hauptbestand_zeigen(artikel);
    txt_WE_EAN->setText(i->SubItems(bw_ean));
    txt_EK->setText(i->SubItems(bw_ek));
    // Price and store are the line's own now, so an earlier entry by the user no longer counts.
    ek_eigen_ = lager_eigen_ = false;
}

// Prefills from the line but puts the user's code back. A line can be found by its article number,
// and zeile_vorbelegen would replace that with the EAN.
void Bestellung::code_zeile_vorbelegen(forms::ListItem *item)
{
    const QString code = txt_WE_EAN->text();
    zeile_vorbelegen(item);
    txt_WE_EAN->setText(code);
}

void Bestellung::hauptbestand_zeigen(qint64 artikel)
{
    lbl_alt_Hauptbestand->setText(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {artikel}));
}

void Bestellung::wareneingang_schliessen()
{
    // From here on cmd_WE_EAN_pruefen_Click refuses to book until an order is opened again.
    we_offen_ = false;
    Tabelle_Ergebnis->ListItems.Clear();
    lbl_We_buchung_Status->clear();
    lbl_alt_EK->setText(QStringLiteral("-"));
    lbl_alt_Hauptbestand->setText(QStringLiteral("-"));
    Picture_WE_Bestell_Liste->show();
    Picture_WE_Artikelpositionen->hide();
    cmd_WE_Bestellung_schliessen->setEnabled(false);
    SSTab1_Click();
}

// Takes a scanned code to the tab in front: index 0 enters order lines, index 2 books goods
// receipts. On other tabs the scan is ignored.
void Bestellung::serielle_scanner_daten_uebergabe(QString &code)
{
    if (code.isEmpty())
        return;
    if (SSTab1->currentIndex() == 0) {
        // The code goes into the code box of the chosen kind, never the name; the scan is its
        // Return: a known article is taken with the typed quantity, anything else opens the
        // search with the code.
        const int feld = Option_Art_nr_EAN_Eingabe_wahl(0)->isChecked() ? 4 : 5;
        // A read-only code box takes no scan, and nothing is added to the order.
        if (txtFields(feld)->isReadOnly())
            return;
        txtFields(feld)->setText(code);
        forms::DoEvents();
        if (const auto a = artikel::artikel_finden(code, artikel::Suchart::code)) {
            const auto wert = [&a](const char *spalte) {
                return Public::Datenbank_Abfrage(
                    QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?")
                        .arg(QString::fromLatin1(spalte)),
                    {a->id});
            };
            // Kept and put back around artikel_uebernehmen, so the quantity typed before the scan
            // is the one ordered.
            const QString menge = txtFields(3)->text();
            artikel_uebernehmen(a->id, wert("EAN"), wert("Artikel_Nr"), a->bezeichnung);
            txtFields(3)->setText(menge);
            cmd_naechster_Artikel_Click();
        } else {
            eingabefeld_enter(feld);
        }
    } else if (SSTab1->currentIndex() == 2) {
        txt_WE_EAN->setText(code);
        forms::DoEvents();
        // The boxes show the scanned article's line at once, also when the scan books nothing.
        if (forms::ListItem *i = eingangszeile(false); i
            && static_cast<qint64>(Bestellung_Tools::zahl(i->SubItems(bw_zeile)))
                != vorbelegt_zeile_)
            code_zeile_vorbelegen(i);
        // The Enter the scanner sends: in the quantity it only moves on to the code.
        if (txt_WE_MENGE->hasFocus())
            txt_WE_EAN->setFocus();
        else if (txt_WE_EAN->hasFocus())
            cmd_WE_EAN_pruefen_Click();
    }
}

// Finds the line the code box names, or null. The selected line wins if it matches, which matters
// when an article is on the order twice; after that the first match in list order is taken. With
// nur_ausgewaehlte the selected line is the sole candidate and only its EAN counts, not the
// article number.
forms::ListItem *Bestellung::eingangszeile(bool nur_ausgewaehlte) const
{
    const QString code = txt_WE_EAN->text();
    // An empty code names no line: it would book a line that has no code.
    if (code.trimmed().isEmpty())
        return nullptr;
    const auto passt = [&code, nur_ausgewaehlte](const forms::ListItem *i) {
        return i->SubItems(bw_ean) == code || (!nur_ausgewaehlte && i->SubItems(bw_nr) == code);
    };
    forms::ListItem *gewaehlt = Tabelle_Ergebnis->SelectedItem();
    if (gewaehlt && passt(gewaehlt))
        return gewaehlt;
    if (nur_ausgewaehlte)
        return nullptr;
    // ListItems counts from 1, so the last index equals Count.
    for (int n = 1; n <= Tabelle_Ergebnis->ListItems.Count(); ++n)
        if (passt(Tabelle_Ergebnis->ListItems(n)))
            return Tabelle_Ergebnis->ListItems(n);
    return nullptr;
}

// Locks the two booking buttons and the list while a booking runs. A changed selection or a reload
// in between would pull the line away from under it.
void Bestellung::wareneingang_sperren(bool gesperrt)
{
    cmd_WE_EAN_pruefen->setEnabled(!gesperrt);
    cmd_WE_EAN_loeschen->setEnabled(!gesperrt);
    Tabelle_Ergebnis->setEnabled(!gesperrt);
}

// Brings the list up to date after a booking. A rest of "0" removes the item, so the caller must
// not use the pointer afterwards. Booking 2 of 5 leaves the item in place with the text 3.
void Bestellung::eingang_abschliessen(forms::ListItem *item, const QString &rest, qint64 offen)
{
    if (rest == QLatin1String("0")) {
        lbl_We_buchung_Status->setText(QStringLiteral("Wareneingang für diesen Artikel komplett"));
        Tabelle_Ergebnis->ListItems.Remove(item->Index());
    } else {
        item->setText(rest);
    }
    lbl_WE_Anzahl_Gesamt->setText(QString::number(offen));
    txt_WE_EAN->clear();
    txt_WE_MENGE->setText(QStringLiteral("1"));
    // Complete only when no line of the order is open any more, also those a filter hides.
    if (offen == 0) {
        forms::MsgBox(QStringLiteral("Alle Artikel dieser Bestellung sind nun verbucht."),
                      forms::vbInformation, QStringLiteral("Bestellung vollständig"));
        wareneingang_schliessen();
    }
}

// Reads the quantity into b and checks it against what the list still expects: 6 typed for an item
// showing 5 is refused, 5 is accepted. The list may be out of date, so the booking can still
// answer zu_viel. On false the user has already been told.
bool Bestellung::eingangsmenge_lesen(bestellung::Eingangsbuchung &b, forms::ListItem *item)
{
    const auto menge = eingabe::zahl_oder_meldung(txt_WE_MENGE, QStringLiteral("Menge"),
                                                  QStringLiteral("Wareneingang"));
    if (!menge)
        return false;
    b.menge = posten::Dezimal::aus_currency(*menge);
    if (b.menge.toDouble() > Bestellung_Tools::zahl(item->Text())) {
        forms::MsgBox(bestellung::menge_zu_gross, forms::vbInformation,
                      QStringLiteral("Fehler - Bestellmenge"));
        return false;
    }
    return true;
}

void Bestellung::cmd_WE_EAN_pruefen_Click()
{
    // Return, double click, button and scan all lead here. While one booking runs, including its
    // message boxes, a second call returns at once; the same flag also keeps
    // cmd_WE_EAN_loeschen_Click out.
    forms::ReentryGuard guard(bucht_);
    if (!guard)
        return;
    if (!we_offen_) {
        forms::MsgBox(QStringLiteral("Es ist keine Bestellung geöffnet. Bitte wählen Sie in der "
                                     "Liste die Bestellung, deren Ware eingegangen ist, und "
                                     "klicken Sie auf \"Bestellung öffnen\". Es wurde nichts "
                                     "gebucht."),
                      forms::vbExclamation, QStringLiteral("Wareneingang"));
        return;
    }
    wareneingang_sperren(true);
    // Unlocks on each of the many returns below, so a new early return needs no unlocking of its
    // own.
    const auto freigeben = qScopeGuard([this] { wareneingang_sperren(false); });
    forms::ListItem *item = eingangszeile(false);
    if (!item) {
        const QString code = txt_WE_EAN->text().trimmed();
        forms::MsgBox(code.isEmpty()
                          ? QStringLiteral("Bitte wählen Sie zuerst eine Bestellposition aus der "
                                           "Liste oder geben Sie ihre EAN bzw. Artikel Nr. ein.")
                          : QStringLiteral("Der Code \"%1\" gehört zu keiner offenen Position "
                                           "dieser Bestellung. Es wurde nichts gebucht.")
                                .arg(code),
                      forms::vbExclamation, QStringLiteral("Wareneingang"));
        txt_WE_EAN->setFocus();
        return;
    }
    bestellung::Eingangsbuchung b;
    b.zeilen_id = static_cast<qint64>(Bestellung_Tools::zahl(item->SubItems(bw_zeile)));
    if (!eingangsmenge_lesen(b, item))
        return;
    const bool mit_artikel = Bestellung_Tools::zahl(item->SubItems(bw_artikel)) > 0;
    // Price and store come from the line booked: filled from another line, or from none (a code
    // typed or scanned without a click), they are the line's own first, unless the user typed
    // the price or chose the store for this booking.
    if (vorbelegt_zeile_ != b.zeilen_id) {
        // Values and flags are both copied first, because code_zeile_vorbelegen overwrites the
        // boxes and resets the flags. Example: the user types 4.20 and then a code of another
        // line; the store becomes that line's, the price stays 4.20.
        const QString ek = txt_EK->text(), lager = Combo_Lager_Auswahl->currentText();
        const bool ek_eigen = ek_eigen_, lager_eigen = lager_eigen_;
        code_zeile_vorbelegen(item);
        if (ek_eigen)
            txt_EK->setText(ek);
        if (lager_eigen)
            Public::lager_waehlen(*Combo_Lager_Auswahl, lager);
    }
    // Without an article there is no stock to book into, so neither store nor price is asked for.
    if (mit_artikel) {
        b.lager = Combo_Lager_Auswahl->currentText();
        const QString titel = QStringLiteral("Wareneingang");
        const QString feld = QStringLiteral("Einzel Einkaufspreis");
        std::optional<text::Currency> ek;
        // An empty price box leaves ek unset and leads to the question below; text that is no
        // number ends the booking instead.
        if (!txt_EK->text().trimmed().isEmpty()) {
            ek = eingabe::zahl_oder_meldung(txt_EK, feld, titel);
            if (!ek)
                return;
        }
        // A price of 0 is treated like a missing one and asked for again, with the line's price
        // from the list as the suggestion.
        if (!ek || *ek == text::Currency()) {
            const QString antwort = forms::InputBox(
                QStringLiteral("EK (Einkaufspreis netto) für diesen erhaltenen Artikel?\r\r(Aus "
                               "dem Durchschnittswert aller Wareneingänge für diesen Artikel kann "
                               "in der Artikelverwaltung der EK automatisch berechnet werden)"),
                QStringLiteral("Einkaufspreis eingeben"), item->SubItems(bw_ek));
            // No answer keeps the former rule: booked without a purchase price.
            ek = text::Currency();
            if (!antwort.trimmed().isEmpty()) {
                ek = eingabe::zahl_oder_meldung(antwort, feld, titel);
                if (!ek)
                    return;
            }
        }
        b.ek = *ek;
    }
    // A key names one booking attempt. A new one is made when the line differs from the last
    // attempt or the last outcome was settled; otherwise the old key goes along again.
    if (eingang_zeile_ != b.zeilen_id || eingang_schluessel_.isEmpty()) {
        eingang_zeile_ = b.zeilen_id;
        eingang_schluessel_ = Public::buchungsschluessel_neu();
    }
    b.schluessel = eingang_schluessel_;
    const bestellung::Eingangsergebnis e = bestellung::wareneingang_buchen(b);
    using A = bestellung::Eingangsergebnis::Art;
    // An unknown outcome keeps the key, and reloading the list does not touch it. Repeating the
    // same line then sends the same key, so a booking that did go through can be answered with
    // schon_gebucht instead of adding stock twice.
    if (e.art != A::unbekannt)
        eingang_schluessel_.clear();
    switch (e.art) {
    case A::unbekannt:
        forms::MsgBox(bestellung::eingang_unbekannt_text, forms::vbCritical,
                      QStringLiteral("Wareneingang"));
        // The reload destroys the item, so the cases that reload must return and not reach the
        // code after the switch.
        wareneingang_oeffnen();
        return;
    case A::schon_gebucht:
        forms::MsgBox(QStringLiteral("Dieser Wareneingang war bereits gebucht. Die Liste wird neu "
                                     "geladen."),
                      forms::vbInformation, QStringLiteral("Wareneingang"));
        wareneingang_oeffnen();
        return;
    case A::zu_viel:
        forms::MsgBox(bestellung::menge_zu_gross, forms::vbInformation,
                      QStringLiteral("Fehler - Bestellmenge"));
        // The list and the boxes stay as they are, so the user can correct the quantity and book
        // again; the failed case below does the same.
        return;
    case A::keine_zeile:
        forms::MsgBox(QStringLiteral("Diese Bestellposition ist nicht mehr offen. Die Liste wird "
                                     "neu geladen."),
                      forms::vbInformation, QStringLiteral("Wareneingang"));
        wareneingang_oeffnen();
        return;
    case A::fehlgeschlagen:
        forms::MsgBox(
            Public::meldung_mit_ursache(bestellung::eingang_fehlgeschlagen_text, e.ursache),
            forms::vbCritical, QStringLiteral("Wareneingang"));
        return;
    // Leaves the switch with break like a successful booking: the stock was not updated, but the
    // line's remaining quantity is still brought up to date below.
    case A::ohne_artikel:
        forms::MsgBox(QStringLiteral("Artikel ID wurde nicht mehr in der Artikeldatenbank "
                                     "gefunden. Deshalb kann der Bestand nicht aktualisiert "
                                     "werden"));
        break;
    case A::gebucht:
        lbl_We_buchung_Status->setText(
            QStringLiteral("Artikel Bestand gebucht.(Menge: %1) [ALTER Bestand:%2 NEU Bestand:%3]")
                .arg(txt_WE_MENGE->text(), e.bestand_alt.text(), e.bestand_neu.text()));
        info2->setText(artikel::eingebucht_text(e.lagerzeile, e.lager, b.menge.deutsch()));
        hauptbestand_zeigen(
            static_cast<qint64>(Bestellung_Tools::zahl(item->SubItems(bw_artikel))));
        // One label per booking, whatever the quantity.
        if (Check_barcode_druck->isChecked() && artikel::etikettdruck())
            artikel::etikettdruck()(
                txt_WE_EAN->text(),
                static_cast<qint64>(Bestellung_Tools::zahl(item->SubItems(bw_artikel))));
        break;
    }
    // What was typed or chosen served this booking; the next line brings its own again.
    ek_eigen_ = lager_eigen_ = false;
    eingang_abschliessen(item, e.rest.text(), e.offen);
}

// Takes a quantity that will not be delivered off the selected line. It needs both a selected line
// and its EAN in the code box; if they do not match, nothing happens and no message appears.
void Bestellung::cmd_WE_EAN_loeschen_Click()
{
    forms::ReentryGuard guard(bucht_);
    if (!guard || Tabelle_Ergebnis->ListItems.Count() == 0 || !Tabelle_Ergebnis->SelectedItem())
        return;
    wareneingang_sperren(true);
    const auto freigeben = qScopeGuard([this] { wareneingang_sperren(false); });
    forms::ListItem *item = eingangszeile(true);
    if (!item)
        return;
    bestellung::Eingangsbuchung b;
    b.zeilen_id = static_cast<qint64>(Bestellung_Tools::zahl(item->SubItems(bw_zeile)));
    if (!eingangsmenge_lesen(b, item))
        return;
    // Only a line with an article can go back into the reorder queue. For others the question is
    // skipped and the quantity is just deducted.
    if (Bestellung_Tools::zahl(item->SubItems(bw_artikel)) > 0)
        b.vormerken =
            forms::MsgBox(QStringLiteral("Es wird die nicht lieferbare Menge ")
                              + txt_WE_MENGE->text()
                              + QStringLiteral(" von der erwarteten Wareneingangsmenge abgezogen."
                                               "Soll diese Menge als neuer Eintrag in die "
                                               "Warteschlange der Nachbestellung für eine nächste "
                                               "Bestellung vorgemerkt werden?"),
                          forms::vbYesNo | forms::vbQuestion)
            == forms::vbYes;
    const bestellung::Eingangsergebnis e = bestellung::nicht_lieferbar(b);
    using A = bestellung::Eingangsergebnis::Art;
    // It is not known whether the deduction went through, so the list is read again to show the
    // quantity the database holds.
    if (e.art == A::unbekannt) {
        forms::MsgBox(bestellung::eingang_unbekannt_text, forms::vbCritical,
                      QStringLiteral("Wareneingang"));
        wareneingang_oeffnen();
        return;
    }
    // A quantity that is too large leaves the list alone for a correction. The other two cases
    // mean the list may no longer match the database, so it is reloaded and the item must not be
    // used after that.
    if (e.art == A::zu_viel || e.art == A::keine_zeile || e.art == A::fehlgeschlagen) {
        forms::MsgBox(e.art == A::zu_viel ? bestellung::menge_zu_gross
                                          : QStringLiteral("Die Position konnte nicht geändert "
                                                           "werden. Die Liste wird neu geladen."),
                      forms::vbInformation,
                      e.art == A::zu_viel ? QStringLiteral("Fehler - Bestellmenge")
                                          : QStringLiteral("Wareneingang"));
        if (e.art != A::zu_viel)
            wareneingang_oeffnen();
        return;
    }
    // Shares the ending with a real receipt, so deducting the last open quantity also completes
    // the order and closes it.
    eingang_abschliessen(item, e.rest.text(), e.offen);
}
