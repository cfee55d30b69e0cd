/*
 * Takes scanned, typed or searched articles and writes each as a line of one count list, whose
 * lines the grid shows. The three ways of entry meet in eingabe_buchen, which checks the
 * permission, reads the quantity, finds the article, asks about doubtful cases, writes the line
 * and reloads the grid. The article search passes its choice through ID_AUS_ARTIKEL_SUCHE, which
 * takes precedence over the text in EINGABE. liste_NR_AKTUELL must be set before the first show,
 * since with 0 nothing is loaded or booked. Closing the window makes an open stock-count window
 * refresh its comparison.
 */
#include "main/stock/Inventur_Liste_bearbeiten.h"

#include "main/articles/Artikelsuche.h"
#include "main/articles/fensterbau.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/scanner_empfang.h"
#include "main/core/verbindung.h"
#include "main/stock/Inventur.h"
#include "main/stock/inventur_daten.h"
#include "main/stock/inventur_umgebung.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <utility>

namespace zaehlfenster_intern {

using artikel::fensterbau::benannt;
using artikel::fensterbau::beschriftung;

const QString cr = QStringLiteral("\r");

// Shown by darf_bearbeiten for a read-only window, and also when the data step itself refuses to
// write or delete a line with nicht_erlaubt.
const QString nur_lesen_text =
    QStringLiteral("Neue Artikel können nur bei offenen Inventuren bzw. bei noch nicht "
                   "abgeschlossenen Zähllisten eingegeben werden. Bereits abgeschlossene "
                   "Inventur Zähllisten können nicht mehr verändert werden");

// Enter in a box runs the handler and is swallowed; other keys pass.
class Eingabetaste : public QObject
{
public:
    // The box is the parent, so the filter is destroyed together with it and the callers need not
    // keep the pointer.
    Eingabetaste(QLineEdit *box, std::function<void()> handler)
        : QObject(box)
        , handler_(std::move(handler))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        // Qt reports the main Enter key as Key_Return and the one on the numeric keypad as
        // Key_Enter; both have to count.
        const int taste = static_cast<QKeyEvent *>(e)->key();
        if (taste != Qt::Key_Return && taste != Qt::Key_Enter)
            return false;
        // Qt does not support exceptions leaving an event handler, so the handler is not called
        // bare here.
        forms::guarded(QStringLiteral("Inventur_Liste_bearbeiten"), [this] { handler_(); });
        return true;
    }

private:
    std::function<void()> handler_;
};

} // namespace zaehlfenster_intern

namespace zfi = zaehlfenster_intern;

Inventur_Liste_bearbeiten::Inventur_Liste_bearbeiten()
    : lbl_liste_Nr(zfi::benannt(new QLabel(this), "lbl_liste_Nr"))
    , lbl_lager(zfi::benannt(new QLabel(QStringLiteral("-"), this), "lbl_lager"))
    , Combo_Suchspalte(zfi::benannt(new forms::ComboBox(this), "Combo_Suchspalte"))
    , MENGE(zfi::benannt(new QLineEdit(QStringLiteral("1"), this), "MENGE"))
    , EINGABE(zfi::benannt(new QLineEdit(this), "EINGABE"))
    , Check_keine_Fehler_anzeigen(zfi::benannt(new QCheckBox(this), "Check_keine_Fehler_anzeigen"))
    , cmd_suche_Artikel(
          zfi::benannt(new QPushButton(QStringLiteral("Suche"), this), "cmd_suche_Artikel"))
    , cmd_artikel_loeschen(
          zfi::benannt(new QPushButton(QStringLiteral("Löschen"), this), "cmd_artikel_loeschen"))
    , cmd_layout_neu_laden(zfi::benannt(new QPushButton(QStringLiteral("Aktualisieren"), this),
                                        "cmd_layout_neu_laden"))
    , grdDataGrid(zfi::benannt(new forms::DataGrid(this), "grdDataGrid"))
    , DS_GSAMT(zfi::benannt(new QLabel(QStringLiteral("0"), this), "DS_GSAMT"))
    , quelle_(new forms::RecordsetSource({}, this))
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Artikel in Zählliste scannen"));
    resize(forms::twips(12915), forms::twips(8250));
    setMinimumSize(forms::twips(12915), forms::twips(6500));
    setMaximumWidth(forms::twips(12915));

    auto *hinweis = zfi::beschriftung(
        this,
        QStringLiteral("Scannen Sie nun alle Artikel nacheinander ab. Nächster Artikel mit "
                       "[RETURN]. Die Zählliste kann beliebig oft geschlossen und wieder geöffnet "
                       "werden um weitere Artikel einzugeben solange sie nicht abgeschlossen "
                       "wird."),
        120, 120, 12600, 500);
    hinweis->setWordWrap(true);
    zfi::beschriftung(this, QStringLiteral("Zählliste Nr.: "), 120, 720, 1500);
    lbl_liste_Nr->setGeometry(forms::twipsRect(1640, 720, 1200, 255));
    zfi::beschriftung(this, QStringLiteral("Artikel Standort:"), 3000, 720, 1700);
    lbl_lager->setGeometry(forms::twipsRect(4720, 720, 2000, 255));
    zfi::beschriftung(this, QStringLiteral("Artikel Eingabe mit:"), 120, 1140, 2200);
    Combo_Suchspalte->setGeometry(forms::twipsRect(120, 1400, 2200, 315));
    // These texts are more than labels: eingabe_buchen passes the chosen one to the article lookup
    // and compares it with "EAN" and "Artikel_Nr", and the article search looks for a column of
    // the same name. Renaming one here means changing those places too.
    for (const char *s : {"EAN", "Artikel_Nr", "Artikel_Bezeichnung"})
        Combo_Suchspalte->AddItem(QString::fromUtf8(s));
    Combo_Suchspalte->setCurrentIndex(0);
    zfi::beschriftung(this, QStringLiteral("Menge"), 2460, 1140, 1000);
    MENGE->setGeometry(forms::twipsRect(2460, 1400, 1000, 315));
    zfi::beschriftung(this, QStringLiteral("Artikel Eingabe:"), 3600, 1140, 2000);
    EINGABE->setGeometry(forms::twipsRect(3600, 1400, 4800, 315));
    EINGABE->setToolTip(QStringLiteral("EAN, Artikel Nr. oder eindeutige Artikelbezeichnung "
                                       "eingeben und RETURN drücken um den nächsten Artikel "
                                       "eingeben zu können..."));
    cmd_suche_Artikel->setGeometry(forms::twipsRect(8520, 1370, 1300, 375));
    cmd_suche_Artikel->setToolTip(
        QStringLiteral("Artikel auswählen wenn kein Scanner vorhanden..."));
    cmd_artikel_loeschen->setGeometry(forms::twipsRect(9900, 1370, 1300, 375));
    cmd_artikel_loeschen->setToolTip(QStringLiteral("Aktuelle markierte Position löschen"));
    cmd_layout_neu_laden->setGeometry(forms::twipsRect(11280, 1370, 1400, 375));
    cmd_layout_neu_laden->setToolTip(QStringLiteral("Lagerwerte Ansicht aktualisieren"));
    Check_keine_Fehler_anzeigen->setGeometry(forms::twipsRect(120, 1880, 220, 255));
    auto *keine = zfi::beschriftung(
        this,
        QStringLiteral("Keine Fehlermeldungen von ungültigen Artikeln beim scannen anzeigen."), 400,
        1880, 8000);
    keine->setToolTip(QStringLiteral("Keine Hinweise beim Scannen zeigen, wenn aktueller Artiklel "
                                     "nicht exisitiert oder lt. Vorgabe nicht zur Inventur "
                                     "berücksichtigt werden dürfte."));
    auto *keine2 = zfi::beschriftung(
        this,
        QStringLiteral("Es werden keine Hinweise über nicht gefundene Artikel oder Artikel mit "
                       "unzutreffenden Kriterien angezeigt und jede Artikeleingabe ohne Rückfrage "
                       "übernommen."),
        400, 2160, 12200, 480);
    keine2->setWordWrap(true);
    zfi::beschriftung(this, QStringLiteral("Datensätze gesamt:"), 9000, 720, 1800);
    DS_GSAMT->setGeometry(forms::twipsRect(10860, 720, 1200, 255));
    grdDataGrid->setGeometry(forms::twipsRect(120, 2700, 12600, 4900));

    new zfi::Eingabetaste(EINGABE, [this] { eingabe_buchen(); });
    // Enter in the quantity box books nothing; it only moves on to the article, whose Enter does
    // the booking.
    new zfi::Eingabetaste(MENGE, [this] { EINGABE->setFocus(); });
    forms::onClick(cmd_suche_Artikel, this, [this] { cmd_suche_Artikel_Click(); });
    forms::onClick(cmd_artikel_loeschen, this, [this] { cmd_artikel_loeschen_Click(); });
    forms::onClick(cmd_layout_neu_laden, this, [this] { zaehlpositionen_laden(); });
    // Remembers the ID of the row the user moves to, for cmd_artikel_loeschen_Click. Column 0 is
    // the ID only because the SELECT in zaehlpositionen_laden names it first. The range check
    // covers a source with no current row, for example an empty list.
    forms::on(grdDataGrid, &forms::DataGrid::RowColChange, this, [this](int, int) {
        const int zeile = quelle_->position();
        if (zeile >= 0 && zeile < quelle_->rowCount())
            markierte_Position_ID = quelle_->value(zeile, 0).toString();
    });
}

void Inventur_Liste_bearbeiten::Form_Load()
{
    markierte_Position_ID.clear();
    EINGABE->setFocus();
}

// The labels are filled here and not in the constructor, because the list number and the store are
// set on the finished object.
void Inventur_Liste_bearbeiten::beim_ersten_zeigen()
{
    zaehlpositionen_laden();
    lbl_liste_Nr->setText(QString::number(liste_NR_AKTUELL));
    lbl_lager->setText(Zaehl_Lager);
}

void Inventur_Liste_bearbeiten::Form_Unload(bool &)
{
    // The stock-count window shows the comparison with the new lines.
    if (forms::isInstanceLoaded<Inventur>())
        forms::instance<Inventur>()->cmd_vergleich_Click();
}

void Inventur_Liste_bearbeiten::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // A strip of 600 twips stays free below the grid. If the window is too low to leave a positive
    // height, the grid keeps the one it has.
    const int hoehe = height() - grdDataGrid->y() - forms::twips(600);
    if (hoehe > 0)
        grdDataGrid->setFixedHeight(hoehe);
}

// Asked before booking and before deleting. It shows the reason for a refusal itself, so callers
// just return on false.
bool Inventur_Liste_bearbeiten::darf_bearbeiten()
{
    if (NUR_LESEN) {
        forms::MsgBox(zfi::nur_lesen_text, forms::vbInformation);
        return false;
    }
    // The two counting employees are read from the stock-count window at each call. While that
    // window is not loaded both names stay empty, and an operator with a non-empty name is
    // refused.
    QString ma1, ma2;
    if (forms::isInstanceLoaded<Inventur>()) {
        ma1 = forms::instance<Inventur>()->ma1_inventur;
        ma2 = forms::instance<Inventur>()->ma2_inventur;
    }
    const QString bediener = inventur::bediener();
    if (bediener != ma1 && bediener != ma2) {
        forms::MsgBox(QStringLiteral("Die Zählliste darf nur von folgenden Mitarbeitern bearbeitet "
                                     "werden:")
                          + zfi::cr + zfi::cr + ma1 + zfi::cr + ma2,
                      forms::vbInformation);
        return false;
    }
    return true;
}

void Inventur_Liste_bearbeiten::eingabe_buchen()
{
    if (!darf_bearbeiten())
        return;
    if (liste_NR_AKTUELL == 0)
        return;
    // An empty box is fine when the article search has delivered an ID; otherwise Enter on an
    // empty box does nothing.
    if (EINGABE->text().isEmpty() && ID_AUS_ARTIKEL_SUCHE == 0)
        return;
    // Without a readable number the entry stops here and the article text stays in its box, so
    // only the quantity has to be corrected.
    const auto gelesen = eingabe::zahl_oder_meldung(MENGE, QStringLiteral("Menge"), windowTitle());
    if (!gelesen)
        return;
    const posten::Dezimal menge = posten::Dezimal::aus_currency(*gelesen);
    if (menge <= posten::Dezimal()) {
        forms::MsgBox(QStringLiteral("Bitte Menge mind. 1 angeben!"), forms::vbInformation);
        return;
    }
    const QString spalte = Combo_Suchspalte->currentText();
    const QString text = EINGABE->text();
    inventur::Artikeltreffer t;
    try {
        // An ID from the search identifies the article exactly, so the typed text is not looked
        // up. The ID is used up by this, and the next entry goes by its text again.
        if (ID_AUS_ARTIKEL_SUCHE >= 1) {
            t = inventur::artikel_lesen(ID_AUS_ARTIKEL_SUCHE, LagerKennzeichen);
            ID_AUS_ARTIKEL_SUCHE = 0;
        } else {
            t = inventur::artikel_suchen(spalte, text, LagerKennzeichen);
        }
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      fenstername + QStringLiteral(".EINGABE_KeyPress"));
        t = {}; // reads as not found
    }
    // This comes before the test of the check box, so an ambiguous entry is refused even when
    // messages are switched off: with two hits there is no telling which article was counted. The
    // quantity is kept for the next try.
    if (t.treffer > 1) {
        forms::MsgBox(QStringLiteral("es wurden mehrere Artikel mit dieser  ") + spalte
                      + QStringLiteral("  in der Artikel Datenbank gefunden. Genaue Zuordnung "
                                       "deshalb nicht möglich."));
        EINGABE->clear();
        return;
    }
    // With the box checked, both questions are skipped: an unknown article, or one without stock
    // in the store, is booked at once.
    if (!Check_keine_Fehler_anzeigen->isChecked()) {
        if (t.treffer == 0
            && forms::MsgBox(QStringLiteral("Artikel mit dieser  ") + spalte
                                 + QStringLiteral("  wurde nicht in der Artikel Datenbank "
                                                  "gefunden! Soll der Artikel trotzdem übernommen "
                                                  "werden?"),
                             forms::vbYesNo)
                != forms::vbYes) {
            EINGABE->clear();
            return;
        }
        // Only a list with a store has a stock to compare with. A stock of "3" passes silently,
        // while "0" or "-2" leads to the question.
        if (!Zaehl_Lager.isEmpty()) {
            QString bestand;
            QString gezeigt;
            try {
                bestand = inventur::lagerbestand_text(t.id, Zaehl_Lager);
                gezeigt = bestand.isEmpty() ? QStringLiteral("0") : bestand; // no row: none there
            } catch (const ado::Error &f) {
                Public::fehler_protokollieren(f.number, f.description,
                                              fenstername + QStringLiteral(".Lagerbestand"));
                // bestand stays empty after a failed read, so the message must not claim a stock
                // of 0.
                gezeigt = QStringLiteral("unbekannt");
            }
            if (inventur::zahl(bestand) <= 0
                && forms::MsgBox(QStringLiteral("Artikel ")
                                     + Public::artikel_benennen(t.artikel_nr, t.bezeichnung, text)
                                     + QStringLiteral(" mit dieser ") + spalte
                                     + QStringLiteral(" ist im ") + Zaehl_Lager
                                     + QStringLiteral(" nicht verfügbar (derzeitiger Bestand: ")
                                     + gezeigt + QStringLiteral(")! Trotzdem fortfahren?"),
                                 forms::vbYesNo)
                    != forms::vbYes) {
                EINGABE->clear();
                return;
            }
        }
    }
    inventur::Zaehlzeile z;
    z.liste_nr = liste_NR_AKTUELL;
    z.artikel_id = t.id;
    z.ean = t.ean;
    z.artikel_nr = t.artikel_nr;
    // Keeps an unknown code identifiable in the list. If 4711 is entered under "EAN" and not
    // found, the line carries 4711 as its EAN and no article number; under "Artikel_Nr" it is the
    // other way round. Text entered under "Artikel_Bezeichnung" goes into neither field.
    if (z.ean.isEmpty() && spalte == QLatin1String("EAN"))
        z.ean = text;
    if (z.artikel_nr.isEmpty() && spalte == QLatin1String("Artikel_Nr"))
        z.artikel_nr = text;
    z.menge = menge;
    const inventur::Schritt s = inventur::zaehlzeile_schreiben(z);
    if (s.art == inventur::Schritt::Art::nicht_erlaubt)
        forms::MsgBox(zfi::nur_lesen_text, forms::vbInformation);
    else if (!s.ok())
        forms::MsgBox(QStringLiteral("Der Artikel konnte nicht in die Zählliste eingetragen "
                                     "werden.")
                          + zfi::cr + s.meldung,
                      forms::vbExclamation);
    // Back to 1, so a quantity of 5 typed for one article does not carry over to the next scan.
    // This happens after a failed write too, and the reload then shows what the list really holds.
    MENGE->setText(QStringLiteral("1"));
    EINGABE->clear();
    EINGABE->setFocus();
    zaehlpositionen_laden();
}

// A scan replaces whatever is in the box and is booked as if Enter had been pressed. It therefore
// goes by the column currently chosen in Combo_Suchspalte and meets the same checks and questions.
void Inventur_Liste_bearbeiten::serielle_scanner_daten_uebergabe(QString &code)
{
    if (code.isEmpty())
        return;
    EINGABE->setText(code);
    eingabe_buchen();
    forms::DoEvents();
}

// Only stores the choice; the booking follows in cmd_suche_Artikel_Click once the search has
// returned.
void Inventur_Liste_bearbeiten::artikel_uebernehmen(int id)
{
    ID_AUS_ARTIKEL_SUCHE = id;
}

void Inventur_Liste_bearbeiten::cmd_suche_Artikel_Click()
{
    auto &u = artikelsuche::umgebung();
    // Makes this window the receiver of the article search for the length of the call. The former
    // receiver is put back afterwards, so later searches do not deliver to this window.
    const auto vorher =
        std::exchange(u.inventur, [this]() -> artikelsuche::Inventurempfaenger * { return this; });
    const QString spalte = Combo_Suchspalte->currentText();
    const QString text = EINGABE->text();
    artikel::artikelsuche_fuer_aufrufer(fenstername, {}, [&](Artikelsuche &suche) {
        const int i = suche.Combo_suche_in_Spalte->findText(spalte);
        // findText gives -1 for a column the search does not offer; the search then keeps its own
        // choice.
        if (i >= 0)
            suche.Combo_suche_in_Spalte->setCurrentIndex(i);
        suche.txt_Suchstring->setText(text);
    });
    u.inventur = vorher;
    // Without a choice the ID is still 0 and nothing is booked. Otherwise the article goes through
    // the same checks as a scanned one, with the quantity now in MENGE.
    if (ID_AUS_ARTIKEL_SUCHE > 0)
        eingabe_buchen();
}

void Inventur_Liste_bearbeiten::cmd_artikel_loeschen_Click()
{
    if (!darf_bearbeiten())
        return;
    // The marked ID is kept as text and is empty until a row has been selected; 0 stands for no
    // row.
    const qint64 id = static_cast<qint64>(inventur::zahl(markierte_Position_ID));
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Bitte erst eine Zeile anklicken die gelöscht werden soll."),
                      forms::vbInformation);
        return;
    }
    if (forms::MsgBox(QStringLiteral("Soll die aktuelle Position wirklich wieder gelöscht werden?"),
                      forms::vbYesNo)
        != forms::vbYes)
        return;
    if (inventur::zaehlzeile_loeschen(id).art == inventur::Schritt::Art::nicht_erlaubt)
        forms::MsgBox(zfi::nur_lesen_text, forms::vbInformation);
    // Reloaded after a refusal as well, so the grid shows the lines as the database has them.
    zaehlpositionen_laden();
}

// Reads the lines of the current list again, the newest first, so the article just scanned appears
// at the top. The ID has to remain the first column, since the row selection reads it by position.
// If the query fails, the error is logged and the grid and the total keep their former state.
void Inventur_Liste_bearbeiten::zaehlpositionen_laden()
{
    if (liste_NR_AKTUELL == 0)
        return;
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        quelle_->setRecordset(c.Execute(QStringLiteral("SELECT ID, Liste_Nr, Inventur_Nr, Art_ID, "
                                                       "EAN, Artikel_Nr, Menge, timestamp1 FROM "
                                                       "Inventur WHERE Liste_Nr = ? ORDER BY ID "
                                                       "DESC"),
                                        {liste_NR_AKTUELL}));
        grdDataGrid->setRecordSource(quelle_);
        DS_GSAMT->setText(QString::number(quelle_->rowCount()));
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      fenstername + QStringLiteral(".zaehlpositionen_laden"));
    }
}
