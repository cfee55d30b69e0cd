/*
 * Builds the areas around the shown customer and joins their buttons and lists to the functions
 * that read and store contact persons, bonus points and appointments. No area remembers a
 * customer; the ID comes from the kunden_id_text callback at each load or action, and is 0 while
 * that is not set. Calls into other windows go through one shared set of callbacks, which must be
 * filled before the areas are built because the constructors enable buttons by it. After a change
 * the lists are read again, not patched. The free-field page only arranges captions and boxes that
 * the window hands over.
 */
#include "main/customers/kontaktbereiche.h"

#include "main/articles/fensterbau.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/customers/bonuspunkte.h"
#include "main/customers/kontakte.h"
#include "main/customers/notizen.h"
#include "main/people/pws_pruefen.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/engine.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QEvent>
#include <QFont>
#include <QTabWidget>
#include <array>
#include <cmath>

namespace kunden {

namespace {

// The one set that the areas share, empty until kontaktverweise_setzen fills it; users therefore
// test a callback before calling it.
Kontaktverweise &verweise_speicher()
{
    static Kontaktverweise v;
    return v;
}

using artikel::fensterbau::benannt;
using artikel::fensterbau::beschriftung;

// `platz` holds left, top, width and height in twips, not pixels; the conversion happens here. The
// parent owns the button.
QPushButton *kontaktknopf(QWidget *eltern, const char *name, const QString &text, QRect platz)
{
    auto *k = benannt(new QPushButton(text, eltern), name);
    k->setGeometry(forms::twipsRect(platz.x(), platz.y(), platz.width(), platz.height()));
    return k;
}

// `modul` is the name of the method that failed, so that the log entry shows where the error came
// from.
void kontaktfehler_loggen(const ado::Error &e, const char *modul)
{
    Public::fehler_protokollieren(e.number, e.description, QString::fromLatin1(modul));
}

// Gives 0 both when the callback is not set and when the text holds no number, so callers have one
// value to test for "no customer".
qint64 gezeigte_kunde(const std::function<QString()> &text)
{
    return text ? kunden_id(text()) : 0;
}

} // namespace

// Replaces the earlier set as a whole. Areas already built keep their buttons enabled or disabled
// as they were, since they looked at the set only in their constructors.
void kontaktverweise_setzen(Kontaktverweise v)
{
    verweise_speicher() = std::move(v);
}

const Kontaktverweise &kontaktverweise()
{
    return verweise_speicher();
}

// Val reads the number at the start of the text and gives 0 when there is none, so an empty box
// means no customer. Appointment IDs from the hidden label are converted by the same function.
qint64 kunden_id(const QString &id_text)
{
    return std::llround(text::Val(id_text));
}

// --- Contact persons -----------------------------------------------------------------------

Ansprechpartnerbereich::Ansprechpartnerbereich(QWidget *eltern)
    : QWidget(eltern)
    , Combo_Ansprechpartner(benannt(new forms::ListBox(this), "Combo_Ansprechpartner"))
    , cmd_save_ansprechpartner(kontaktknopf(
          this, "cmd_save_ansprechpartner",
          QStringLiteral("weiteren Ansprechpartner hinzufügen..."), {0, 1830, 4200, 345}))
    , cmd_loesche_ansprechpartner(kontaktknopf(this, "cmd_loesche_ansprechpartner",
                                               QStringLiteral("markierten Ansprechpartner löschen"),
                                               {0, 2220, 4200, 345}))
    , cmd_edit_ansprechpartner(kontaktknopf(this, "cmd_edit_ansprechpartner",
                                            QStringLiteral("Ansprechpartner ändern/löschen"),
                                            {0, 2610, 4200, 345}))
    , cmd_Aktion_Status(kontaktknopf(this, "cmd_Aktion_Status",
                                     QStringLiteral("Aktionsprotokoll des Kunden"),
                                     {0, 3000, 4200, 345}))
{
    setObjectName(QStringLiteral("Ansprechpartnerbereich"));
    beschriftung(this, QStringLiteral("Ansprechpartner beim Kunden:"), 0, 0, 4200);
    Combo_Ansprechpartner->setGeometry(forms::twipsRect(0, 270, 4200, 1500));
    // Decided once, when the area is built; a callback set later does not enable the button. The
    // click handlers still test the callback themselves.
    cmd_edit_ansprechpartner->setEnabled(
        static_cast<bool>(verweise_speicher().ansprechpartner_bearbeiten));
    cmd_Aktion_Status->setEnabled(static_cast<bool>(verweise_speicher().aktion_status_zeigen));
    forms::onClick(cmd_save_ansprechpartner, this, [this] { cmd_save_ansprechpartner_Click(); });
    forms::onClick(cmd_loesche_ansprechpartner, this,
                   [this] { cmd_loesche_ansprechpartner_Click(); });
    forms::onClick(cmd_edit_ansprechpartner, this, [this] { cmd_edit_ansprechpartner_Click(); });
    forms::onClick(cmd_Aktion_Status, this, [this] { cmd_Aktion_Status_Click(); });
}

// The list and ids_ run in parallel: row 2 of the list belongs to ids_[2], so the list must keep
// the order in which rows are added. Both are emptied first, so after a failed read no ID of the
// previous customer is left behind.
void Ansprechpartnerbereich::ansprechpartner_liste_laden()
{
    Combo_Ansprechpartner->Clear();
    ids_.clear();
    try {
        for (const Ansprechpartner &a : ansprechpartner_lesen(gezeigte_kunde(kunden_id_text))) {
            Combo_Ansprechpartner->AddItem(a.name);
            ids_.append(a.id);
        }
    } catch (const ado::Error &e) {
        kontaktfehler_loggen(e, "ansprechpartner_liste_laden");
    }
}

void Ansprechpartnerbereich::cmd_save_ansprechpartner_Click()
{
    const QString name =
        forms::InputBox(QStringLiteral("Bitte den Namen eines Ansprechpartner beim Kunden "
                                       "eingeben\r\r."),
                        QStringLiteral("Ansprechpartner"));
    // An empty text means that the dialog was cancelled or nothing was typed; both end without a
    // message.
    if (name.isEmpty())
        return;
    const qint64 kunde = gezeigte_kunde(kunden_id_text);
    if (kunde == 0)
        return;
    // The name is checked before the database is touched, and a refusal comes back as the text to
    // show.
    if (const auto fehler = ansprechpartner_pruefen(name)) {
        forms::MsgBox(*fehler, forms::vbExclamation, QStringLiteral("Ansprechpartner"));
        return;
    }
    try {
        ansprechpartner_hinzufuegen(kunde, name);
    } catch (const ado::Error &e) {
        kontaktfehler_loggen(e, "cmd_save_ansprechpartner_Click");
        forms::MsgBox(QStringLiteral("Der Ansprechpartner konnte nicht gespeichert werden. Der "
                                     "Fehler wurde im Fehlerprotokoll vermerkt."),
                      forms::vbExclamation, QStringLiteral("Ansprechpartner"));
    }
    // Also reached after a failed save, so the list shows what is really stored.
    ansprechpartner_liste_laden();
}

void Ansprechpartnerbereich::cmd_loesche_ansprechpartner_Click()
{
    const int index = Combo_Ansprechpartner->ListIndex();
    // ListIndex is negative when no row is marked. The upper test keeps ids_.at below within its
    // range.
    if (index < 0 || index >= ids_.size()) {
        forms::MsgBox(QStringLiteral("Bitte zuerst einen Ansprechpartner in der Liste markieren."),
                      forms::vbExclamation, QStringLiteral("Ansprechpartner"));
        return;
    }
    // The question names the person, so that the user sees which row is meant before confirming.
    const QString name = Combo_Ansprechpartner->List(index);
    if (forms::MsgBox(
            QStringLiteral("Soll der Ansprechpartner \"%1\" wirklich gelöscht werden?").arg(name),
            forms::vbYesNo | forms::vbQuestion, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    try {
        // The marked row picks the contact person from ids_, and the customer is the one shown at
        // this moment.
        ansprechpartner_loeschen(gezeigte_kunde(kunden_id_text), ids_.at(index));
    } catch (const ado::Error &e) {
        kontaktfehler_loggen(e, "cmd_loesche_ansprechpartner_Click");
        forms::MsgBox(QStringLiteral("Der Ansprechpartner konnte nicht gelöscht werden. Der "
                                     "Fehler wurde im Fehlerprotokoll vermerkt."),
                      forms::vbExclamation, QStringLiteral("Ansprechpartner"));
    }
    // Runs after success and failure alike. Indexes from before the deletion no longer fit, so
    // both lists are built anew.
    ansprechpartner_liste_laden();
}

void Ansprechpartnerbereich::cmd_edit_ansprechpartner_Click()
{
    if (!verweise_speicher().ansprechpartner_bearbeiten)
        return;
    const qint64 kunde = gezeigte_kunde(kunden_id_text);
    // An empty ID box gives 0, and the callback is to be called only for a real customer.
    if (kunde <= 0) {
        forms::MsgBox(QStringLiteral("Bitte zuerst einen Kunden anzeigen, dessen Ansprechpartner "
                                     "bearbeitet werden sollen."),
                      forms::vbExclamation, QStringLiteral("Ansprechpartner"));
        return;
    }
    // Only this customer's contact persons go to the explorer.
    verweise_speicher().ansprechpartner_bearbeiten(kunde);
}

// Unlike the edit button, this one also passes on an ID of 0.
void Ansprechpartnerbereich::cmd_Aktion_Status_Click()
{
    if (verweise_speicher().aktion_status_zeigen)
        verweise_speicher().aktion_status_zeigen(gezeigte_kunde(kunden_id_text));
}

// --- Bonus points --------------------------------------------------------------------------

Bonusbereich::Bonusbereich(QWidget *eltern)
    : QWidget(eltern)
    , txt_bonuspunkte(benannt(new QLineEdit(QStringLiteral("0"), this), "txt_bonuspunkte"))
    , txt_bonuspunkte_einloesen(new QLineEdit(QStringLiteral("0"), this))
    , txt_bonuspunkte_praemie(new QLineEdit(QStringLiteral("Prämie Bezeichnung"), this))
    , cmd_praemie_einloesen(kontaktknopf(this, "cmd_praemie_einloesen", QStringLiteral("&einlösen"),
                                         {7560, 480, 1200, 345}))
    , DataGrid_Bonuspunkte(benannt(new forms::DataGrid(this), "DataGrid_Bonuspunkte"))
    , DataGrid_Bonuspunkte_praemie(
          benannt(new forms::DataGrid(this), "DataGrid_Bonuspunkte_praemie"))
    , rechnungen_(new forms::RecordsetSource({}, this))
    , praemien_(new forms::RecordsetSource({}, this))
{
    setObjectName(QStringLiteral("Bonusbereich"));
    // These two object names carry umlauts that the member names spell out, so a lookup by object
    // name needs the form with the umlaut.
    txt_bonuspunkte_einloesen->setObjectName(QStringLiteral("txt_bonuspunkte_einlösen"));
    txt_bonuspunkte_praemie->setObjectName(QStringLiteral("txt_bonuspunkte_prämie"));
    auto *stand = beschriftung(this,
                               QStringLiteral("aktuelle Bonuspunkte (gesamelte Punkte abzüglich "
                                              "bereits abgezogene durch Prämienauszahlung) :"),
                               0, 0, 7440, 450);
    stand->setWordWrap(true);
    // The balance is worked out, never typed: the redemption checks against it.
    txt_bonuspunkte->setGeometry(forms::twipsRect(7560, 60, 1200, 315));
    txt_bonuspunkte->setReadOnly(true);
    beschriftung(this, QStringLiteral("Punkte einlösen:"), 0, 525, 1440);
    txt_bonuspunkte_einloesen->setGeometry(forms::twipsRect(1440, 495, 1080, 315));
    txt_bonuspunkte_einloesen->setToolTip(
        QStringLiteral("Anzahl der Punkte die nun eingelöst werden sollen"));
    beschriftung(this, QStringLiteral("Prämie:"), 2640, 525, 720);
    txt_bonuspunkte_praemie->setGeometry(forms::twipsRect(3360, 495, 4080, 315));
    // Limits typing to the length of the database column. einloesung_pruefen tests the length
    // again, taking it from the same column.
    schema::feld_begrenzen(txt_bonuspunkte_praemie, pruef_DB_Bonuspraemie::tabellen(),
                           QStringLiteral("bonus"), QStringLiteral("Praemie"));
    beschriftung(this, QStringLiteral("Rechnungen mit Bonuspunkten:"), 0, 870, 4320);
    DataGrid_Bonuspunkte->setGeometry(forms::twipsRect(0, 1125, 4320, 1470));
    beschriftung(this, QStringLiteral("bereits ausgezahlte Prämien:"), 4440, 870, 4320);
    DataGrid_Bonuspunkte_praemie->setGeometry(forms::twipsRect(4440, 1125, 4320, 1470));
    // The grids are tied to their sources once; later loads only exchange the recordset inside a
    // source.
    DataGrid_Bonuspunkte->setRecordSource(rechnungen_);
    DataGrid_Bonuspunkte_praemie->setRecordSource(praemien_);
    forms::onClick(cmd_praemie_einloesen, this, [this] { cmd_praemie_einloesen_Click(); });
}

// The balance and the two lists are read in separate try blocks, so that an error in one is logged
// and the others still appear.
void Bonusbereich::bonuspunkte_laden()
{
    const qint64 kunde = gezeigte_kunde(kunden_id_text);
    rechnungen_->setRecordset({});
    try {
        const Bonusstand s = bonusstand_lesen(kunde);
        // Plain digits, because cmd_praemie_einloesen_Click reads this box back as the balance to
        // check against.
        txt_bonuspunkte->setText(QString::number(s.stand()));
        txt_bonuspunkte_einloesen->setText(QString::number(s.gesammelt));
    } catch (const ado::Error &e) {
        kontaktfehler_loggen(e, "bonuspunkte_laden");
    }
    try {
        rechnungen_->setRecordset(bonus_lesen(bonusrechnungen_abfrage(kunde)));
        // Widths follow the contents, so this has to come after the rows are in.
        DataGrid_Bonuspunkte->resizeColumnsToContents();
    } catch (const ado::Error &e) {
        kontaktfehler_loggen(e, "bonuspunkte_laden");
    }
    try {
        praemien_->setRecordset(bonus_lesen(praemien_abfrage(kunde)));
        DataGrid_Bonuspunkte_praemie->resizeColumnsToContents();
    } catch (const ado::Error &e) {
        kontaktfehler_loggen(e, "bonuspunkte_laden");
    }
}

// Checks the typed texts first and goes to the database only when they pass. bonus_einloesen then
// has the last word, since the balance in the box may be older than the stored one.
void Bonusbereich::cmd_praemie_einloesen_Click()
{
    const QString typed = txt_bonuspunkte_einloesen->text();
    const Einloesung e =
        einloesung_pruefen(typed, txt_bonuspunkte->text(), txt_bonuspunkte_praemie->text());
    if (!e.ok()) {
        forms::MsgBox(e.meldung, forms::vbExclamation, QString());
        return;
    }
    try {
        if (!bonus_einloesen(gezeigte_kunde(kunden_id_text), e.punkte,
                             txt_bonuspunkte_praemie->text())) {
            // Points were redeemed meanwhile at another workstation.
            forms::MsgBox(zu_viele_punkte_text, forms::vbExclamation, QString());
            // Brings the stored balance into the box, so that the user's next try is checked
            // against the current figure.
            bonuspunkte_laden();
            return;
        }
    } catch (const ado::Error &fehler) {
        kontaktfehler_loggen(fehler, "cmd_praemie_einloesen_Click");
        forms::MsgBox(QStringLiteral("Die Punkte konnten nicht eingelöst werden. Der Fehler wurde "
                                     "im Fehlerprotokoll vermerkt."),
                      forms::vbExclamation, QString());
        return;
    }
    // Shows the checked number, not the typed text: after "1000" the message reads "1.000 Punkte
    // wurden eingelöst."
    forms::MsgBox(punkte_text(e.punkte) + QStringLiteral(" Punkte wurden eingelöst."),
                  forms::vbInformation, QString());
    // The balance is lower now and the list of premiums has one more row.
    bonuspunkte_laden();
}

// --- Free-field page -----------------------------------------------------------------------

namespace {

// The page in four columns, one per title label; each row a caption label (-1: none) and the
// free fields beside it. The long notes B25 to B28 close the columns.
struct Freifeldzeile
{
    // Index of the caption in the label array Behandlung.
    int label;
    // Numbers of the record boxes, 4 standing for B4. Empty for a row that is only a heading.
    std::vector<int> felder;
};
struct Freifeldspalte
{
    // Index of the column's title in the same label array as the captions.
    int titel;
    std::vector<Freifeldzeile> zeilen;
};

// The single source for the page's layout. Labels 0 to 23 and boxes 1 to 28 occur exactly once
// each; a box missing here would not be placed, and a number used twice would take the later
// place.
const std::array<Freifeldspalte, 4> &ff_seitenplan()
{
    static const std::array<Freifeldspalte, 4> plan = {{
        {0, {{1, {1, 2, 3}}, {-1, {17, 18, 19}}, {-1, {20, 21, 22}}, {2, {25}}}},
        {3, {{7, {4}}, {8, {5}}, {9, {6}}, {10, {7}}, {11, {8}}, {12, {9}}, {6, {26}}}},
        {4, {{13, {}}, {14, {10}}, {15, {11}}, {16, {12}}, {17, {13}}, {18, {14}}, {19, {27}}}},
        {5, {{20, {}}, {21, {15}}, {22, {16}}, {-1, {23}}, {-1, {24}}, {23, {28}}}},
    }};
    return plan;
}

// This and the five sizes below are in twips. With 3300 for the column and 1500 for the caption,
// 1800 remain for the fields of a row.
constexpr int ff_spaltenbreite = 3300;
constexpr int ff_spaltenabstand = 120;
constexpr int ff_zeilenhoehe = 345;
constexpr int ff_titelhoehe = 330;
constexpr int ff_labelbreite = 1500;
constexpr int ff_langtexthoehe = 1100;

// Column 0 starts at 120, column 1 at 3540 and column 3 at 10380.
int ff_spaltenlinks(int s)
{
    return 120 + s * (ff_spaltenbreite + ff_spaltenabstand);
}

bool ff_langtext(const Freifeldzeile &z)
{
    // The test for an empty row has to come first, as front() must not be called on an empty
    // vector. Looking at the first field is enough because the long notes stand alone in their
    // rows.
    return !z.felder.empty() && z.felder.front() >= 25;
}

// Walks the plan: each row with its column's left edge and its top, in twips.
template<class F> void ff_zeilen_durchgehen(F besuch)
{
    for (int s = 0; s < 4; ++s) {
        // The first row starts at 540, below the title box and a gap of 90.
        int oben = 120 + ff_titelhoehe + 90;
        for (const Freifeldzeile &z : ff_seitenplan()[s].zeilen) {
            besuch(z, ff_spaltenlinks(s), oben);
            // A long note takes 1445 twips, other rows 345. In the first column the rows therefore
            // start at 540, 885, 1230 and 1575.
            oben += ff_langtext(z) ? 255 + 30 + ff_langtexthoehe + 60 : ff_zeilenhoehe;
        }
    }
}

} // namespace

// Creates the title boxes, titles and captions, but not the input boxes; those come from the
// window through feld_einsetzen. Captions and boxes are placed by the same walk through the plan,
// which keeps them level.
Behandlungsbereich::Behandlungsbereich(QWidget *eltern)
    : QWidget(eltern)
    , Behandlung(this, QStringLiteral("Behandlung"))
    , PictureBehandlungssichtuebe2(benannt(new QWidget(this), "PictureBehandlungssichtuebe2"))
    , PictureBehandlungssichtuebe3(benannt(new QWidget(this), "PictureBehandlungssichtuebe3"))
    , PictureBehandlungssichtuebe4(benannt(new QWidget(this), "PictureBehandlungssichtuebe4"))
    , PictureBehandlungssichtuebe5(benannt(new QWidget(this), "PictureBehandlungssichtuebe5"))
{
    setObjectName(QStringLiteral("PictureBehandlungssichtuebe"));
    setAutoFillBackground(true);
    const std::array<QWidget *, 4> titelkaesten = {
        PictureBehandlungssichtuebe2, PictureBehandlungssichtuebe3, PictureBehandlungssichtuebe4,
        PictureBehandlungssichtuebe5};
    for (int s = 0; s < 4; ++s) {
        const int links = ff_spaltenlinks(s);
        titelkaesten[s]->setGeometry(forms::twipsRect(links, 120, ff_spaltenbreite, ff_titelhoehe));
        titelkaesten[s]->setAutoFillBackground(true);
        // The title is a child of the page, not of the coloured box. It is created after the box
        // and so lies above it.
        auto *titel = Behandlung.add(ff_seitenplan()[s].titel, new QLabel(this));
        titel->setGeometry(forms::twipsRect(links + 60, 150, ff_spaltenbreite - 120, 270));
        QFont f = titel->font();
        f.setBold(true);
        titel->setFont(f);
    }
    ff_zeilen_durchgehen([this](const Freifeldzeile &z, int links, int oben) {
        if (z.label < 0)
            return;
        auto *l = Behandlung.add(z.label, new QLabel(this));
        // A long note has its caption above it over the whole column; otherwise the caption takes
        // only the left 1500 twips and the fields stand beside it.
        l->setGeometry(forms::twipsRect(links, oben + 30,
                                        ff_langtext(z) ? ff_spaltenbreite : ff_labelbreite, 255));
    });
    // Runs after both passes above, because only then do the labels exist. Every index below
    // behandlung_anzahl must therefore occur in the plan. The event filter is needed as QLabel has
    // no signal for a double click.
    for (int i = 0; i < behandlung_anzahl; ++i) {
        Behandlung(i)->setText(behandlung_vorgaben()[i]);
        Behandlung(i)->installEventFilter(this);
    }
}

bool Behandlungsbereich::eventFilter(QObject *beobachtet, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonDblClick) {
        const QVariant index = beobachtet->property("Index");
        // Comparing the object with the array's entry makes sure that the event belongs to one of
        // these labels and not to another widget with an "Index" property.
        if (index.isValid() && Behandlung.find(index.toInt()) == beobachtet) {
            forms::guarded(QStringLiteral("Kundenverwaltung"),
                           [&] { Behandlung_DblClick(index.toInt()); });
            // The double click is used up here; other events go on to the base class.
            return true;
        }
    }
    return QWidget::eventFilter(beobachtet, ereignis);
}

// Returns the place in twips, or a null rectangle when the plan has no box `n`. B2 is the second
// of three in its row: each gets 1800 / 3 = 600, so it lies at 120 + 1500 + 600 = 2220, top 540,
// and is 540 wide after the gap of 60.
QRect Behandlungsbereich::feldplatz(int n)
{
    QRect platz;
    ff_zeilen_durchgehen([&](const Freifeldzeile &z, int links, int oben) {
        for (std::size_t k = 0; k < z.felder.size(); ++k) {
            if (z.felder[k] != n)
                continue;
            if (ff_langtext(z)) {
                // The note lies below its caption: B25, whose row starts at 1575, gets the top
                // 1860.
                platz = QRect(links, oben + 255 + 30, ff_spaltenbreite, ff_langtexthoehe);
                // Leaves only the visit of this row; the walk itself runs on to the end of the
                // plan.
                return;
            }
            // A row of fields shares the room right of its caption.
            const int anzahl = static_cast<int>(z.felder.size());
            const int breite = (ff_spaltenbreite - ff_labelbreite) / anzahl;
            // The gap of 60 separates neighbours, so a field alone in its row keeps the full 1800.
            platz = QRect(links + ff_labelbreite + static_cast<int>(k) * breite, oben,
                          breite - (anzahl > 1 ? 60 : 0), 315);
        }
    });
    return platz;
}

void Behandlungsbereich::feld_einsetzen(int n, QWidget *feld)
{
    const QRect platz = feldplatz(n);
    // A missing box or a number outside the plan is passed over, so the window can offer B1 to B28
    // without testing each one.
    if (!feld || platz.isNull())
        return;
    // The page becomes the box's parent and owner. Changing the parent hides the box, hence the
    // show() below.
    feld->setParent(this);
    feld->setGeometry(forms::twipsRect(platz.x(), platz.y(), platz.width(), platz.height()));
    feld->show();
}

// Runs each time the tab is chosen, so that colours and captions fit the skin in force then. The
// background colours show because the constructor turned on autoFillBackground for the page and
// the title boxes.
void Behandlungsbereich::einrichten(bool branchen_skin)
{
    QPalette seite = palette();
    seite.setColor(QPalette::Window,
                   branchen_skin ? QColor(251, 200, 250) : QPalette().color(QPalette::Button));
    setPalette(seite);
    // Child widgets inherit the page's palette, so the title boxes need a window colour of their
    // own to stand out.
    for (QWidget *titel : {PictureBehandlungssichtuebe2, PictureBehandlungssichtuebe3,
                           PictureBehandlungssichtuebe4, PictureBehandlungssichtuebe5}) {
        QPalette p = titel->palette();
        p.setColor(QPalette::Window, QColor(192, 192, 255));
        titel->setPalette(p);
    }
    // Takes the place of the default captions from the constructor; the list must have an entry
    // for each label.
    const auto texte = behandlung_beschriftungen(branchen_skin);
    for (int i = 0; i < behandlung_anzahl; ++i)
        Behandlung(i)->setText(texte[i]);
}

void Behandlungsbereich::Behandlung_DblClick(int index)
{
    const QString neu =
        forms::InputBox(QStringLiteral("Bitte geben Sie eine neue Feldbezeichnung an...\r\r"),
                        QStringLiteral("Feldbezeichnung ändern"), Behandlung(index)->text());
    // Cancelling or clearing the text leaves the old caption in place, so a caption cannot be made
    // empty here.
    if (neu.isEmpty())
        return;
    Behandlung(index)->setText(neu);
    behandlung_umbenennen(index, neu);
}

// --- Appointments --------------------------------------------------------------------------

Terminbereich::Terminbereich(QWidget *eltern)
    : QWidget(eltern)
    , cmd_neu_termin(kontaktknopf(this, "cmd_neu_termin", QStringLiteral("Neuen Termin"),
                                  {120, 120, 1500, 345}))
    , cmd_loesche_akt_termin(kontaktknopf(this, "cmd_loesche_akt_termin",
                                          QStringLiteral("Termin löschen"), {1740, 120, 1500, 345}))
    , Check_termine_des_Kunden_des_akt_Mitarbeiter(
          benannt(new QCheckBox(QStringLiteral("Zeige nur Termine des Kunden welche vom "
                                               "akt.Mitarbeiter angelegt wurden."),
                                this),
                  "Check_termine_des_Kunden_des_akt_Mitarbeiter"))
    , lbl_Kunde_Termin(benannt(new QLabel(this), "lbl_Kunde_Termin"))
    , ID_NummerTermin(
          benannt(new QLabel(QStringLiteral("ID_NummerTermin"), this), "ID_NummerTermin"))
    , grdDataGrid_Termin_Liste(benannt(new forms::DataGrid(this), "grdDataGrid_Termin_Liste"))
    , termine_(new forms::RecordsetSource({}, this))
{
    setObjectName(QStringLiteral("Terminbereich"));
    Check_termine_des_Kunden_des_akt_Mitarbeiter->setGeometry(
        forms::twipsRect(3360, 165, 6960, 255));
    lbl_Kunde_Termin->setGeometry(forms::twipsRect(120, 570, 7000, 255));
    QFont f = lbl_Kunde_Termin->font();
    f.setBold(true);
    lbl_Kunde_Termin->setFont(f);
    // The selected appointment's ID, for the delete; not for the user's eyes.
    ID_NummerTermin->setGeometry(forms::twipsRect(7200, 570, 1800, 255));
    ID_NummerTermin->hide();
    grdDataGrid_Termin_Liste->setGeometry(forms::twipsRect(120, 900, 12400, 3000));
    grdDataGrid_Termin_Liste->setRecordSource(termine_);
    // Creating an appointment needs another window and so depends on its callback; deleting is
    // done here and its button stays enabled.
    cmd_neu_termin->setEnabled(static_cast<bool>(verweise_speicher().termin_anlegen));
    forms::onClick(cmd_neu_termin, this, [this] { cmd_neu_termin_Click(); });
    forms::onClick(cmd_loesche_akt_termin, this, [this] { cmd_loesche_akt_termin_Click(); });
    forms::onClick(Check_termine_des_Kunden_des_akt_Mitarbeiter, this,
                   [this] { termine_des_kunden_laden(); });
}

void Terminbereich::termine_des_kunden_laden()
{
    // The hidden label is released before the old rows go and bound to the new ones only after
    // they have been read.
    forms::unbindField(ID_NummerTermin);
    termine_->setRecordset({});
    // Left empty, the list is not narrowed to one employee. With the box ticked it always gets a
    // value, 0 when no provider for the operator's ID is set.
    std::optional<qint64> mitarbeiter;
    if (Check_termine_des_Kunden_des_akt_Mitarbeiter->isChecked())
        mitarbeiter = verweise_speicher().bediener_id ? verweise_speicher().bediener_id() : 0;
    try {
        termine_->setRecordset(termine_lesen(termine_abfrage(
            gezeigte_kunde(kunden_id_text), Hauptfenster::AKT_MANDANT_ID, mitarbeiter)));
        forms::bindField(ID_NummerTermin, *termine_, QStringLiteral("ID"));
        int spalte = 0;
        // The widths are given in the order of the query's columns and set again after each load.
        for (const int breite : terminspalten_breiten)
            grdDataGrid_Termin_Liste->setColWidth(spalte++, breite);
    } catch (const ado::Error &e) {
        kontaktfehler_loggen(e, "termine_des_kunden_laden");
    }
    // Outside the try block, so the customer's name appears even when the list could not be read.
    if (kundenname)
        lbl_Kunde_Termin->setText(kundenname());
}

void Terminbereich::cmd_neu_termin_Click()
{
    // The customer's data is fetched at the click, so the new appointment gets the texts now in
    // the boxes.
    if (verweise_speicher().termin_anlegen && terminkunde)
        verweise_speicher().termin_anlegen(terminkunde());
}

void Terminbereich::cmd_loesche_akt_termin_Click()
{
    // The password check comes before the question, so a user without the right is not asked to
    // confirm anything.
    if (!pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Terminbuch")))
        return;
    if (forms::MsgBox(QStringLiteral("Soll der aktuelle Termin wirklich gelöscht werden?"),
                      forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    try {
        // The hidden label supplies the ID of the selected appointment; customer and company go
        // along with it.
        termin_loeschen(kunden_id(ID_NummerTermin->text()), gezeigte_kunde(kunden_id_text),
                        Hauptfenster::AKT_MANDANT_ID);
    } catch (const ado::Error &e) {
        // The list stays as it is; the log tells why.
        kontaktfehler_loggen(e, "cmd_loesche_akt_termin_Click");
        return;
    }
    termine_des_kunden_laden();
}

// --- The notes tab strip -------------------------------------------------------------------

void notizreiter_gewaehlt(int tab, Behandlungsbereich &behandlung, Terminbereich &termine,
                          bool branchen_skin)
{
    // The captions and the appointments are refreshed on each visit to their tab; any other tab
    // needs nothing from here.
    if (tab == notiz_behandlung)
        behandlung.einrichten(branchen_skin);
    else if (tab == notiz_termine)
        termine.termine_des_kunden_laden();
}

void notizreiter_umbenennen(QTabWidget &SSTab_Notizen)
{
    const int tab = SSTab_Notizen.currentIndex();
    // A strip without pages reports -1.
    if (tab < 0)
        return;
    const QString neu = forms::InputBox(
        QStringLiteral("Bitte geben Sie eine neue Bezeichnung für diese Registrierkarte an...\r\r"),
        QStringLiteral("Feldbezeichnung ändern"), SSTab_Notizen.tabText(tab));
    if (neu.isEmpty())
        return;
    SSTab_Notizen.setTabText(tab, neu);
    // The name is stored under the tab's position, so changing the order of the pages would attach
    // stored names to the wrong ones.
    notizreiter_beschriftung_speichern(tab, neu);
}

void notizreiter_beschriftungen_laden(QTabWidget &SSTab_Notizen)
{
    // Two limits: positions that can have a stored name, and pages the strip really has. An empty
    // stored name leaves the page's own title.
    for (int tab = 0; tab < notizreiter_anzahl && tab < SSTab_Notizen.count(); ++tab) {
        const QString text = notizreiter_beschriftung(tab);
        if (!text.isEmpty())
            SSTab_Notizen.setTabText(tab, text);
    }
}

} // namespace kunden
