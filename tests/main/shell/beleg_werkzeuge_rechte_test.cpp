#include "main/customers/Kundenverwaltung.h"
#include "main/documents/beleg_werkzeuge.h"
#include "tests/main/shell/programmfenster_test.h"

#include <gtest/gtest.h>

namespace {

class BelegwerkzeugRechte : public ProgrammFenster
{
};

// In the running program the document windows' side tools make the checks of the target
// window's own menu entry: a refused right opens nothing, a granted one opens the window.
TEST_F(BelegwerkzeugRechte, SeitenwerkzeugePruefenDasRechtDesZielfensters)
{
    Start_Form *haupt = starten();
    ASSERT_TRUE(dialoge.verify());
    QStringList rechte;
    bool erlaubt = false;
    haupt->pruefumgebung.recht = [&](const QString &recht) {
        rechte << recht;
        return erlaubt;
    };
    belege::kunde_oeffnen(1);
    belege::artikel_oeffnen(QStringLiteral("A-1"));
    belege::rechnungen_des_kunden(QStringLiteral("Meier"));
    EXPECT_EQ(
        rechte,
        (QStringList {QStringLiteral("PW_Kundenverwaltung"), QStringLiteral("PW_Artikelverwaltung"),
                      QStringLiteral("PW_Rechnungsverwaltung")}));
    EXPECT_EQ(shell::geladenes_fenster(QStringLiteral("KundenVerwaltung")), nullptr);
    EXPECT_EQ(shell::geladenes_fenster(QStringLiteral("Artikelverwaltung")), nullptr);
    EXPECT_EQ(shell::geladenes_fenster(QStringLiteral("Rechnungsverwaltung")), nullptr);

    erlaubt = true;
    belege::kunde_oeffnen(1);
    EXPECT_NE(shell::geladenes_fenster(QStringLiteral("KundenVerwaltung")), nullptr);
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
