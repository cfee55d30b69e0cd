#include "main/contacts/Terminbuch.h"
#include "main/contacts/Ticketverwaltung.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kontaktbereiche.h"
#include "main/shell/taskleiste.h"
#include "tests/main/shell/programmfenster_test.h"

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace termin_uebergabe_test {

class TerminUebergabe : public ProgrammFenster
{
protected:
    // Stores the customer, starts the program and shows him in the customer window.
    Kundenverwaltung *kunde_zeigen(const QString &einfuegen, qint64 &id)
    {
        EXPECT_EQ(Public::Datenbank_schreiben(einfuegen), QString());
        id = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden")).toLongLong();
        starten();
        Kundenverwaltung *k = kunden::kundenverwaltung_oeffnen();
        if (k)
            k->erweiterte_suche({id});
        return k;
    }

    forms::ScriptedDialogs dialoge;
};

// "Neuen Termin" of the customer window starts an appointment for the shown customer; the tab
// "Kunde" of the appointment book shows it again and hands it back to the customer window.
TEST_F(TerminUebergabe, NeuerTerminDesGezeigtenKundenUndZurueck)
{
    qint64 id = 0;
    Kundenverwaltung *k = kunde_zeigen(
        QStringLiteral("INSERT INTO Kunden (Name, Anrede, Ort, Tel1) VALUES ('Meier', 'Herr', "
                       "'Dresden', '0351123')"),
        id);
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->termine->cmd_neu_termin->isEnabled());
    k->termine->cmd_neu_termin->click();

    ASSERT_TRUE(forms::isInstanceLoaded<Terminbuch>());
    Terminbuch *t = forms::instance<Terminbuch>();
    EXPECT_TRUE(t->Visible());
    EXPECT_EQ(t->zustand(), Terminbuch::Zustand::NEU);
    EXPECT_EQ(t->feld(107), QStringLiteral("Meier"));
    EXPECT_EQ(t->feld(7), QStringLiteral("Meier"));
    EXPECT_EQ(t->feld(114), QStringLiteral("0351123"));
    EXPECT_EQ(t->kunden_id(), id);
    t->txtFields(0, QStringLiteral("Beratung"));
    t->cmd_SPEICHERN->click();
    ASSERT_EQ(t->zustand(), Terminbuch::Zustand::RUHE);
    EXPECT_EQ(
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Name1 FROM Terminkalender WHERE Ku_ID = ")
                                  + QString::number(id)),
        QStringLiteral("Meier"));

    // the listed appointment's customer on the tab "Kunde", handed back with a changed town
    t->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(t->feld(111), QStringLiteral("Dresden"));
    EXPECT_EQ(t->cmd_Kunde_bearbeiten->text(), QStringLiteral("bearbeiten"));
    t->txtFields(111, QStringLiteral("Pirna"));
    t->cmd_Kunde_bearbeiten->click();
    EXPECT_EQ(k->ID_Nummer->text(), QString::number(id));
    EXPECT_EQ(k->txtFields(4)->text(), QStringLiteral("Pirna"));
    EXPECT_TRUE(dialoge.verify());
}

// "Neuen Termin" asks for the appointment book's right as its menu entry does: refused, the
// book stays closed.
TEST_F(TerminUebergabe, NeuerTerminPrueftDasRecht)
{
    qint64 id = 0;
    Kundenverwaltung *k =
        kunde_zeigen(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Meier')"), id);
    ASSERT_NE(k, nullptr);
    Mitarbeiter::MA_angemeldet = false; // logged off meanwhile
    dialoge.expectMessage(QStringLiteral("Es ist kein Mitarbeiter angemeldet. Bitte melden Sie "
                                         "sich zuerst über Ihren Mitarbeiter-Reiter an."),
                          forms::vbOK, QStringLiteral("Keine Berechtigung"));
    k->termine->cmd_neu_termin->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_FALSE(forms::isInstanceLoaded<Terminbuch>());
}

// Both contact windows have their task-bar button while open; the ticket window comes back in
// the place it was closed in and takes its search column from the stored settings.
TEST_F(TerminUebergabe, TaskknopfPlatzUndSuchspalte)
{
    Start_Form *haupt = starten();
    Public::config_db_speichern(QStringLiteral("Ticketverwaltung"),
                                QStringLiteral("Combo_suche_in_Spalte"), QStringLiteral("Text"),
                                QStringLiteral("Ort"));
    for (const auto &[menue, fenster] : {std::pair {"Mnu_terminbuch", "Terminbuch"},
                                         std::pair {"Mnu_Tickets", "Ticketverwaltung"}}) {
        haupt->menu(QString::fromLatin1(menue))->trigger();
        EXPECT_TRUE(haupt->taskleiste->fensternamen().contains(QString::fromLatin1(fenster)))
            << fenster;
        module_schliessen();
        EXPECT_FALSE(haupt->taskleiste->fensternamen().contains(QString::fromLatin1(fenster)))
            << fenster;
    }

    haupt->menu(QStringLiteral("Mnu_Tickets"))->trigger();
    Ticketverwaltung *t = forms::instance<Ticketverwaltung>();
    EXPECT_EQ(t->Combo_suche_in_Spalte->currentText(), QStringLiteral("Ort"));
    QWidget *rahmen = t->container();
    ASSERT_NE(rahmen, nullptr);
    rahmen->setGeometry(30, 20, 420, 300);
    const QRect platz = rahmen->geometry();
    module_schliessen();
    haupt->menu(QStringLiteral("Mnu_Tickets"))->trigger();
    ASSERT_NE(forms::instance<Ticketverwaltung>()->container(), nullptr);
    EXPECT_EQ(forms::instance<Ticketverwaltung>()->container()->geometry(), platz);
    EXPECT_TRUE(dialoge.verify());
}

} // namespace termin_uebergabe_test
