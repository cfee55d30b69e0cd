#include "main/marketplace/Angebotsgebuehr_Rechner.h"

#include "main/marketplace/Einstellungen_Verk_PROV_Einstell_GEB.h"
#include "main/marketplace/gebuehrenrechnung.h"
#include "platform/forms/forms.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>

namespace {

constexpr int ag_zeile = 360;

QLabel *ag_beschriftung(QWidget *eltern, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(left, top, width, 285));
    return l;
}

QLineEdit *ag_eingabe(QWidget *eltern, const char *name, int left, int top, int width)
{
    auto *t = new QLineEdit(eltern);
    t->setObjectName(QString::fromUtf8(name));
    t->setGeometry(forms::twipsRect(left, top, width, 315));
    return t;
}

} // namespace

Angebotsgebuehr_Rechner::Angebotsgebuehr_Rechner()
{
    setWindowTitle(QStringLiteral("Angebotsgebuehr berechnen"));
    setFixedSize(forms::twips(9600), forms::twips(6600));

    auto *art = new QGroupBox(QStringLiteral("Auktionsart"), this);
    art->setGeometry(forms::twipsRect(120, 60, 4500, 1260));
    const auto option = [art](const char *name, const QString &text, int top) {
        auto *o = new QRadioButton(text, art);
        o->setObjectName(QString::fromUtf8(name));
        o->setGeometry(forms::twipsRect(120, top, 4200, 285));
        return o;
    };
    Option_Normale_Auktion =
        option("Option_Normale_Auktion", QStringLiteral("Normale Auktion"), 270);
    Option_Autos = option("Option_Autos", QStringLiteral("Autos, Boote oder Flugzeuge"), 570);
    Option_Motorraeder = option("Option_Motorräder", QStringLiteral("Motorräder"), 870);
    Option_Normale_Auktion->setChecked(true);

    ag_beschriftung(this, QStringLiteral("Menge"), 240, 1500, 1900);
    txt_geb_menge = ag_eingabe(this, "txt_geb_menge", 2280, 1460, 2200);
    txt_geb_menge->setText(QStringLiteral("1"));
    ag_beschriftung(this, QStringLiteral("Startpreis:"), 240, 1900, 1900);
    txt_startpreis = ag_eingabe(this, "txt_startpreis", 2280, 1860, 2200);
    ag_beschriftung(this, QStringLiteral("Einstellgebühren*:"), 240, 2300, 1900);
    txt_gebuehr = ag_eingabe(this, "txt_gebuehr", 2280, 2260, 2200);
    txt_gebuehr->setReadOnly(true);

    // Each option row: check box and the stored price it adds, shown only.
    const auto reihe = [this](QGroupBox *r, const char *option, const char *text, int top) {
        const QString name = QString::fromUtf8(option);
        if (text) {
            auto *c = new QCheckBox(QString::fromUtf8(text), r);
            c->setObjectName(QStringLiteral("Check_txt_geb_") + name);
            c->setGeometry(forms::twipsRect(120, top, 2900, 285));
            optionen.insert(name, c);
        }
        auto *preis = new QLineEdit(r);
        preis->setObjectName(QStringLiteral("txt_geb_") + name);
        preis->setGeometry(forms::twipsRect(3360, top - 15, 900, 315));
        preis->setReadOnly(true);
        preise.insert(name, preis);
    };
    auto *einstell = new QGroupBox(QStringLiteral("Einstelloptionen"), this);
    einstell->setGeometry(forms::twipsRect(4800, 60, 4680, 3960));
    int top = 300;
    for (const auto &[option, text] : std::initializer_list<std::pair<const char *, const char *>> {
             {"sofort_kauf", "Sofort Kaufen"},
             {"untertitel", "Untertitel"},
             {"fettdruck", "Fettschrift"},
             {"top_angebot", "Kategorie TOP-Angebote"},
             {"highlight", "Highlight"},
             {"galerie", "Galerie"},
             {"top_galerie", "TOP Galerie"},
             {"startzeitplan", "Startzeitplanung"},
             {"angebotsvorlagen", "Angebotsvorlagen"},
             {"in_2_kategorie", "In zwei Kategorien einstellen"}}) {
        reihe(einstell, option, text, top);
        top += ag_zeile;
    }
    ag_beschriftung(einstell, QStringLiteral("*"), 4320, 300 + 9 * ag_zeile, 200);

    auto *bilder = new QGroupBox(QStringLiteral("Bilderservice"), this);
    bilder->setGeometry(forms::twipsRect(4800, 4080, 4680, 1740));
    ag_beschriftung(bilder, QStringLiteral("Anzahl der Bilder"), 120, 300, 1900);
    txt_geb_anz_bilder = ag_eingabe(bilder, "txt_geb_anz_bilder", 2100, 285, 900);
    ag_beschriftung(bilder, QStringLiteral("á"), 3120, 300, 200);
    reihe(bilder, "bildpreis", nullptr, 300);
    reihe(bilder, "dia_show", "Dia Show", 300 + ag_zeile);
    reihe(bilder, "xxl_foto", "XXL Foto", 300 + 2 * ag_zeile);
    reihe(bilder, "bilder_paket", "Bilderpaket", 300 + 3 * ag_zeile);

    ag_beschriftung(this, QStringLiteral("* Alle Angaben ohne Gewähr"), 120, 6090, 2400);
    cmd_Einstellungen = new QPushButton(QStringLiteral("Berechnung Grundlagen"), this);
    cmd_Einstellungen->setObjectName(QStringLiteral("cmd_Einstellungen"));
    cmd_Einstellungen->setGeometry(forms::twipsRect(6300, 6000, 2100, 420));
    cmd_uebergabe = new QPushButton(this);
    cmd_uebergabe->setObjectName(QStringLiteral("cmd_uebergabe"));
    cmd_uebergabe->setGeometry(forms::twipsRect(8460, 6000, 480, 420));
    cmd_uebergabe->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmd_uebergabe->setToolTip(QStringLiteral("Wert übernehmen"));
    cmd_abbruch = new QPushButton(this);
    cmd_abbruch->setObjectName(QStringLiteral("cmd_abbruch"));
    cmd_abbruch->setGeometry(forms::twipsRect(9000, 6000, 480, 420));
    cmd_abbruch->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    const auto neu_rechnen = [this] {
        berechnen(txt_startpreis->text());
    };
    for (QCheckBox *c : std::as_const(optionen))
        forms::onClick(c, this, neu_rechnen);
    for (QRadioButton *o : {Option_Normale_Auktion, Option_Autos, Option_Motorraeder})
        forms::onClick(o, this, neu_rechnen);
    for (QLineEdit *t : {txt_startpreis, txt_geb_menge, txt_geb_anz_bilder})
        forms::onChange(t, this, neu_rechnen);
    forms::onClick(cmd_Einstellungen, this, [] { gebuehren::regeln_fenster_zeigen(); });
    forms::onClick(cmd_uebergabe, this, [this] { cmd_uebergabe_Click(); });
    forms::onClick(cmd_abbruch, this, [this] { Unload(); });
}

void Angebotsgebuehr_Rechner::Form_Load()
{
    if (QWidget *haupt = QApplication::activeWindow())
        setWindowIcon(haupt->windowIcon());
}

void Angebotsgebuehr_Rechner::Form_Unload(bool &)
{
    verkauf.vergessen();
}

QString Angebotsgebuehr_Rechner::berechnen(const QString &startpreis)
{
    forms::ReentryGuard schutz(rechnet_);
    if (!schutz)
        return txt_gebuehr->text();
    txt_startpreis->setText(startpreis);
    const gebuehren::Regelleser regeln = gebuehren::regeln_aus_config();
    for (const gebuehren::Preisfeld &p : gebuehren::angebot_preisfelder()) {
        const QString name = QString::fromUtf8(p.feld).mid(8);
        if (QLineEdit *box = preise.value(name))
            box->setText(regeln(QString::fromUtf8(p.schluessel)));
    }
    gebuehren::Angebot a;
    a.art = Option_Autos->isChecked()     ? gebuehren::Auktionsart::autos
        : Option_Motorraeder->isChecked() ? gebuehren::Auktionsart::motorraeder
                                          : gebuehren::Auktionsart::normal;
    a.startpreis = startpreis;
    a.menge = txt_geb_menge->text();
    a.bilder = txt_geb_anz_bilder->text();
    for (auto it = optionen.cbegin(); it != optionen.cend(); ++it) {
        if (it.value()->isChecked())
            a.optionen.insert(it.key());
    }
    txt_gebuehr->setText(gebuehren::angebotsgebuehr(a, regeln));
    return txt_gebuehr->text();
}

void Angebotsgebuehr_Rechner::cmd_uebergabe_Click()
{
    if (verkauf.uebergeben(txt_gebuehr->text(), windowTitle()))
        Unload();
}

namespace marktplatz {

Angebotsgebuehr_Rechner *angebotsgebuehr_rechner_laden()
{
    auto *f = forms::instance<Angebotsgebuehr_Rechner>();
    f->berechnen(QStringLiteral("1.00"));
    return f;
}

void angebotsgebuehr_fuer_verkauf(gebuehren::Uebernahme uebernahme)
{
    Angebotsgebuehr_Rechner *f = angebotsgebuehr_rechner_laden();
    f->verkauf.setzen(std::move(uebernahme));
    f->Show(forms::vbModal);
}

} // namespace marktplatz
