/*
 * Builds the quick-key window and runs it in two modes, told apart by EDIT: with 0 a key press
 * sells through the loaded Kasse, otherwise it only marks the key that the edit panel then works
 * on. The pressed key and the current category live as text in two labels, and taste() and
 * kategorie() parse them back whenever a handler needs them. Changing the category reloads every
 * key from the stored bindings, so artikel_id_ holds only the category on display. Binding,
 * clearing and renaming write to the store first or take its answer, then bring the affected
 * button into line.
 */
#include "main/till/Kasse_schnell_artikel_uebersicht.h"

#include "main/articles/Artikelsuche.h"
#include "main/articles/fensterbau.h"
#include "main/till/Kasse.h"
#include "main/till/kasse_umgebung.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <utility>

namespace fb = artikel::fensterbau;

namespace {

const QColor schnell_grau(192, 192, 192);
const QColor schnell_lila(216, 206, 253);
const QColor schnell_rot(255, 0, 0);

// Replaces the button's whole style sheet, so a colour set earlier does not linger. QColor::name()
// supplies the hex form: schnell_lila (216, 206, 253) becomes "#d8cefd".
void schnell_farbe(QPushButton *b, const QColor &c)
{
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

// A caption that is too wide for its key breaks at its blanks, as the keys of a till show it.
void schnell_beschriften(QPushButton *b, const QString &text)
{
    // Measures with the button's own font and width, so both must be set before a caption is. Of
    // the width, 8 pixels are kept free. Once the text is too wide, every blank becomes a break,
    // while a single long word stays on one line.
    const bool passt = b->fontMetrics().horizontalAdvance(text) <= b->width() - 8;
    b->setText(passt ? text : QString(text).replace(QLatin1Char(' '), QLatin1Char('\n')));
}

QFont schnell_tastenschrift()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

} // namespace

QString Kasse_schnell_artikel_uebersicht::verknuepft(const QString &name)
{
    return QStringLiteral("Schnellwahl Taste wurde mit ") + name
        + QStringLiteral(" verknüpft und kann nun verwendet werden.");
}

// Takes over the mode left by zeigen() and resets it to 0 in the same step, so a window created
// later by another route starts in selling mode.
Kasse_schnell_artikel_uebersicht::Kasse_schnell_artikel_uebersicht()
    : EDIT(std::exchange(edit_beim_laden_, 0))
    , cmd_schnellwahltaste(this, QStringLiteral("cmd_schnellwahltaste"))
    , cmd_schnellwahltaste_Kategorie(this, QStringLiteral("cmd_schnellwahltaste_Kategorie"))
{
    setWindowTitle(QStringLiteral("Artikelwahl"));
    resize(forms::twips(13155), forms::twips(6780));
    const QFont schrift = schnell_tastenschrift();

    for (int n = 0; n < kasse::schnellartikel_kategorien; ++n) {
        const QRect p = kasse::schnellartikel_kategorieplatz(n);
        auto *b = new QPushButton(this);
        b->setGeometry(forms::twipsRect(p.x(), p.y(), p.width(), p.height()));
        b->setFont(schrift);
        schnell_beschriften(b, kasse::schnellartikel_kategorie_frei);
        // The array index is the category number, and the click handler captures the same n by
        // value. Lookups and handlers rely on the two agreeing; the article keys below follow the
        // same pattern.
        cmd_schnellwahltaste_Kategorie.add(n, b);
        forms::onClick(b, this, [this, n] { cmd_schnellwahltaste_Kategorie_Click(n); });
    }
    for (int k = 0; k < kasse::schnellartikel_tasten; ++k) {
        const QRect p = kasse::schnellartikel_tastenplatz(k);
        auto *b = new QPushButton(this);
        b->setGeometry(forms::twipsRect(p.x(), p.y(), p.width(), p.height()));
        b->setFont(schrift);
        schnell_beschriften(b, kasse::schnellartikel_taste_frei);
        cmd_schnellwahltaste.add(k, b);
        forms::onClick(b, this, [this, k] { cmd_schnellwahltaste_Click(k); });
    }

    Check_Art_Schnellwahl_fenster_offen_lassen =
        fb::benannt(new QCheckBox(this), "Check_Art_Schnellwahl_fenster_offen_lassen");
    Check_Art_Schnellwahl_fenster_offen_lassen->setGeometry(forms::twipsRect(2040, 5475, 255, 165));
    lbl_offen_lassen = fb::beschriftung(
        this, QStringLiteral("nach Auswahl eines Artikel Fenster nicht schliessen"), 2340, 5430,
        5200);
    lbl_offen_lassen->setStyleSheet(QStringLiteral("color: white;"));
    cmd_aktiviere_Pfandrueckgabe = fb::knopf(this, "cmd_aktiviere_Pfandrueckgabe",
                                             QStringLiteral("Pfand"), 11160, 5400, 900, 495);
    cmd_aktiviere_Pfandrueckgabe->setToolTip(QStringLiteral("Pfand Rückgabe"));
    cmd_ende = fb::knopf(this, "cmd_ende", QStringLiteral("Ende"), 12180, 5400, 900, 495);
    cmd_ende->setToolTip(QStringLiteral("Fenster schließen"));

    Picture_edit = fb::benannt(new QFrame(this), "Picture_edit");
    Picture_edit->setGeometry(forms::twipsRect(1920, 6240, 12015, 615));
    Picture_edit->setAutoFillBackground(true);
    fb::beschriftung(Picture_edit, QStringLiteral("aktuelle Taste:"), 60, 180, 1200);
    lbl_akt_schnellwahltaste = fb::benannt(new QLabel(Picture_edit), "lbl_akt_schnellwahltaste");
    lbl_akt_schnellwahltaste->setGeometry(forms::twipsRect(1260, 180, 600, 255));
    schnellwahltaste_aendern = fb::knopf(Picture_edit, "schnellwahltaste_aendern",
                                         QStringLiteral("&ändern"), 1860, 120, 900);
    cmd_artikel_loeschen =
        fb::knopf(Picture_edit, "cmd_artikel_loeschen", QStringLiteral("löschen"), 2820, 120, 900);
    cmd_artikel_loeschen->setToolTip(QStringLiteral("Belegung löschen"));
    fb::beschriftung(Picture_edit, QStringLiteral("Artikel Kategorie Nr:"), 3900, 180, 1700);
    // Starts at "0" so that kategorie() names the first category before any category button has
    // been pressed.
    lbl_akt_kategorie =
        fb::benannt(new QLabel(QStringLiteral("0"), Picture_edit), "lbl_akt_kategorie");
    lbl_akt_kategorie->setGeometry(forms::twipsRect(5640, 180, 500, 255));
    fb::beschriftung(Picture_edit, QStringLiteral("Artikel Kategorie Bezeichnung:"), 6180, 180,
                     2500);
    txt_Kategorie_name = fb::benannt(new QLineEdit(Picture_edit), "txt_Kategorie_name");
    txt_Kategorie_name->setGeometry(forms::twipsRect(8700, 150, 2100, 315));
    kategorie_aendern =
        fb::knopf(Picture_edit, "kategorie_aendern", QStringLiteral("&ändern"), 10920, 120, 900);
    Picture_edit->hide();

    forms::onClick(schnellwahltaste_aendern, this, [this] { schnellwahltaste_aendern_Click(); });
    forms::onClick(cmd_artikel_loeschen, this, [this] { cmd_artikel_loeschen_Click(); });
    forms::onClick(kategorie_aendern, this, [this] { kategorie_aendern_Click(); });
    forms::onClick(cmd_aktiviere_Pfandrueckgabe, this,
                   [this] { cmd_aktiviere_Pfandrueckgabe_Click(); });
    forms::onClick(cmd_ende, this, [this] { Unload(); });
    forms::onClick(Check_Art_Schnellwahl_fenster_offen_lassen, this, [this] {
        kasse::schnellartikel_offen_lassen_speichern(
            Check_Art_Schnellwahl_fenster_offen_lassen->isChecked());
    });
    // Runs for typing and for setText() alike and only previews the name on the current category's
    // button; storing it is left to kategorie_aendern_Click().
    connect(txt_Kategorie_name, &QLineEdit::textChanged, this, [this](const QString &text) {
        schnell_beschriften(cmd_schnellwahltaste_Kategorie(kategorie()), text);
    });
}

// Never yields an index outside the category buttons: text that is not a number parses as 0, and
// with 24 categories a 30 would be cut to 23.
int Kasse_schnell_artikel_uebersicht::kategorie() const
{
    return std::clamp(lbl_akt_kategorie->text().toInt(), 0, kasse::schnellartikel_kategorien - 1);
}

// Unlike kategorie(), this has no fallback. The label is empty until a key is pressed, and an
// empty result keeps change and delete from touching a key nobody chose.
std::optional<int> Kasse_schnell_artikel_uebersicht::taste() const
{
    bool zahl = false;
    const int k = lbl_akt_schnellwahltaste->text().toInt(&zahl);
    if (!zahl || k < 0 || k >= kasse::schnellartikel_tasten)
        return std::nullopt;
    return k;
}

void Kasse_schnell_artikel_uebersicht::Form_Load()
{
    if (const auto &t = kasse::umgebung().taskmanager)
        t(fenstername);
    // Centres the window in its parent: a frame 880 wide in a parent 1000 wide lands at x = 60.
    if (QWidget *rahmen = container(); rahmen && rahmen->parentWidget()) {
        const QSize innen = rahmen->parentWidget()->size();
        rahmen->move((innen.width() - rahmen->width()) / 2,
                     (innen.height() - rahmen->height()) / 2);
    }
    for (int n = 0; n < kasse::schnellartikel_kategorien; ++n) {
        const kasse::Schnellkategorie k = kasse::schnellkategorie_lesen(n);
        QPushButton *b = cmd_schnellwahltaste_Kategorie(n);
        schnell_beschriften(b, k.beschriftung());
        b->setToolTip(k.tooltip());
        schnell_farbe(b, schnell_grau);
    }
    // Needs no category press first, since the label already holds a valid number.
    kategorie_tasten_laden();
    Picture_edit->setVisible(EDIT != 0);
    if (kasse::schnellartikel_offen_lassen())
        Check_Art_Schnellwahl_fenster_offen_lassen->setChecked(true);
}

void Kasse_schnell_artikel_uebersicht::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    if (const auto &t = kasse::umgebung().task_kill)
        t(fenstername);
}

void Kasse_schnell_artikel_uebersicht::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // 256 bands from black at the top to white at the bottom (violet in the "limora" skin).
    QPainter p(this);
    // The skin callback may be unset, so it is tested before it is called.
    const bool limora =
        kasse::umgebung().branchen_skin && kasse::umgebung().branchen_skin() == "limora.skin";
    // The band height is usually fractional: 452 pixels give about 1.77 each. Every band is drawn
    // one pixel taller than its share and the next one paints over the excess, which leaves no
    // gaps between them.
    const double band = height() / 256.0;
    for (int i = 0; i < 256; ++i)
        p.fillRect(QRectF(0, i * band, width(), band + 1),
                   limora ? QColor(i, 0, i) : QColor(i, i, i));
}

// Updates the key's article id together with its face, so that what a press sells matches what the
// key shows. A free key gets an empty id, which cmd_schnellwahltaste_Click() treats as nothing to
// sell.
void Kasse_schnell_artikel_uebersicht::taste_zeigen(int taste, const kasse::Schnellwahl &belegung)
{
    QPushButton *b = cmd_schnellwahltaste(taste);
    artikel_id_[static_cast<size_t>(taste)] = belegung.frei() ? QString() : belegung.id.trimmed();
    if (belegung.frei()) {
        schnell_beschriften(b, kasse::schnellartikel_taste_frei);
        b->setToolTip(kasse::schnellwahl_frei);
        schnell_farbe(b, schnell_grau);
        return;
    }
    schnell_beschriften(b, belegung.name);
    b->setToolTip(belegung.tooltip());
    if (belegung.art == QLatin1String("Artikel"))
        schnell_farbe(b, schnell_lila);
}

void Kasse_schnell_artikel_uebersicht::kategorie_tasten_laden()
{
    const int n = kategorie();
    for (int k = 0; k < kasse::schnellartikel_tasten; ++k)
        taste_zeigen(k, kasse::schnellartikel_lesen(k, n));
}

// The key number is recorded before the mode is checked, because in edit mode that record is the
// press's whole effect.
void Kasse_schnell_artikel_uebersicht::cmd_schnellwahltaste_Click(int taste)
{
    lbl_akt_schnellwahltaste->setText(QString::number(taste));
    if (EDIT != 0)
        return;
    const QString id = artikel_id_[static_cast<size_t>(taste)];
    // An unbound key, or a press while no till is loaded, does nothing and leaves the window open.
    if (id.isEmpty() || !forms::isInstanceLoaded<Kasse>())
        return;
    // Always an ordinary sale line, even while the till waits for a deposit return.
    forms::instance<Kasse>()->artikel_id_verkaufen(id, false);
    if (Check_Art_Schnellwahl_fenster_offen_lassen->isChecked()) {
        container()->raise();
        activateWindow();
    } else {
        Unload();
    }
}

void Kasse_schnell_artikel_uebersicht::cmd_schnellwahltaste_Kategorie_Click(int kategorie_nr)
{
    // Must run before the label changes, since kategorie() still has to name the old category
    // here. Pressing the current category again turns it grey and then red, so it ends up marked.
    schnell_farbe(cmd_schnellwahltaste_Kategorie(kategorie()), schnell_grau);
    schnell_farbe(cmd_schnellwahltaste_Kategorie(kategorie_nr), schnell_rot);
    // Has to precede both the key reload and the setText() below. The text handler writes to the
    // button of kategorie(), so with the old number still in place the new name would land on the
    // previous category's button.
    lbl_akt_kategorie->setText(QString::number(kategorie_nr));
    kategorie_tasten_laden();
    // Undoes the line breaks of a wrapped caption, so "Kalte\nGetränke" is edited as "Kalte
    // Getränke".
    txt_Kategorie_name->setText(cmd_schnellwahltaste_Kategorie(kategorie_nr)
                                    ->text()
                                    .replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// Binds an article to the marked key in three steps: confirmation, article search, caption.
// Leaving at the first or second step keeps the existing binding.
void Kasse_schnell_artikel_uebersicht::schnellwahltaste_aendern_Click()
{
    const std::optional<int> k = taste();
    if (!k)
        return;
    if (forms::MsgBox(belegen_frage, forms::vbYesNo, belegen_titel) != forms::vbYes)
        return;
    // Clearing both fields makes an empty id mean that no article was taken over. Without this, a
    // cancelled search would bind the article chosen last time.
    QUICK_ARTIKEL_belegen_akt_name.clear();
    QUICK_ARTIKEL_belegen_akt_ID.clear();
    // The result arrives through artikel_uebernehmen(), and the next line relies on it being there
    // once this call returns.
    artikel::artikelsuche_fuer_aufrufer(suchaufrufer);
    if (QUICK_ARTIKEL_belegen_akt_ID.isEmpty())
        return;
    // The typed caption replaces the name delivered by the search, with commas turned into dots:
    // "1,5 l" becomes "1.5 l".
    QUICK_ARTIKEL_belegen_akt_name =
        forms::InputBox(name_frage, name_titel).replace(QLatin1Char(','), QLatin1Char('.'));
    // The button is refreshed from the returned binding, not from the input; a free binding coming
    // back means nothing was changed.
    const kasse::Schnellwahl b = kasse::schnellartikel_belegen(
        *k, kategorie(), QUICK_ARTIKEL_belegen_akt_name, QUICK_ARTIKEL_belegen_akt_ID);
    if (b.frei()) {
        forms::MsgBox(nicht_veraendert, forms::vbInformation, QString());
        return;
    }
    QPushButton *knopf = cmd_schnellwahltaste(*k);
    schnell_beschriften(knopf, b.name);
    knopf->setToolTip(b.tooltip());
    // Lets the next selling press use the new article without reloading the category.
    artikel_id_[static_cast<size_t>(*k)] = b.id.trimmed();
    forms::MsgBox(verknuepft(QUICK_ARTIKEL_belegen_akt_name), forms::vbInformation, QString());
}

void Kasse_schnell_artikel_uebersicht::cmd_artikel_loeschen_Click()
{
    const std::optional<int> k = taste();
    if (!k)
        return;
    kasse::schnellartikel_loeschen(*k, kategorie());
    QPushButton *knopf = cmd_schnellwahltaste(*k);
    knopf->setToolTip(QString());
    schnell_beschriften(knopf, kasse::schnellartikel_taste_frei);
    // Without this the key would look free but still sell its former article until the next
    // reload.
    artikel_id_[static_cast<size_t>(*k)].clear();
    forms::MsgBox(zurueckgesetzt, forms::vbInformation, QString());
}

// Stores the text under the current category. The button needs no update, as it has followed the
// text field during typing.
void Kasse_schnell_artikel_uebersicht::kategorie_aendern_Click()
{
    kasse::schnellkategorie_speichern(kategorie(), txt_Kategorie_name->text());
}

// Toggles the till's flag, so a second use switches the deposit return off again. The window
// closes even if no till is loaded.
void Kasse_schnell_artikel_uebersicht::cmd_aktiviere_Pfandrueckgabe_Click()
{
    if (forms::isInstanceLoaded<Kasse>()) {
        Kasse *k = forms::instance<Kasse>();
        k->verkauf.Pfandrueckgabe = !k->verkauf.Pfandrueckgabe;
    }
    Unload();
}

// Only keeps the choice; schnellwahltaste_aendern_Click() picks it up after the search and does
// the binding.
void Kasse_schnell_artikel_uebersicht::artikel_uebernehmen(const QString &bezeichnung,
                                                           const QString &id)
{
    QUICK_ARTIKEL_belegen_akt_ID = id;
    QUICK_ARTIKEL_belegen_akt_name = bezeichnung;
}

Kasse_schnell_artikel_uebersicht *Kasse_schnell_artikel_uebersicht::zeigen(qint16 edit)
{
    // The mode is parked only when a window is about to be created, because the constructor is
    // what consumes it. Parked for a window already open, it would wait there and wrongly start a
    // later one in that mode.
    if (!forms::isInstanceLoaded<Kasse_schnell_artikel_uebersicht>())
        edit_beim_laden_ = edit;
    auto *f = forms::instance<Kasse_schnell_artikel_uebersicht>();
    // Reaches a window that was already open, where the constructor does not run again.
    f->EDIT = edit;
    f->Show();
    return f;
}

void Kasse_schnell_artikel_uebersicht::fuer_kasse_zeigen(Kasse &kasse)
{
    Kasse_schnell_artikel_uebersicht *f = zeigen(0);
    // Adds the till window's position to that of its main_screen, giving the corner in the
    // coordinates that the till's container is placed in. The geometry is set after zeigen(), so
    // it overrides the centring done on load.
    const QPoint ecke = kasse.container()->pos() + kasse.main_screen->pos();
    // Starts 1845 twips right of and 465 below that corner. The width is main_screen's less 1795
    // twips, so the right edge ends about 50 twips beyond main_screen's; the height is fixed.
    f->container()->setGeometry(
        QRect(ecke + QPoint(forms::twips(1995 - 150), forms::twips(435 + 30)),
              QSize(kasse.main_screen->width() - forms::twips(1995 - 200), forms::twips(7425))));
}
