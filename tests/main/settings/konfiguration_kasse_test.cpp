// Till page, devices, quick keys and the dependent switches: no database kind matters here.

#include "main/core/dateien.h"
#include "main/till/kasse_bedienung.h"
#include "tests/main/settings/konfiguration_fixture.h"

#include <QDir>
#include <QImage>

// A class of its own gives these tests their own suite name while they use the shared fixture
// unchanged.
template<typename Art> class KonfigurationKasse : public KonfigurationTest<Art>
{
};
TYPED_TEST_SUITE(KonfigurationKasse, ::testing::Types<JetArt>, Artname);

TYPED_TEST(KonfigurationKasse, SchnellwahltasteBelegenUndDieKasseLiestSie)
{
    // Stands in for the article search: it checks who called and hands over a choice at once,
    // before the call returns, as if the operator had picked the article.
    konfiguration::umgebung().artikelsuche_zeigen = [](const QString &aufrufer) {
        EXPECT_EQ(aufrufer, "Konfiguration_Kasse_SCHNELLWAHL");
        forms::instance<Konfiguration>()->artikel_uebernehmen("Brötchen hell", "417");
    };
    Konfiguration *k = this->fenster();
    // With no config.ini yet, the ten keys must show the texts of a free key.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(k->cmd_schnellwahltaste(i)->toolTip(), "Schnellwahltaste ist noch frei");
        EXPECT_EQ(k->cmd_schnellwahltaste(i)->text(), "Schnell Wahl");
    }
    forms::ScriptedDialogs dialoge;
    // The click only selects key 3; the change and delete buttons further down act on the key
    // selected last.
    k->cmd_schnellwahltaste(3)->click();
    EXPECT_EQ(k->lbl_akt_schnellwahltaste->text(), "3");
    // Scripted before the click that raises the dialogs, in the order they appear. The typed name
    // wins over the "Brötchen hell" handed over by the search, and its comma is stored as a dot:
    // "Brot, hell" becomes "Brot. hell".
    dialoge
        .expectMessage("Diese Taste kann mit einem beliebigen Artikel oder Kunden belegt werden "
                       "um diesen durch drücken der Schaltfläche schneller auswählen zu "
                       "können.\n\nHier ist die Belegung z.B. von sehr häufig verwendeten "
                       "Artikeln sehr praktisch.\n\nWollen Sie diese Schnellwahl Taste nun mit "
                       "einem Artikel oder Kunden verknüpfen?",
                       forms::vbYes, "Schnellwahl Taste belegen")
        .expectMessage("Möchten Sie die Taste mit einen Artikel verknüpfen?", forms::vbYes)
        .expectInput("Brot, hell",
                     "Wie soll die Schaltflächenbezeichnung lauten? Ein Name bzw. "
                     "Nummer von max. 5 Zeichen wird zur optimalen Ansicht "
                     "empfohlen. ",
                     "Schnellwahl Taste Bezeichnung festlegen")
        .expectMessage("Schnellwahl Taste wurde mit Brot. hell verknüpft und kann nun verwendet "
                       "werden.");
    k->schnellwahltaste_aendern->click();
    EXPECT_TRUE(dialoge.verify());
    // The key names carry a blank before the number, and the three lines must follow each other in
    // this order with \r\n between them. On failure the whole file is printed.
    EXPECT_TRUE(
        this->datei().contains("SCHNELL_Wahl_Name_ 3=Brot. hell\r\nSCHNELL_Wahl_ID_ 3=417\r\n"
                               "SCHNELL_Wahl_ART_ 3=Artikel\r\n"))
        << this->datei().toStdString();
    // The till reads the key by the same names.
    const kasse::Schnellwahl s = kasse::schnellwahl_lesen(3);
    // Read through the till's own function, so a key name changed on one side only shows up here.
    EXPECT_EQ(s.name, "Brot. hell");
    EXPECT_EQ(s.tooltip(), "Artikel: Brot. hell [417]");
    EXPECT_EQ(k->cmd_schnellwahltaste(3)->toolTip(), "Artikel: Brot. hell [417]");

    // Freeing key 3 writes three empty values and leaves the others alone.
    this->ini("Kasse", kasse::schnellwahl_schluessel(kasse::schnellwahl_id, 5), "9");
    // Key 5 was written straight into the file while the window was open, so it would be lost if
    // freeing key 3 wrote back a state read earlier.
    dialoge.expectMessage("Schnellwahl Taste wurde zurück gesetzt");
    k->cmd_artikel_loeschen->click();
    // The entry must count as free for the till too, not just look free in the window.
    EXPECT_TRUE(kasse::schnellwahl_lesen(3).frei());
    EXPECT_EQ(this->lesen("Kasse", "SCHNELL_Wahl_ART_ 3"), "");
    EXPECT_EQ(this->lesen("Kasse", "SCHNELL_Wahl_ID_ 5"), "9");
    EXPECT_EQ(k->cmd_schnellwahltaste(3)->text(), "Schnell Wahl");
}

TYPED_TEST(KonfigurationKasse, SchnellwahlOhneUebernahmeSchreibtNichts)
{
    // A search that returns without handing anything over, like one the operator closes without a
    // choice.
    konfiguration::umgebung().kundensuche_zeigen = [](const QString &) {
    };
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    k->cmd_schnellwahltaste(1)->click();
    // "No" to the first question does not end the matter: the script has the question about a
    // customer follow it, and only that one leads to the search.
    dialoge.expectMessageContaining("Wollen Sie diese Schnellwahl Taste nun", forms::vbNo)
        .expectMessage("Möchten Sie die Taste mit einem Kunden verknüpfen?", forms::vbYes);
    k->schnellwahltaste_aendern->click();
    EXPECT_TRUE(dialoge.verify());
    // The program folder starts without a config.ini, so the file's mere existence would betray a
    // write, be it by the key or by opening the window.
    EXPECT_FALSE(QFile::exists(ini::configPath()));
}

TYPED_TEST(KonfigurationKasse, QuickArtikelLaesstDasFensterOffen)
{
    // Counts the calls; the lambda holds it by reference, which is fine as the hook is called only
    // within this test.
    int geoeffnet = 0;
    konfiguration::umgebung().quick_artikel_bearbeiten = [&geoeffnet] {
        ++geoeffnet;
    };
    Konfiguration *k = this->fenster();
    // A value typed but not saved. If the window were closed and opened again by the button, the
    // box would be filled from the settings and the 6 would be gone.
    k->text("txt_ScannerCOMport")->setText("6");
    k->cmd_Kasse_schnell_artikel_uebersicht->click();
    EXPECT_EQ(geoeffnet, 1);
    // ASSERT, because k would point to a window that no longer exists if it had been unloaded.
    ASSERT_TRUE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_EQ(k->text("txt_ScannerCOMport")->text(), "6");
}

TYPED_TEST(KonfigurationKasse, BonvorlagenListe)
{
    const QString ordner = Hauptfenster::Global_Arbeitspfad + "/data/Druckformulare/";
    QDir().mkpath(ordner);
    // The header file decides: kassenbon001 has nothing else and is listed, ohneKopf has the two
    // other parts and is not. The three files of Mittag must give one entry, not three.
    for (const char *datei :
         {"kassenbon_Formular_Mittag_HEADER.rtf", "kassenbon_Formular_Mittag_MAIN.rtf",
          "kassenbon_Formular_Mittag_FOOTER.rtf", "kassenbon_Formular_kassenbon001_HEADER.rtf",
          "kassenbon_Formular_ohneKopf_MAIN.rtf", "kassenbon_Formular_ohneKopf_FOOTER.rtf"}) {
        // Opening for writing creates the file; it stays empty, as the list goes by file names.
        QFile f(ordner + QLatin1String(datei));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Set before the window opens, since the choice is made while it loads.
    this->ini("Kasse", "Standard_Kassenbon_Druckformular", "Mittag");
    Konfiguration *k = this->fenster();
    QStringList eintraege;
    for (int i = 0; i < k->Druckformular->count(); ++i)
        eintraege << k->Druckformular->itemText(i);
    EXPECT_EQ(eintraege, QStringList({"Mittag", "kassenbon001"}));
    EXPECT_EQ(k->Druckformular->currentText(), "Mittag");
}

TYPED_TEST(KonfigurationKasse, GeraeteVorgabenUndKassenlade)
{
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    // A name typed freely and not picked from the list; the question has to repeat it and the
    // defaults must still load.
    k->combo("Combo_directPrinter_Drucker_Modell")->setEditText("Eigenbau 3000");
    dialoge.expectMessage("Wollen Sie die empfohlenen Standard Einstellungen für das ausgewählte "
                          "Druckermodell Eigenbau 3000 laden? \nDie tatsächlichen "
                          "Druckereinstellungen können (z.B. Baudrate) können jedoch trotzdem "
                          "noch von denen des Drucker abweichen. Die Protokoll Einstellungen des "
                          "Drucker erhält man in der Regel durch Ausdruck einer Testseite direkt "
                          "am Drucker. Mehr dazu in dem jeweiligem Drucker Handbuch.",
                          forms::vbYes);
    k->findChild<QPushButton *>("Label_directPrinter_default")->click();
    EXPECT_EQ(k->text("txt_directPrinterSETTINGS")->text(), "9600,N,8,1");
    EXPECT_EQ(k->combo("Combo_directPrinter_DTR")->currentText(), "True");
    // Scanner and cash drawer take their defaults without asking, so no dialog is scripted for
    // them.
    k->findChild<QPushButton *>("Label_Scanner_default")->click();
    EXPECT_EQ(k->text("txt_ScannerSETTINGS")->text(), "9600,E,8,2");
    k->findChild<QPushButton *>("Label_Kassenlade_default")->click();
    EXPECT_EQ(k->text("txt_KassenladeSETTINGS")->text(), "9600,N,8,1");
    EXPECT_EQ(k->text("txt_KassenladeAnschluss")->text(), "1");

    // Both ports are put into a known state first, so that the empty drawer port further down can
    // only come from the choice of the connection type.
    k->text("txt_directPrinterCOMport")->clear();
    k->text("txt_KassenladeCOMport")->setText("4");
    forms::ComboBox *art = k->combo("Combo_KL_ANSCHLUSS_ART");
    // A drawer on the printer has no port of its own: the choice clears the port and sets the
    // connection number to 3.
    art->setCurrentIndex(art->findText("direkt am Kassendrucker"));
    EXPECT_EQ(k->text("txt_KassenladeCOMport")->text(), "");
    EXPECT_EQ(k->text("txt_KassenladeAnschluss")->text(), "3");
    QLineEdit *anschluss = k->text("txt_KassenladeAnschluss");
    anschluss->setText("4");
    // setText does not emit textEdited, which Qt reserves for typing, so the signal is sent by
    // hand. Number 4 keeps the type "direkt am Kassendrucker", number 2 moves the list to the
    // Jarltech opener's port 2.
    Q_EMIT anschluss->textEdited("4");
    EXPECT_EQ(art->currentText(), "direkt am Kassendrucker");
    anschluss->setText("2");
    Q_EMIT anschluss->textEdited("2");
    EXPECT_EQ(art->currentText(), "Kassenladenöffner Jarltech Port 2");

    forms::ComboBox *modell = k->combo("Combo_Kundendisplay_Modell");
    // The 40 must survive the choice of an unnamed display, whose size the operator enters, and
    // must give way to 20 once the EPSON model is chosen.
    k->text("txt_Kundendisplay_Zeichen_nebeneinander")->setText("40");
    modell->setCurrentIndex(modell->findText("anderes ein/mehrzeiliges Kundendisplay"));
    EXPECT_EQ(k->text("txt_Kundendisplay_Zeichen_nebeneinander")->text(), "40");
    modell->setCurrentIndex(modell->findText("EPSON DM-110 oder kompatibel"));
    EXPECT_EQ(k->text("txt_Kundendisplay_Zeichen_nebeneinander")->text(), "20");
    modell->setCurrentIndex(modell->findText("deaktiviert"));
    // isHidden asks for the widget's own state, so the check also works when the window itself is
    // not on the screen.
    EXPECT_TRUE(k->findChild<QWidget *>("Picture_KD_seriell_Einstellungen")->isHidden());
    EXPECT_TRUE(k->findChild<QWidget *>("Picture_KD_grafisch_Einstellungen")->isHidden());

    k->txtBarCode->setText("alt");
    QString leer;
    // An empty reading must not wipe out the code already in the box.
    k->serielle_scanner_daten_uebergabe(leer);
    EXPECT_EQ(k->txtBarCode->text(), "alt");
    QString code = QStringLiteral("4006381333931");
    k->serielle_scanner_daten_uebergabe(code);
    EXPECT_EQ(k->txtBarCode->text(), "4006381333931");
    // The new code is selected as a whole, so the next input into the box replaces it instead of
    // being added to it.
    EXPECT_EQ(k->txtBarCode->selectedText(), "4006381333931");
    EXPECT_TRUE(dialoge.verify());
}

// The stored model chooses the picture when the window opens, a choice from the list while it
// is open; a model without a picture shows the printer label in its place.
TYPED_TEST(KonfigurationKasse, GeraetebildJeModell)
{
    // The four printer pictures and the label that takes their place; exactly one of the five
    // should show at a time.
    const QStringList stellen = {"Image_TMU950", "Image_TMJ7500", "ImageTM_T80", "Image_TMT88",
                                 "Label_Drucker"};
    // Joins the names of what is shown, so a picture left on by mistake fails the comparison as
    // well: "Image_TMU950,Label_Drucker" is not equal to "Image_TMU950".
    const auto gezeigt = [&](Konfiguration *k) {
        QStringList sichtbar;
        for (const QString &name : stellen)
            if (!k->findChild<QLabel *>(name)->isHidden())
                sichtbar << name;
        return sichtbar.join(u',');
    };
    // One round: the model in config.ini, the widget expected after opening, the model then picked
    // from the list and the widget expected after that.
    struct Fall
    {
        const char *gespeichert, *gezeigt, *gewaehlt, *danach;
    };
    // Each of the four pictured models appears once as stored and at least once as picked; the
    // unknown and the empty model must both lead to the label.
    const Fall faelle[] = {
        {"TMU 950", "Image_TMU950", "TMT 88", "Image_TMT88"},
        {"TMJ 7500", "Image_TMJ7500", "anderer Drucker", "Label_Drucker"},
        {"TMT 80", "ImageTM_T80", "TMU 950", "Image_TMU950"},
        {"TMT 88", "Image_TMT88", "TMJ 7500", "Image_TMJ7500"},
        {"Eigenbau 3000", "Label_Drucker", "TMT 80", "ImageTM_T80"},
        {"", "Label_Drucker", "TMT 88", "Image_TMT88"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert);
        // Written before fenster(), because the stored model takes effect only while the window
        // loads.
        this->ini("Kasse", "Combo_directPrinter_Drucker_Modell", QString::fromUtf8(f.gespeichert));
        Konfiguration *k = this->fenster();
        EXPECT_EQ(gezeigt(k), QLatin1String(f.gezeigt));
        forms::ComboBox *modell = k->combo("Combo_directPrinter_Drucker_Modell");
        // findText gives -1 for a text the list does not hold, which would clear the selection, so
        // the picked names must match the entries exactly.
        modell->setCurrentIndex(modell->findText(QString::fromUtf8(f.gewaehlt)));
        EXPECT_EQ(gezeigt(k), QLatin1String(f.danach));
        // Without unloading, the next round would get the same window back and never see its newly
        // stored model.
        k->Unload();
    }

    Konfiguration *k = this->fenster();
    EXPECT_EQ(k->findChild<QLabel *>("Label_Drucker")->text(), "Serieller Kassendrucker");
    // Display pictures: "deaktiviert" leaves them as they were.
    const auto display = [&]() -> QString {
        // Puts both display pictures into one text, EPSON first: "EPSON/-" means that only the
        // EPSON picture shows.
        return QString::fromLatin1(k->findChild<QLabel *>("Image_EPSON_KD")->isHidden() ? "-"
                                                                                        : "EPSON")
            + u'/' + (k->findChild<QLabel *>("Image_grafisches_KD")->isHidden() ? "-" : "grafisch");
    };
    forms::ComboBox *kd = k->combo("Combo_Kundendisplay_Modell");
    // The order matters, as each "deaktiviert" is checked against the picture chosen just before
    // it: once after the graphic display and once after the EPSON one.
    for (const auto &[wahl, bilder] : std::initializer_list<std::pair<const char *, const char *>> {
             {"grafisches Display als PC Monitor", "-/grafisch"},
             {"deaktiviert", "-/grafisch"},
             {"EPSON DM-110 oder kompatibel", "EPSON/-"},
             {"deaktiviert", "EPSON/-"},
             {"grafisches Display als PC Monitor", "-/grafisch"},
             {"anderes ein/mehrzeiliges Kundendisplay", "EPSON/-"},
         }) {
        kd->setCurrentIndex(kd->findText(QString::fromUtf8(wahl)));
        EXPECT_EQ(display(), QLatin1String(bilder)) << wahl;
    }

    // Every picture is drawn, in the size of its place, and no two are alike.
    QList<QImage> bilder;
    for (const char *name : {"Image_TMU950", "Image_TMJ7500", "ImageTM_T80", "Image_TMT88",
                             "Image_EPSON_KD", "Image_grafisches_KD"}) {
        const QLabel *bild = k->findChild<QLabel *>(name);
        const QImage b = bild->pixmap().toImage();
        // The picture must fill its label exactly, so that it is neither cut off nor surrounded by
        // a gap.
        EXPECT_EQ(b.size(), bild->size()) << name;
        // Looks at every second pixel in both directions, a quarter of the picture, and wants more
        // than a tenth of those not fully transparent. For 200 x 100 pixels that is 5000 samples,
        // of which more than 500 must be painted.
        int gemalt = 0;
        for (int y = 0; y < b.height(); y += 2)
            for (int x = 0; x < b.width(); x += 2)
                gemalt += qAlpha(b.pixel(x, y)) > 0;
        EXPECT_GT(gemalt, b.width() * b.height() / 4 / 10) << name;
        // Compared with each earlier picture, not just the last, so a picture used twice is found
        // wherever it stands in the list.
        for (const QImage &frueher : bilder)
            EXPECT_NE(b, frueher) << name;
        bilder << b;
    }
}

// The maker's links open their address on the desktop: web pages and a new mail; without the
// addresses of the installation they are not shown.
TYPED_TEST(KonfigurationKasse, HerstellerVerweiseOeffnenIhreAdresse)
{
    // Collects the addresses instead of opening them; returning true reports success to the
    // caller.
    QList<QUrl> geoeffnet;
    const Public::Oeffner vorher = Public::dateioeffner_setzen([&](const QUrl &url) {
        geoeffnet << url;
        return true;
    });
    // The order of the clicks, and so the order of the addresses expected below.
    const QStringList verweise = {"Image_dravelon", "Label10", "Label9", "Label8", "Label_kontakt"};
    // Connected before the window opens, because the labels get their texts and are shown or
    // hidden while it loads.
    konfiguration::umgebung().herstelleradressen = [] {
        return konfiguration::Herstelleradressen {"https://hersteller.example",
                                                  "https://service.example/kasse",
                                                  "kontakt@hersteller.example"};
    };
    Konfiguration *k = this->fenster();
    EXPECT_EQ(k->findChild<QLabel *>("Label10")->text(), "https://hersteller.example");
    EXPECT_EQ(k->findChild<QLabel *>("Label9")->text(), "https://service.example/kasse");
    EXPECT_EQ(k->findChild<QLabel *>("Label8")->text(), "Kontakt: kontakt@hersteller.example");
    for (const QString &name : verweise) {
        QLabel *l = k->findChild<QLabel *>(name);
        EXPECT_FALSE(l->isHidden()) << name.toStdString();
        // Releasing the right button must open nothing; only the left one that follows counts. Ten
        // releases therefore give five addresses.
        this->maus(l, QEvent::MouseButtonRelease, QPointF(5, 5), Qt::NoButton, Qt::RightButton);
        this->maus(l, QEvent::MouseButtonRelease, QPointF(5, 5));
    }
    // The picture and the first link lead to this page below the web address, although the link's
    // text shows the bare address.
    const QString seite = "https://hersteller.example/dravelon__software_dienstleistung";
    // One address per link in the order of verweise: the page twice, the service address, a new
    // mail and the service address again. The mail address gets its mailto: only here; the label
    // shows it after "Kontakt: ".
    EXPECT_EQ(geoeffnet,
              (QList<QUrl> {QUrl(seite), QUrl(seite), QUrl("https://service.example/kasse"),
                            QUrl("mailto:kontakt@hersteller.example"),
                            QUrl("https://service.example/kasse")}));
    k->Unload();

    // An empty hook stands for an installation without addresses. The list is cleared so that the
    // first half's clicks cannot hide a new one.
    konfiguration::umgebung().herstelleradressen = {};
    geoeffnet.clear();
    k = this->fenster();
    for (const QString &name : verweise) {
        QLabel *l = k->findChild<QLabel *>(name);
        EXPECT_TRUE(l->isHidden()) << name.toStdString();
        // The event goes straight to the label, which reaches a hidden widget too, so this shows
        // that a click there has no effect.
        this->maus(l, QEvent::MouseButtonRelease, QPointF(5, 5));
    }
    EXPECT_TRUE(geoeffnet.isEmpty());
    // The opener is global and its lambda refers to geoeffnet, so it must not stay set once the
    // test ends.
    Public::dateioeffner_setzen(vorher);
}

// The mail-account button opens the current company's accounts; without a company it says what
// to do first; without the account window connected it waits, disabled.
TYPED_TEST(KonfigurationKasse, MailkontoDerAktuellenFirma)
{
    // The fixture empties the hooks, so the window opens here without an account window connected.
    Konfiguration *k = this->fenster();
    EXPECT_FALSE(k->findChild<QPushButton *>("mail_konto")->isEnabled());
    k->Unload();

    // The hook is connected while no window is loaded, as the button's state is checked right
    // after the next opening.
    QList<int> gezeigt;
    konfiguration::umgebung().mail_konten_zeigen = [&](int mandant_id) {
        gezeigt << mandant_id;
    };
    k = this->fenster();
    QPushButton *knopf = k->findChild<QPushButton *>("mail_konto");
    // click() does nothing on a disabled button, so going on would only yield misleading failures.
    ASSERT_TRUE(knopf->isEnabled());
    const int firma = Hauptfenster::AKT_MANDANT_ID;
    knopf->click();
    EXPECT_EQ(gezeigt, QList<int> {firma});
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage("Bitte zuerst einen Mandant (Firma) in der Mandantenverwaltung "
                          "anlegen. Danach können E-Mail Einstellungen zum versenden von Mails "
                          "konfiguriert werden.",
                          forms::vbOK, "");
    // Changed while the window is open: the button has to look at the current company at each
    // click, not keep the one from loading. 0 stands for no company.
    Hauptfenster::AKT_MANDANT_ID = 0;
    knopf->click();
    // Put back before the checks, so the global value is right again whatever they find.
    Hauptfenster::AKT_MANDANT_ID = firma;
    EXPECT_TRUE(dialoge.verify());
    // Still the one entry from the first click, so the message came instead of the account window
    // and not in addition to it.
    EXPECT_EQ(gezeigt.size(), 1);
}

// The counter-sale page's "Berechnung Grundlagen" and "Datenimport Filter bearbeiten" open the
// marketplace's windows the program connects; unconnected they wait, disabled.
TYPED_TEST(KonfigurationKasse, MarktplatzFensterDerVerkaufsseite)
{
    // The order fits the list expected at the end: the first button opens the fee rules, the
    // second the import filter.
    const char *knoepfe[] = {"cmd_Einstellungen_Verk_Prov_und_Einstell_Gebuehren",
                             "cmd_lagerverkauf_datenimport_Filter_Einstellungen"};
    Konfiguration *k = this->fenster();
    for (const char *name : knoepfe)
        EXPECT_FALSE(k->findChild<QPushButton *>(name)->isEnabled()) << name;
    k->Unload();

    QStringList gezeigt;
    konfiguration::umgebung().gebuehrenregeln_zeigen = [&gezeigt] {
        gezeigt << "Gebühren";
    };
    konfiguration::umgebung().importfilter_festlegen = [&gezeigt] {
        gezeigt << "Filter";
    };
    k = this->fenster();
    for (const char *name : knoepfe) {
        QPushButton *knopf = k->findChild<QPushButton *>(name);
        ASSERT_TRUE(knopf->isEnabled()) << name;
        knopf->click();
    }
    // Compared as an ordered list, so two hooks connected the wrong way round fail as well as a
    // missing call.
    EXPECT_EQ(gezeigt, QStringList({"Gebühren", "Filter"}));
}

TYPED_TEST(KonfigurationKasse, AbhaengigeSchalter)
{
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    // Short ways to a check box, to the text of a list and to picking an entry. setChecked and
    // setCurrentIndex send their change signals only when the state really changes, which the
    // steps below have to allow for.
    const auto c = [k](const char *n) {
        return k->check(QLatin1String(n));
    };
    const auto wert = [k](const char *n) {
        return k->combo(QLatin1String(n))->currentText();
    };
    const auto waehlen = [k](const char *n, const char *eintrag) {
        forms::ComboBox *box = k->combo(QLatin1String(n));
        box->setCurrentIndex(box->findText(QLatin1String(eintrag)));
    };

    // Stock: control only with maintenance, reorder only with control, log boxes only together.
    c("Bestandspflege_Kasse")->setChecked(true);
    // Maintenance goes on before control and control before reordering, because each is accepted
    // only when the one before it is set.
    c("Bestandkontrolle_Kasse")->setChecked(true);
    c("Nachbestellung_Vorschlagen_Kasse")->setChecked(true);
    // The log needs control on both sides. So far only the till has it, so the box falls back at
    // once and does not take its partner along.
    c("Check_Bestandsprotokoll(1)")->setChecked(true);
    EXPECT_FALSE(c("Check_Bestandsprotokoll(1)")->isChecked()); // counter-sale control is off
    EXPECT_FALSE(c("Check_Bestandsprotokoll(0)")->isChecked());
    // Refused in the same way, since the counter sale has no stock control yet.
    c("Nachbestellung_Vorschlagen_Lagerverkauf")->setChecked(true);
    EXPECT_FALSE(c("Nachbestellung_Vorschlagen_Lagerverkauf")->isChecked());
    c("Bestandspflege_Lagerverkauf")->setChecked(true);
    c("Bestandkontrolle_Lagerverkauf")->setChecked(true);
    // The same click as before now holds, and it switches on the other log box as well.
    c("Check_Bestandsprotokoll(1)")->setChecked(true);
    EXPECT_TRUE(c("Check_Bestandsprotokoll(0)")->isChecked());
    // Taking away the first condition clears the whole chain: control, reordering and both log
    // boxes, although the counter sale's own control was not touched.
    c("Bestandspflege_Kasse")->setChecked(false);
    EXPECT_FALSE(c("Bestandkontrolle_Kasse")->isChecked());
    EXPECT_FALSE(c("Nachbestellung_Vorschlagen_Kasse")->isChecked());
    EXPECT_FALSE(c("Check_Bestandsprotokoll(1)")->isChecked());
    EXPECT_FALSE(c("Check_Bestandsprotokoll(0)")->isChecked());

    // Counter-sale document states.
    c("Check_Verkauf_Rechnung_erstellen")->setChecked(true);
    // Creating an invoice moves the delivery note to ERSTELLT by itself.
    EXPECT_EQ(wert("Combo_Verkauf_Lieferschein_STATUS"), "ERSTELLT");
    waehlen("Combo_Verkauf_Rechnung_STATUS", "ERSTELLT");
    // While an invoice is created the delivery note cannot go back to OFFEN. The attempt leaves it
    // at ERSTELLT and resets the invoice's state and payment to OFFEN instead; creating the
    // invoice stays on.
    waehlen("Combo_Verkauf_Lieferschein_STATUS", "OFFEN");
    EXPECT_EQ(wert("Combo_Verkauf_Lieferschein_STATUS"), "ERSTELLT");
    EXPECT_TRUE(c("Check_Verkauf_Rechnung_erstellen")->isChecked());
    EXPECT_EQ(wert("Combo_Verkauf_Rechnung_STATUS"), "OFFEN");
    EXPECT_EQ(wert("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS"), "OFFEN");
    // Set to something other than OFFEN first, so that the reset by the next step can be seen.
    waehlen("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS", "GEBUCHT");
    c("Check_Verkauf_Rechnung_erstellen")->setChecked(false);
    EXPECT_EQ(wert("Combo_Verkauf_Rechnung_STATUS"), "OFFEN");
    EXPECT_EQ(wert("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS"), "OFFEN");
    // The link works in one direction only: giving up the invoice does not take back the delivery
    // note.
    EXPECT_EQ(wert("Combo_Verkauf_Lieferschein_STATUS"), "ERSTELLT");

    // Country.
    waehlen("Combo_Land", "Schweiz");
    // The country brings currency name, symbol, the matching VAT option and both rates along in
    // one step.
    EXPECT_EQ(k->text("txt_währung_name")->text(), "CHF");
    EXPECT_EQ(k->text("txt_währung_Kurzname")->text(), "Fr");
    EXPECT_TRUE(k->option("Option_MwSt_Satz_Vorgabe(3)")->isChecked());
    EXPECT_EQ(k->text("MwSt_Satz_1")->text(), "8");
    EXPECT_EQ(k->text("MwSt_Satz_2")->text(), "2.5");
    // "anderes" has no defaults of its own, so the values of the country chosen before stay.
    waehlen("Combo_Land", "anderes");
    EXPECT_EQ(k->text("txt_währung_name")->text(), "CHF");

    // Small business against net prices, both ways.
    c("Check_MwSt_ausblenden_inFormularen_Drucken")->setChecked(true); // no message: net is off
    // Scripted before the click, as the message appears during setChecked. This way round the
    // click just made is undone.
    dialoge.expectMessage("Die Option [netto Preise pro Artikelposition (Einzel/Gesamt) auch "
                          "anzeigen] kann bei gleichzeitig aktiverter Kleinunternehmer Regelung "
                          "nicht aktiviert werden!",
                          forms::vbOK, "Nettopreise in Belegen anzeigen - deaktiviert");
    c("Check_Netto_einzelpreis_anzeigen")->setChecked(true);
    EXPECT_FALSE(c("Check_Netto_einzelpreis_anzeigen")->isChecked());
    // The other direction starts from net prices shown without the exemption. Now the exemption
    // wins, net prices are switched off, and a different message says so.
    c("Check_MwSt_ausblenden_inFormularen_Drucken")->setChecked(false);
    c("Check_Netto_einzelpreis_anzeigen")->setChecked(true);
    dialoge.expectMessage("Die Option [netto Preise pro Artikelposition (Einzel/Gesamt) auch "
                          "anzeigen] in der Druckformular Konfiguration wurde bei Aktiverung der "
                          "Kleinunternehmer Regelung automatisch deaktiviert.",
                          forms::vbOK, "Nettopreise in Belegen anzeigen - deaktiviert");
    c("Check_MwSt_ausblenden_inFormularen_Drucken")->setChecked(true);
    EXPECT_FALSE(c("Check_Netto_einzelpreis_anzeigen")->isChecked());

    // Customer number and its bar code.
    c("Check_Kundennummer_inFormularen_Drucken")->setChecked(true);
    c("Check_Kundennummer_Barcode")->setChecked(true);
    c("Check_Kundennummer_inFormularen_Drucken")->setChecked(false);
    // Without the printed number its bar code makes no sense, so the box is cleared and also
    // locked. Printing the number again only unlocks it; the earlier tick does not come back.
    EXPECT_FALSE(c("Check_Kundennummer_Barcode")->isChecked());
    EXPECT_FALSE(c("Check_Kundennummer_Barcode")->isEnabled());
    c("Check_Kundennummer_inFormularen_Drucken")->setChecked(true);
    EXPECT_TRUE(c("Check_Kundennummer_Barcode")->isEnabled());
    EXPECT_FALSE(c("Check_Kundennummer_Barcode")->isChecked());

    // Packaging-unit prices and shipping costs.
    c("Check_VPE_Preise_bei_Menge_uebernehmen")->setChecked(true);
    // Taking over the price requires checking it, so the second box follows the first when it is
    // set and again when it is cleared.
    EXPECT_TRUE(c("Check_VPE_Preise_bei_Menge_pruefen")->isChecked());
    c("Check_VPE_Preise_bei_Menge_uebernehmen")->setChecked(false);
    EXPECT_FALSE(c("Check_VPE_Preise_bei_Menge_pruefen")->isChecked());
    c("Versandkosten_vorschlagen_Kasse")->setChecked(true);
    // Another option is picked first, so that choosing "deaktiviert" is a real change and sends
    // its signal.
    k->option("Versandkosten_vorschlagen_nach_Menge")->setChecked(true);
    k->option("Versandkosten_vorschlagen_deaktiviert")->setChecked(true);
    EXPECT_FALSE(c("Versandkosten_vorschlagen_Kasse")->isChecked());

    // Touch keyboard: two boxes, one setting.
    c("Bildschirm_Tastatur_Kasse_2")->setChecked(true);
    // The second box must carry the first along.
    EXPECT_TRUE(c("Bildschirm_Tastatur_Kasse")->isChecked());
    EXPECT_TRUE(dialoge.verify());
}

// The load fills the controls as the operator would, each reaction once: a stored small-business
// exemption with net prices says once that net prices cannot be shown and leaves them off.
TYPED_TEST(KonfigurationKasse, LadenLoestJedeReaktionEinmalAus)
{
    // The stored values contradict each other and have to be in the file before the window opens,
    // since this test is about the reactions during loading.
    this->ini("Programmeinstellungen", "Check_MwSt_ausblenden_inFormularen_Drucken", "1");
    this->ini("Programmeinstellungen", "Check_Netto_einzelpreis_anzeigen", "1");
    this->ini("Kasse", "Bestandkontrolle_Kasse", "1"); // control without maintenance
    forms::ScriptedDialogs dialoge;
    // Scripted before fenster(), because the message already appears while the window loads.
    dialoge.expectMessage("Die Option [netto Preise pro Artikelposition (Einzel/Gesamt) auch "
                          "anzeigen] kann bei gleichzeitig aktiverter Kleinunternehmer Regelung "
                          "nicht aktiviert werden!",
                          forms::vbOK, "Nettopreise in Belegen anzeigen - deaktiviert");
    Konfiguration *k = this->fenster();
    EXPECT_TRUE(dialoge.verify());
    // Filling the two boxes one after the other could raise the message twice; the count rules
    // that out.
    EXPECT_EQ(dialoge.shown().size(), 1u);
    EXPECT_TRUE(k->check("Check_MwSt_ausblenden_inFormularen_Drucken")->isChecked());
    EXPECT_FALSE(k->check("Check_Netto_einzelpreis_anzeigen")->isChecked());
    // Control stored without maintenance is dropped on loading, just as if the operator had tried
    // to tick it, and here without a message.
    EXPECT_FALSE(k->check("Bestandkontrolle_Kasse")->isChecked());
}

TYPED_TEST(KonfigurationKasse, VersandgewichtWirdGeprueft)
{
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    // box is the end of the control's name, put after "Versandkosten_vorschlagen_nach_Gewicht"
    // below.
    struct Fall
    {
        const char *box;
        const char *eingabe;
        const char *meldung; // nullptr: accepted
    };
    const char *gewicht = "Die Gewichtsangaben bei der Berechnung der Versandkosten darf nur aus "
                          "nummerischen Eingaben bestehen. Es sind hier keine Buchstaben oder "
                          "Sonderzeichen zulässig. Bitte korrigieren Sie Ihre Eingabe!";
    // Differs from the text above only in the singular "Gewichtsangabe" and is the one expected
    // for the box _C_bis.
    const char *gewicht_c = "Die Gewichtsangabe bei der Berechnung der Versandkosten darf nur aus "
                            "nummerischen Eingaben bestehen. Es sind hier keine Buchstaben oder "
                            "Sonderzeichen zulässig. Bitte korrigieren Sie Ihre Eingabe!";
    const char *kosten = "Die Kosten bei der Berechnung der Versandkosten dürfen nur aus "
                         "nummerischen Eingaben bestehen. Es sind hier keine Buchstaben oder "
                         "Sonderzeichen zulässig. Bitte korrigieren Sie Ihre Eingabe!";
    // Comma and point both count as decimal signs and an empty cost box is accepted, but a unit is
    // not: "5 kg" and "4,90 EUR" bring the message.
    const Fall faelle[] = {
        {"_A_von", "2,5", nullptr}, {"_B_von", "2.5", nullptr}, {"_A_bis", "5 kg", gewicht},
        {"_C_bis", "x", gewicht_c}, {"_B_Kosten", "", nullptr}, {"_C_Kosten", "4,90 EUR", kosten},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.box);
        QLineEdit *box = k->text(QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht")
                                 + QLatin1String(f.box));
        box->setText(QString::fromUtf8(f.eingabe));
        // Scripted only for refused input, so a message on an accepted value would find no entry
        // waiting for it.
        if (f.meldung)
            dialoge.expectMessage(QString::fromUtf8(f.meldung), forms::vbOK,
                                  "Ungültige Eingabe bei Versandkostenberechnung");
        // Sent by hand, because setText does not emit editingFinished, and the check runs when the
        // operator leaves the box.
        Q_EMIT box->editingFinished();
        EXPECT_TRUE(dialoge.verify());
        // Refused input stays in the box as typed, so the operator can correct it.
        EXPECT_EQ(box->text(), QString::fromUtf8(f.eingabe));
    }
}
