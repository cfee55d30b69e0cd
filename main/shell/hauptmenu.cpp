#include "main/shell/hauptmenu.h"

#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/shell/programm_bezeichnungen.h"
#include "platform/forms/forms.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

void Kachel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

void Kachel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    Q_EMIT DblClick();
}

void Kachel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    Q_EMIT MouseMove();
}

void Kachel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    Q_EMIT MouseMove();
}

namespace {

const QString allgemeiner_text = QStringLiteral(
    "Sie befinden sich im Hauptmenu. Hier finden Sie die wichtigsten Programmteile. Bewegen Sie "
    "den Mauszeiger über die entsprechenden Kategorien wie zum Beispiel Verkauf oder "
    "Fakturierung. Weitere Progamm Module welche in der Regel nicht so häufig genutzt werden (wie "
    "Rechnungsabschlüsse, Auswertungen, Mandaten,- und Mitarbeiterverwaltung, usw.) finden Sie im "
    "Programm Menü ganz oben. Die Anzeige des Hauptmenü kann in der Konfiguration auf Wunsch "
    "deaktiviert werden.");

const QStringList rahmen_namen = {
    QStringLiteral("Frame_verkaufen"),      QStringLiteral("Frame_Fakturierung"),
    QStringLiteral("Frame_Kunden"),         QStringLiteral("Frame_Artikel"),
    QStringLiteral("Frame_Schriftverkehr"), QStringLiteral("Frame_weitere_Tools"),
};

} // namespace

const std::vector<Hauptmenu::KachelEintrag> &Hauptmenu::kacheln()
{
    static const std::vector<KachelEintrag> liste = {
        {"Label_Kasse", "POS KASSE", "Frame_verkaufen", "Menu_Kasse"},
        {"Label_Lagerverkauf", "Lagerverkauf", "Frame_verkaufen", "Menu_Lagerverkauf"},
        {"Label_Angebot", "Angebot erstellen", "Frame_verkaufen", ""},
        {"Label_Auftrag", "Auftrag erstellen", "Frame_verkaufen", ""},
        {"Label_Rechnungen", "Rechnungen", "Frame_Fakturierung", "Menu_Rechnungssuche"},
        {"Label_Lieferscheine", "Lieferscheine", "Frame_Fakturierung", "mnu_Lieferscheinsuche"},
        {"Label_Zahlungseingänge", "Zahlungseingänge", "Frame_Fakturierung",
         "Menu_Zahlungseingänge"},
        {"Label_Überweisungen", "Überweisungen", "Frame_Fakturierung", "Menu_ueberweisung"},
        {"Label_Artikelverwaltung", "Artikelverwaltung", "Frame_Artikel", "Menu_Artikelverwaltung"},
        {"Label_Artikelsuche", "Artikelsuche", "Frame_Artikel", "Menu_ArtikelSuche"},
        {"Label1", "Angebotserstellung", "Frame_Artikel", "mnu_angebotauftraege"},
        {"Label2", "Artikel bestellen", "Frame_Artikel", "Menu_Bestellung"},
        {"Label_Kundenverwaltung", "Kundenverwaltung", "Frame_Kunden", "Menu_KundenVerwaltung"},
        {"Label_Kundensuhe", "Kundensuche", "Frame_Kunden", "Menu_KundenSuche"},
        {"Label_Textverarbeitung", "Textverarbeitung", "Frame_Schriftverkehr", "Mnu_TextEditor"},
        {"Label_E_Mail_Client", "E-Mails", "Frame_Schriftverkehr", "Mnu_E_Mail_Versand"},
        {"Label_Dasi", "Datensicherung", "Frame_weitere_Tools", "Menu_Dasi"},
        {"Label_Etikettendruck", "Etikettendruck", "Frame_weitere_Tools", "Menu_barcode"},
        {"Label_Versandscheine", "Versandscheine", "Frame_weitere_Tools", "Mnu_Versandaufkleber"},
    };
    return liste;
}

const std::vector<Hauptmenu::Kategorie> &Hauptmenu::kategorien()
{
    const QString cr2 = QStringLiteral("\r\r");
    static const std::vector<Kategorie> liste = {
        {"lbl_verkaufen", "Frame_verkaufen",
         "Nutzen Sie das Kassenprogramm oder das Modul Lagerverkauf. Im Lagerverkauf Modul können "
         "Sie ebenfalls auf viele weitere Tools zurückgreifen und die Optionen der "
         "Rechnungslegung weiter differenzieren. Das Kassenprogramm ist im Vergleich zum "
         "Lagerverkaufmodul einfach und übersichtlicher aufgebaut un daher schneller zu bedienen.",
         "Menu_Kasse"},
        {"lbl_fakturierung", "Frame_Fakturierung",
         QStringLiteral("Zur Fakturierung zählen sämtliche Arbeitsschritte zur Abwicklung der "
                        "Lieferscheinerstellung, Rechnungsverwaltung, Zahlungseingangskontrolle "
                        "und Mahnwesen.")
             + cr2
             + QStringLiteral("Nachdem über die Verkaufsmodule ein oder mehrere Artikel verkauft "
                              "wurden, sind je nach gewählter Rechnungslegungsoptionen die "
                              "entsprechenden Vorgänge in den jeweiligen Fakturierungsmodulen "
                              "verfügbar und können hier weiter bearbeitet werden."),
         "Menu_Rechnungssuche"},
        {"lbl_kunden", "Frame_Kunden",
         "In der Kundenverwaltung können sämtliche Neuanlagen, Änderungen, Auswertungen oder "
         "Löschungen vorgenommen werden.",
         "Menu_KundenVerwaltung"},
        {"lbl_artikel", "Frame_Artikel",
         "In der Artikelverwaltung können sämtliche Neuanlagen, Änderungen, Auswertungen oder "
         "Löschungen vorgenommen werden. Sie erhalten ebenfalls Überblick über bestehende "
         "Artikelbestände und bereits verkaufte Artikel.",
         "Menu_Artikelverwaltung"},
        {"lbl_schriftverkehr", "Frame_Schriftverkehr",
         QStringLiteral("Die Textverarbeitung bietet die Möglichkeit Textvorlagen mit automatisch "
                        "ausfüllbaren Variablen zu erstellen und zu nutzen. Die Textverarbeitung "
                        "ist aus anderen Modulen heraus ebenfalls auch inklusive Übergabe von "
                        "Kunden und Rechnungsdaten zu öffnen.")
             + cr2
             + QStringLiteral("Erstellte Briefe können aus der Textverarbeitung gedruckt, "
                              "exportiert, bzw. per E-Mail gesendet werden. Der Email Client kann "
                              "auch seperat geöffnet werden. Hier können über eine eigene "
                              "Kundenauswahl ebenfalls Massen E-Mails (beispielsweise für "
                              "Newsletter, etc.) erstellt und versendet werden."),
         "Mnu_TextEditor"},
        {"lbl_weitereTools", "Frame_weitere_Tools",
         "weitere Tools sind u.a. der Druck von Versandscheinen, Bar Code Etikettendruck, "
         "erstellen von Überweisungen, uvm.",
         ""},
    };
    return liste;
}

Hauptmenu::Hauptmenu()
    : umgebung(shell::standard_pruefumgebung())
    , pic_info(new Kachel(allgemeiner_text, this))
    , lbl_progr_name(new QLabel(this))
    , Image1(new Kachel(this))
    , cmd_abbruch(new QPushButton(QStringLiteral("X"), this))
    , label_Programmende(new QPushButton(QStringLiteral("Programmende"), this))
    , Image_GRAU(this, QStringLiteral("Image_GRAU"))
{
    setWindowFlags(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Hauptmenu"));
    resize(forms::twips(12635), forms::twips(9630));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(forms::twipsRect(0, 0, 12635, 9630));
    Image1->setStyleSheet(QStringLiteral("background-color: rgb(230, 234, 240);"));
    lbl_progr_name->setObjectName(QStringLiteral("lbl_progr_name"));
    lbl_progr_name->setGeometry(forms::twipsRect(10200, 9120, 2200, 255));
    pic_info->setObjectName(QStringLiteral("pic_info"));
    pic_info->setWordWrap(true);
    pic_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pic_info->setGeometry(forms::twipsRect(240, 6240, 4200, 2760));
    cmd_abbruch->setObjectName(QStringLiteral("cmd_abbruch"));
    cmd_abbruch->setGeometry(forms::twipsRect(12120, 120, 375, 375));
    label_Programmende->setObjectName(QStringLiteral("label_Programmende"));
    label_Programmende->setGeometry(forms::twipsRect(240, 9120, 1800, 375));

    for (int i = 0; i < rahmen_namen.size(); ++i) {
        auto *r = new QWidget(this);
        r->setObjectName(rahmen_namen.at(i));
        r->setGeometry(forms::twipsRect(4800, 1320, 7440, 7440));
        r->setVisible(rahmen_namen.at(i) == QLatin1String("Frame_Schriftverkehr"));
        auto *grau = Image_GRAU.add(i + 1, new QLabel(r));
        grau->setGeometry(forms::twipsRect(120, 0, 7440, 7440));
        grau->setStyleSheet(QStringLiteral("background-color: rgb(200, 200, 200);"));
        rahmen_.push_back(r);
    }
    std::map<QString, int> zeile;
    for (const KachelEintrag &k : kacheln()) {
        QWidget *r = rahmen(k.rahmen);
        auto *kachel = new Kachel(k.beschriftung, r);
        kachel->setObjectName(k.steuerelement);
        kachel->setGeometry(forms::twipsRect(480, 480 + 900 * zeile[k.rahmen]++, 6000, 600));
        kachel->setCursor(Qt::PointingHandCursor);
        kacheln_.push_back(kachel);
        if (k.steuerelement == QLatin1String("Label_Angebot"))
            forms::on(kachel, &Kachel::Click, this,
                      [this] { verkauf_mit_art(QStringLiteral("Angebot")); });
        else if (k.steuerelement == QLatin1String("Label_Auftrag"))
            forms::on(kachel, &Kachel::Click, this,
                      [this] { verkauf_mit_art(QStringLiteral("Auftrag")); });
        else
            forms::on(kachel, &Kachel::Click, this,
                      [this, menue = k.menue] { menue_ausfuehren(menue); });
    }
    const QStringList woerter = {QStringLiteral("Verkauf"),        QStringLiteral("Fakturierung"),
                                 QStringLiteral("Kunden"),         QStringLiteral("Artikel"),
                                 QStringLiteral("Schriftverkehr"), QStringLiteral("weitere Tools")};
    int i = 0;
    for (const Kategorie &k : kategorien()) {
        auto *hotspot = new Kachel(woerter.at(i), this);
        hotspot->setObjectName(k.hotspot);
        hotspot->setGeometry(forms::twipsRect(480, 1320 + 720 * i++, 3600, 600));
        hotspot->setMouseTracking(true);
        kacheln_.push_back(hotspot);
        forms::on(hotspot, &Kachel::MouseMove, this, [this, &k] { kategorie_zeigen(k); });
        forms::on(hotspot, &Kachel::DblClick, this, [this, &k] {
            if (!k.doppelklick_menue.isEmpty())
                menue_ausfuehren(k.doppelklick_menue);
        });
    }
    forms::on(Image1, &Kachel::Click, this, [this] { nach_hinten(); });
    forms::on(pic_info, &Kachel::Click, this, [this] { nach_hinten(); });
    forms::onClick(cmd_abbruch, this, [this] { Unload(); });
    forms::onClick(label_Programmende, this, [] {
        if (programmende)
            programmende();
        else
            std::_Exit(0);
    });
    setMouseTracking(true);
}

Hauptmenu::~Hauptmenu() = default;

Kachel *Hauptmenu::kachel(const QString &name) const
{
    for (Kachel *k : kacheln_)
        if (k->objectName() == name)
            return k;
    return nullptr;
}

QWidget *Hauptmenu::rahmen(const QString &name) const
{
    for (QWidget *r : rahmen_)
        if (r->objectName() == name)
            return r;
    return nullptr;
}

void Hauptmenu::Form_Load()
{
    const auto schritt = [](auto &&f) {
        try {
            f();
        } catch (...) {
            // Each load step stands alone.
        }
    };
    if (container() != this)
        container()->installEventFilter(this);
    schritt([this] { show(); });
    schritt([this] { nach_hinten(); });
    schritt([this] {
        lbl_progr_name->setText(QStringLiteral("V. 1.") + QString::number(Public::Versionsnummer));
    });
    schritt([this] { resize(forms::twips(12635), forms::twips(9630)); });
    schritt([this] {
        for (int i : Image_GRAU.indices())
            Image_GRAU(i)->move(0, Image_GRAU(i)->y());
    });
    schritt([this] {
        if (Programm_Bezeichnungen::Branchen_Skin != QLatin1String("limora.skin"))
            return;
        // Start_Form.skin: the skin folder of the other product.
        const QPixmap bild(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/skins/limora/limora_bg_hauptmenu.jpg"));
        if (!bild.isNull())
            Image1->setPixmap(bild);
    });
    schritt([this] {
        resize_ = std::make_unique<FormResize>();
        resize_->setForm(this);
    });
    schritt([this] { groesse_setzen(); });
    schritt([this] {
        hide();
        forms::DoEvents();
        resize_->Resize();
    });
    schritt([this] { show(); });
    schritt([this] {
        for (QWidget *r : rahmen_)
            Public::runde_ecken(r, 20);
    });
    kacheln_aktualisieren();
}

void Hauptmenu::groesse_setzen()
{
    const forms::MdiHost *haupt = forms::mdiHost();
    QWidget *flaeche = container()->parentWidget();
    if (!haupt || !flaeche)
        return;
    int breite = haupt->width() - forms::twips(180);
    int hoehe = haupt->height() - forms::twips(1350);
    // The main window's menu and top bar take more than the design allowed for: kept within the
    // area of the child windows, every tile and the end button stay in sight.
    if (flaeche->isVisible()) {
        breite = std::min(breite, flaeche->width());
        hoehe = std::min(hoehe, flaeche->height());
    }
    if (breite > 0 && hoehe > 0)
        container()->setGeometry(0, 0, breite, hoehe);
}

bool Hauptmenu::fenster_vorhanden(const QString &menue)
{
    if (menue.isEmpty())
        return shell::modulfenster_registriert(QStringLiteral("Lagerverkauf"));
    const shell::Menueintrag *eintrag = shell::menueintrag(menue);
    return eintrag && shell::modulfenster_registriert(eintrag->fenster);
}

void Hauptmenu::kacheln_aktualisieren()
{
    for (const KachelEintrag &k : kacheln()) {
        if (Kachel *kachel = this->kachel(k.steuerelement))
            kachel->setEnabled(fenster_vorhanden(k.menue));
    }
}

bool Hauptmenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == container() && watched != this && event->type() == QEvent::ZOrderChange) {
        const auto *sub = qobject_cast<QMdiSubWindow *>(container());
        if (sub && sub->mdiArea()) {
            const QList<QMdiSubWindow *> stapel =
                sub->mdiArea()->subWindowList(QMdiArea::StackingOrder);
            if (!stapel.isEmpty() && stapel.first() != sub)
                nach_hinten();
        }
    }
    return forms::Form::eventFilter(watched, event);
}

void Hauptmenu::nach_hinten()
{
    container()->lower();
}

void Hauptmenu::mousePressEvent(QMouseEvent *event)
{
    forms::Form::mousePressEvent(event);
    forms::guarded(formName(), [this] { nach_hinten(); });
}

void Hauptmenu::mouseMoveEvent(QMouseEvent *event)
{
    forms::Form::mouseMoveEvent(event);
    forms::guarded(formName(), [this] { nach_hinten(); });
}

void Hauptmenu::kategorie_zeigen(const Kategorie &kategorie)
{
    kacheln_aktualisieren();
    QWidget *ziel = rahmen(kategorie.rahmen);
    if (!ziel || !ziel->isHidden())
        return;
    forms::DoEvents();
    for (QWidget *r : rahmen_)
        r->hide();
    ziel->show();
    pic_info->setText(kategorie.text);
}

void Hauptmenu::menue_ausfuehren(const QString &menue)
{
    const shell::Menueintrag *eintrag = shell::menueintrag(menue);
    // A window not built yet: no checks, no password prompt for nothing.
    if (!eintrag || !fenster_vorhanden(menue))
        return;
    const QIcon icon = shell::modulfenster_registriert(eintrag->fenster) && forms::mdiHost()
        ? forms::mdiHost()->windowIcon()
        : QIcon();
    shell::modul_oeffnen(*eintrag, umgebung, icon);
}

void Hauptmenu::verkauf_mit_art(const QString &verkaufsart)
{
    if (!fenster_vorhanden(QString()))
        return;
    try {
        if (shell::module_pruefen(shell::pruefe_recht | shell::pruefe_mandant
                                      | shell::pruefe_mitarbeiter | shell::pruefe_bediener,
                                  QStringLiteral("PW_Lagerverkauf"), umgebung)
            != shell::Pruefergebnis::offen)
            return;
        forms::Form *verkauf = shell::modulfenster_laden(QStringLiteral("Lagerverkauf"));
        if (!verkauf)
            return;
        verkauf->Show();
        if (auto *art = verkauf->findChild<QComboBox *>(QStringLiteral("Combo_Verkauf_Art"))) {
            const int index = art->findText(verkaufsart);
            if (index >= 0)
                art->setCurrentIndex(index);
        }
    } catch (...) {
        // Any unexpected failure ends the tile's handler silently.
    }
}
