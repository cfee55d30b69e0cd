// The till window's grid editing, keys, take-away switch, quick keys and on-screen keyboard.
// The rules themselves are in kasse_bedienung.h; this part wires them to the controls.

#include "main/core/auswahllisten.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/preisfindung.h"
#include "main/till/Kasse.h"
#include "main/till/kasse_artikelsuche.h"
#include "main/till/kasse_kunde.h"
#include "platform/forms/keys.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QKeyEvent>

using namespace kasse;

namespace {

// The button belongs to `eltern`, which deletes it, so the raw pointers kept from here need no
// cleanup. Auto-default is off so that Enter, which the till uses to confirm a cell, cannot press
// such a button by way of a surrounding dialog.
QPushButton *knopf_bauen(QWidget *eltern, const QString &text, const char *name, QRect ort)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(ort);
    b->setAutoDefault(false);
    return b;
}

// No geometry is set here. The list stays hidden until zelleditor_platzieren fills it and lays it
// over a grid cell.
forms::ComboBox *liste_bauen(QWidget *eltern, const char *name, bool editierbar)
{
    auto *c = new forms::ComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editierbar);
    c->hide();
    return c;
}

// Qt reports the main Return key and the Enter key of the number pad as two different keys, and
// both have to confirm an entry.
bool ist_enter(const QKeyEvent &k)
{
    return k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
}

} // namespace

// Has to run before bedienung_verdrahten, which connects to the pointers created here. It needs
// main_screen and Picture_Tastatur to exist already, because they become the parents of the new
// controls.
void Kasse::bedienung_aufbauen()
{
    Combo_VPE_im_flexgrid = liste_bauen(main_screen, "Combo_VPE_im_flexgrid", false);
    Combo_MwST_Satz_im_flexgrid = liste_bauen(main_screen, "Combo_MwST_Satz_im_flexgrid", false);
    Combo_HauptLager_Auswahl_im_Flexgrid =
        liste_bauen(main_screen, "Combo_HauptLager_Auswahl_im_Flexgrid", false);
    // On the window, not the panel: left of the grid there is less room than a finger needs.
    cmd_artikel_loeschen = knopf_bauen(this, QStringLiteral("X"), "cmd_artikel_loeschen",
                                       forms::twipsRect(0, 0, 330, 255));
    cmd_artikel_loeschen->setToolTip(QStringLiteral("Position löschen"));
    // Without focus of its own, a click on the button leaves the focus in the cell editor.
    cmd_artikel_loeschen->setFocusPolicy(Qt::NoFocus);
    cmd_artikel_loeschen->hide();

    auto *ausser_haus = new QLabel(QStringLiteral("Außer Haus"), main_screen);
    ausser_haus->setGeometry(forms::twipsRect(12840, 5220, 1620, 255));
    cmd_verminderter_Steuersatz =
        knopf_bauen(main_screen, QStringLiteral("aktivieren"), "cmd_verminderter_Steuersatz",
                    forms::twipsRect(12840, 5460, 1620, 495));
    cmd_verminderter_Steuersatz->setToolTip(QStringLiteral("Ausser Haus Verkauf aktivieren"));
    touch_tastatur_laden =
        knopf_bauen(main_screen, QStringLiteral("Tastatur"), "touch_tastatur_laden",
                    forms::twipsRect(12840, 6060, 1620, 495));
    touch_tastatur_laden->setToolTip(QStringLiteral("Touch Tastatur anzeigen bzw. ausblenden."));

    // Each key is stored in `tast` under its table index. bedienung_verdrahten walks the same
    // table and fetches the buttons by that index, so both loops depend on the indexes being
    // unique.
    for (const Bildschirmtaste &t : bildschirmtasten()) {
        const QString text = QString::fromUtf8(t.text);
        auto *b = new QPushButton(text, Picture_Tastatur);
        b->setGeometry(forms::twipsRect(t.left, t.top, t.width, t.height));
        b->setToolTip(text);
        // A touch must not take the focus from the field it types into.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        tast.add(t.index, b);
    }
    tast_shift = knopf_bauen(Picture_Tastatur, QStringLiteral("Shift"), "tast_shift",
                             forms::twipsRect(120, 480, 615, 465));
    tast_shift->setToolTip(QStringLiteral("Großschreibtaste aktivieren"));
    tast_shift->setFocusPolicy(Qt::NoFocus);
}

void Kasse::bedienung_verdrahten()
{
    // The handler takes Row and Col as the cell being left, so this signal has to arrive before
    // the grid has moved. RowColChange then finds the new cell and places the editor there.
    connect(MSHFlexGrid1, &forms::FlexGrid::LeaveCell, this,
            [this] { forms::guarded(fenstername, [this] { MSHFlexGrid1_LeaveCell(); }); });
    connect(MSHFlexGrid1, &forms::FlexGrid::RowColChange, this,
            [this] { forms::guarded(fenstername, [this] { MSHFlexGrid1_RowColChange(); }); });
    connect(MSHFlexGrid1, &forms::FlexGrid::Scroll, this, [this] {
        // Scrolling moves the cell out from under its editor, so the editor is placed anew. While
        // flexgrid_sperre is up the code itself is rewriting the grid, and a scroll caused by that
        // must not open an editor.
        forms::guarded(fenstername, [this] {
            if (!flexgrid_sperre)
                zelleditor_platzieren();
        });
    });
    forms::onClick(cmd_artikel_loeschen, this, [this] { cmd_artikel_loeschen_Click(); });
    forms::onClick(cmd_verminderter_Steuersatz, this,
                   [this] { cmd_verminderter_Steuersatz_Click(); });
    forms::onClick(touch_tastatur_laden, this, [this] { touch_tastatur_laden_Click(); });
    forms::onClick(tast_shift, this, [this] { tast_shift_Click(); });
    for (const Bildschirmtaste &t : bildschirmtasten()) {
        const QString text = QString::fromUtf8(t.text);
        // `text` is captured by value, since the loop variable is gone by the time the key is
        // pressed.
        forms::onClick(tast(t.index), this, [this, text] {
            Tastatur_benutzt = true;
            bildschirmtastatur_taste(text);
        });
    }
    for (int i = 0; i < 10; ++i)
        forms::onClick(cmd_schnellwahltaste(i), this, [this, i] { cmd_schnellwahltaste_Click(i); });
    // Only the cashier's choice re-prices; a new sale or the customer's group set it from code.
    connect(Preisgruppe, &QComboBox::activated, this,
            [this] { forms::guarded(fenstername, [this] { Preisgruppe_Click(); }); });
    // A choice in the VAT list is the cashier's own (activated), never the placement's.
    connect(Combo_MwST_Satz_im_flexgrid, &QComboBox::activated, this, [this] {
        forms::guarded(fenstername, [this] {
            // While zelleditor_platzieren fills the list, a choice reported by it must not be
            // committed to the line.
            if (platzieren_laeuft_)
                return;
            // The order matters: once the list is hidden, editorwert reads the rate from Text1.
            // Hiding it before this copy would commit the old rate.
            Text1->setText(Combo_MwST_Satz_im_flexgrid->currentText());
            Combo_MwST_Satz_im_flexgrid->hide();
            MSHFlexGrid1_LeaveCell();
            Springe_zu_neu_artikel_Eingabe();
        });
    });
    for (QWidget *w :
         std::initializer_list<QWidget *> {Combo_VPE_im_flexgrid, Combo_MwST_Satz_im_flexgrid,
                                           Combo_HauptLager_Auswahl_im_Flexgrid, txt_Rabatt})
        w->installEventFilter(this);
}

// --- Leave step --------------------------------------------------------------------------------

QString Kasse::editorwert() const
{
    // Gives the text that leaving the cell would write. editor_ was set by zelleditor_platzieren,
    // so the answer belongs to the cell where the editor was last placed, not to whichever widget
    // has the focus.
    switch (editor_) {
    case Zelleditor::vpe:
        return Combo_VPE_im_flexgrid->currentText();
    case Zelleditor::mwst:
        // Enter and a click copy the choice into Text1; a move by mouse takes the list as shown.
        return Combo_MwST_Satz_im_flexgrid->isVisible() ? Combo_MwST_Satz_im_flexgrid->currentText()
                                                        : Text1->text();
    default:
        return Text1->text();
    }
}

// Builds the two price callbacks that zeile_bearbeiten uses when an edit changes a price. They
// hide the Public lookups, which hand back their results through shared variables, behind plain
// return values. The first callback captures `this`, so the result must not outlive the window.
kasse::Zellpreise Kasse::zellpreise()
{
    Zellpreise p;
    p.preis_finden = [this](const Zeile &z, const QString &menge) -> std::optional<Preisfund> {
        // A line without a stock article, such as a cash line, has no stored prices to find.
        // nullopt says so, which is different from a price of zero.
        if (zahl(z[sp_Artikel_ID]) <= 0)
            return std::nullopt;
        // The lookup answers in these shared variables. They are emptied first so that a lookup
        // that sets nothing cannot hand on the prices of the previous article.
        Public::Preis_Auswahl_netto.clear();
        Public::Preis_Auswahl_brutto.clear();
        Public::Preis_Auswahl_VPE.clear();
        // A negative customer number is passed on as 0, so -1 is looked up like a sale without a
        // customer.
        Public::artikel_preise_ermitteln(menge, z[sp_VPE], z[sp_netto], z[sp_brutto], QString(),
                                         zahltext(std::max(0.0, zahl(verkauf.feld[f_Kunde_ID]))),
                                         z[sp_Artikel_ID]);
        return Preisfund {Public::Preis_Auswahl_netto, Public::Preis_Auswahl_brutto,
                          Public::Preis_Auswahl_VPE};
    };
    p.vpe_preis = [](const QString &vpe, const QString &artikel_id) {
        Vpepreis ergebnis;
        const qint64 id = static_cast<qint64>(zahl(artikel_id));
        if (id <= 0)
            return ergebnis;
        // The line's own article's base prices, not those of the article entered last.
        QString netto, brutto;
        // Only a single hit supplies base prices. With no hit, several hits or an exception, both
        // strings stay empty and the package price is worked out without them.
        try {
            const Suchergebnis s = artikel_finden(QString::number(id), QStringLiteral("ID"));
            if (s.art == Treffer::eins) {
                netto = Public::betrag_formatieren(s.artikel.VK);
                brutto = Public::betrag_formatieren(s.artikel.VK_brutto);
            }
        } catch (const std::exception &) { }
        // Preset to "0" so that a package the lookup does not fill in yields zero and not the
        // values of the package asked for before.
        Public::VPE_Wert_1 = Public::VPE_Wert_2 = Public::VPE_Wert_4 = QStringLiteral("0");
        Public::vpe_preis_ermitteln(vpe, netto, brutto, QString::number(id));
        ergebnis.netto = betrag_oder_null(Public::VPE_Wert_1);
        ergebnis.brutto = betrag_oder_null(Public::VPE_Wert_2);
        ergebnis.stueck = vpe == stueck ? QStringLiteral("1") : Public::VPE_Wert_4;
        return ergebnis;
    };
    return p;
}

// Commits the edited cell to the sale. It runs from the grid's signal and is also called directly
// by the list editors and the on-screen Enter. It does nothing while the grid is locked, outside
// rows 1 to e, or when no editor is open for the cell.
void Kasse::MSHFlexGrid1_LeaveCell()
{
    if (flexgrid_sperre)
        return;
    forms::FlexGrid *g = MSHFlexGrid1;
    const int r = g->Row();
    const int c = g->Col();
    // Row e is the entry line and the rows above it are the sold lines, with grid row r at index r
    // - 1. With e = 3, rows 1 and 2 are sold lines and row 3 takes the next article.
    const int e = verkauf.artikelposition();
    if (r < 1 || r > e || editor_ == Zelleditor::keiner)
        return;
    const QString wert = editorwert();
    // An unchanged text ends here, so merely walking through the cells with the arrow keys never
    // recalculates a line.
    if (wert == g->TextMatrix(r, c))
        return;

    // On the entry line only the article and the quantity have an effect; text in another cell is
    // dropped. The article step may commit a line or rebuild the grid, so it leaves a flag that
    // makes RowColChange jump to the entry cell instead of following the interrupted move.
    if (r == e) {
        if (c == sp_Artikel) {
            artikelzelle_verlassen(wert.trimmed());
            springen_nach_verlassen_ = true;
        } else if (c == sp_Menge && wert != verkauf.feld[f_Menge]) {
            // The sign is split off before the number check, so "-3" is recognised as a number and
            // then refused as negative, while "-x" gets the message about the number. In both
            // cases the sale keeps its quantity. An empty text passes and clears the field.
            QString menge = wert.trimmed();
            const bool minus = menge_vorzeichen_entfernen(menge);
            if (!menge.isEmpty() && !eingabe_lesen(menge)) {
                // The next article's quantity stays what it was.
                forms::MsgBox(eingabe::zahlenfeld_meldung(name_menge, wert), forms::vbExclamation,
                              fenstername);
                return;
            }
            if (minus) {
                forms::MsgBox(negative_menge, forms::vbInformation, QString());
                return;
            }
            // Writing to the grid can raise its signals. With the lock up, this handler and the
            // scroll handler return at once, so the write cannot start a second commit.
            flexgrid_sperre = true;
            g->setTextMatrix(r, c, menge);
            flexgrid_sperre = false;
            verkauf.eintippen(f_Menge, menge);
            felder_aus_verkauf();
        }
        return;
    }

    // An existing line is changed in the sale first and the grid is redrawn from the result, so
    // the sale stays the master. The outcome is one of rejected, delete, changed or nothing to do.
    // A refused negative value is reported separately and does not end the step.
    const Zellergebnis z = zeile_bearbeiten(verkauf, r, c, wert, zellpreise());
    if (z.wirkung == Zellwirkung::abgelehnt) {
        // The cell keeps its text; the editor shows it again when it comes back.
        forms::MsgBox(z.meldung, forms::vbExclamation, fenstername);
        return;
    }
    if (z.negativ_abgelehnt)
        forms::MsgBox(negative_menge, forms::vbInformation, QString());
    if (z.wirkung == Zellwirkung::loeschen) {
        // The delete step works on RowSel, not on Row, so the row is set first. It asks the
        // cashier; the flag afterwards is set whatever the answer, so the cursor returns to the
        // entry line either way.
        g->setRowSel(r);
        cmd_artikel_loeschen_Click();
        springen_nach_verlassen_ = true;
        return;
    }
    if (z.wirkung != Zellwirkung::geaendert)
        return;
    flexgrid_sperre = true;
    // An edit can also change the discount line that belongs to the edited one. A rabattzeile
    // below 1 means there is none. Only cells whose text differs are written, and column 0 is left
    // alone.
    for (const int n : {r, z.rabattzeile}) {
        if (n < 1)
            continue;
        const Zeile &zeile = verkauf.zeilen().at(n - 1);
        for (int s = 1; s < spaltenzahl; ++s)
            if (g->TextMatrix(n, s) != zellentext(s, zeile[s]))
                g->setTextMatrix(n, s, zellentext(s, zeile[s]));
    }
    flexgrid_sperre = false;
    summen_anzeigen();
}

// Handles what was typed or scanned into the entry cell: a price becomes a cash line, a credit
// number goes to the search, and other text is looked up as an article. It ends with the line
// booked at once or the detail panel open. The grid is locked meanwhile, and each return after
// that releases the lock.
void Kasse::artikelzelle_verlassen(const QString &text)
{
    if (text.isEmpty())
        return;
    flexgrid_sperre = true;
    SCAN_EINGABE = text;
    // Cleared before the search so that a success left from the previous scan cannot book this
    // one.
    SCANNER_EINGABE_ERFOLGREICH = false;
    bool sofort = false;
    if (const auto preis = barpreis(text)) {
        // A typed price is sold at once as a cash line; the take-over setting stays as it is.
        for (int i = 0; i < feldzahl; ++i)
            verkauf.aus_anzeige(i, txtFields(i)->text());
        // The boxes are read into the sale first, which keeps entries such as the quantity, and
        // only then are the article fields emptied. The other way round, aus_anzeige would put the
        // previous article's texts back.
        verkauf.artikelfelder_leeren();
        verkauf.feld[f_Bezeichnung] = QStringLiteral("Barverkauf");
        verkauf.feld[f_VK_brutto] = *preis;
        // The typed price is the gross price, so the other amounts are calculated starting from
        // that field.
        verkauf.felder_berechnen(f_VK_brutto);
        felder_aus_verkauf();
        Text1->clear();
        SCAN_EINGABE.clear();
        SCANNER_EINGABE_ERFOLGREICH = true;
        sofort = true;
    } else {
        // The marker counts anywhere in the text and in either case, so "12-kr" matches too. This
        // path leaves without booking a line or opening the panel, and unlike the article lookup
        // it does not empty Text1 first.
        if (text.contains(QStringLiteral("-KR"), Qt::CaseInsensitive)) {
            // A credit number goes to the credit search, not to the article lookup.
            cmd_suche_artikel_neu_Click();
            flexgrid_sperre = false;
            return;
        }
        Text1->clear();
        Suchstr_Art_Spalte.clear();
        // Reset so that the test after the search sees the outcome of this lookup and not that of
        // an earlier one.
        letzte_suche_ = Lookup::nichts;
        cmd_suche_artikel_neu_Click();
        if (letzte_suche_ == Lookup::fehlgeschlagen || letzte_suche_ == Lookup::abgelehnt) {
            // Nothing was found to sell: no empty panel is left to take the next scan as its
            // name.
            verkauf.artikelfelder_leeren();
            felder_aus_verkauf();
            flexgrid_sperre = false;
            Springe_zu_neu_artikel_Eingabe();
            return;
        }
        // Booking without a further click needs both a successful lookup and the take-over setting
        // at 1. Otherwise the panel opens so that the cashier can check the article.
        sofort = SCANNER_EINGABE_ERFOLGREICH && Auto_Uebernahme_Artikel_Kasse == 1;
    }
    // Raised again so that the commit or the panel runs under the lock whatever the search did to
    // the flag.
    flexgrid_sperre = true;
    if (sofort) {
        cmd_SPEICHERN_und_weiterer_Artikel_neu_Click();
        SCANNER_EINGABE_ERFOLGREICH = false;
    } else {
        details_zeigen(true);
        // If the lookup has already put the cursor into the gross price, it stays there for
        // typing; otherwise it goes to the name.
        if (!txtFields(f_VK_brutto)->hasFocus())
            txtFields(f_Bezeichnung)->setFocus();
    }
    flexgrid_sperre = false;
}

// --- Editors -----------------------------------------------------------------------------------

void Kasse::MSHFlexGrid1_RowColChange()
{
    // Moving the grid from inside this handler would call it again; the flag ends that second call
    // at once.
    if (rowcol_laeuft_)
        return;
    rowcol_laeuft_ = true;
    if (springen_nach_verlassen_ && !flexgrid_sperre) {
        // The leave step changed the lines (a commit, a deletion) while the grid was moving.
        springen_nach_verlassen_ = false;
        // Lowered before the jump: a grid move made while it is still up would return at the top
        // and place no editor.
        rowcol_laeuft_ = false;
        if (!details_offen_)
            Springe_zu_neu_artikel_Eingabe();
        return;
    }
    const int r = MSHFlexGrid1->Row(), c = MSHFlexGrid1->Col();
    // A repeated signal for the same cell does nothing. Placing the editor again would reload the
    // cell's text over what is being typed.
    if (r != letzte_zeile_ || c != letzte_spalte_) {
        letzte_zeile_ = r;
        letzte_spalte_ = c;
        zelleditor_platzieren();
    }
    rowcol_laeuft_ = false;
}

// Opens the editor that fits the current cell. It hides all editors, picks and fills one, lays it
// over the cell and then positions the search and delete buttons. It does nothing while the detail
// panel is open. platzieren_laeuft_ holds back the list and focus handlers that these steps would
// otherwise set off.
void Kasse::zelleditor_platzieren()
{
    if (details_offen_ || platzieren_laeuft_)
        return;
    platzieren_laeuft_ = true;
    forms::FlexGrid *g = MSHFlexGrid1;
    const int r = g->Row();
    const int c = g->Col();
    const int e = verkauf.artikelposition();
    letzte_zeile_ = r;
    letzte_spalte_ = c;
    // All four are hidden first so that at most one is visible afterwards. scaneingabe_bereit
    // takes the first visible editor for the open one.
    Text1->hide();
    Combo_VPE_im_flexgrid->hide();
    Combo_MwST_Satz_im_flexgrid->hide();
    Combo_HauptLager_Auswahl_im_Flexgrid->hide();
    editor_ = zelleditor_fuer(r, c, e);
    // A position outside the grid reads as empty text instead of being asked for.
    const QString zelle = r < g->Rows() && c < g->Cols() ? g->TextMatrix(r, c) : QString();

    QWidget *editor = nullptr;
    switch (editor_) {
    case Zelleditor::lager:
        Public::lager_waehlen(*Combo_HauptLager_Auswahl_im_Flexgrid, zelle);
        editor = Combo_HauptLager_Auswahl_im_Flexgrid;
        break;
    case Zelleditor::mwst: {
        forms::ComboBox *l = Combo_MwST_Satz_im_flexgrid;
        l->Clear();
        // German as the cell shows it ("19,00").
        for (int i = 0; i < Combo_MwST_Satz->ListCount(); ++i)
            l->AddItem(zellentext(sp_MwSt,
                                  Public::betrag_formatieren(Combo_MwST_Satz->List(i).trimmed())));
        const QString satz = zelle;
        // A line can carry a rate that is not in the list. It is added, since otherwise nothing
        // would be selected and the line's own rate could not be chosen again. Text1 gets the same
        // text, so leaving the cell untouched compares as unchanged.
        if (l->findText(satz) < 0)
            l->AddItem(satz);
        l->setListIndex(l->findText(satz));
        Text1->setText(satz);
        editor = l;
        break;
    }
    case Zelleditor::vpe: {
        forms::ComboBox *l = Combo_VPE_im_flexgrid;
        l->Clear();
        l->AddItem(stueck);
        const QString id = g->TextMatrix(r, sp_Artikel_ID);
        if (zahl(id) > 0) {
            // A column name cannot be a bound parameter, so it is inserted from this fixed list
            // while the ID is bound. Empty package names are skipped.
            for (const char *spalte : {"VPE1", "VPE2", "VPE3"}) {
                const QString name =
                    Public::Datenbank_Abfrage(QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?")
                                                  .arg(QString::fromLatin1(spalte)),
                                              {static_cast<qint64>(zahl(id))});
                if (!name.trimmed().isEmpty())
                    l->AddItem(name);
            }
        }
        // The line's own unit stays selectable even if the article no longer lists it.
        if (l->findText(zelle) < 0 && !zelle.isEmpty())
            l->AddItem(zelle);
        l->setListIndex(l->findText(zelle));
        editor = l;
        break;
    }
    case Zelleditor::text:
        Text1->setText(zelle);
        Text1->setFont(g->font());
        Text1->setAlignment((c == sp_Artikel ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        editor = Text1;
        break;
    case Zelleditor::keiner:
        break;
    }

    // The cell position is in twips relative to the grid; the editors are placed in pixels on
    // main_screen, hence the conversion and the grid's own offset. A very low row still gets an
    // editor 18 pixels high.
    const int links = g->x() + forms::twips(g->CellLeft());
    const int oben = g->y() + forms::twips(g->CellTop());
    const int hoehe = std::max(forms::twips(g->CellHeight()), 18);
    int breite = forms::twips(g->CellWidth());
    // A cell cut off at the grid's right edge gets an editor that ends there.
    const int rand = g->width() - forms::twips(g->CellLeft());
    // In a grid 600 pixels wide, a cell that starts at 560 and is 80 wide leaves 40, so its editor
    // is 40 pixels wide.
    if (breite > rand)
        breite = rand;
    if (editor) {
        editor->setGeometry(links, oben, breite, hoehe);
        editor->show();
        editor->raise();
        editor->setFocus();
        // With the whole text selected, the first typed character replaces the cell's content.
        if (editor == Text1)
            Text1->selectAll();
    }
    // The search button exists only for the entry line's article cell and covers the last 22
    // pixels of it. It is raised after the editor, which would otherwise hide it.
    if (c == sp_Artikel && r == e) {
        cmd_artikel_suche_im_flexgrid->setGeometry(links + breite - 22, oben, 22, hoehe);
        cmd_artikel_suche_im_flexgrid->show();
        cmd_artikel_suche_im_flexgrid->raise();
    } else {
        cmd_artikel_suche_im_flexgrid->hide();
    }
    // Only sold lines can be deleted. The button is a child of the window while the grid position
    // is in main_screen, so the point is mapped first. If there is too little room on the left,
    // the button stops at 0 and overlaps the grid instead of leaving the window.
    if (r >= 1 && r < e) {
        const QPoint zeile = main_screen->mapTo(this, QPoint(g->x(), oben));
        cmd_artikel_loeschen->move(
            std::max(0, zeile.x() - cmd_artikel_loeschen->width() - forms::twips(20)), zeile.y());
        cmd_artikel_loeschen->setFixedHeight(hoehe);
        cmd_artikel_loeschen->show();
        cmd_artikel_loeschen->raise();
    } else {
        cmd_artikel_loeschen->hide();
    }
    // Only the text editor and cells without an editor direct the on-screen keyboard to Text1;
    // opening a list leaves its target unchanged.
    if (editor_ == Zelleditor::text || editor_ == Zelleditor::keiner)
        Tastatur_Ziel = QStringLiteral("Art_Scann_Suchfenster");
    platzieren_laeuft_ = false;
}

// Moves the grid to a cell and lets the grid's signals commit the old cell and open the new
// editor. The grid is extended if the row does not exist yet. If the commit changed the lines, the
// target no longer fits and the entry cell is opened instead.
void Kasse::zelle_anspringen(Zelle zelle)
{
    forms::FlexGrid *g = MSHFlexGrid1;
    if (zelle.row >= g->Rows())
        g->setRows(zelle.row + 1);
    if (zelle.row != g->Row() && zelle.col != g->Col()) {
        // One move, so the cell left is the one being edited.
        g->setCol(zelle.col);
        // The target row was worked out for the old lines, so the second half of a diagonal move
        // is dropped once leaving the cell has changed them.
        if (springen_nach_verlassen_)
            return;
        g->setRow(zelle.row);
    } else if (zelle.row != g->Row()) {
        g->setRow(zelle.row);
    } else if (zelle.col != g->Col()) {
        g->setCol(zelle.col);
    }
    if (springen_nach_verlassen_) {
        springen_nach_verlassen_ = false;
        if (!details_offen_)
            Springe_zu_neu_artikel_Eingabe();
        return;
    }
    // Covers a move for which no signal reached the handler. After a normal move the call has no
    // effect, because the handler recognises the cell it has just dealt with.
    MSHFlexGrid1_RowColChange();
}

// Puts the focus where the next scan belongs, in this order: the open panel, a cell editor that is
// still open, the entry line's article cell. `vorher` is kept only if it counts as an open input
// of the panel.
void Kasse::scaneingabe_bereit(QWidget *vorher)
{
    // The till's own code is moving the grid: it places the editor itself.
    if (flexgrid_sperre || platzieren_laeuft_ || rowcol_laeuft_)
        return;
    if (details_offen_) {
        // The open panel takes a code in its name field (a field of its own keeps the focus).
        QWidget *feld = Public::eingabe_offen(vorher, *Picture_Artikel_auswahl_individuell)
            ? vorher
            : txtFields(f_Bezeichnung);
        feld->setFocus();
        return;
    }
    // A cell editor still open keeps what is typed in it; a hidden one (it goes with the focus,
    // a take-over rebuilds the grid) opens the entry line's article cell again.
    for (QWidget *editor : std::initializer_list<QWidget *> {
             Text1, Combo_VPE_im_flexgrid, Combo_MwST_Satz_im_flexgrid,
             Combo_HauptLager_Auswahl_im_Flexgrid}) {
        if (editor->isVisible()) {
            editor->setFocus();
            return;
        }
    }
    Springe_zu_neu_artikel_Eingabe();
}

// --- Keys --------------------------------------------------------------------------------------

bool Kasse::Text1_KeyDown(int taste, int shift)
{
    forms::FlexGrid *g = MSHFlexGrid1;
    const int e = verkauf.artikelposition();
    // Delete or Backspace in an already empty article cell asks to delete that line. On the entry
    // line the delete step refuses the row, so the key is swallowed without effect.
    if ((taste == forms::vbKeyDelete || taste == forms::vbKeyBack) && Text1->text().isEmpty()
        && g->Col() == sp_Artikel && e > 1) {
        g->setRowSel(g->Row());
        cmd_artikel_loeschen_Click();
        return true;
    }
    switch (taste) {
    case forms::vbKeyReturn:
        // The lookup is called directly because the grid does not move here and so sends no
        // LeaveCell. With an empty cell, Return falls through and moves on like an arrow key.
        if (g->Row() == e && g->Col() == sp_Artikel && !Text1->text().trimmed().isEmpty()) {
            // The code typed into the entry cell is looked up in place.
            artikelzelle_verlassen(Text1->text().trimmed());
            if (!details_offen_)
                Springe_zu_neu_artikel_Eingabe();
            return true;
        }
        [[fallthrough]];
    case forms::vbKeyUp:
    case forms::vbKeyDown:
    case forms::vbKeyLeft:
    case forms::vbKeyRight:
        // Left and Right also change the cell and do not move the cursor within the text. The
        // commit of the old cell happens on the way, through LeaveCell.
        zelle_anspringen(zelle_nach_taste(taste, {g->Row(), g->Col()}, g->Rows(), g->Cols(), e));
        return true;
    default:
        break;
    }
    if (shift == 0 && taste == forms::vbKeyF9) {
        artikel_zur_bestellung_vormerken();
        return true;
    }
    if (shift == 0 && taste == forms::vbKeyF11) {
        // F11 only moves the focus to the take-over button; the line is booked when the cashier
        // then presses it.
        cmd_SPEICHERN_und_weiterer_Artikel_neu->setFocus();
        return true;
    }
    return false;
}

bool Kasse::bedienung_filter(QObject *objekt, QEvent *ereignis)
{
    // Records which field the on-screen keyboard types into. The keys themselves take no focus, so
    // the field touched last stays the target. The event is passed on, so the field still reacts
    // to it normally.
    if (ereignis->type() == QEvent::FocusIn || ereignis->type() == QEvent::MouseButtonPress) {
        if (objekt == txt_Rabatt)
            Tastatur_Ziel = QStringLiteral("txt_Rabatt");
        for (int i = 0; i < feldzahl; ++i) {
            if (objekt == txtFields(i)) {
                Tastatur_Ziel = QStringLiteral("txtfields");
                akt_textfeld_index = i;
            }
        }
        // Remembered only when the field is entered. A click into it during typing must not
        // replace the old quantity with a half-typed one.
        if (objekt == txtFields(f_Menge) && ereignis->type() == QEvent::FocusIn)
            menge_vorher_ = txtFields(f_Menge)->text();
        return false;
    }
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(ereignis);
    const int taste = forms::vbKeyCode(*k);
    const int shift = forms::vbShiftState(k->modifiers());
    bool geschluckt = false;
    if (objekt == Text1) {
        forms::guarded(fenstername, [&] { geschluckt = Text1_KeyDown(taste, shift); });
        return geschluckt;
    }
    forms::FlexGrid *g = MSHFlexGrid1;
    if (objekt == Combo_MwST_Satz_im_flexgrid) {
        forms::guarded(fenstername, [&] {
            if (ist_enter(*k)) {
                Text1->setText(Combo_MwST_Satz_im_flexgrid->currentText());
                Combo_MwST_Satz_im_flexgrid->hide();
                MSHFlexGrid1_LeaveCell();
                Springe_zu_neu_artikel_Eingabe();
                geschluckt = true;
            } else if (taste == forms::vbKeyRight || taste == forms::vbKeyLeft) {
                Text1->setText(Combo_MwST_Satz_im_flexgrid->currentText());
                Combo_MwST_Satz_im_flexgrid->hide();
                // Enter commits directly above; here the move itself triggers LeaveCell, which
                // reads the rate just copied to Text1. Other keys, such as Up and Down, go on to
                // the list.
                zelle_anspringen({g->Row(), taste == forms::vbKeyRight ? sp_Lager : sp_Gesamt});
                geschluckt = true;
            }
        });
        return geschluckt;
    }
    if (objekt == Combo_VPE_im_flexgrid) {
        forms::guarded(fenstername, [&] {
            if (ist_enter(*k)) {
                // Hiding the list before the commit does no harm here, because for packages
                // editorwert reads the list itself and not Text1.
                Combo_VPE_im_flexgrid->hide();
                MSHFlexGrid1_LeaveCell();
                Springe_zu_neu_artikel_Eingabe();
                geschluckt = true;
            } else if (taste == forms::vbKeyRight || taste == forms::vbKeyLeft) {
                zelle_anspringen({g->Row(), g->Col() + (taste == forms::vbKeyRight ? 1 : -1)});
                geschluckt = true;
            }
        });
        return geschluckt;
    }
    if (objekt == Combo_HauptLager_Auswahl_im_Flexgrid) {
        forms::guarded(fenstername, [&] {
            const int r = g->Row();
            if (ist_enter(*k) && r >= 1 && r < verkauf.artikelposition()) {
                // The store goes straight into the line; it changes no amount.
                verkauf.lager_setzen(r, Combo_HauptLager_Auswahl_im_Flexgrid->currentText());
                Combo_HauptLager_Auswahl_im_Flexgrid->hide();
                flexgrid_sperre = true;
                // The text is read back from the sale, so the grid shows what was stored. The lock
                // keeps this write from starting a commit of the cell.
                g->setTextMatrix(r, sp_Lager, verkauf.zeilen().at(r - 1)[sp_Lager]);
                flexgrid_sperre = false;
                Springe_zu_neu_artikel_Eingabe();
                geschluckt = true;
            } else if (taste == forms::vbKeyLeft) {
                Combo_HauptLager_Auswahl_im_Flexgrid->hide();
                zelle_anspringen({r, sp_MwSt});
                geschluckt = true;
            }
        });
        return geschluckt;
    }
    return false;
}

// --- Line delete, take-away --------------------------------------------------------------------

void Kasse::cmd_artikel_loeschen_Click()
{
    // Works on RowSel, which callers from the keyboard and from the leave step set beforehand. The
    // header and the entry line are refused, as is a line whose columns 1 to 6 are all empty.
    // Nothing is deleted without a Yes.
    forms::FlexGrid *g = MSHFlexGrid1;
    const int r = g->RowSel();
    if (r < 1 || r >= verkauf.artikelposition())
        return;
    bool leer = true;
    for (int c = 1; c <= 6; ++c)
        leer = leer && g->TextMatrix(r, c).isEmpty();
    if (leer)
        return;
    const QString w = Waehrung_Kurzname(0)->text();
    const QString frage = QStringLiteral("Soll die aktuelle Position ") + QString::number(r)
        + QStringLiteral(" wieder gelöscht werden?\r\rArtikel: ") + g->TextMatrix(r, sp_Artikel)
        + QStringLiteral("\rMenge:      ") + g->TextMatrix(r, sp_Menge)
        + QStringLiteral("\rEinzelpreis: ") + g->TextMatrix(r, sp_brutto) + QLatin1Char(' ') + w
        + QStringLiteral("\r\rGesamt:     ") + g->TextMatrix(r, sp_Gesamt) + QLatin1Char(' ') + w;
    if (forms::MsgBox(frage, forms::vbYesNo, QStringLiteral("Löschen Bestätigen")) != forms::vbYes)
        return;
    position_loeschen(r);
}

void Kasse::cmd_verminderter_Steuersatz_Click()
{
    // Switching off only ends the mode. Lines that were already recalculated keep their reduced
    // rate.
    if (AUSSER_HAUS_Verkauf_) {
        AUSSER_HAUS_Verkauf_ = false;
        cmd_verminderter_Steuersatz->setText(QStringLiteral("aktivieren"));
        cmd_verminderter_Steuersatz->setToolTip(QStringLiteral("Ausser Haus Verkauf aktivieren"));
        Springe_zu_neu_artikel_Eingabe();
        return;
    }
    // The mode is on before the question is asked. With No, the existing lines stay as they are
    // while the mode remains active.
    AUSSER_HAUS_Verkauf_ = true;
    cmd_verminderter_Steuersatz->setText(QStringLiteral("deaktivieren"));
    cmd_verminderter_Steuersatz->setToolTip(QStringLiteral("Ausser Haus Verkauf deaktivieren"));
    const QString satz = Public::betrag_formatieren(Public::MwSt_Satz_2);
    if (ausser_haus_abweichend(verkauf, satz)
        && forms::MsgBox(
               QStringLiteral("Es sind bereits Artikel ausgewählt worden. Sollen diese jetzt alle "
                              "mit dem ermäßigten Steuersatz neu berechnet werden?\r\rHinweis: Es "
                              "werden Preise von Artikeln verändert, welche das Kennzeichen für "
                              "einen möglichen verminderten Steuersatz hinterlegt haben."),
               forms::vbYesNo, QString())
            == forms::vbYes) {
        // Only articles marked "ja" may take the reduced rate; a different answer leaves the
        // line's rate alone.
        const auto erlaubt = [](qint64 id) {
            return Public::Datenbank_Abfrage(
                       QStringLiteral("SELECT ermaessigter_Steuersatz_erlaubt FROM Artikel "
                                      "WHERE ID = ?"),
                       {id})
                == QLatin1String("ja");
        };
        const Zellpreise preise = zellpreise();
        // Each line goes through the same step as a rate typed into its cell, so the prices follow
        // by the same rules. The list of rows is worked out once, before the first line changes.
        for (int zeile : ausser_haus_zeilen(verkauf, satz, erlaubt))
            zeile_bearbeiten(verkauf, zeile, sp_MwSt, satz, preise);
        angezeigt_ = -1;
        raster_aus_verkauf();
        summen_anzeigen();
    }
    Springe_zu_neu_artikel_Eingabe();
}

void Kasse::artikel_zur_bestellung_vormerken()
{
    forms::FlexGrid *g = MSHFlexGrid1;
    const int r = g->RowSel();
    const bool zeile = r >= 1 && r < verkauf.artikelposition();
    // The header, the entry line and lines without a stock article all end up with ID 0 and get
    // the same message.
    const qint64 id = zeile ? verkauf.werte().at(r - 1).artikel_id : 0;
    if (id <= 0) {
        forms::MsgBox(QStringLiteral("Bitte erst einen Artikel anklicken. Es muss ein Artikel "
                                     "ausgewählt sein, welcher in der Artikel Datenbank "
                                     "vorhanden ist."),
                      forms::vbExclamation, QStringLiteral("Artikel zur Bestellung vormerken"));
        return;
    }
    const kasse::Lookupumgebung l = lookupumgebung();
    // The stock check is an optional callback. If it is not set, the key does nothing.
    if (l.bestand_pruefen)
        l.bestand_pruefen(id, verkauf.werte().at(r - 1).menge.toDouble());
}

void Kasse::Preisgruppe_Click()
{
    // Re-prices the article currently in the panel, not the lines already in the grid. Without
    // such an article there is nothing to do.
    const qint64 id = static_cast<qint64>(zahl(verkauf.ARTIKEL_ID));
    if (id <= 0)
        return;
    const QString box = Preisgruppe->currentText().trimmed();
    int gruppe = 0;
    // "AUTO" takes the group stored for the customer. Without a customer, or with a negative
    // group, it is 0 and so leads to the VK price.
    if (box == QLatin1String("AUTO")) {
        const qint64 kunde = static_cast<qint64>(zahl(txtFields(f_Kunde_ID)->text()));
        if (kunde != 0)
            gruppe = std::max(
                0,
                static_cast<int>(zahl(Public::Datenbank_Abfrage(
                    QStringLiteral("SELECT Preisgruppe FROM Kunden WHERE ID = ?"), {kunde}))));
    } else {
        gruppe = static_cast<int>(zahl(box));
    }
    // The price column from a fixed list: group 1 (or none) is VK, 2 to 5 are VK2 to VK5.
    QString spalte;
    // Group 3 reads VK3. Group 7 matches no column, so `spalte` stays empty, the price counts as
    // zero and the current one is kept with a message. Text from the box never gets into the SQL.
    if (gruppe == 0 || gruppe == 1)
        spalte = QStringLiteral("VK");
    else if (gruppe >= 2 && gruppe <= 5)
        spalte = QStringLiteral("VK") + QString::number(gruppe);
    // The stored price exactly, every place it has; the box shows it in the German form.
    const text::Currency preis = spalte.isEmpty()
        ? text::Currency()
        : betrag_oder_null(Public::Datenbank_Abfrage(
            QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?").arg(spalte), {id}));
    const QString netto = txtFields(f_VK)->text();
    // The box is taken into the sale first, because the test below asks the sale whether there is
    // a current price to keep.
    verkauf.aus_anzeige(f_VK, netto);
    // Only a price above zero replaces the current one; txtFields_Click then handles the box as if
    // the cashier had worked in it. A stored zero is reported only if there is a current price to
    // keep.
    if (preis > text::Currency()) {
        txtFields(f_VK)->setText(eingabe::geld_zeigen(preis, false));
        txtFields_Click(f_VK);
    } else if (preis == text::Currency()
               && verkauf.feldwert(f_VK).value_or(posten::Dezimal()) > posten::Dezimal()) {
        forms::MsgBox(QStringLiteral("Für die Preisgruppe ") + Preisgruppe->currentText()
                          + QStringLiteral(" bei diesem Artikel wurde in der Artikelverwaltung "
                                           "kein Preis hinterlegt. Der aktuelle Preis von ")
                          + netto
                          + QStringLiteral(" wird beibehalten. Bitte verwenden Sie eine "
                                           "Preisgruppe wo auch ein Preis vergeben wurde oder "
                                           "ändern Sie den netto Preis nach Wunsch manuell!"),
                      forms::vbInformation, QString());
    }
}

// --- Quick keys --------------------------------------------------------------------------------

void Kasse::cmd_schnellwahltaste_Click(int index)
{
    // There are ten buttons, but the list may hold fewer entries, so the index is checked against
    // its real length.
    if (index < 0 || index >= static_cast<int>(schnellwahl.size()))
        return;
    const Schnellwahl &s = schnellwahl[static_cast<size_t>(index)];
    if (s.frei()) {
        forms::MsgBox(schnellwahl_hinweis, forms::vbInformation, QString());
        return;
    }
    if (s.art == QLatin1String("Artikel")) {
        artikel_id_verkaufen(s.id, verkauf.Pfandrueckgabe);
        return;
    }
    if (s.art == QLatin1String("Kunde")) {
        const QVariantList id {static_cast<qint64>(text::Val(s.id))};
        const auto spalte = [&id](const char *name) {
            return Public::Datenbank_Abfrage(
                QStringLiteral("SELECT %1 FROM Kunden WHERE ID = ?").arg(QString::fromLatin1(name)),
                id);
        };
        const QString plz = spalte("PLZ");
        kunde_uebernehmen(spalte("ID"), spalte("Name"), spalte("Name2"), spalte("Strasse"),
                          plz + QLatin1Char(' ') + spalte("Ort"), spalte("Bild1"));
        Schnellkunde = false;
        cmd_SPEICHERN->setFocus();
    }
}

void Kasse::artikel_id_verkaufen(const QString &id, bool pfandrueckgabe)
{
    // Sells an article by its ID the way a scan would: the search column, receiver and text are
    // put into the scanner's shared variables before the lookup reads them. Only a found article
    // or deposit return is booked; for other outcomes nachschlagen_ausgang has the last word.
    SCAN_EINGABE = id.trimmed();
    using namespace Artikelsuche_Scanner_eingabe;
    Scanner_Suchspalte = QStringLiteral("ID");
    Scanner_Uebergabe = pfandrueckgabe ? QStringLiteral("KASSE_PFANDRUECKGABE") : fenstername;
    Scanner_Suchtext = SCAN_EINGABE;
    Public::Fehlerursache ursache = Public::Fehlerursache::sonstige;
    const Lookup ergebnis = scanner_eingabe_verarbeiten(verkauf, Preisgruppe->currentText(),
                                                        lookupumgebung(), &ursache);
    nachschlagen_ausgang(ergebnis, ursache);
    if (ergebnis == Lookup::artikel || ergebnis == Lookup::pfandrueckgabe)
        cmd_SPEICHERN_und_weiterer_Artikel_neu_Click();
}

// --- On-screen keyboard ------------------------------------------------------------------------

void Kasse::tast_shift_Click()
{
    // Shift latches: it stays on for all following keys until it is pressed again, and the bold
    // caption shows that.
    Tastatur_Shift = !Tastatur_Shift;
    QFont f = tast_shift->font();
    f.setBold(Tastatur_Shift);
    tast_shift->setFont(f);
}

void Kasse::bildschirmtastatur_taste(const QString &text)
{
    // Types one on-screen key into the field named by Tastatur_Ziel. Enter and Backspace arrive as
    // "\r" and "\b" and are handled separately for each target, because they act rather than
    // insert text.
    const QString zeichen = bildschirmzeichen(text, Tastatur_Shift);
    const bool enter = zeichen == QLatin1String("\r");
    const bool zurueck = zeichen == QLatin1String("\b");
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
    const auto taste_senden = [](QWidget *ziel, Qt::Key key, const QString &t) {
        QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier, t);
        QApplication::sendEvent(ziel, &druck);
        QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(ziel, &los);
    };
    if (Tastatur_Ziel == QLatin1String("txtfields")) {
        if (akt_textfeld_index < 0 || akt_textfeld_index >= feldzahl)
            return;
        QLineEdit *feld = txtFields(akt_textfeld_index);
        feld->setFocus();
        if (zurueck) {
            // Moves the cursor to the end and drops any selection. Entering a field may select its
            // text, and without this each key would replace the whole content.
            feld->end(false);
            taste_senden(feld, Qt::Key_Backspace, QString());
        } else if (enter) {
            if (akt_textfeld_index == f_Kunde)
                cmd_suche_Kunde_Click();
            else
                feld->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        } else {
            feld->end(false);
            feld->insert(zeichen);
        }
    } else if (Tastatur_Ziel == QLatin1String("Art_Scann_Suchfenster")) {
        if (zurueck) {
            // Text1 is changed directly instead of through key events, so this works even if it
            // does not have the focus. Removing a character from an empty text has no effect.
            QString t = Text1->text();
            t.chop(1);
            Text1->setText(t);
        } else if (enter) {
            forms::FlexGrid *g = MSHFlexGrid1;
            // On the entry cell, Enter does the same as the real Return key. Elsewhere the cell is
            // committed and its editor reopened in place, showing the cell's text again if the
            // value was refused.
            if (g->Row() == verkauf.artikelposition() && g->Col() == sp_Artikel) {
                artikelzelle_verlassen(Text1->text().trimmed());
                if (!details_offen_)
                    Springe_zu_neu_artikel_Eingabe();
            } else {
                MSHFlexGrid1_LeaveCell();
                zelleditor_platzieren();
            }
        } else {
            Text1->setText(Text1->text() + zeichen);
        }
    } else if (Tastatur_Ziel == QLatin1String("txt_Rabatt")) {
        txt_Rabatt->setFocus();
        // Backspace and Enter are sent as real key events so that the box's own key handling sees
        // them as if typed.
        if (zurueck)
            taste_senden(txt_Rabatt, Qt::Key_Backspace, QString());
        else if (enter)
            taste_senden(txt_Rabatt, Qt::Key_Return, QStringLiteral("\r"));
        else
            txt_Rabatt->insert(zeichen);
    }
}

void Kasse::touch_tastatur_laden_Click()
{
    const int panel = forms::twips(tastaturhoehe);
    // The window the cashier sees grows and shrinks: the sub-window around the till, if any.
    QWidget *fenster = container();
    // isHidden asks whether the panel itself was hidden, so the answer does not depend on its
    // parents being shown. The window shrinks by the same height by which it grew, so repeated
    // switching does not change its size.
    if (!Picture_Tastatur->isHidden()) {
        Picture_Tastatur->hide();
        fenster->resize(fenster->width(), fenster->height() - panel);
    } else {
        Picture_Tastatur->resize(Picture_Tastatur->width(), panel);
        Picture_Tastatur->show();
        fenster->resize(fenster->width(), fenster->height() + panel);
    }
    Springe_zu_neu_artikel_Eingabe();
}
