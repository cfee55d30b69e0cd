// The device page, the quick-key page and the print-form page of the settings window.

#include "main/settings/Konfiguration.h"
#include "main/settings/Konfiguration_bau.h"

#include <QScrollArea>

namespace {

QStringList portliste()
{
    QStringList l;
    for (int i = 1; i <= 15; ++i)
        l << QString::number(i);
    return l;
}

const QStringList wahr_falsch = {QStringLiteral("True"), QStringLiteral("False")};

// The place of a device picture, twips.
constexpr int bildbreite = 2400;
constexpr int bildhoehe = 1600;

} // namespace

void Konfiguration::seite_geraete(Bau &bau)
{
    bau.spalte(0);
    bau.label(QStringLiteral("Kassendrucker"));
    {
        // The label stands where the pictures stand, for the models without one.
        const int oben = bau.y();
        bau.bilder(bildbreite, bildhoehe,
                   {{"Image_TMU950", geraetebilder::Motiv::TMU_950},
                    {"Image_TMJ7500", geraetebilder::Motiv::TMJ_7500},
                    {"ImageTM_T80", geraetebilder::Motiv::TMT_80},
                    {"Image_TMT88", geraetebilder::Motiv::TMT_88}});
        QLabel *drucker =
            bau.label(QStringLiteral("Serieller Kassendrucker"), QStringLiteral("Label_Drucker"));
        drucker->setGeometry(forms::twipsRect(bau.x(), oben, bildbreite, bildhoehe));
        drucker->setAlignment(Qt::AlignCenter);
        drucker->setFrameShape(QFrame::StyledPanel);
        bau.y() = oben + bildhoehe + konfiguration_bau::luecke;
    }
    bau.combo(QStringLiteral("Combo_directPrinter_Drucker_Modell"), QStringLiteral("Modell:"),
              {QStringLiteral("TMU 950"), QStringLiteral("TMJ 7500"), QStringLiteral("TMT 80"),
               QStringLiteral("TMT 88"), QStringLiteral("anderer Drucker")},
              true);
    bau.combo(QStringLiteral("Combo_directPrinterPort"), QStringLiteral("COM Port:"), portliste(),
              false, 900);
    bau.text(QStringLiteral("txt_directPrinterCOMport"), QStringLiteral("COM:"), 900);
    bau.text(QStringLiteral("txt_directPrinterSETTINGS"), QStringLiteral("Einstellungen:"), 1800)
        ->setToolTip(QStringLiteral("z.B. 9600,N,8,2 für ein EPSON TMU 950 oder ein EPSON "
                                    "TMJ7500 (ggf. Baudrate mit Durcker prüfen (9600 oder 19200)"));
    bau.combo(QStringLiteral("Combo_directPrinter_DTR"), QStringLiteral("DTR:"), wahr_falsch, true,
              1200);
    bau.combo(QStringLiteral("Combo_directPrinter_RTS"), QStringLiteral("RTS:"), wahr_falsch, true,
              1200);
    bau.knopf(QStringLiteral("Label_directPrinter_default"),
              QStringLiteral("Default Werte verwenden"))
        ->setToolTip(QStringLiteral("Hier klicken um Standardwerte zu übernehmen..."));
    Druckformular = bau.combo(QStringLiteral("Druckformular"),
                              QStringLiteral("Default Druckvorlage Kassenbon:"), {}, true);
    bau.knopf(QStringLiteral("cmd_bearbeite_kassenbon"), QStringLiteral("Bearbeiten"));
    bau.abstand(120);
    bau.label(QStringLiteral("Seriell angesprochene Geräte dürfen nicht gleichzeitig als Windows "
                             "Drucker eingerichtet sein, da die serielle Schnittstelle sonst von "
                             "Windows durch dessen Verwendung blockiert wird!"),
              QStringLiteral("Label12"));
    bau.label(QStringLiteral("Ein Gerät wird nur verwendet, solange im Feld COM Port eine "
                             "Portnummer steht (z.B. 2 für COM2). Ein leeres Feld schaltet das "
                             "Gerät ab."),
              QStringLiteral("Label7"));
    bau.abstand(120);
    const auto &quelle = konfiguration::umgebung().herstelleradressen;
    verweis(bau.label(QStringLiteral(
                          "Zum effektiven Einsatz des Kassenprogramm wird die Verwendung eines "
                          "Kassendrucker und einer Kassenlade empfohlen. Benötigen Sie weitere "
                          "Hilfe? Beratung und Verkauf bzw. Vermittlung bei Anschaffung und "
                          "Anbindung von Perepheriegeräten: hier klicken..."),
                      QStringLiteral("Label_kontakt")),
            quelle ? quelle().marke_web : QString());

    bau.spalte(1);
    bau.label(QStringLiteral("Kassenlade"));
    bau.combo(QStringLiteral("Combo_KL_ANSCHLUSS_ART"),
              QStringLiteral("Wie ist die Kassenlade angeschlossen?"),
              {QStringLiteral("Bitte auswählen"), QStringLiteral("direkt am Kassendrucker"),
               QStringLiteral("Kassenladenöffner Jarltech Port 1"),
               QStringLiteral("Kassenladenöffner Jarltech Port 2")},
              true, 2900);
    bau.combo(QStringLiteral("ComboKLPort"), QStringLiteral("COM Port:"), portliste(), false, 900);
    bau.text(QStringLiteral("txt_KassenladeCOMport"), QStringLiteral("COM:"), 900);
    bau.text(QStringLiteral("txt_KassenladeSETTINGS"), QStringLiteral("Einstellungen:"), 1800)
        ->setToolTip(QStringLiteral("z.B. 9600,N,8,2"));
    bau.combo(QStringLiteral("Combo_Kassenlade_DTR"), QStringLiteral("DTR:"), wahr_falsch, true,
              1200);
    bau.combo(QStringLiteral("Combo_Kassenlade_RTS"), QStringLiteral("RTS:"), wahr_falsch, true,
              1200);
    bau.text(QStringLiteral("txt_KassenladeAnschluss"),
             QStringLiteral("Kassenladenöffner Port Auswahl:"), 900)
        ->setToolTip(QStringLiteral(
            "1 oder 2 für Kassenlade an externen Kassenladenöffner Port (z.B. von Jarltech für "
            "Port  1 oder 2). Bei Anschluss direkt an EPSON POS Drucker (z.B. TMU 950/TMT88) die "
            "3 wählen. "));
    bau.beschriftung()->setToolTip(
        QStringLiteral("(Ist eine externe Box die an eine Kassenlade angeschlossen werden kann. An "
                       "so eine Box kann man i.d.R. auch 2 Kassenladen anschließen.)"));
    bau.check(QStringLiteral("check_KassenladeStatus"),
              QStringLiteral("Kontrolle ob Kassenlade offen/geschlossen ist"))
        ->setToolTip(QStringLiteral("Funktion nur bei Kassenladen Öffner Port 1 und 2 möglich"));
    bau.knopf(QStringLiteral("Label_Kassenlade_default"),
              QStringLiteral("Default Werte verwenden"));
    bau.abstand(120);
    bau.label(QStringLiteral("Scanner"));
    bau.combo(QStringLiteral("ComboSCANNERPort"), QStringLiteral("COM Port:"), portliste(), false,
              900);
    bau.text(QStringLiteral("txt_ScannerCOMport"), QStringLiteral("Scanner seriell an COM Port"),
             900);
    bau.text(QStringLiteral("txt_ScannerSETTINGS"), QStringLiteral("Einstellungen:"), 1800)
        ->setToolTip(QStringLiteral("z.B. 9600,N,8,2"));
    bau.combo(QStringLiteral("Combo_Scanner_DTR"), QStringLiteral("DTR:"), wahr_falsch, true, 1200);
    bau.combo(QStringLiteral("Combo_Scanner_RTS"), QStringLiteral("RTS:"), wahr_falsch, true, 1200);
    bau.knopf(QStringLiteral("Label_Scanner_default"), QStringLiteral("Default Werte verwenden"));
    bau.label(QStringLiteral("Test Scanner Fenster - Scannen Sie mit dem seriellen Scanner einen "
                             "Strichcode. Dieser muss dann hier im Fenster korrekt dargestellt "
                             "werden:"));
    txtBarCode = bau.text(QStringLiteral("txtBarCode"), QString());
    txtBarCode->setToolTip(QStringLiteral(
        "Speichern Sie die Einstellungen und testen Sie anschließend die Funktion des "
        "angeschlossenen SERIELLEN Scanner und kontrollieren Sie die empfangenen Daten in diesem "
        "Textfeld."));

    bau.spalte(2);
    bau.label(QStringLiteral("Kundendisplay"));
    bau.combo(QStringLiteral("Combo_Kundendisplay_Modell"), QStringLiteral("Modell:"),
              {QStringLiteral("deaktiviert"), QStringLiteral("EPSON DM-110 oder kompatibel"),
               QStringLiteral("anderes ein/mehrzeiliges Kundendisplay"),
               QStringLiteral("grafisches Display als PC Monitor")},
              true);
    bau.bilder(bildbreite, bildhoehe,
               {{"Image_EPSON_KD", geraetebilder::Motiv::Kundendisplay_seriell},
                {"Image_grafisches_KD", geraetebilder::Motiv::Kundendisplay_grafisch}});
    const int panel_y = bau.y();
    // The serial panel and the graphical panel stand one over the other.
    auto *seriell = new QWidget(bau.inhalt);
    seriell->setObjectName(QStringLiteral("Picture_KD_seriell_Einstellungen"));
    auto *grafisch = new QWidget(bau.inhalt);
    grafisch->setObjectName(QStringLiteral("Picture_KD_grafisch_Einstellungen"));
    for (QWidget *w :
         {static_cast<QWidget *>(bau.label(QStringLiteral(
              "Das grafische Kundendisplay muss am PC angesteckt sein und in Windows als "
              "weiterer Monitor erkannt worden sein. Wählen Sie nun den zusätzlichen Monitor "
              "aus."))),
          static_cast<QWidget *>(bau.knopf(QStringLiteral("cmd_konfig_grafisch_KD"),
                                           QStringLiteral("Monitor auswählen...")))}) {
        w->setParent(grafisch);
        w->show();
    }
    const int grafisch_ende = bau.y();
    bau.y() = panel_y;
    const auto in_panel = [&](QWidget *w) {
        w->setParent(seriell);
        w->show();
    };
    const std::vector<QObject *> vorher(bau.inhalt->children().begin(),
                                        bau.inhalt->children().end());
    bau.combo(QStringLiteral("ComboKDPort"), QStringLiteral("COM Port:"), portliste(), false, 900);
    bau.text(QStringLiteral("txt_KundendisplayCOMport"), QStringLiteral("COM:"), 900);
    bau.text(QStringLiteral("txt_KundendisplaySETTINGS"), QStringLiteral("Einstellungen:"), 1800)
        ->setToolTip(QStringLiteral("z.B. 9600,N,8,2 für ein EPSON  DM D110 LCD Kundendisplay"));
    bau.combo(QStringLiteral("Combo_Kundendisplay_DTR"), QStringLiteral("DTR:"), wahr_falsch, true,
              1200);
    bau.combo(QStringLiteral("Combo_Kundendisplay_RTS"), QStringLiteral("RTS:"), wahr_falsch, true,
              1200);
    bau.text(QStringLiteral("txt_Kundendisplay_zeilen_gesamt"), QStringLiteral("Zeilen gesamt:"),
             900)
        ->setToolTip(QStringLiteral("Wieviel Zeilen kann das Kundendisplay darstellen? (per "
                                    "Default wird hier 2 verwendet)"));
    bau.knopf(QStringLiteral("Label_Kundendisplay_default"),
              QStringLiteral("Default Werte verwenden"));
    bau.knopf(QStringLiteral("cmd_test_Kunden_display"), QStringLiteral("Kundendisplay &testen"));
    for (QObject *o : bau.inhalt->children()) {
        if (std::find(vorher.begin(), vorher.end(), o) == vorher.end())
            if (auto *w = qobject_cast<QWidget *>(o))
                in_panel(w);
    }
    const int seriell_ende = bau.y();
    for (QWidget *panel : {seriell, grafisch}) {
        panel->setGeometry(forms::twipsRect(0, 0, 14300, std::max(seriell_ende, grafisch_ende)));
        panel->lower();
    }
    bau.y() = std::max(seriell_ende, grafisch_ende);
    bau.text(QStringLiteral("txt_Kundendisplay_Zeichen_nebeneinander"),
             QStringLiteral("Zeichen nebeneinander:"), 900)
        ->setToolTip(QStringLiteral("Wieviel Zeichen hat das Kundendisplay in jeder Zeile (per "
                                    "Default werden 20 Zeichen verwendet)"));
    bau.text(QStringLiteral("txt_Kundendisplay_Zeile1"), QStringLiteral("Zeile 1 vor Verkauf"))
        ->setToolTip(QStringLiteral("1. Zeile Text vor dem Verkauf"));
    bau.text(QStringLiteral("txt_Kundendisplay_Lauftext"), QStringLiteral("Zeile 2 Lauftext"))
        ->setToolTip(QStringLiteral("Lauftext in der 2. Zeile"));
    bau.text(QStringLiteral("txt_Kundendisplay_lauftext_geschwindigkeit"),
             QStringLiteral("Geschwindigkeit des Lauftext in Millisek.:"), 900)
        ->setToolTip(QStringLiteral(
            "Geschwindigkeit des Lauftext in Millisekunden (wenn leer, dann wird per Default 500 "
            "ms verwendet, \"-1\" = 2. Zeile als Standbild darstellen)"));
    bau.combo(QStringLiteral("combo_txt_Kundendisplay_lauftext"), QStringLiteral("Auswahl:"),
              {QStringLiteral("-1"), QStringLiteral("100"), QStringLiteral("300"),
               QStringLiteral("500"), QStringLiteral("800"), QStringLiteral("1000"),
               QStringLiteral("1500"), QStringLiteral("2000")},
              false, 1200);
}

void Konfiguration::seite_tastatur(Bau &bau)
{
    bau.spalte(0);
    bau.label(QStringLiteral("Die Schnelltasten werden bei eingeblendeter Bildschirmtastatur "
                             "angezeigt und können hier mit Artikel bz. Kunden vorbelegt werden."));
    bau.label(QStringLiteral(" Schnellwahl Tasten Belegung"));
    const int oben = bau.y();
    for (int i = 0; i < 10; ++i) {
        auto *taste = new QPushButton(QStringLiteral("Schnell Wahl"), bau.inhalt);
        taste->setGeometry(
            forms::twipsRect(bau.x() + (i % 5) * 1320, oben + (i / 5) * 720, 1260, 660));
        taste->setAutoFillBackground(true);
        cmd_schnellwahltaste.add(i, taste);
    }
    bau.y() = oben + 1500;
    lbl_akt_schnellwahltaste = new QLabel(bau.inhalt);
    lbl_akt_schnellwahltaste->setObjectName(QStringLiteral("lbl_akt_schnellwahltaste"));
    auto *aktuell = new QLabel(QStringLiteral("aktuelle Taste:"), bau.inhalt);
    aktuell->setGeometry(forms::twipsRect(bau.x(), bau.y(), 1300, 315));
    lbl_akt_schnellwahltaste->setGeometry(forms::twipsRect(bau.x() + 1400, bau.y(), 600, 315));
    bau.abstand(375);
    schnellwahltaste_aendern =
        bau.knopf(QStringLiteral("schnellwahltaste_aendern"), QStringLiteral("&Belegung ändern"));
    cmd_artikel_loeschen =
        bau.knopf(QStringLiteral("cmd_artikel_loeschen"), QStringLiteral("Belegung löschen"));
    bau.spalte(1);
    bau.check(QStringLiteral("Bildschirm_Tastatur_Kasse_2"),
              QStringLiteral("Bildschirm Tastatur aktivieren (für Touch LCD's empfohlen)"));
    bau.label(QStringLiteral("Hiermit wird immer am unteren Rand des Kassenprogramm eine virtuelle "
                             "Tastatur und die Schnelltastenübersicht angezeigt"));
    bau.label(QStringLiteral(" Quick Artikel Auswahl editieren:"));
    cmd_Kasse_schnell_artikel_uebersicht = bau.knopf(
        QStringLiteral("cmd_Kasse_schnell_artikel_uebersicht"), QStringLiteral("Quick Artikel"));
    bau.label(QStringLiteral(
        "Über die Schaltfläche [Quick Artikel] wird eine Übersicht mit weiteren Schnellwahl "
        "Tasten zur Artikelwahl sichtbar. Hier können bis 101 Schnellwahltasten x 12 Artikel "
        "Kategorien (Summe=1200 Artikel Tasten) belegt werden."));
}

void Konfiguration::seite_druckformulare()
{
    auto *seite = new QWidget(SSTab1);
    seite->setObjectName(QStringLiteral("Frame1(0)"));
    SSTab1->addTab(seite, QStringLiteral("Druckformulare"));
    const auto label = [seite](const QString &text, int left, int top, int width) {
        auto *l = new QLabel(text, seite);
        l->setWordWrap(true);
        const QFontMetrics fm = l->fontMetrics();
        const int h =
            fm.boundingRect(QRect(0, 0, forms::twips(width), 100000), Qt::TextWordWrap, text)
                .height()
            + 2;
        l->setGeometry(forms::twips(left), forms::twips(top), forms::twips(width),
                       std::max(h, forms::twips(240)));
        return l;
    };
    const auto checkbox = [this, seite](const QString &name, const QString &text, int left, int top,
                                        int width) {
        auto *c = new QCheckBox(text, seite);
        c->setObjectName(name);
        c->setGeometry(forms::twipsRect(left, top, width, 315));
        checks_.insert(name, c);
        return c;
    };
    const auto textbox = [this, seite](const QString &name, int left, int top, int width) {
        auto *t = new QLineEdit(seite);
        t->setObjectName(name);
        t->setMaxLength(konfiguration::textlaenge);
        t->setGeometry(forms::twipsRect(left, top, width, 315));
        texte_.insert(name, t);
        return t;
    };

    // Left panel: form choice, printer, switches, margins, logo.
    label(QStringLiteral("Report Auswahl"), 120, 120, 1500);
    Combo_Datareport_Name = new forms::ComboBox(seite);
    Combo_Datareport_Name->setObjectName(QStringLiteral("Combo_Datareport_Name"));
    Combo_Datareport_Name->addItems(druckform::formulare());
    Combo_Datareport_Name->setGeometry(forms::twipsRect(1680, 90, 3900, 315));
    combos_.insert(Combo_Datareport_Name->objectName(), Combo_Datareport_Name);
    label(QStringLiteral("Standard Drucker bei Direktdruck"), 120, 480, 1500);
    Combo_Drucker_Auswahl = new forms::ComboBox(seite);
    Combo_Drucker_Auswahl->setObjectName(QStringLiteral("Combo_Drucker_Auswahl"));
    Combo_Drucker_Auswahl->setEditable(true);
    Combo_Drucker_Auswahl->setGeometry(forms::twipsRect(1680, 480, 3900, 315));
    combos_.insert(Combo_Drucker_Auswahl->objectName(), Combo_Drucker_Auswahl);
    int y = 960;
    checkbox(QStringLiteral("Check_Keine_Absender_adresse_anzeigen"),
             QStringLiteral("keine Absender Adresse auf Formular anzeigen"), 120, y, 5460);
    y += 360;
    checkbox(QStringLiteral("Check_Kundennummer_inFormularen_Drucken"),
             QStringLiteral("Kunden Nummer"), 120, y, 2600);
    checkbox(QStringLiteral("Check_Kundennummer_Barcode"), QStringLiteral("BarCode"), 2800, y,
             1500);
    y += 360;
    checkbox(QStringLiteral("Check_Rechnung_Nr_BarCode"), QStringLiteral("BarCode"), 2800, y, 1500);
    y += 360;
    checkbox(QStringLiteral("Check_Preise_komplett_ausblenden_inFormularen"),
             QStringLiteral("Preise und Summen komplett ausblenden"), 120, y, 5460)
        ->setToolTip(
            QStringLiteral("Zeigt auf Beleg gar keinen Preis an (z.B. für Lieferscheine)"));
    y += 360;
    checkbox(QStringLiteral("Check_zahlung_ziel_ausblenden_inFormularen"),
             QStringLiteral("Zahlungsziel ausblenden"), 120, y, 5460);
    y += 360;
    checkbox(QStringLiteral("Check_zahlung_art_ausblenden_inFormularen"),
             QStringLiteral("Zahlungsart ausblenden"), 120, y, 5460);
    y += 360;
    checkbox(QStringLiteral("Check_verkaufs_art_ausblenden_inFormularen"),
             QStringLiteral("Verkaufsart ausblenden"), 120, y, 5460);
    y += 360;
    auto *netto = checkbox(QStringLiteral("Check_Netto_einzelpreis_anzeigen"),
                           QStringLiteral("netto Preise pro Artikelposition (Einzel/Gesamt) auch "
                                          "anzeigen"),
                           120, y, 5460);
    netto->resize(netto->width(), forms::twips(480));
    y += 540;
    auto *jahr = checkbox(QStringLiteral("check_nummernkreis_Datum_einbeziehen"),
                          QStringLiteral("Rechnungsnummer bestehend aus Jahreszahl+Rechnung Nr. "
                                         "auf Rechnung drucken"),
                          120, y, 4300);
    jahr->resize(jahr->width(), forms::twips(480));
    textbox(QStringLiteral("nummernkreis_Datum_Trennzeichen"), 4560, y, 600)
        ->setText(QStringLiteral("-"));
    y += 600;
    label(QStringLiteral("linker Rand (Adresse u. Freitexte):"), 120, y, 3900);
    textbox(QStringLiteral("txt_offset_left_empfaenger"), 4560, y, 1000);
    y += 360;
    label(QStringLiteral("linker Rand (Artikel Liste):"), 120, y, 3900);
    textbox(QStringLiteral("txt_offset_left"), 4560, y, 1000);
    y += 360;
    label(QStringLiteral("Rand oben:"), 120, y, 3900);
    textbox(QStringLiteral("txt_offset_top"), 4560, y, 1000);
    y += 480;
    label(QStringLiteral("Firmenlogo:"), 120, y, 1100);
    txt_firmenlogo = textbox(QStringLiteral("txt_firmenlogo"), 1260, y, 3840);
    txt_firmenlogo->setToolTip(QStringLiteral("Firmenlogo Datei kann in der Mandantenverwaltung "
                                              "(Firmenstammdaten) geändert werden."));
    txt_firmenlogo->setMaxLength(32767);
    cmd_suche_Bild = new QPushButton(QStringLiteral("..."), seite);
    cmd_suche_Bild->setObjectName(QStringLiteral("cmd_suche_Bild"));
    cmd_suche_Bild->setGeometry(forms::twipsRect(5160, y, 420, 315));
    y += 360;
    label(QStringLiteral("B x H, Ausrichtung:"), 120, y, 1700)
        ->setToolTip(QStringLiteral("Breite x Höhe (in Twips), Ausrichtung"));
    textbox(QStringLiteral("Bild1_weite"), 1860, y, 800)
        ->setToolTip(QStringLiteral("Breite in Twips"));
    label(QStringLiteral("x"), 2700, y, 150);
    textbox(QStringLiteral("Bild1_hoehe"), 2880, y, 800)
        ->setToolTip(QStringLiteral("Höhe in Twips (Als maximale Höhe wird 2500 empfohlen!)"));
    auto *ausrichtung = new forms::ComboBox(seite);
    ausrichtung->setObjectName(QStringLiteral("Combo_Firmenlogo_Ausrichtung"));
    ausrichtung->setEditable(true);
    ausrichtung->addItems(
        {QStringLiteral("rechts"), QStringLiteral("links"), QStringLiteral("zentriert")});
    ausrichtung->setCurrentIndex(-1);
    ausrichtung->setEditText(QStringLiteral("rechts"));
    ausrichtung->setGeometry(forms::twipsRect(3780, y, 1800, 315));
    combos_.insert(ausrichtung->objectName(), ausrichtung);
    y += 360;
    auto *warnung = label(QStringLiteral("Als maximale Höhe wird 2500 empfohlen!"), 120, y, 5460);
    warnung->setObjectName(QStringLiteral("lbl_bild1_hoehe_warning"));
    warnung->hide();
    y += 360;
    Command_Reset_Datareport_Felder = new QPushButton(QStringLiteral("&Reset"), seite);
    Command_Reset_Datareport_Felder->setObjectName(
        QStringLiteral("Command_Reset_Datareport_Felder"));
    Command_Reset_Datareport_Felder->setToolTip(
        QStringLiteral("Setzt die Abfragefelder und Textfeldpositionen wieder auf "
                       "Standardeinstellungen für den aktuellen Beleg."));
    Command_Reset_Datareport_Felder->setGeometry(forms::twipsRect(120, y, 1200, 375));
    Cmd_lade_default_text_akt_Formular = new QPushButton(
        QStringLiteral("Standard Text Vorlage laden für dieses Druckformular laden"), seite);
    Cmd_lade_default_text_akt_Formular->setObjectName(
        QStringLiteral("Cmd_lade_default_text_akt_Formular"));
    Cmd_lade_default_text_akt_Formular->setGeometry(forms::twipsRect(120, y + 420, 5460, 375));

    // The page preview.
    Picture_Druck_layout_vorschau = new QWidget(seite);
    Picture_Druck_layout_vorschau->setObjectName(QStringLiteral("Picture_Druck_layout_vorschau"));
    Picture_Druck_layout_vorschau->setAutoFillBackground(true);
    QPalette weiss = Picture_Druck_layout_vorschau->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    Picture_Druck_layout_vorschau->setPalette(weiss);
    Picture_Druck_layout_vorschau->setGeometry(forms::twipsRect(5760, 60, 9015, 8415));
    QWidget *v = Picture_Druck_layout_vorschau;
    Bild1 = new QLabel(v);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    Bild1->setScaledContents(true);
    Bild1->setFrameShape(QFrame::Box);
    Bild1->setToolTip(QStringLiteral("Doppelklick zum ändern des Firmen Logo..."));
    Bild1->setGeometry(forms::twipsRect(6720, 120, 2055, 2175));
    Label_Druckformular_Absender = new QLabel(QStringLiteral("Firma Name Absender Adresse"), v);
    Label_Druckformular_Absender->setObjectName(QStringLiteral("Label_Druckformular_Absender"));
    Label_Druckformular_Absender->setGeometry(forms::twipsRect(240, 600, 3600, 240));
    const QString adresstipp =
        QStringLiteral("Empfänger Adresse: alle leer lassen für standard Eisntellungen, "
                       "Doppelklick zur Auswahl eigener Textvariablen...");
    for (int i = 0; i < 5; ++i) {
        auto *t = new QLineEdit(v);
        t->setMaxLength(konfiguration::textlaenge);
        t->setToolTip(adresstipp);
        t->setGeometry(forms::twipsRect(240, 900 + i * 270, 4200, 255));
        Kunde_Adresskopf.add(i, t);
    }
    Label_report_Art = new QLabel(v);
    Label_report_Art->setObjectName(QStringLiteral("Label_report_Art"));
    Label_report_Art->setGeometry(forms::twipsRect(240, 2400, 4200, 240));
    const QString variablentipp = QStringLiteral("Doppelklick zum Einfügen von Textvariablen...");
    for (int i = 1; i <= 4; ++i) {
        auto *t = new QLineEdit(v);
        t->setMaxLength(konfiguration::textlaenge);
        t->setToolTip(variablentipp);
        t->setGeometry(forms::twipsRect(240, 2700 + (i - 1) * 270, 8550, 255));
        Kopf_Freitext0.add(i, t);
    }
    Picture_Artikel_Liste = new QWidget(v);
    Picture_Artikel_Liste->setObjectName(QStringLiteral("Picture_Artikel_Liste"));
    Picture_Artikel_Liste->setGeometry(forms::twipsRect(240, 3840, 8550, 1080));
    auto *details = new QWidget(Picture_Artikel_Liste);
    details->setObjectName(QStringLiteral("Picture_Artikel_Liste_Details"));
    details->setGeometry(0, 0, Picture_Artikel_Liste->width(), Picture_Artikel_Liste->height());
    for (int i = 0; i < druckform::spalten; ++i) {
        const druckform::Platz p = druckform::standardplatz(i);
        if (i < druckform::titelspalten) {
            auto *t = new QLineEdit(details);
            t->setMaxLength(konfiguration::textlaenge);
            t->setStyleSheet(QStringLiteral("background: rgb(255,255,128)"));
            t->setToolTip(QStringLiteral("Hier Bezeichnung der Spalte eingeben. Veränderung der "
                                         "Spaltenlänge und der Position mit der Maus."));
            t->setGeometry(forms::twipsRect(p.left, 0, p.width, 255));
            t->setProperty("twips_left", p.left);
            t->setProperty("twips_width", p.width);
            Label_Artikel_KZ.add(i, t);
        }
        auto *f = new QLineEdit(details);
        f->setMaxLength(konfiguration::textlaenge);
        f->setStyleSheet(QStringLiteral("background: rgb(255,224,192)"));
        const int top = i < druckform::titelspalten ? 270 : 270 + (i - 9) * 270;
        f->setGeometry(forms::twipsRect(p.left, top, p.width, 255));
        f->setProperty("twips_left", p.left);
        f->setProperty("twips_width", p.width);
        Artikel_KZ.add(i, f);
    }
    Picture_Artikel_Liste_Summe = new QWidget(v);
    Picture_Artikel_Liste_Summe->setObjectName(QStringLiteral("Picture_Artikel_Liste_Summe"));
    Picture_Artikel_Liste_Summe->setGeometry(forms::twipsRect(5400, 5000, 3390, 600));
    auto *summe = new QLabel(QStringLiteral("Summe"), Picture_Artikel_Liste_Summe);
    summe->setGeometry(forms::twipsRect(0, 0, 3390, 255));
    for (int i = 1; i <= 7; ++i) {
        auto *t = new QLineEdit(v);
        t->setMaxLength(konfiguration::textlaenge);
        t->setToolTip(variablentipp);
        t->setGeometry(forms::twipsRect(240, 5700 + (i - 1) * 270, 8550, 255));
        Fuss_Freitext0.add(i, t);
    }
    auto *hinweis = new QLabel(
        QStringLiteral("Datenfelder auf Beleg. Es darf kein Feld doppelt ausgewählt werden!"),
        seite);
    hinweis->setWordWrap(true);
    hinweis->setGeometry(forms::twipsRect(5760, 8520, 9015, 255));
}
