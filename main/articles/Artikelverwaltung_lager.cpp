// The article window's stock per store and single serial numbers: the store save and sums, the
// serial-number panel's add and remove, the file of numbers and the export.

#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikelzeile.h"
#include "main/articles/lagerbestand.h"
#include "main/articles/seriennummern.h"
#include "main/articles/sn_datei.h"
#include "main/core/auswahllisten.h"
#include "main/core/betraege.h"
#include "main/core/dateidialoge.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "platform/forms/reentryguard.h"
#include "platform/text/vb.h"

#include <QFile>
#include <QPointer>

namespace {

// The key joins two places: lager_verdrahten registers the receiver of the path under it, and the
// read button opens the dialog with it. Both must use the same text.
const QString schluessel_sn_datei = QStringLiteral("Artikelverwaltung_einzelne_sn_liste_laden");

// The rectangle holds left, top, width and height in twips, not pixels and not two corners; it is
// converted when the geometry is set.
QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, const QRect &twips)
{
    auto *k = new QPushButton(text, eltern);
    // Read as UTF-8 because one of the names passed in contains an umlaut, which a Latin-1 reading
    // would garble.
    k->setObjectName(QString::fromUtf8(name));
    k->setGeometry(forms::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return k;
}

// A stock text moved by whole pieces: `wert`, the text as its reader takes it, written back by
// `zeigen`; a text its reader refuses stays as it is.
QString um_stueck(const QString &text, const std::optional<text::Currency> &wert, int stueck,
                  QString (*zeigen)(text::Currency))
{
    // No value means the reader could not take the text as a number. Returning it unchanged keeps
    // the input visible instead of replacing it with a guess.
    if (!wert)
        return text;
    // Currency counts in ten-thousandths, so whole pieces are multiplied by its scale: one piece
    // is 10000 units and 7.5 becomes 8.5. A negative `stueck` subtracts, and nothing stops the
    // result at zero: 0 less one piece gives -1.
    return zeigen(*wert + text::Currency::fromTenThousandths(stueck * text::Currency::Scale));
}

// um_stueck takes a plain function pointer, which the member function toText cannot be; this
// wrapper makes it fit. The store boxes use eingabe::zahl_zeigen in the same place.
QString gespeichert_zeigen(text::Currency wert)
{
    return wert.toText();
}

void information(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, QString());
}

} // namespace

// Places the serial-number panel, creates its file controls and connects the buttons for stores
// and serial numbers. The number list, its count label and the add, delete and store-save buttons
// must exist before the call.
void Artikelverwaltung::lager_verdrahten()
{
    // The file and export controls of the serial-number panel, below its list.
    QWidget *seite = Tablelle_einzelne_SN_Liste->parentWidget();
    // The panel's left edge in twips; the other positions are offsets from it. The number list
    // ends at 7000 + 6900 = 13900, and so do the export button (12450 + 1450) and the list of read
    // numbers (11400 + 2500).
    const int sx = 7000;
    Tablelle_einzelne_SN_Liste->setGeometry(forms::twipsRect(sx, 120, 6900, 2500));
    lbl_gefundene_Seriennummern->setGeometry(forms::twipsRect(sx, 2690, 2400, 315));
    cmd_einzelne_SN_Liste_laden =
        knopf(seite, "cmd_einzelne_SN_Liste_laden", QStringLiteral("aktualisieren"),
              {sx + 3900, 2660, 1450, 375});
    cmd_einzelne_SN_Liste_laden->setToolTip(
        QStringLiteral("Die Seriennummern des Artikels neu aus der Datenbank lesen"));
    cmd_export_grid_to_csv_einzelne_SN =
        knopf(seite, "cmd_export_grid_to_csv_einzelne_SN", QStringLiteral("csv Export"),
              {sx + 5450, 2660, 1450, 375});
    // The file's two buttons one above the other, wide enough for their captions; the read
    // numbers in a list beside them.
    cmd_read_einzelne_sn_liste_from_file =
        knopf(seite, "cmd_read_einzelne_sn_liste_from_file",
              QStringLiteral("Liste aus Datei einlesen..."), {sx, 3080, 4300, 375});
    // The object name is written with an umlaut although the member is spelled with "ue", so a
    // lookup by name has to use the umlaut.
    cmd_einzelne_SN_Liste_hinzufuegen_from_file =
        knopf(seite, "cmd_einzelne_SN_Liste_hinzufügen_from_file",
              QStringLiteral("eingelesene Nummern dem Artikel zuordnen"), {sx, 3500, 4300, 375});
    lbl_anzahl_seriennummern_eingelesen_status = new QLabel(seite);
    lbl_anzahl_seriennummern_eingelesen_status->setObjectName(
        QStringLiteral("lbl_anzahl_seriennummern_eingelesen_status"));
    lbl_anzahl_seriennummern_eingelesen_status->setGeometry(forms::twipsRect(sx, 3950, 4300, 315));
    einzelne_SN_Liste_import = new forms::ListBox(seite);
    einzelne_SN_Liste_import->setObjectName(QStringLiteral("einzelne_SN_Liste_import"));
    einzelne_SN_Liste_import->setGeometry(forms::twipsRect(sx + 4400, 3080, 2500, 1300));
    einzelne_SN_Liste_import->setToolTip(
        QStringLiteral("Aus der Datei eingelesene Seriennummern; [eingelesene Nummern dem "
                       "Artikel zuordnen] ordnet sie diesem Artikel zu."));

    forms::onClick(cmd_Bestand_Lager_save, this, [this] { cmd_Bestand_Lager_save_Click(); });
    forms::onClick(cmd_einzelne_SN_Liste_hinzufuegen, this,
                   [this] { cmd_einzelne_SN_Liste_hinzufuegen_Click(); });
    forms::onClick(cmd_einzelne_SN_Liste_loeschen, this,
                   [this] { cmd_einzelne_SN_Liste_loeschen_Click(); });
    forms::onClick(cmd_read_einzelne_sn_liste_from_file, this,
                   [this] { cmd_read_einzelne_sn_liste_from_file_Click(); });
    forms::onClick(cmd_einzelne_SN_Liste_hinzufuegen_from_file, this,
                   [this] { cmd_einzelne_SN_Liste_hinzufuegen_from_file_Click(); });
    forms::onClick(cmd_einzelne_SN_Liste_laden, this, [this] { einzel_sn_liste_laden(); });
    forms::onClick(cmd_export_grid_to_csv_einzelne_SN, this, [this] {
        // Nothing listed, nothing to export. ARTIKEL_ID is kept as text and turned into a number
        // for the call.
        if (Tablelle_einzelne_SN_Liste->ListItems.Count() > 0)
            artikel::sn_csv_exportieren(static_cast<qint32>(text::Val(ARTIKEL_ID)));
    });
    // The registered function is kept outside the window and may be called after it is gone. The
    // QPointer turns null then, where a captured `this` would dangle.
    QPointer<Artikelverwaltung> fenster(this);
    // The receiver stores the path and does nothing more; the read button picks it up after its
    // dialog call. The second function of the pair is left empty.
    Public::dateiziel_registrieren(Public::Dateidialog::Oeffnen, schluessel_sn_datei,
                                   {[fenster](const QString &pfad) {
                                        if (fenster)
                                            fenster->Einzelne_SN_QuellDatei = pfad;
                                    },
                                    {}});
}

// --- Stock per store -------------------------------------------------------------------------

void Artikelverwaltung::lagerlisten_laden()
{
    // Read each time a list may have changed: a store made here or in another window (the
    // storage-location editor) is offered at the next filling.
    const QStringList lager = Public::lager_namen();
    // The three boxes get the same names, read once above. The shown text survives the refill,
    // whether or not it is still in the list.
    for (forms::ComboBox *c :
         {Combo_HauptLager_Auswahl, Combo_Lager_Auswahl, Combo_HauptLager_Auswahl2}) {
        // Refilling and reselecting are not a choice by the user, so the handlers of these boxes
        // must not run.
        const QSignalBlocker b(c);
        // The third box filters instead of naming a store. With nothing shown before, it goes to
        // its first entry, while the other two stay without a choice (-1).
        const bool filter = c == Combo_HauptLager_Auswahl2;
        // Must be read before the refill, which replaces the entries and with them the shown text.
        const QString gezeigt = c->currentText();
        Public::lager_liste_laden(*c, lager, filter);
        // MatchFixedString compares the whole text without regard to case, so "halle 2" finds
        // "Halle 2"; findText gives -1 when there is no match.
        const int eintrag =
            gezeigt.isEmpty() ? (filter ? 0 : -1) : c->findText(gezeigt, Qt::MatchFixedString);
        c->setCurrentIndex(eintrag);
        // A store that is not in the list is put back as free text. Otherwise index -1 would leave
        // the box blank and a later save would lose the name.
        if (eintrag < 0 && !gezeigt.isEmpty())
            c->setEditText(gezeigt);
    }
}

void Artikelverwaltung::lager_gewaehlt(const QString &lager)
{
    // Nothing typed is no choice: the store stays. The same store again keeps what was typed.
    if (lager.isEmpty() || lager == txt_Lager->text())
        return;
    // The name changes first and the figures go to 0, so that amounts entered for the former store
    // cannot be saved under the new one.
    txt_Lager->setText(lager);
    txt_Bestand_Lager->setText(QStringLiteral("0"));
    txt_Mindest_Bestand_Lager->setText(QStringLiteral("0"));
    lager_liste_laden();
    // The article's total is recalculated only while its box can be edited; a read-only box keeps
    // what it shows.
    if (!txtFields(artikel::feld::Bestand)->isReadOnly())
        lager_summen_laden();
}

// Brings the article's total and minimum stock into line with the sums over its stores. Without an
// article, without sums or after a database error the boxes stay as they are; an error is logged
// without a message.
void Artikelverwaltung::lager_summen_laden()
{
    const qint64 id = static_cast<qint64>(text::Val(ARTIKEL_ID));
    // Val gives 0 for an empty id, that is, when no article is loaded.
    if (id == 0)
        return;
    std::optional<artikel::Lagersummen> summen;
    try {
        summen = artikel::lager_summen(static_cast<qint32>(id));
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("lager_summen_laden"));
        return;
    }
    if (!summen)
        return;
    // Quantities as the boxes show them ("1008", "3,125"), not as amounts ("1008.00").
    const QString bestand = eingabe::zahl_zeigen(summen->bestand);
    // Written only when the text differs, so an equal total causes no change to the box.
    if (txtFields(artikel::feld::Bestand)->text() != bestand) {
        txtFields(artikel::feld::Bestand)->setText(bestand);
        // The snapshot moves with the box. If it kept the old total, the next save would take the
        // difference for a change made elsewhere.
        befehle.speicherung.ALTER_HAUPT_BESTAND = bestand;
    }
    const QString mindest = eingabe::zahl_zeigen(summen->mindest);
    if (txtFields(artikel::feld::Mindest_Bestand)->text() != mindest)
        txtFields(artikel::feld::Mindest_Bestand)->setText(mindest);
}

// Saves the stock of the chosen store. The values go over as typed; checking and converting them
// is up to lager_bestand_speichern, which reports whether it saved and the new total.
void Artikelverwaltung::cmd_Bestand_Lager_save_Click()
{
    artikel::Lagereingabe e;
    e.ARTIKEL_ID = ARTIKEL_ID;
    e.txt_Lager = txt_Lager->text();
    e.txt_Bestand_Lager = txt_Bestand_Lager->text();
    e.txt_Mindest_Bestand_Lager = txt_Mindest_Bestand_Lager->text();
    // Both snapshots hold the stock as it was last known here, against which the save can
    // recognise a booking made in the meantime.
    e.ALTER_HAUPT_BESTAND = befehle.speicherung.ALTER_HAUPT_BESTAND;
    e.ALTER_ZIELLAGER_BESTAND = ALTER_ZIELLAGER_BESTAND;
    e.gesamtbestand_feld = txtFields(artikel::feld::Bestand)->text();
    // The key stands for exactly these four entries. The control character 0x1f separates them, so
    // that stock "1" with minimum "23" and stock "12" with minimum "3" give different texts, which
    // plain joining would not.
    e.schluessel = lager_schluessel.fuer(
        QStringList {e.ARTIKEL_ID, e.txt_Lager, e.txt_Bestand_Lager, e.txt_Mindest_Bestand_Lager}
            .join(QChar(0x1f)));
    e.aufgegeben = lager_schluessel.aufgegeben();
    const artikel::Lagerergebnis r = artikel::lager_bestand_speichern(e);
    // The key's keeper learns the outcome of each attempt, also an unsuccessful one, and so this
    // comes before the early return.
    lager_schluessel.nach(r.ausgang);
    // Not saved (refused, declined, failed): the boxes keep what was typed, to be corrected.
    if (!r.gespeichert)
        return;
    // The box shows the total as stored, whatever mode the boxes are in.
    const QString gesamt = eingabe::zahl_zeigen(r.gesamt_neu);
    // Box and snapshot get the same stored total, so the next save starts without a difference
    // between them.
    txtFields(artikel::feld::Bestand)->setText(gesamt);
    befehle.speicherung.ALTER_HAUPT_BESTAND = gesamt;
    lager_liste_laden();
    if (!txtFields(artikel::feld::Bestand)->isReadOnly())
        lager_summen_laden();
    // An article without a main store gets the one it now keeps stock in.
    if (txtFields(artikel::feld::Hauptlager)->text().isEmpty())
        txtFields(artikel::feld::Hauptlager)->setText(e.txt_Lager.trimmed());
    // A store first booked here is a store of the shop now.
    lagerlisten_laden();
}

// The stock boxes and their snapshots follow a piece the database has booked already, so a
// later article or store save neither books it again nor sees it as a change made elsewhere.
void Artikelverwaltung::bestand_nachfuehren(int stueck, const QString &lager)
{
    // Each box by the reader of who wrote it: a typed "1.000" is refused and stays, never 1.
    QLineEdit *gesamt = txtFields(artikel::feld::Bestand);
    // Held in a variable because the reader and the question whether it was typed must refer to
    // the same text.
    const QString gesamt_text = gesamt->text();
    gesamt->setText(um_stueck(
        gesamt_text,
        artikel::feldzahl_lesen(gesamt_text, false,
                                maske.getippt.getippt(artikel::feld::Bestand, gesamt_text)),
        stueck, gespeichert_zeigen));
    // The snapshot moves by the same amount as the box, so the user's own change is kept: with 10
    // stored and 12 typed, one added piece gives 13 and 11, and the difference is still 2. An
    // empty snapshot stays empty.
    QString &vorher = befehle.speicherung.ALTER_HAUPT_BESTAND;
    if (!vorher.isEmpty())
        vorher = um_stueck(vorher, artikel::bestandszahl(vorher), stueck, gespeichert_zeigen);
    // The store boxes are touched only if they show the store that was booked; otherwise they
    // belong to another store whose stock has not changed.
    if (!lager.isEmpty() && lager == txt_Lager->text()) {
        // The store boxes hold typed text or the German form the window writes: the strict rule.
        const QString lager_text = txt_Bestand_Lager->text();
        txt_Bestand_Lager->setText(um_stueck(lager_text,
                                             artikel::feldzahl_lesen(lager_text, false, true),
                                             stueck, eingabe::zahl_zeigen));
        ALTER_ZIELLAGER_BESTAND =
            um_stueck(ALTER_ZIELLAGER_BESTAND, artikel::bestandszahl(ALTER_ZIELLAGER_BESTAND),
                      stueck, eingabe::zahl_zeigen);
    }
    // The list shows the stored store stocks.
    const QString bestand_lager = txt_Bestand_Lager->text();
    // Reloading the list can put the stored figures into the box and the snapshot, which would
    // discard unsaved input. Both are therefore set aside before and written back after.
    const QString vorher_lager = ALTER_ZIELLAGER_BESTAND;
    lager_liste_laden();
    txt_Bestand_Lager->setText(bestand_lager);
    ALTER_ZIELLAGER_BESTAND = vorher_lager;
}

// --- Serial numbers --------------------------------------------------------------------------

void Artikelverwaltung::cmd_einzelne_SN_Liste_hinzufuegen_Click()
{
    // Adding needs an entered number and an article being edited; in the resting state the click
    // does nothing.
    if (!artikel::sn_eingegeben(txt_einzelne_SN_Liste_hinzufuegen->text())
        || maske.DATENSATZ_STATUS == artikel::Status::RUHE)
        return;
    const bool pflege = artikel::bestandspflege_lagerverkauf();
    const bool mehrere = Option_BEstandspflege_art(1)->isChecked();
    // When pieces are booked and the article is kept in several stores, the booking needs a store.
    // It is demanded here, before the question, whose text names it.
    if (pflege && mehrere && txt_Lager->text().isEmpty()) {
        information(artikel::sn_lager_waehlen_text);
        return;
    }
    // The 0 stands for the single number in the box; the import from a file passes its count to
    // the same text.
    if (forms::MsgBox(artikel::sn_frage_text(pflege, mehrere, txt_Lager->text(), 0), forms::vbYesNo,
                      QString())
        == forms::vbYes)
        einzel_sn_hinzufuegen();
}

// Links the number in the text box to the article and, if a piece was booked, moves the stock
// boxes along. It returns true only for a newly added number; one already present, one too long, a
// missing article or a database error give false. The file import calls it for each line.
bool Artikelverwaltung::einzel_sn_hinzufuegen()
{
    const qint64 id = static_cast<qint64>(text::Val(ARTIKEL_ID));
    // An article without an id has no record yet to which a number could belong.
    if (id <= 0)
        return false;
    const QString sn = txt_einzelne_SN_Liste_hinzufuegen->text();
    // Refused before the database is asked. The text stays in the box so that it can be shortened.
    if (sn.size() > artikel::sn_hoechstlaenge) {
        forms::MsgBox(artikel::sn_zu_lang_text(static_cast<int>(sn.size())),
                      forms::vbOKOnly | forms::vbExclamation, QString());
        return false;
    }
    const artikel::Bestandsziel ziel = sn_bestandsziel();
    artikel::Snergebnis r;
    try {
        r = artikel::sn_hinzufuegen(static_cast<qint32>(id), sn, ziel);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("einzel_sn_hinzufuegen"));
        // After an error the list is read again, so it shows what is stored, and the box is
        // emptied before the message appears.
        einzel_sn_liste_laden();
        txt_einzelne_SN_Liste_hinzufuegen->clear();
        forms::MsgBox(artikel::sn_fehler_text(e.description),
                      forms::vbOKOnly | forms::vbExclamation, QString());
        return false;
    }
    if (r.ausgang == artikel::Snausgang::vorhanden) {
        // A number that is already there is no error: a note in the label, no message box, no
        // booking, and the text stays in the box.
        lbl_einzelne_SN_save_info->setText(artikel::sn_vorhanden_text);
        return false;
    }
    lbl_einzelne_SN_save_info->setText(artikel::sn_verknuepfe_text(sn));
    einzel_sn_liste_laden();
    txt_einzelne_SN_Liste_hinzufuegen->clear();
    // The database has booked the piece already; this just brings the boxes in line. `r.lager`
    // tells which store it went to.
    if (r.bestand_geaendert)
        bestand_nachfuehren(1, r.lager);
    return true;
}

// The store a serial number's piece is booked in: the chosen store when the article is kept in
// several (the store list is loaded first), else none.
artikel::Bestandsziel Artikelverwaltung::sn_bestandsziel()
{
    // Index 1 of the option pair means that the article is kept in several stores.
    const bool mehrere = Option_BEstandspflege_art(1)->isChecked();
    if (mehrere)
        tabelle_lager_bestand_default_load();
    return artikel::bestandsziel(artikel::bestandspflege_lagerverkauf(), mehrere,
                                 txt_Lager->text());
}

void Artikelverwaltung::cmd_einzelne_SN_Liste_loeschen_Click()
{
    // Deleting is bound to the add button too: while that one is disabled, numbers cannot be
    // removed either.
    if (!artikel::sn_eingegeben(txt_einzelne_SN_Liste_hinzufuegen->text())
        || maske.DATENSATZ_STATUS == artikel::Status::RUHE
        || !cmd_einzelne_SN_Liste_hinzufuegen->isEnabled())
        return;
    einzel_sn_loeschen();
    Tablelle_einzelne_SN_Liste->setFocus();
}

void Artikelverwaltung::einzel_sn_loeschen()
{
    const qint64 id = static_cast<qint64>(text::Val(ARTIKEL_ID));
    if (id <= 0)
        return;
    const QString sn = txt_einzelne_SN_Liste_hinzufuegen->text();
    // Checked here as well as in the click handler, so that other callers get a message instead of
    // a request with an empty number.
    if (sn.isEmpty()) {
        forms::MsgBox(artikel::sn_leer_text, forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Abbruch"));
        return;
    }
    const artikel::Bestandsziel ziel = sn_bestandsziel();
    artikel::Snergebnis r;
    try {
        r = artikel::sn_loeschen(static_cast<qint32>(id), sn, ziel);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("einzel_sn_loeschen"));
        // There is no return here: after an error, too, the list is read again and the box
        // emptied.
        forms::MsgBox(artikel::sn_fehler_text(e.description),
                      forms::vbOKOnly | forms::vbExclamation, QString());
    }
    einzel_sn_liste_laden();
    txt_einzelne_SN_Liste_hinzufuegen->clear();
    // The counterpart of adding: one piece less in the boxes if one was taken from stock.
    if (r.bestand_geaendert)
        bestand_nachfuehren(-1, r.lager);
}

void Artikelverwaltung::cmd_read_einzelne_sn_liste_from_file_Click()
{
    // Shared with the handler that assigns the read numbers. Both call DoEvents, which lets clicks
    // through, and the flag keeps either from starting while one of them is running.
    forms::ReentryGuard guard(sn_laeuft_);
    if (!guard)
        return;
    // Sets a start folder only when none is known, so a folder from an earlier dialog is kept.
    if (Public::Dialog_Startordner.isEmpty())
        Public::Dialog_Startordner = Hauptfenster::Global_Arbeitspfad;
    // The path does not come back as a result: the receiver registered in lager_verdrahten writes
    // it to Einzelne_SN_QuellDatei, which is therefore read after this call.
    Public::datei_oeffnen_dialog(schluessel_sn_datei);
    if (Einzelne_SN_QuellDatei.isEmpty())
        return;
    const QString pfad = artikel::sn_dateipfad(Einzelne_SN_QuellDatei);
    if (forms::MsgBox(artikel::sn_datei_frage_text(pfad), forms::vbYesNo, QString())
        != forms::vbYes)
        return;
    // Emptied before the file is opened, so that after a failure the numbers of a former file do
    // not stand there as if they came from this one.
    einzelne_SN_Liste_import->Clear();
    lbl_anzahl_seriennummern_eingelesen_status->clear();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        // The numbers VB gave: 53 file not found, 75 path/file access error.
        const int nummer = datei.exists() ? 75 : 53;
        const QString beschreibung = datei.exists()
            ? QStringLiteral("Fehler beim Zugriff auf Pfad/Datei")
            : QStringLiteral("Datei nicht gefunden");
        // The log gets Qt's own error text, while the user sees the short wording that goes with
        // the number.
        Public::fehler_protokollieren(nummer, datei.errorString(),
                                      QStringLiteral("einzelne_sn_liste_laden"));
        forms::MsgBox(artikel::sn_datei_fehler_text(pfad, nummer, beschreibung), forms::vbOKOnly);
        return;
    }
    const QStringList zeilen = artikel::sn_zeilen(datei.readAll());
    int anzahl = 0;
    for (const QString &zeile : zeilen) {
        ++anzahl;
        einzelne_SN_Liste_import->AddItem(zeile);
        // The count is refreshed at each hundredth line and at the last: 250 lines show 100, 200
        // and 250. DoEvents paints it in between.
        if (anzahl % 100 == 0 || anzahl == zeilen.size()) {
            lbl_anzahl_seriennummern_eingelesen_status->setText(
                QStringLiteral("Anzahl: %1").arg(anzahl));
            forms::DoEvents();
        }
    }
}

// Adds the read numbers to the article one after another and then saves. Every condition and
// question comes before the first number, because what the loop has stored stays stored.
void Artikelverwaltung::cmd_einzelne_SN_Liste_hinzufuegen_from_file_Click()
{
    forms::ReentryGuard guard(sn_laeuft_);
    if (!guard)
        return;
    if (maske.DATENSATZ_STATUS == artikel::Status::RUHE) {
        information(artikel::sn_erst_bearbeiten_text);
        return;
    }
    const int anzahl = einzelne_SN_Liste_import->ListCount();
    if (anzahl == 0)
        return;
    // The status is tested again after the question: while the message box is open, events go on
    // being handled and the edit may have ended.
    if (forms::MsgBox(artikel::sn_liste_frage_text(anzahl), forms::vbYesNo, artikel::sn_liste_titel)
            != forms::vbYes
        || maske.DATENSATZ_STATUS == artikel::Status::RUHE)
        return;
    const bool pflege = artikel::bestandspflege_lagerverkauf();
    const bool mehrere = Option_BEstandspflege_art(1)->isChecked();
    if (pflege && mehrere && txt_Lager->text().isEmpty()) {
        information(artikel::sn_lager_waehlen_text);
        return;
    }
    if (forms::MsgBox(artikel::sn_frage_text(pflege, mehrere, txt_Lager->text(), anzahl),
                      forms::vbYesNo, QString())
        != forms::vbYes)
        return;

    // The old figures for the closing report; the loop below changes both boxes.
    const QString alt_bestand = txtFields(artikel::feld::Bestand)->text();
    const QString alt_lager = txt_Bestand_Lager->text();
    // Each added number reloads this list; hidden, it does not have to be repainted every time.
    Tablelle_einzelne_SN_Liste->hide();
    int neu = 0;
    for (int i = 0; i < anzahl; ++i) {
        // einzel_sn_hinzufuegen takes its number from this box, so each line is put there first,
        // as if it had been typed.
        txt_einzelne_SN_Liste_hinzufuegen->setText(einzelne_SN_Liste_import->List(i));
        // Blank lines are skipped by the first test and do not reach the second. Only numbers
        // newly added are counted: of 10 lines with 2 already present, `neu` is 8.
        if (artikel::sn_eingegeben(txt_einzelne_SN_Liste_hinzufuegen->text())
            && einzel_sn_hinzufuegen())
            ++neu;
        // Every 50 numbers, first at i = 49, the window gets to handle its events so that it does
        // not look frozen.
        if (i % 50 == 49)
            forms::DoEvents();
    }
    // A number that was too long or already present leaves its text in the box, so it is emptied
    // once more at the end.
    txt_einzelne_SN_Liste_hinzufuegen->clear();
    Tablelle_einzelne_SN_Liste->show();

    // Read before the save, which writes to these boxes and may change what they show.
    const QString lager = txt_Lager->text();
    const QString neu_bestand = txtFields(artikel::feld::Bestand)->text();
    const QString neu_lager = txt_Bestand_Lager->text();
    // The pieces are stored already; the save takes what else was typed and ends the edit.
    if (mehrere)
        cmd_Bestand_Lager_save_Click();
    else
        cmd_SPEICHERN_Click();
    einzelne_SN_Liste_import->Clear();
    lbl_anzahl_seriennummern_eingelesen_status->clear();

    // The carriage return is VB's vbCr and serves as the line break in the message.
    const QString cr = QStringLiteral("\r");
    QString bericht = QString::number(neu)
        + QStringLiteral(" neue Nummern wurde hinzugefügt. Bitte jetzt noch auf [Speichern] "
                         "klicken!")
        + cr;
    // The stock lines appear only when pieces are booked, and the store's own figures only when
    // the article is kept in several stores.
    if (pflege) {
        bericht += cr + QStringLiteral("Alter Hauptbestand: ") + alt_bestand + cr
            + QStringLiteral("Neuer Hauptbestand: ") + neu_bestand;
        if (mehrere)
            bericht += cr + cr + QStringLiteral("Artikelbestand wird im ") + lager
                + QStringLiteral(" gepflegt und deshalb auch geändert: ") + cr
                + QStringLiteral("Alter Bestand im Lager: ") + alt_lager + cr
                + QStringLiteral("Neuer Bestand im Lager: ") + neu_lager;
    }
    information(bericht);
}
