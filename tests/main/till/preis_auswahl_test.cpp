/*
 * Runs the price finding against a freshly filled test database and checks what the cashier's
 * choice in the price window leaves behind. A hook answers the modal window from inside the call,
 * so choosing a row, typing an own price, closing and switching the unit all happen before
 * artikel_preise_ermitteln returns. The outcome is read from the global Preis_Auswahl_ values,
 * which keep their content from one call to the next within a test.
 */
#include "main/core/preisfindung.h"
#include "main/till/preis_auswahl.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/main/core/preis_tabellen.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>

using namespace Public;

namespace {

// sendEvent delivers synchronously, so the window has reacted by the time this returns. The event
// carries a key code but no text, so a field's content has to be set separately.
void taste(QWidget *ziel, int key, QEvent::Type art = QEvent::KeyPress)
{
    QKeyEvent ereignis(art, key, Qt::NoModifier);
    QApplication::sendEvent(ziel, &ereignis);
}

class PreisAuswahl : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        JetTestdatenbank::SetUp();
        // A fatal failure or skip in the base SetUp only leaves that function, so this one has to
        // stop by itself before it touches the database.
        if (testenv::basis_abgebrochen())
            return;
        preis_tabellen_anlegen();
        ausfuehren(
            QStringLiteral("INSERT INTO Artikel (VK, VK_brutto, MwST_Satz, VK2, VPE1, VPE1_Menge, "
                           "VPE1_VK_brutto) VALUES (12, 14.28, 19, 11, 'Karton', 10, 1.5)"));
        ausfuehren(QStringLiteral("INSERT INTO Kunden (Name, Preisgruppe) VALUES ('Meier', 2)"));
        // The offer runs from yesterday to tomorrow, so it stays valid even if midnight passes
        // during the test.
        ausfuehren(QStringLiteral("INSERT INTO Artikel_Angebotpreise (Art_ID, Menge_verfügbar, "
                                  "vkNetto1, vkBrutto1, Angebot_Datum_Start, Angebot_Datum_Ende) "
                                  "VALUES (1, 3, 10.5, 12.5, #%1#, #%2#)")
                       .arg(QDate::currentDate().addDays(-1).toString(Qt::ISODate),
                            QDate::currentDate().addDays(1).toString(Qt::ISODate)));
        till::preisauswahl_einrichten();
    }
    void TearDown() override
    {
        // The registration outlives the fixture object, so it is emptied here before the next
        // test.
        preisauswahl_registrieren({});
        JetTestdatenbank::TearDown();
    }

    // The price finding for the article above, the window answered by the hook.
    void ermitteln(const std::function<void(Preis_auswahl &)> &kassierer,
                   const QString &vpe = QStringLiteral("Stück"))
    {
        // The guard must exist before the call below, which does not return until the modal window
        // is answered.
        forms::ModalHookGuard hook(
            [&](forms::Form &form) { kassierer(dynamic_cast<Preis_auswahl &>(form)); });
        artikel_preise_ermitteln(QStringLiteral("1"), vpe, QStringLiteral("12"),
                                 QStringLiteral("14.28"), QString(), QStringLiteral("1"),
                                 QStringLiteral("1"));
    }

    // Gives one text per listed price, such as "2 VK 2 11.00/13.09". The own-price panel at index
    // 7 is not included.
    static QStringList zeilen(Preis_auswahl &f)
    {
        QStringList text;
        for (int k = 0; k < f.zeilenanzahl(); ++k)
            text << f.Label_PreisNR(k)->text() + QLatin1Char(' ')
                    + f.Label_Preis_Bezeichnung(k)->text() + QLatin1Char(' ')
                    + f.Label_netto(k)->text() + QLatin1Char('/') + f.Label_brutto(k)->text();
        return text;
    }
};

TEST_F(PreisAuswahl, ZeigtDiePreiseUndNimmtEineZeile)
{
    QStringList gesehen;
    QString kunde;
    QString eigeneNummer;
    ermitteln([&](Preis_auswahl &f) {
        gesehen = zeilen(f);
        kunde = f.lbl_akuellekunde->text();
        // The own-price panel is numbered after the listed rows: three prices make it 4.
        eigeneNummer = f.Label_PreisNR(7)->text();
        taste(f.cmd_uebernehmen(0), Qt::Key_5); // no such row: nothing
        EXPECT_TRUE(f.isLoaded());
        taste(f.cmd_uebernehmen(0), Qt::Key_2);
    });
    EXPECT_EQ(gesehen,
              (QStringList {"1 Standard VK: 12.00/14.28", "2 VK 2 11.00/13.09",
                            "3 Angebotspreis 10.50/12.50"}));
    EXPECT_EQ(kunde, QStringLiteral("Meier"));
    EXPECT_EQ(eigeneNummer, QStringLiteral("4"));
    EXPECT_EQ(Preis_Auswahl_netto, QStringLiteral("11.00"));
    EXPECT_EQ(Preis_Auswahl_brutto, QStringLiteral("13.09"));
    EXPECT_EQ(Preis_Auswahl_VPE, QStringLiteral("Stück"));
}

TEST_F(PreisAuswahl, EigenerPreisUndSchliessen)
{
    QString brutto;
    ermitteln([&](Preis_auswahl &f) {
        f.txt_netto->setText(QStringLiteral("10"));
        // Setting the text sends no key event; the release makes the window work out the gross
        // price, 10 * 1.19 = 11.90.
        taste(f.txt_netto, Qt::Key_0, QEvent::KeyRelease);
        brutto = f.txt_brutto->text();
        taste(f.cmd_uebernehmen(0), Qt::Key_4); // the own-price panel's number
    });
    // The field shows a decimal comma, while the stored result below uses a point.
    EXPECT_EQ(brutto, QStringLiteral("11,90"));
    EXPECT_EQ(Preis_Auswahl_netto, QStringLiteral("10.00"));
    EXPECT_EQ(Preis_Auswahl_brutto, QStringLiteral("11.90"));

    ermitteln([](Preis_auswahl &f) {
        f.txt_netto->clear();
        taste(f.txt_netto, Qt::Key_Backspace, QEvent::KeyRelease);
        f.cmd_uebernehmen(7)->click();
    });
    EXPECT_EQ(Preis_Auswahl_netto, QStringLiteral("0.00"));
    EXPECT_EQ(Preis_Auswahl_brutto, QStringLiteral("0.00"));
    EXPECT_EQ(Preis_Auswahl_VPE, QStringLiteral("Stück"));

    ermitteln([](Preis_auswahl &f) { f.close(); });
    EXPECT_EQ(Preis_Auswahl_netto, QStringLiteral("0.00"));
    EXPECT_EQ(Preis_Auswahl_brutto, QStringLiteral("0.00"));
    // The run before left "Stück" here, so the empty unit shows that closing resets it. It also
    // tells closing apart from accepting a price of 0.00.
    EXPECT_EQ(Preis_Auswahl_VPE, QString());
}

TEST_F(PreisAuswahl, EinheitWechseln)
{
    QStringList einheiten, karton, stueck;
    QString eigenerPreis;
    ermitteln([&](Preis_auswahl &f) {
        for (int i = 0; i < f.Combo_VPE->count(); ++i)
            einheiten << f.Combo_VPE->itemText(i);
        // The window opens on "Stück", so index 0 is a real change and triggers the refill.
        f.Combo_VPE->setCurrentIndex(0); // Karton
        karton = zeilen(f);
        eigenerPreis = f.txt_netto->text() + QLatin1Char('/') + f.txt_brutto->text();
        f.Combo_VPE->setCurrentIndex(1); // Stück
        stueck = zeilen(f);
        f.Combo_VPE->setCurrentIndex(0);
        f.cmd_uebernehmen(0)->click();
    });
    EXPECT_EQ(einheiten, (QStringList {"Karton", "Stück"}));
    // Ten pieces at 1.5 gross make 15.00, and 15.00 / 1.19 gives 12.61 net.
    EXPECT_EQ(karton, QStringList {"1 Karton 12.61/15.00"});
    EXPECT_EQ(eigenerPreis, QStringLiteral("12.61/15.00"));
    EXPECT_EQ(stueck.size(), 3);
    EXPECT_EQ(Preis_Auswahl_netto, QStringLiteral("12.61"));
    EXPECT_EQ(Preis_Auswahl_brutto, QStringLiteral("15.00"));
    EXPECT_EQ(Preis_Auswahl_VPE, QStringLiteral("Karton"));
}

} // namespace
