#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/shell/scanner.h"
#include "main/till/Kasse.h"
#include "main/till/Kasse_Zahlung.h"
#include "main/till/Quittung.h"
#include "main/till/kasse_verkauf.h"
#include "main/till/quittung_daten.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "platform/printing/printer.h"
#include "platform/text/vb.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/feste_uhr.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace quittung_test {

// --- Font size --------------------------------------------------------------------------------

struct SchriftFall
{
    const char *eingabe;
    const char *text;
    int punkte;
};

class QuittungSchriftgroesse : public ::testing::TestWithParam<SchriftFall>
{
};

TEST_P(QuittungSchriftgroesse, KleinLeerOderKeineZahlGibtZehn)
{
    const SchriftFall &f = GetParam();
    const quittung::Schriftgroesse s = quittung::schriftgroesse(QString::fromUtf8(f.eingabe));
    EXPECT_EQ(s.text, QString::fromUtf8(f.text));
    EXPECT_EQ(s.punkte, f.punkte);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, QuittungSchriftgroesse,
    ::testing::Values(SchriftFall {"", "10", 10}, SchriftFall {"abc", "10", 10},
                      SchriftFall {"5", "10", 10}, SchriftFall {"5,9", "10", 10},
                      SchriftFall {"-12", "10", 10}, SchriftFall {"06", "06", 6},
                      SchriftFall {"12", "12", 12}, SchriftFall {"36", "36", 36}));

// --- Stored layout, on both kinds of database ------------------------------------------------

template<typename Art> class QuittungLayout : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral(
            "CREATE TABLE configs (ID AUTOINCREMENT, Kategorie Text(100), Objekt Text(100), "
            "Objekt_Eigenschaft Text(100), Wert Text(200), Value_Wert Integer, "
            "Arbeitsplatz Text(50), Mandant_ID Integer)"));
    }

    void TearDown() override
    {
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ArtTestdatenbank<Art>::TearDown();
    }

    static QString wert(const char *objekt, const char *eigenschaft)
    {
        return Public::config_db_lesen(quittung::kategorie, QLatin1String(objekt),
                                       QLatin1String(eigenschaft));
    }

    // A field's place in the receipt area, twips.
    static QPoint platz(QLineEdit *feld)
    {
        return {forms::toTwips(feld->x()), forms::toTwips(feld->y())};
    }

    // The left button pressed on a field, moved by `weg` and released there.
    static void ziehen(QLineEdit *feld, QPoint weg)
    {
        const QPoint start(4, 4);
        const auto senden = [feld](QEvent::Type typ, QPoint pos, Qt::MouseButtons knoepfe) {
            QMouseEvent e(typ, QPointF(pos), feld->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                          knoepfe, Qt::NoModifier);
            QCoreApplication::sendEvent(feld, &e);
        };
        senden(QEvent::MouseButtonPress, start, Qt::LeftButton);
        senden(QEvent::MouseMove, start + weg, Qt::LeftButton);
        // The field has moved under the mouse: the release comes where the mouse now is.
        senden(QEvent::MouseButtonRelease, start, Qt::NoButton);
    }
};

TYPED_TEST_SUITE(QuittungLayout, Datenbankarten, Artname);

// Nothing stored: the built-in picture, the fields at their initial places, font size 10, the
// background printed.
TYPED_TEST(QuittungLayout, OhneGespeichertesLayoutGeltenDieAnfangswerte)
{
    const Feste_uhr uhr(Feste_uhr::neujahr());
    Quittung *q = forms::instance<Quittung>();
    EXPECT_EQ(q->windowTitle(), "Quittung");
    for (std::size_t i = 0; i < quittung::felder.size(); ++i) {
        const quittung::Feld &f = quittung::felder[i];
        SCOPED_TRACE(f.name);
        EXPECT_EQ(q->feld(int(i))->objectName(), QLatin1String(f.name));
        EXPECT_EQ(q->feld(int(i))->geometry(),
                  forms::twipsRect(f.left, f.top, f.width, quittung::feld_hoehe));
    }
    EXPECT_EQ(q->CmbFontSize->currentText(), "10");
    EXPECT_EQ(q->Absender_Name->font().pointSize(), 10);
    EXPECT_EQ(q->txt_logo->text(), "");
    EXPECT_FALSE(q->Check_disable_print_Background_picture->isChecked());
    EXPECT_EQ(q->Image1->pixmap().toImage(), quittung::standardbild());
    EXPECT_EQ(q->picSource->size(), QSize(465, 321));
    EXPECT_EQ(q->Datum->text(), QStringLiteral("01.01.2027")); // the program clock's day
    EXPECT_EQ(q->Absender_Name->text(), "");
    EXPECT_FALSE(q->Picture_edit->isVisibleTo(q));
    EXPECT_FALSE(q->cmd_SPEICHERN->isVisibleTo(q));
    EXPECT_TRUE(q->cmd_bearbeite_DS->isVisibleTo(q));
}

// Editing: sample texts, tooltips and borders; a field dragged to a new place; saving stores
// every place and the font size for this workstation and company, empties the fields (also the
// ones the till filled) and ends editing. The next window of this workstation shows the layout;
// another workstation or company does not see it.
TYPED_TEST(QuittungLayout, BearbeitenSpeichernUndWiederLaden)
{
    Quittung *q = forms::instance<Quittung>();
    q->beleg_fuellen({QStringLiteral("Meier"), QStringLiteral("19"), QStringLiteral("7"),
                      QStringLiteral("2,52"), QStringLiteral("Papeterie"),
                      QStringLiteral("Dresden")});
    q->cmd_bearbeite_DS->click();
    EXPECT_TRUE(q->bearbeitung());
    EXPECT_TRUE(q->Picture_edit->isVisibleTo(q));
    EXPECT_TRUE(q->cmd_SPEICHERN->isVisibleTo(q));
    EXPECT_FALSE(q->cmd_bearbeite_DS->isVisibleTo(q));
    QStringList muster;
    for (int i = 0; i < quittung::anzahl_layoutfelder; ++i)
        muster << q->feld(i)->text();
    EXPECT_EQ(muster,
              (QStringList {"0.00", "0.00", "Musterort", text::dateText(QDate::currentDate()), "0",
                            "MusterFirma", "Kunde"}));
    EXPECT_EQ(q->VK_GESAMT->toolTip(),
              "Drag and Drop mit der Mause zum ändern der Position für die brutto Summe auf dem "
              "Formular...");

    const QPoint vorher = this->platz(q->Empfaenger_Name);
    this->ziehen(q->Empfaenger_Name, QPoint(20, 10));
    EXPECT_EQ(this->platz(q->Empfaenger_Name), vorher + QPoint(300, 150));
    q->CmbFontSize->setCurrentIndex(q->CmbFontSize->findText(QStringLiteral("14")));
    EXPECT_EQ(q->Empfaenger_Name->font().pointSize(), 14);
    q->cmd_SPEICHERN->click();

    EXPECT_FALSE(q->bearbeitung());
    EXPECT_FALSE(q->Picture_edit->isVisibleTo(q));
    EXPECT_EQ(q->VK_GESAMT->toolTip(), "");
    for (int i = 0; i < quittung::anzahl_layoutfelder; ++i)
        EXPECT_EQ(q->feld(i)->text(), "") << quittung::felder[i].name;
    EXPECT_EQ(q->Rechnungsnummer->text(), "7");
    EXPECT_EQ(this->wert("CmbFontSize", "Text"), "14");
    EXPECT_EQ(this->wert("txt_logo", "Text"), "");
    EXPECT_EQ(this->wert("Empfaenger_Name", "Left"), QString::number(vorher.x() + 300));
    EXPECT_EQ(this->wert("Empfaenger_Name", "Top"), QString::number(vorher.y() + 150));
    EXPECT_EQ(this->wert("VK_GESAMT", "Left"), "4995"); // 333 pixels
    EXPECT_EQ(this->wert("VK_GESAMT", "Top"), "975");
    q->Check_disable_print_Background_picture->setChecked(true);
    q->Unload();
    EXPECT_EQ(this->wert("Check_disable_print_Background_picture", "Visible"), "1");

    q = forms::instance<Quittung>();
    EXPECT_EQ(this->platz(q->Empfaenger_Name), vorher + QPoint(300, 150));
    EXPECT_EQ(q->CmbFontSize->currentText(), "14");
    EXPECT_EQ(q->Absender_Ort->font().pointSize(), 14);
    EXPECT_TRUE(q->Check_disable_print_Background_picture->isChecked());
    q->Unload();

    for (auto [rechner, mandant] : {std::pair {"KASSE_2", 1}, std::pair {"KASSE_1", 2}}) {
        SCOPED_TRACE(rechner);
        Hauptfenster::lbl_computer_name = QLatin1String(rechner);
        Hauptfenster::AKT_MANDANT_ID = mandant;
        EXPECT_EQ(this->wert("Empfaenger_Name", "Left"), "");
        const quittung::Layout l = quittung::layout_lesen();
        EXPECT_FALSE(l.plaetze[6].left.has_value());
        EXPECT_EQ(l.schriftgroesse, "");
        EXPECT_FALSE(l.hintergrund_nicht_drucken);
    }
}

// A stored place of 0 or less, or no number, leaves the initial place; a missing picture file
// leaves the built-in picture.
TYPED_TEST(QuittungLayout, UnbrauchbareWerteLassenDieAnfangswerte)
{
    const auto speichern = [](const char *objekt, const char *eigenschaft, const char *wert) {
        Public::config_db_speichern(quittung::kategorie, QLatin1String(objekt),
                                    QLatin1String(eigenschaft), QLatin1String(wert));
    };
    speichern("VK_GESAMT", "Left", "0");
    speichern("VK_GESAMT", "Top", "-15");
    speichern("Datum", "Left", "x");
    speichern("Datum", "Top", "1500");
    speichern("txt_logo", "Text", "/gibt/es/nicht.jpg");
    speichern("CmbFontSize", "Text", "4");
    Quittung *q = forms::instance<Quittung>();
    EXPECT_EQ(this->platz(q->VK_GESAMT), QPoint(4995, 975));
    EXPECT_EQ(this->platz(q->Datum), QPoint(5280, 1500));
    EXPECT_EQ(q->txt_logo->text(), "/gibt/es/nicht.jpg");
    EXPECT_EQ(q->Image1->pixmap().toImage(), quittung::standardbild());
    EXPECT_EQ(q->CmbFontSize->currentText(), "10");
}

// Resetting asks, then puts back the built-in picture and the standard places (the tops of net,
// gross, town and date stay where they were), sets font size 12 and stores it all.
TYPED_TEST(QuittungLayout, ZuruecksetzenBehaeltEinigeHoehen)
{
    QTemporaryDir ordner;
    QImage eigenes(300, 150, QImage::Format_RGB32);
    eigenes.fill(Qt::yellow);
    const QString datei = ordner.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(eigenes.save(datei));
    Public::config_db_speichern(quittung::kategorie, QStringLiteral("txt_logo"),
                                QStringLiteral("Text"), datei);
    Quittung *q = forms::instance<Quittung>();
    // An own picture: the area takes its size (less the pixel above the area's edge).
    EXPECT_EQ(q->picSource->size(), QSize(465, 321));
    q->cmd_bearbeite_DS->click();
    for (QLineEdit *feld : {q->VK_GESAMT_netto, q->VK_GESAMT, q->Absender_Ort, q->Datum,
                            q->MwSt_Satz, q->Absender_Name, q->Empfaenger_Name})
        this->ziehen(feld, QPoint(-3, 7));

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(Quittung::standard_frage, forms::vbNo, Quittung::standard_titel);
    q->cmd_loesche_DS->click();
    EXPECT_TRUE(q->bearbeitung());
    EXPECT_EQ(q->txt_logo->text(), datei);

    dialoge.expectMessage(Quittung::standard_frage, forms::vbYes, Quittung::standard_titel);
    q->cmd_loesche_DS->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_FALSE(q->bearbeitung());
    EXPECT_EQ(q->txt_logo->text(), "");
    EXPECT_EQ(q->Image1->pixmap().toImage(), quittung::standardbild());
    EXPECT_EQ(q->picSource->size(), QSize(465, 321));
    EXPECT_EQ(q->CmbFontSize->currentText(), "12");
    EXPECT_EQ(q->MwSt_Satz->font().pointSize(), 12);
    const int runter = 105; // 7 pixels
    EXPECT_EQ(this->platz(q->VK_GESAMT_netto), QPoint(4995, 255 + runter));
    EXPECT_EQ(this->platz(q->VK_GESAMT), QPoint(4995, 975 + runter));
    EXPECT_EQ(this->platz(q->Absender_Ort), QPoint(1800, 3135 + runter));
    EXPECT_EQ(this->platz(q->Datum), QPoint(5280, 3135 + runter));
    EXPECT_EQ(this->platz(q->MwSt_Satz), QPoint(3360, 600));
    EXPECT_EQ(this->platz(q->Empfaenger_Name), QPoint(120, 2580));
    EXPECT_EQ(this->platz(q->Absender_Name), QPoint(120, 1980));
    EXPECT_EQ(this->wert("txt_logo", "Text"), "");
    EXPECT_EQ(this->wert("CmbFontSize", "Text"), "12");
    EXPECT_EQ(this->wert("Datum", "Top"), QString::number(3135 + runter));
}

// Choosing a picture: cancelling or the same picture changes nothing; No keeps the outside path;
// Yes copies it below the program folder as Quittung_Logo_<company>.jpg and the area takes its
// whole size.
TYPED_TEST(QuittungLayout, BildWaehlenUndKopieren)
{
    QTemporaryDir ordner;
    QImage eigenes(400, 300, QImage::Format_RGB32);
    eigenes.fill(Qt::blue);
    const QString datei = ordner.filePath(QStringLiteral("block.jpg"));
    ASSERT_TRUE(eigenes.save(datei, "PNG")); // the content decides, not the name
    Quittung *q = forms::instance<Quittung>();
    q->cmd_bearbeite_DS->click();

    forms::ScriptedDialogs dialoge;
    dialoge.expectOpenFile(QString());
    q->cmd_suche_Bild->click();
    EXPECT_EQ(q->txt_logo->text(), "");

    dialoge.expectOpenFile(datei);
    dialoge.expectMessage(Quittung::kopier_frage, forms::vbNo);
    q->cmd_suche_Bild->click();
    EXPECT_EQ(q->txt_logo->text(), datei);
    EXPECT_EQ(q->Image1->pixmap().size(), QSize(400, 300));

    // A file that holds no picture: told, and the earlier choice stays.
    const QString kaputt = ordner.filePath(QStringLiteral("kaputt.jpg"));
    QFile f(kaputt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein Bild");
    f.close();
    dialoge.expectOpenFile(kaputt);
    dialoge.expectMessage(QStringLiteral("Die gewählte Datei enthält kein lesbares Bild."),
                          forms::vbOK, Quittung::titel);
    q->cmd_suche_Bild->click();
    EXPECT_EQ(q->txt_logo->text(), datei);
    EXPECT_EQ(q->Image1->pixmap().size(), QSize(400, 300));

    dialoge.expectOpenFile(datei); // the same picture again: no question
    q->cmd_suche_Bild->click();
    EXPECT_EQ(q->txt_logo->text(), datei);

    q->txt_logo->clear();
    dialoge.expectOpenFile(datei);
    dialoge.expectMessage(Quittung::kopier_frage, forms::vbYes);
    q->cmd_suche_Bild->click();
    EXPECT_TRUE(dialoge.verify());
    const QString kopie =
        ini::programFolder() + QStringLiteral("/data/Druckformulare/pics/Quittung_Logo_1.jpg");
    EXPECT_EQ(q->txt_logo->text(), kopie);
    EXPECT_EQ(QImage(kopie).size(), QSize(400, 300));
    EXPECT_EQ(q->picSource->width(), 465); // stretched during editing, to the window's width

    q->cmd_SPEICHERN->click();
    EXPECT_EQ(this->wert("txt_logo", "Text"), kopie);
    q->Unload();
    q = forms::instance<Quittung>();
    EXPECT_EQ(q->picSource->size(), QSize(465, 321));
}

// --- Printing -------------------------------------------------------------------------------

// The picture of the page's first image, extracted by pdfimages.
QImage quittung_pdf_bild(const QString &pdf, const QString &ordner)
{
    const QString praefix = ordner + QStringLiteral("/bild");
    pdfwerkzeug::starte(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, praefix});
    return QImage(praefix + QStringLiteral("-000.png"));
}

// The layout's database, with a test printer installed.
template<typename Art> class QuittungDruck : public QuittungLayout<Art>
{
protected:
    QTemporaryDir ordner;
    QString pdf = ordner.filePath(QStringLiteral("quittung.pdf"));
    printing::PdfTestPrinter drucker {QStringLiteral("Quittungsdrucker"), pdf};
};

TYPED_TEST_SUITE(QuittungDruck, Datenbankarten, Artname);

// A printer that refuses the receipt is reported to the cashier.
TYPED_TEST(QuittungDruck, DruckfehlerWirdGemeldet)
{
    printing::PdfTestPrinter kaputt {QStringLiteral("Kaputt"),
                                     QStringLiteral("/nonexistent/quittung.pdf")};
    Quittung *q = forms::instance<Quittung>();
    q->Combo_Drucker_Auswahl->setCurrentText(QStringLiteral("Kaputt"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(Quittung::nicht_gedruckt, forms::vbOK, Quittung::titel);
    q->cmd_drucken->click();
    EXPECT_TRUE(dialoge.verify());
    q->Unload();
}

// The receipt area is printed as one picture at its own size at the page's top-left corner,
// with the background picture, or on white when that is switched off; the fields are in it.
TYPED_TEST(QuittungDruck, DerBelegbereichKommtAlsEinBildAufDieSeite)
{
    Quittung *q = forms::instance<Quittung>();
    q->beleg_fuellen({QStringLiteral("Meier"), QStringLiteral("19"), QStringLiteral("7"),
                      QStringLiteral("2,52"), QStringLiteral("Papeterie Huber"),
                      QStringLiteral("Dresden")});
    q->Combo_Drucker_Auswahl->setCurrentText(QStringLiteral("Quittungsdrucker"));
    const QString vorher = Public::aktueller_drucker();

    for (bool ohne_bild : {false, true}) {
        SCOPED_TRACE(ohne_bild ? "ohne Hintergrund" : "mit Hintergrund");
        QFile::remove(this->pdf);
        q->Check_disable_print_Background_picture->setChecked(ohne_bild);
        q->cmd_drucken->click();
        ASSERT_TRUE(QFile::exists(this->pdf));
        EXPECT_EQ(pdfwerkzeug::qpdfCheck(this->pdf).exitCode, 0);
        EXPECT_EQ(pdfwerkzeug::starte(QStringLiteral("qpdf"),
                                      {QStringLiteral("--show-npages"), this->pdf})
                      .ausgabe.trimmed(),
                  "1");
        EXPECT_EQ(pdfwerkzeug::bilder(this->pdf), 1);
        QTemporaryDir bilder;
        const QImage gedruckt = quittung_pdf_bild(this->pdf, bilder.path());
        ASSERT_EQ(gedruckt.size(), QSize(465, 321));
        EXPECT_FALSE(q->Image1->isHidden()) << "the picture is shown again after the capture";
        EXPECT_EQ(q->Picture_zum_drucken->pixmap().size(), QSize(465, 321));

        // A point of the "von" line of the picture; a point inside the gross total's text.
        const QColor linie = gedruckt.pixelColor(200, 150);
        EXPECT_EQ(linie == QColor(Qt::white), ohne_bild) << linie.name().toStdString();
        bool text_da = false;
        const QRect summe = q->VK_GESAMT->geometry();
        for (int x = summe.left(); x <= summe.right() && !text_da; ++x)
            for (int y = summe.top(); y <= summe.bottom() && !text_da; ++y)
                text_da = gedruckt.pixelColor(x, y).lightness() < 100;
        EXPECT_TRUE(text_da);
    }
    EXPECT_EQ(Public::aktueller_drucker(), vorher);
}

// The chosen printer when it is installed; the empty entry or a printer that is gone: the
// program's current printer.
TYPED_TEST(QuittungDruck, ZieldruckerIstDerGewaehlteOderDerAktuelle)
{
    EXPECT_EQ(quittung::zieldrucker(QStringLiteral("Quittungsdrucker")), "Quittungsdrucker");
    EXPECT_EQ(quittung::zieldrucker(QString()), Public::aktueller_drucker());
    EXPECT_EQ(quittung::zieldrucker(QStringLiteral("Kyocera FS-1020")),
              Public::aktueller_drucker());
}

// The printer choice lists the installed printers, starts with the stored name and is stored
// when the window closes.
TYPED_TEST(QuittungDruck, DruckerwahlKommtAusDerConfigIniUndGehtDorthinZurueck)
{
    Public::config_ini_schreiben(quittung::kategorie, quittung::drucker_schluessel,
                                 QStringLiteral("Quittungsdrucker"));
    Quittung *q = forms::instance<Quittung>();
    EXPECT_GE(q->Combo_Drucker_Auswahl->findText(QStringLiteral("Quittungsdrucker")), 1);
    EXPECT_EQ(q->Combo_Drucker_Auswahl->itemText(0), "");
    EXPECT_EQ(q->Combo_Drucker_Auswahl->currentText(), "Quittungsdrucker");
    q->Combo_Drucker_Auswahl->setCurrentText(QString());
    q->Unload();
    EXPECT_EQ(Public::config_ini_lesen(quittung::kategorie, quittung::drucker_schluessel), "");
}

// --- From the payment window ------------------------------------------------------------------

class QuittungScannerport : public shell::ScannerQuelle
{
public:
    void schliessen() override { offen_ = false; }
    bool offen() const override { return offen_; }
    void senden(const QByteArray &bytes) { Q_EMIT empfangen(bytes); }

private:
    bool offen_ = true;
};

class QuittungKasse : public ProgrammFenster
{
protected:
    void SetUp() override
    {
        ProgrammFenster::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        ini("Kasse", "txt_ScannerCOMport", QStringLiteral("3"));
        shell::scanner_fabrik_registrieren([this](const shell::ScannerEinstellungen &) {
            auto port = std::make_unique<QuittungScannerport>();
            scanner = port.get();
            return port;
        });
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                     "VK, VK_brutto, MwST_Satz, Hauptlager) VALUES "
                                     "('4006381333931', 'AR000001', 'Cola 0,5 l', 1.26, 1.5, 19, "
                                     "'Lager 1')")),
                  QString());
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                     "VK, VK_brutto, MwST_Satz, Hauptlager) VALUES "
                                     "('4000000000071', 'AR000002', 'Brot', 1, 1.07, 7, "
                                     "'Lager 1')")),
                  QString());
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Name2, Strasse, PLZ, Ort) "
                                     "VALUES (1001, 'Meier', 'Bäckerei', 'Ringstr. 2', '01067', "
                                     "'Dresden')")),
                  QString());
    }

    void TearDown() override
    {
        shell::scanner_fabrik_registrieren({});
        ProgrammFenster::TearDown();
    }

    QPointer<QuittungScannerport> scanner;
};

struct QuittungVerkauf
{
    int stueck;
    const char *kunde_nr; // "" keeps the walk-in customer
    const char *gegeben;
    const char *rechnungsnummer;
    const char *summe;
    const char *empfaenger;
    bool mit_brot; // a second line at the reduced rate
    const char *mwst;
    int tag; // days after New Year's night
    const char *datum;
};

// "Quittung": after the booking the receipt form is filled from the sale and the company and
// stays open on its own while the till is cleared at once. A second sale, the next day, fills the
// open window again with its own date.
TEST_F(QuittungKasse, ZahlungsfensterFuelltDieQuittungUndSchliesstSofort)
{
    QDateTime jetzt = Feste_uhr::neujahr();
    uhr::setzen([&jetzt] { return jetzt; });
    const auto uhr_zurueck = qScopeGuard([] { uhr::setzen({}); });
    Start_Form *haupt = starten();
    QAction *eintrag = haupt->menu(QStringLiteral("Menu_Kasse"));
    ASSERT_TRUE(eintrag && eintrag->isEnabled());
    eintrag->trigger();
    ASSERT_TRUE(forms::isInstanceLoaded<Kasse>());
    Kasse *k = forms::instance<Kasse>();
    ASSERT_TRUE(scanner);

    const QuittungVerkauf verkaeufe[] = {
        {2, "1001", "5,00", "1", "3,00", "Meier", false, "19", 0, "01.01.2027"},
        // The walk-in customer shows no name; every rate of the sale is shown, not the last
        // line's.
        {1, "", "3,00", "2", "2,57", "", true, "19 / 7", 1, "02.01.2027"},
    };
    for (const QuittungVerkauf &v : verkaeufe) {
        SCOPED_TRACE(v.rechnungsnummer);
        jetzt = Feste_uhr::neujahr().addDays(v.tag);
        for (int i = 0; i < v.stueck; ++i)
            scanner->senden("4006381333931\r\n");
        if (v.mit_brot)
            scanner->senden("4000000000071\r\n");
        if (*v.kunde_nr) {
            QLineEdit *name = k->txtFields(kasse::f_Kunde);
            QTest::keyClicks(name, QLatin1String(v.kunde_nr));
            QTest::keyClick(name, Qt::Key_Return);
        }
        bool quittung_offen_beim_abschluss = false;
        {
            forms::ModalHookGuard hook([&](forms::Form &form) {
                auto &z = dynamic_cast<Kasse_Zahlung &>(form);
                z.Combo_Kasse_Zahlung_Druck_art->setCurrentText(QStringLiteral("Quittung"));
                z.txt_gegeben->setText(QLatin1String(v.gegeben));
                z.cmd_drucken->click();
                quittung_offen_beim_abschluss = forms::isInstanceLoaded<Quittung>();
            });
            QWidget *fokus = QApplication::focusWidget();
            ASSERT_NE(fokus, nullptr);
            QTest::keyClick(fokus, Qt::Key_F12);
        }
        EXPECT_TRUE(dialoge.verify());
        EXPECT_TRUE(quittung_offen_beim_abschluss);
        ASSERT_TRUE(forms::isInstanceLoaded<Quittung>());
        Quittung *q = forms::instance<Quittung>();
        EXPECT_TRUE(q->Visible());
        EXPECT_FALSE(q->isShownModal());
        EXPECT_TRUE(q->isWindow());
        EXPECT_EQ(q->Uebergabe_fenster, "Kasse");
        EXPECT_EQ(q->Rechnungsnummer->text(), QLatin1String(v.rechnungsnummer));
        EXPECT_EQ(q->VK_GESAMT->text(), QLatin1String(v.summe));
        EXPECT_EQ(q->Empfaenger_Name->text(), QLatin1String(v.empfaenger));
        EXPECT_EQ(q->MwSt_Satz->text(), QLatin1String(v.mwst));
        EXPECT_EQ(q->Absender_Name->text(), "Papeterie Huber");
        EXPECT_EQ(q->Absender_Ort->text(), "Dresden");
        EXPECT_EQ(q->Datum->text(), QLatin1String(v.datum)); // the program clock's day
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Rechnung_Datum FROM Rechnung "
                                                           "WHERE Rechnung_Nr = ")
                                            + QLatin1String(v.rechnungsnummer))
                      .left(10),
                  QLatin1String(v.datum));
        EXPECT_EQ(q->VK_GESAMT_netto->text(), "");
        EXPECT_FALSE(forms::isInstanceLoaded<Kasse_Zahlung>());
        EXPECT_EQ(k->artikelposition(), 1);
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT Zahlung_Art FROM Rechnung WHERE Rechnung_Nr = ")
                      + QLatin1String(v.rechnungsnummer)),
                  "BAR");
    }
    forms::instance<Quittung>()->Unload();
    EXPECT_FALSE(forms::isInstanceLoaded<Quittung>());
    EXPECT_TRUE(forms::isInstanceLoaded<Kasse>());
}

// Opened for the layout from the settings, the window is modal and empty but for the date.
TEST_F(QuittungKasse, ZumLayoutModalUndLeer)
{
    starten();
    QStringList texte;
    bool modal = false;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &q = dynamic_cast<Quittung &>(form);
            modal = q.isShownModal();
            for (std::size_t i = 0; i < quittung::felder.size(); ++i)
                texte << q.feld(int(i))->text();
            EXPECT_EQ(q.Uebergabe_fenster, "");
            q.Unload();
        });
        kasse::quittung_layout_bearbeiten();
    }
    EXPECT_TRUE(modal);
    EXPECT_EQ(texte,
              (QStringList {"", "", "", text::dateText(QDate::currentDate()), "", "", "", ""}));
    EXPECT_FALSE(forms::isInstanceLoaded<Kasse>());
}

} // namespace quittung_test
