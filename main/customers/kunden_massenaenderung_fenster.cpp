/*
 * Builds the bulk change window and turns each of its buttons into one change of a customer
 * column. The caller sets SQL_masse before showing the window; Form_Load then filters the IDs and
 * creates `aenderung_`, which holds the customers from there on. The click handlers choose a
 * question, a column and a value and pass them to setzen(), which asks, runs the change and
 * reports the result. While `aenderung_` is empty, setzen() does nothing and anzahl() gives 0.
 */
#include "main/customers/kunden_massenaenderung_fenster.h"

#include "main/articles/fensterbau.h"
#include "main/core/auswahllisten.h"
#include "main/core/fehlerprotokoll.h"
#include "main/customers/Kundenverwaltung.h"
#include "platform/forms/mdihost.h"

#include <QPointer>

namespace {

// Added to every question by bestaetigt(). It asks about cancelling, so "Nein" is the answer that
// goes on.
const QString ende = QStringLiteral("\r\rLetzte Chance um abzubrechen... Jetzt abbrechen?");

using artikel::fensterbau::benannt;

// Positions and sizes are in twips, 1440 to the inch. Labels higher than 300 wrap and start at the
// top left, so a long text needs a height above that limit; the default of 255 gives a single
// line.
QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, int links, int oben,
                     int breite, int hoehe = 255)
{
    auto *l = benannt(new QLabel(text, eltern), name);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    if (hoehe > 300) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return l;
}

QLabel *ueberschrift(QWidget *eltern, const char *name, const QString &text, int links, int oben,
                     int breite)
{
    // The height of 285 stays under the limit of 300 in beschriftung(), so a heading doesn't wrap.
    QLabel *l = beschriftung(eltern, name, text, links, oben, breite, 285);
    // font() gives the label's font for reading only; the changed copy takes effect through
    // setFont().
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The entries keep the order of the list. Form_Load relies on this when it selects entry 0.
forms::ComboBox *auswahl(QWidget *eltern, const char *name, int links, int oben, int breite,
                         const QStringList &eintraege)
{
    auto *c = benannt(new forms::ComboBox(eltern), name);
    c->setGeometry(forms::twipsRect(links, oben, breite, 315));
    for (const QString &e : eintraege)
        c->AddItem(e);
    return c;
}

// All these buttons share one column: 7500 + 1260 ends at 8760, inside the window's width of 9000.
// Only the height differs from row to row.
QPushButton *ausfuehren_knopf(QWidget *eltern, const char *name, int oben)
{
    auto *b = benannt(new QPushButton(QStringLiteral("ausführen"), eltern), name);
    b->setGeometry(forms::twipsRect(7500, oben, 1260, 375));
    return b;
}

} // namespace

// Creates the controls and connects the buttons, but reads no customers: SQL_masse is set after
// construction, so everything that depends on it waits for Form_Load.
Kunden_Massendaten::Kunden_Massendaten()
{
    setObjectName(kunden::massen_fenster);
    setWindowTitle(QStringLiteral("Kunden Massendatenverarbeitung"));
    // The size is fixed because the controls have fixed places and no layout moves them. At 15
    // twips to a pixel this is 600 by 544 pixels.
    setFixedSize(forms::twips(9000), forms::twips(8160));

    Label_Ueberschrift =
        ueberschrift(this, "Label_Ueberschrift", QStringLiteral("Kunden ändern:"), 120, 120, 3000);
    Label_Warnung = beschriftung(
        this, "Label_Warnung",
        QStringLiteral("In der Massendatenverarbeitung werden ALLE in der Kundenverwaltung aktuell "
                       "angezeigten Datensätze verändert! Grenzen Sie die Auswahl der Datensätze "
                       "in der Kundenverwaltung vor dem Aufruf der Massendatenverarbeitung durch "
                       "Auswahl der entsprechenden Suchkriterien weiter ein..."),
        120, 450, 8760, 660);
    Label_Feld = beschriftung(this, "Label_Feld", QStringLiteral("Feld:"), 120, 1260, 600);
    // Filled from the same list that cmd_kategorie_setzen_Click() checks against. The entries are
    // the column names themselves, so the chosen text is used as the column without translation.
    Combo1 = auswahl(this, "Combo1", 720, 1230, 2160, kunden::massen_feldliste());
    Label_Wert = beschriftung(this, "Label_Wert", QStringLiteral("neuer Wert:"), 3000, 1260, 1020);
    txt_Kategorie = benannt(new QLineEdit(this), "txt_Kategorie");
    txt_Kategorie->setGeometry(forms::twipsRect(4080, 1230, 3240, 315));
    cmd_kategorie_setzen = ausfuehren_knopf(this, "cmd_kategorie_setzen", 1200);

    Label_Kennzeichen =
        ueberschrift(this, "Label_Kennzeichen", QStringLiteral("verschiedene Kennzeichen ändern"),
                     120, 1800, 4000);
    Label_Status =
        beschriftung(this, "Label_Status", QStringLiteral("Kunde Status:"), 120, 2190, 1680);
    // The first entry is empty; running the change with it writes an empty status.
    Combo_Ku_Status_suche =
        auswahl(this, "Combo_Ku_Status_suche", 1860, 2160, 1800,
                {QString(), QStringLiteral("aktiv"), QStringLiteral("inaktiv")});
    cmd_Kunde_status_setzen = ausfuehren_knopf(this, "cmd_Kunde_status_setzen", 2130);

    Label_Preisgruppe = beschriftung(this, "Label_Preisgruppe",
                                     QStringLiteral("Artikel Preisgruppe:"), 120, 2670, 1680);
    // The texts have two digits, while the column takes a number; "05" is turned into 5 when the
    // change runs.
    Combo_Artikel_Preisgruppe =
        auswahl(this, "Combo_Artikel_Preisgruppe", 1860, 2640, 900,
                {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                 QStringLiteral("04"), QStringLiteral("05")});
    cmd_kunden_Artikel_preisgruppe = ausfuehren_knopf(this, "cmd_kunden_Artikel_preisgruppe", 2610);
    Label_Preisgruppe_Info = beschriftung(
        this, "Label_Preisgruppe_Info",
        QStringLiteral("Vergeben Sie den selektierten Kunden die preisgruppe 2 bis 5, wenn diese "
                       "Kunden während des Verkauf den VK Preis 2-5 gewährt werden soll. Wenn der "
                       "VK für die festgelegte Preisgruppe einem Artikel NICHT hinterlegt wurde, "
                       "wird der normale VK Preis verwendet."),
        120, 3030, 8760, 660);

    Label_Preisteilnahme =
        beschriftung(this, "Label_Preisteilnahme",
                     QStringLiteral("Das Feld [individuelle Preisberechnung pro Artikel] von allen "
                                    "selektierten Kunden setzen:"),
                     120, 3810, 5880, 480);
    Combo_kunden_individuelle_preisteilnahme_pro_Kunde =
        auswahl(this, "Combo_kunden_individuelle_preisteilnahme_pro_Kunde", 6120, 3840, 1020,
                {QStringLiteral("ja"), QStringLiteral("nein")});
    cmd_kunden_individuelle_preisteilnahme_pro_Artikel_setzen =
        ausfuehren_knopf(this, "cmd_kunden_individuelle_preisteilnahme_pro_Artikel_setzen", 3810);
    Label_Preisteilnahme_Hinweis = beschriftung(
        this, "Label_Preisteilnahme_Hinweis",
        QStringLiteral("Hinweis: um beim Verkauf eines Artikel an einen Kunden den ggf. dort "
                       "manuell veränderten Artikelpreis abzuspeichern und diesen beim späteren "
                       "erneuten Verkauf an diesen Kunden wieder zu verwenden, MUSS dieses "
                       "Kennzeichen beim Kunden auf JA gesetzt sein und in der Konfiguration die "
                       "Option INDIVIDUELLE PREISBERECHNUNG aktiviert sein."),
        120, 4380, 8760, 660);

    Label_Kundenberater =
        beschriftung(this, "Label_Kundenberater", QStringLiteral("Kundenberater"), 120, 5250, 1680);
    // Starts empty; Form_Load fills it with the staff names.
    Combo_Mitarbeiter = auswahl(this, "Combo_Mitarbeiter", 1860, 5220, 2400, {});
    cmd_Kundenberater_Setzen = ausfuehren_knopf(this, "cmd_Kundenberater_Setzen", 5190);

    Label_Achtung = beschriftung(
        this, "Label_Achtung",
        QStringLiteral("ACHTUNG: Es wird empfohlen vorab eine Datensicherung der Datenbank zu "
                       "machen um bei Flüchtigkeitsfehlern während der Eingabe die Änderungen "
                       "rückgängig machen zu können."),
        120, 5820, 8760, 480);
    Label_Achtung->setStyleSheet(QStringLiteral("color:#b00000"));
    // Placeholder text until Form_Load puts in the condition of the list.
    Label_Bed_info =
        beschriftung(this, "Label_Bed_info", QStringLiteral("Bedingung"), 120, 6480, 8760, 1440);
    Label_Bed_info->setFrameShape(QFrame::Panel);
    Label_Bed_info->setFrameShadow(QFrame::Sunken);

    forms::onClick(cmd_kategorie_setzen, this, [this] { cmd_kategorie_setzen_Click(); });
    forms::onClick(cmd_Kunde_status_setzen, this, [this] { cmd_Kunde_status_setzen_Click(); });
    forms::onClick(cmd_kunden_Artikel_preisgruppe, this,
                   [this] { cmd_kunden_Artikel_preisgruppe_Click(); });
    forms::onClick(cmd_kunden_individuelle_preisteilnahme_pro_Artikel_setzen, this,
                   [this] { cmd_kunden_individuelle_preisteilnahme_pro_Artikel_setzen_Click(); });
    forms::onClick(cmd_Kundenberater_Setzen, this, [this] { cmd_Kundenberater_Setzen_Click(); });
}

Kunden_Massendaten::~Kunden_Massendaten() = default;

// Prepares the boxes, then needs two things before any change is possible: a selection from the
// caller and the filtered IDs. If either is missing, the user is told and the window unloads with
// `aenderung_` still empty.
void Kunden_Massendaten::Form_Load()
{
    if (forms::MdiHost *haupt = forms::mdiHost())
        setWindowIcon(haupt->windowIcon());
    // Selects "ja" here and "01" below, so both buttons have a valid value even if the user picks
    // nothing.
    Combo_kunden_individuelle_preisteilnahme_pro_Kunde->setListIndex(0);
    Combo_Artikel_Preisgruppe->setListIndex(0);
    // The loader gets two callbacks, one to empty the box and one to add a name, and so needs no
    // knowledge of the control.
    Public::mitarbeiter_liste_laden(
        Public::Auswahlliste([this] { Combo_Mitarbeiter->Clear(); },
                             [this](const QString &name) { Combo_Mitarbeiter->AddItem(name); }));
    // Tests whether a selection was handed over at all. A selection with an empty ID list passes
    // and gives a window for 0 records.
    if (!SQL_masse) {
        forms::MsgBox(QStringLiteral("Es wurde keine Bedingung von der Kundenverwaltung übergeben, "
                                     "welche Kunden geändert werden sollen! Das Fenster wird "
                                     "deshalb nun wieder beendet."),
                      forms::vbExclamation, QString());
        Unload();
        return;
    }
    QVector<qint64> ids;
    try {
        // Filtered before the count is shown, so the title and the questions name the customers
        // that can really change. With three listed, one of them the walk-in customer, the title
        // says 2.
        ids = kunden::ohne_schnellkunde(SQL_masse->ids);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      kunden::massen_fenster + QStringLiteral(".Form_Load"));
        forms::MsgBox(QStringLiteral("Die angezeigten Kunden konnten nicht gelesen werden. Das "
                                     "Fenster wird deshalb nun wieder beendet."),
                      forms::vbExclamation, QString());
        Unload();
        return;
    }
    // `ids` is moved away here; later code must ask `aenderung_` for the customers, as anzahl()
    // does.
    aenderung_ = std::make_unique<kunden::Kundenmassenaenderung>(std::move(ids));
    // Looked up anew at each change, not once at loading, so a check that is set or replaced while
    // the window is open counts. With no check set, the change is allowed.
    aenderung_->recht = [] {
        const auto &recht = kunden::kundenverwaltung_umgebung().recht_pruefen;
        return !recht || recht(QStringLiteral("PW_Kundenverwaltung"));
    };
    // Must follow the creation of `aenderung_`, since anzahl() would give 0 before it.
    setWindowTitle(
        QStringLiteral("Kunden Massendatenverarbeitung für %1 Datensätze").arg(anzahl()));
    // Only shown, never used to select customers; the IDs decide that. An empty condition means
    // the list was not narrowed.
    Label_Bed_info->setText(SQL_masse->bedingung.isEmpty() ? QStringLiteral("alle Kunden")
                                                           : SQL_masse->bedingung);
    // Gives the whole condition also when it is longer than the panel can show.
    Label_Bed_info->setToolTip(Label_Bed_info->text());
}

// Centres the window once. Activation can happen again, and without the flag a window the user has
// moved would jump back.
void Kunden_Massendaten::Form_Activate()
{
    // A modal window stands over the main window, not in a corner of the screen.
    if (zentriert_ || !isWindow())
        return;
    zentriert_ = true;
    // Half the window's size is taken from the centre of the main window, because move() sets the
    // top left corner. With no main window the place stays as it is.
    if (forms::MdiHost *haupt = forms::mdiHost())
        move(haupt->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

qsizetype Kunden_Massendaten::anzahl() const
{
    return aenderung_ ? aenderung_->ids().size() : 0;
}

bool Kunden_Massendaten::bestaetigt(const QString &text) const
{
    // "Ja" means cancel, so only "Nein" gives true. Swapping the two would start the change for a
    // user who wants to stop.
    return forms::MsgBox(text + ende, forms::vbYesNo, QString()) == forms::vbNo;
}

// The shared path of all the buttons. `frage` is the warning without its last line, `spalte` the
// exact column name and `wert` the value as shown in the window; feld_setzen() converts or cuts
// it.
void Kunden_Massendaten::setzen(const QString &frage, const QString &spalte, const QVariant &wert)
{
    // The order matters: without loaded customers no question appears, and without consent nothing
    // reaches the database.
    if (!aenderung_ || !bestaetigt(frage))
        return;
    switch (aenderung_->feld_setzen(spalte, wert)) {
    case kunden::Massenergebnis::ausgefuehrt:
        forms::MsgBox(QStringLiteral("fertig"), forms::vbInformation, QString());
        return;
    case kunden::Massenergebnis::verweigert:
        return; // the right check has told the user
    case kunden::Massenergebnis::abgelehnt:
        forms::MsgBox(QStringLiteral("Bitte wählen Sie ein Feld aus der Liste."),
                      forms::vbExclamation, QString());
        return;
    // Leaves the switch for the failure message below it; the other results return from within.
    case kunden::Massenergebnis::fehlgeschlagen:
        break;
    }
    forms::MsgBox(QStringLiteral("Die Änderung konnte nicht ausgeführt werden. Es wurde nichts "
                                 "geändert; Einzelheiten stehen im Fehlerprotokoll."),
                  forms::vbExclamation, QString());
}

void Kunden_Massendaten::cmd_kategorie_setzen_Click()
{
    const QString feld = Combo1->currentText();
    // This check is narrower than the one in feld_setzen(): KU_STATUS would be accepted there but
    // isn't a field of this box. It also stops an empty choice before the question is asked.
    if (!kunden::massen_feldliste().contains(feld)) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie ein Feld aus der Liste."),
                      forms::vbExclamation, QString());
        return;
    }
    setzen(QStringLiteral("Das ändern dieses Feldes aller  %1 selektierten Kunden per "
                          "Massendatenverarbeitung sollte gut überlegt werden!")
               .arg(anzahl()),
           feld, txt_Kategorie->text());
}

namespace {
// Shared by the handlers below, which each write a fixed column. Unlike the question for a free
// field, it names no count.
const QString kennzeichen_frage =
    QStringLiteral("Das ändern des Kennzeichen aller selektierten Kunden per "
                   "Massendatenverarbeitung sollte gut überlegt werden!");
}

void Kunden_Massendaten::cmd_Kunde_status_setzen_Click()
{
    setzen(kennzeichen_frage, QStringLiteral("KU_STATUS"), Combo_Ku_Status_suche->currentText());
}

void Kunden_Massendaten::cmd_kunden_Artikel_preisgruppe_Click()
{
    // Passed on as text such as "03"; the conversion to 3 happens in feld_setzen(), not here.
    setzen(kennzeichen_frage, QStringLiteral("Preisgruppe"),
           Combo_Artikel_Preisgruppe->currentText());
}

void Kunden_Massendaten::cmd_kunden_individuelle_preisteilnahme_pro_Artikel_setzen_Click()
{
    // The column receives the word "ja" or "nein" as text.
    setzen(kennzeichen_frage, QStringLiteral("individuell_preis_Teilnahme"),
           Combo_kunden_individuelle_preisteilnahme_pro_Kunde->currentText());
}

void Kunden_Massendaten::cmd_Kundenberater_Setzen_Click()
{
    // The adviser is stored by the name shown in the box.
    setzen(kennzeichen_frage, QStringLiteral("Kundenberater"), Combo_Mitarbeiter->currentText());
}

namespace kunden {

void massendaten_bearbeiten(const QVector<qint64> &ids, const QString &bedingung)
{
    // The window can be deleted while it is shown. QPointer turns null then, where a plain pointer
    // would dangle in the test below.
    QPointer<Kunden_Massendaten> fenster = new Kunden_Massendaten;
    // Must be set before Show(), because loading the window reads it.
    fenster->SQL_masse = Kunden_Massendaten::Auswahl {ids, bedingung};
    fenster->Show(forms::vbModal);
    // Form_Load may have unloaded the window already, so it is unloaded here only if it still
    // exists and is loaded.
    if (fenster && fenster->isLoaded())
        fenster->Unload();
}

} // namespace kunden
