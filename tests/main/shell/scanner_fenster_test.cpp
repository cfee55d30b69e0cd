// Scans through the main window's scanner port into the counter sale and the purchase order: a
// scan ends with its terminator, so the window acts on it as on a typed code and Return.

#include "main/articles/Artikelsuche.h"
#include "main/purchasing/Bestellung.h"
#include "main/purchasing/Lieferantensuche.h"
#include "main/sales/Lagerverkauf.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/shell/scanner.h"
#include "tests/main/shell/programmfenster_test.h"

#include <QAction>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using namespace lagerverkauf;

// The scanner's port: the bytes a test sends arrive as the device's would.
class Testscanner : public shell::ScannerQuelle
{
public:
    void schliessen() override { offen_ = false; }
    bool offen() const override { return offen_; }
    void senden(const QByteArray &bytes) { Q_EMIT empfangen(bytes); }

private:
    bool offen_ = true;
};

class ScannerFenster : public ProgrammFenster
{
protected:
    void SetUp() override
    {
        ProgrammFenster::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        ini("Kasse", "txt_ScannerCOMport", QStringLiteral("3"));
        shell::scanner_fabrik_registrieren([this](const shell::ScannerEinstellungen &) {
            auto port = std::make_unique<Testscanner>();
            scanner = port.get();
            return port;
        });
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                     "VK, VK_brutto, MwST_Satz, Hauptlager, Bestand) VALUES "
                                     "('4006381333931', 'AR000001', 'Cola 0,5 l', 1.26, 1.5, 19, "
                                     "'Lager 1', 100)")),
                  QString());
    }

    void TearDown() override
    {
        if (forms::isInstanceLoaded<Lagerverkauf>())
            forms::instance<Lagerverkauf>()->verkaufstabelle_loeschen();
        shell::scanner_fabrik_registrieren({});
        ProgrammFenster::TearDown();
    }

    // The window of the menu entry, opened in the running main window.
    template<typename Fenster> Fenster *oeffnen(const char *menu)
    {
        Start_Form *haupt = starten();
        QAction *eintrag = haupt->menu(QString::fromLatin1(menu));
        EXPECT_TRUE(eintrag && eintrag->isEnabled());
        if (!eintrag)
            return nullptr;
        eintrag->trigger();
        EXPECT_TRUE(forms::isInstanceLoaded<Fenster>());
        return forms::isInstanceLoaded<Fenster>() ? forms::instance<Fenster>() : nullptr;
    }

    QPointer<Testscanner> scanner;
};

// The counter sale takes the scanned article at once: no extra Return.
TEST_F(ScannerFenster, LagerverkaufNimmtDenGescanntenArtikel)
{
    auto *lv = oeffnen<Lagerverkauf>("Menu_Lagerverkauf");
    ASSERT_NE(lv, nullptr);
    ASSERT_TRUE(scanner);
    lv->cmd_verkaufmaske_aktivieren->click();
    scanner->senden("4006381333931\r\n");
    EXPECT_EQ(lv->txtFields(f_Bezeichnung)->text(), QStringLiteral("Cola 0,5 l"));
    EXPECT_EQ(lv->txtFields(f_EAN)->text(), QStringLiteral("4006381333931"));
    EXPECT_EQ(lv->txtFields(f_VK_brutto)->text(), QStringLiteral("1.50"));
    EXPECT_FALSE(lv->ARTIKEL_ID.isEmpty());
    EXPECT_TRUE(dialoge.verify());
}

// The purchase order puts the code into its code box, never the name, and takes the article
// as a line with the typed quantity; a code no article has opens the search with it.
TEST_F(ScannerFenster, BestellungNimmtDenGescanntenArtikelAlsZeile)
{
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Lieferanten (Lieferant_Nr, Name) VALUES ('L1', "
                                 "'Getränke Nord')")),
              QString());
    auto *b = oeffnen<Bestellung>("Menu_Bestellung");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(scanner);
    {
        forms::ModalHookGuard hook([](forms::Form &form) {
            dynamic_cast<Lieferantensuche &>(form).cmd_uebernehmen_Click();
        });
        b->cmd_neu_DS_Click();
    }
    b->txtFields(3)->setText(QStringLiteral("6"));
    scanner->senden("4006381333931\r\n");
    ASSERT_EQ(b->Anzahl_Positionen, 1);
    QStringList zeile;
    for (int spalte = 2; spalte <= 5; ++spalte)
        zeile << b->MSHFlexGrid1->TextMatrix(1, spalte);
    EXPECT_EQ(zeile,
              (QStringList {QStringLiteral("6"), QStringLiteral("4006381333931"),
                            QStringLiteral("AR000001"), QStringLiteral("Cola 0,5 l")}));
    EXPECT_TRUE(b->txtFields(2)->text().isEmpty());

    scanner->senden("4999999999999\r\n");
    EXPECT_EQ(b->Anzahl_Positionen, 1);
    ASSERT_TRUE(forms::isInstanceLoaded<Artikelsuche>());
    EXPECT_EQ(forms::instance<Artikelsuche>()->txt_Suchstring->text(),
              QStringLiteral("4999999999999"));
    EXPECT_TRUE(b->txtFields(2)->text().isEmpty());
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
