/*
 * Builds the fee-rules window in code and moves rule texts between its boxes and the gebuehren
 * functions. The constructor makes one line edit per rule key and records it in felder_, and
 * loading, saving, resetting and the band checks all find their boxes through that map. Values
 * travel as a Regelwerte map from key to text, so the window itself does no arithmetic on fees.
 * Filling the boxes, with stored values or with defaults, changes nothing in the configuration;
 * that is left to the save button. The band checks work on the text as typed, so they can be run
 * before saving.
 */
#include "main/marketplace/Einstellungen_Verk_PROV_Einstell_GEB.h"

#include "platform/forms/forms.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>

namespace {

const QString rf_titel = QStringLiteral("Berechnung Grundlagen");
// Vertical distance between two rows of boxes, in twips. The frame heights are chosen to suit it:
// the seventh listing band starts at 300 + 6 * 390 = 2640 and its box ends at 2955, just above the
// check button at 3060. A larger value needs taller frames and lower buttons.
constexpr int rf_zeile = 390;

// Position and width are twips relative to eltern, and the height is fixed at 285. The parent owns
// the label, so callers may ignore the returned pointer.
QLabel *rf_text(QWidget *eltern, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(left, top, width, 285));
    return l;
}

// Takes a finished rectangle, so the caller converts from twips first. The frame then serves as
// parent for the labels and boxes in it, whose coordinates count from its own corner.
QGroupBox *rf_rahmen(QWidget *eltern, const QString &text, QRect ort)
{
    auto *r = new QGroupBox(text, eltern);
    r->setGeometry(ort);
    return r;
}

// The button carries an icon and no text, so the tooltip is the only wording the user gets. The
// icon comes from the parent's style and follows the platform's look.
QPushButton *rf_bildknopf(QWidget *eltern, const char *name, QStyle::StandardPixmap bild,
                          const QString &tipp, QRect ort)
{
    auto *k = new QPushButton(eltern);
    k->setObjectName(QString::fromUtf8(name));
    k->setIcon(eltern->style()->standardIcon(bild));
    k->setToolTip(tipp);
    k->setGeometry(ort);
    return k;
}

} // namespace

// Creates 57 boxes: 2 vehicle classes, 7 listing bands of 3 values, 14 options, 4 commission bands
// of 4 values and 4 special commissions. The handlers are attached last, when all the widgets they
// use exist.
Einstellungen_Verk_PROV_Einstell_GEB::Einstellungen_Verk_PROV_Einstell_GEB()
{
    setWindowTitle(QStringLiteral("Verkaufsprovision und Einstellgebühren"));
    setFixedSize(forms::twips(11400), forms::twips(8400));

    // Creates the box of one rule and enters it in felder_, which is what makes it take part in
    // loading and saving. The key must be known to gebuehren::regel, because the result is used at
    // once for the object name. Each key may be used for one box only: a second insert would
    // replace the first, and the earlier box would no longer be filled or read.
    const auto box = [this](QWidget *eltern, const QString &schluessel, int left, int top,
                            int width) {
        const gebuehren::Regel *r = gebuehren::regel(schluessel);
        auto *b = new QLineEdit(eltern);
        b->setObjectName(r->feld);
        b->setGeometry(forms::twipsRect(left, top, width, 315));
        felder_.insert(schluessel, b);
        return b;
    };
    // Builds a band key from column letter and row number, so band('a', 10) gives "ebay_geb_a10".
    // pruefen and the fee calculation put the same keys together on their own, so a change of the
    // pattern has to be made in all three places.
    const auto band = [](char spalte, int nr) -> QString {
        return QStringLiteral("ebay_geb_") + QLatin1Char(spalte) + QString::number(nr);
    };

    cmd_geb_standard_herstelen =
        new QPushButton(QStringLiteral("&Standardwerte wiederherstellen"), this);
    cmd_geb_standard_herstelen->setObjectName(QStringLiteral("cmd_geb_standard_herstelen"));
    cmd_geb_standard_herstelen->setGeometry(forms::twipsRect(7200, 60, 3000, 420));
    cmd_speichern = rf_bildknopf(this, "cmd_speichern", QStyle::SP_DialogSaveButton,
                                 QStringLiteral("OK"), forms::twipsRect(10260, 60, 480, 420));
    Cmd_abbruch = rf_bildknopf(this, "Cmd_abbruch", QStyle::SP_DialogCancelButton,
                               QStringLiteral("Abbruch"), forms::twipsRect(10800, 60, 480, 420));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(forms::twipsRect(120, 540, 11160, 7740));
    // The pages start without a parent; addTab hands them to the tab widget, which then owns them
    // and everything placed on them.
    auto *seite0 = new QWidget;
    auto *seite1 = new QWidget;
    SSTab1->addTab(seite0, QStringLiteral("Einstellebühren"));
    SSTab1->addTab(seite1, QStringLiteral("Verkaufsprovision"));

    // Tab 0: the listing fees.
    frm_einstellgebuehren = rf_rahmen(seite0, QStringLiteral("Einstellgebühren"),
                                      forms::twipsRect(60, 60, 10980, 7140));
    frm_einstellgebuehren->setObjectName(QStringLiteral("frm_einstellgebuehren"));
    auto *klassen =
        rf_rahmen(frm_einstellgebuehren, QString(), forms::twipsRect(120, 300, 5700, 900));
    rf_text(klassen, QStringLiteral("Autos, Boote,Flugzeuge"), 120, 150, 3300);
    box(klassen, QStringLiteral("ebay_geb_auktion_autos"), 3600, 130, 1200);
    rf_text(klassen, QStringLiteral("Motorräder"), 120, 150 + rf_zeile, 3300);
    box(klassen, QStringLiteral("ebay_geb_auktion_motorräder"), 3600, 130 + rf_zeile, 1200);

    auto *normal0 = rf_rahmen(frm_einstellgebuehren, QStringLiteral("Normale Auktion"),
                              forms::twipsRect(120, 1320, 5700, 3600));
    // Bands 10 to 16 are the listing fees: a is the lower bound, b the upper bound and c the fee.
    // They share the key prefix with commission bands 1 to 4, so the numbers must stay apart. The
    // row position subtracts 10 to put the first band at the top.
    for (int nr = 10; nr <= 16; ++nr) {
        const int top = 300 + (nr - 10) * rf_zeile;
        rf_text(normal0, QStringLiteral("Preis von:"), 120, top + 20, 900);
        box(normal0, band('a', nr), 1020, top, 900);
        rf_text(normal0, QStringLiteral("-"), 1980, top + 20, 150);
        rf_text(normal0, QStringLiteral("Preis bis:"), 2160, top + 20, 900);
        box(normal0, band('b', nr), 3060, top, 900);
        rf_text(normal0, QStringLiteral("Gebühr:"), 4020, top + 20, 750);
        box(normal0, band('c', nr), 4800, top, 780);
    }
    cmd_pruef_einst_geb = rf_bildknopf(
        normal0, "cmd_pruef_einst_geb", QStyle::SP_MessageBoxQuestion,
        QStringLiteral("Eingaben auf Fehler prüfen"), forms::twipsRect(120, 3060, 480, 420));

    // Lays out one label and one box per pair, downwards in list order. Ten rows end at 300 + 9 *
    // 390 + 315 = 4125, which still fits the frame of 4320 used for the additional options.
    const auto optionen = [&](QGroupBox *r,
                              std::initializer_list<std::pair<const char *, const char *>> reihen) {
        int top = 300;
        for (const auto &[schluessel, text] : reihen) {
            rf_text(r, QString::fromUtf8(text), 120, top + 20, 3600);
            box(r, QString::fromUtf8(schluessel), 3780, top, 1020);
            top += rf_zeile;
        }
    };
    auto *zusatz = rf_rahmen(frm_einstellgebuehren, QStringLiteral("Zusatz Optionen"),
                             forms::twipsRect(6000, 300, 4860, 4320));
    // The last entry is no amount but a factor: the listing calculation multiplies the whole sum
    // by it, so 2 doubles the fee. The doubled "geb_geb" in two keys is part of their name and has
    // to match the table in angebot_preisfelder.
    optionen(zusatz,
             {{"ebay_geb_sofort_kauf", "Sofort Kaufen"},
              {"ebay_geb_untertitel", "Untertitel"},
              {"ebay_geb_geb_fettdruck", "Fettschrift"},
              {"ebay_geb_top_angebot", "Kategorie TOP-Angebote"},
              {"ebay_geb_highlight", "Highlight"},
              {"ebay_geb_galerie", "Galerie"},
              {"ebay_geb_top_galerie", "TOP Galerie"},
              {"ebay_geb_startzeitplan", "Startzeitplanung"},
              {"ebay_geb_angebotsvorlagen", "Angebotsvorlagen"},
              {"ebay_geb_geb_in_2_kategorie", "In zwei Kategorien einstellen  *"}});
    auto *bilder = rf_rahmen(frm_einstellgebuehren, QStringLiteral("Bilderservice"),
                             forms::twipsRect(6000, 4740, 4860, 2000));
    // The picture price counts per picture from the second one on, while the other three are added
    // once when the option is ticked.
    optionen(bilder,
             {{"ebay_geb_bildpreis", "Preis ab dem 2. Bild"},
              {"ebay_geb_dia_show", "Bilder Schau"},
              {"ebay_geb_xxl_foto", "XXL Foto"},
              {"ebay_geb_bilder_paket", "Bilderpaket"}});

    // Tab 1: the final-value fees.
    frm_Verkaufsprovision = rf_rahmen(seite1, QStringLiteral("Verkaufsprovision"),
                                      forms::twipsRect(60, 60, 10980, 7140));
    frm_Verkaufsprovision->setObjectName(QStringLiteral("frm_Verkaufsprovision"));
    auto *normal1 = rf_rahmen(frm_Verkaufsprovision, QStringLiteral("Normale Auktion"),
                              forms::twipsRect(120, 300, 10740, 3000));
    rf_text(normal1, QStringLiteral("erzielter Verkaufspreis"), 120, 280, 2700);
    rf_text(normal1, QStringLiteral("zu zahlende Verkaufsprovision"), 3600, 280, 3600);
    rf_text(normal1, QStringLiteral("   von:"), 120, 600, 1100);
    rf_text(normal1, QStringLiteral("   bis:"), 1500, 600, 1100);
    rf_text(normal1, QStringLiteral("pauschale Gebühr:"), 3240, 600, 1900);
    rf_text(normal1, QStringLiteral("Provision ab \"von Preis\""), 5400, 600, 2700);
    // The columns read as a formula, flat amount d plus c percent, which is why d stands before c.
    // The calculation applies c to the part of the price above a, except in band 1, where it takes
    // the whole price and leaves d out.
    for (int nr = 1; nr <= 4; ++nr) {
        const int top = 920 + (nr - 1) * rf_zeile;
        box(normal1, band('a', nr), 120, top, 1200);
        rf_text(normal1, QStringLiteral("-"), 1350, top + 20, 150);
        box(normal1, band('b', nr), 1500, top, 1200);
        rf_text(normal1, QStringLiteral("="), 2850, top + 20, 150);
        box(normal1, band('d', nr), 3240, top, 1200);
        rf_text(normal1, QStringLiteral("+"), 4590, top + 20, 150);
        box(normal1, band('c', nr), 5400, top, 1200);
        rf_text(normal1, QStringLiteral("%"), 6660, top + 20, 200);
    }
    cmd_pruef_verk_prov = rf_bildknopf(
        normal1, "cmd_pruef_verk_prov", QStyle::SP_MessageBoxQuestion,
        QStringLiteral("Eingaben auf Fehler prüfen"), forms::twipsRect(120, 2500, 480, 420));

    auto *sonder = rf_rahmen(frm_Verkaufsprovision, QStringLiteral("Sonder Auktionen"),
                             forms::twipsRect(120, 3420, 10740, 2400));
    rf_text(sonder, QStringLiteral("zu zahlende Verkaufsprovision"), 4500, 280, 3600);
    rf_text(sonder, QStringLiteral("Autos, Boote,Flugzeuge bis 9999,99 €"), 120, 640, 4200);
    // Below 10000 the vehicle commission is this flat amount plus the percentage in the next box,
    // taken of the whole price. From 10000 on, the single amount in the row beneath applies
    // instead.
    box(sonder, QStringLiteral("txt_geb_verk_prov_autos_bis_10000"), 4500, 620, 1200);
    rf_text(sonder, QStringLiteral("zuzüglich weiterer Zuschlag von:"), 5820, 640, 3300);
    rf_text(sonder, QStringLiteral("+"), 9150, 640, 150);
    box(sonder, QStringLiteral("txt_geb_verk_prov_autos_bis_10000_prozent"), 9330, 620, 900);
    rf_text(sonder, QStringLiteral("%"), 10290, 640, 200);
    rf_text(sonder, QStringLiteral("Autos, Boote,Flugzeuge ab 10000,00 €"), 120, 640 + rf_zeile,
            4200);
    box(sonder, QStringLiteral("txt_geb_verk_prov_autos_ab_10000"), 4500, 620 + rf_zeile, 1200);
    rf_text(sonder, QStringLiteral("Motorräder"), 120, 640 + 2 * rf_zeile, 4200);
    box(sonder, QStringLiteral("txt_geb_verk_prov_motorräder"), 4500, 620 + 2 * rf_zeile, 1200);

    // Cancel unloads without calling speichern, so typed changes are not stored. The flag given to
    // pruefen picks the band group: true for the listing bands, false for the commission bands.
    forms::onClick(cmd_speichern, this, [this] { cmd_speichern_Click(); });
    forms::onClick(cmd_geb_standard_herstelen, this,
                   [this] { cmd_geb_standard_herstelen_Click(); });
    forms::onClick(Cmd_abbruch, this, [this] { Unload(); });
    forms::onClick(cmd_pruef_einst_geb, this, [this] { pruefen(true); });
    forms::onClick(cmd_pruef_verk_prov, this, [this] { pruefen(false); });
}

// Shows either the stored rules or the complete defaults, never a mixture chosen key by key.
// regeln_aus_config decides by the same test, so the calculators work with the values shown here.
void Einstellungen_Verk_PROV_Einstell_GEB::Form_Load()
{
    const gebuehren::Regelwerte gelesen = gebuehren::regeln_lesen();
    anzeigen(gebuehren::standard_noetig(gelesen) ? gebuehren::standardwerte() : gelesen);
    SSTab1->setCurrentIndex(0);
}

// Collects the texts exactly as typed, without trimming or checking; judging them is up to
// gebuehren::speichern.
gebuehren::Regelwerte Einstellungen_Verk_PROV_Einstell_GEB::werte() const
{
    gebuehren::Regelwerte w;
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it)
        w.insert(it.key(), it.value()->text());
    return w;
}

// Walks the boxes rather than the values: a key missing from werte empties its box, and a key
// without a box is ignored.
void Einstellungen_Verk_PROV_Einstell_GEB::anzeigen(const gebuehren::Regelwerte &werte)
{
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it)
        it.value()->setText(werte.value(it.key()));
}

// A non-empty text from speichern is the message of a refused save. After a successful one the
// window stays open, and the boxes are rewritten in normalised form from the same snapshot that
// was saved.
void Einstellungen_Verk_PROV_Einstell_GEB::cmd_speichern_Click()
{
    const gebuehren::Regelwerte w = werte();
    const QString fehler = gebuehren::speichern(w);
    if (!fehler.isEmpty()) {
        // The boxes stay as typed, so the user can mend the one named.
        forms::MsgBox(fehler, forms::vbExclamation, rf_titel);
        return;
    }
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it)
        it.value()->setText(gebuehren::normalisiert(w.value(it.key())));
}

// Replaces the box contents only; the defaults are stored when the user saves, and cancelling
// drops them.
void Einstellungen_Verk_PROV_Einstell_GEB::cmd_geb_standard_herstelen_Click()
{
    anzeigen(gebuehren::standardwerte());
}

// Gathers the bounds of one band group as pairs of from and to, in ascending band order, and shows
// whatever text regeln_pruefen returns. The fees of the bands are not passed on.
void Einstellungen_Verk_PROV_Einstell_GEB::pruefen(bool einstellgebuehren)
{
    std::vector<std::pair<QString, QString>> baender;
    const int erstes = einstellgebuehren ? 10 : 1;
    const int letztes = einstellgebuehren ? 16 : 4;
    // feld returns null for a key without a box, so these limits must match the rows the
    // constructor created.
    for (int nr = erstes; nr <= letztes; ++nr)
        baender.emplace_back(feld(QStringLiteral("ebay_geb_a%1").arg(nr))->text(),
                             feld(QStringLiteral("ebay_geb_b%1").arg(nr))->text());
    forms::MsgBox(gebuehren::regeln_pruefen(baender), forms::vbInformation,
                  QStringLiteral("Fehlerprüfung"));
}

namespace gebuehren {

void regeln_fenster_zeigen()
{
    forms::instance<Einstellungen_Verk_PROV_Einstell_GEB>()->Show(forms::vbModal);
}

} // namespace gebuehren
