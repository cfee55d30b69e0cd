#include "main/contacts/Aktion_Status_zeigen.h"
#include "main/contacts/aktion_status.h"
#include "main/reports/DataReport_Aktion_Status_001.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/contacts/kontakttest.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace aktion_status_zeigen_test {

using namespace kontakttest;

template<typename Art> class AktionStatusFenster : public Kontaktdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        Kontaktdatenbank<Art>::daten_anlegen();
        this->einfuegen(QStringLiteral("Kunden"),
                        {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Anrede"),
                         QStringLiteral("Strasse"), QStringLiteral("PLZ"), QStringLiteral("Ort")},
                        {12, QStringLiteral("Bäckerei O'Neil"), QStringLiteral("Firma"),
                         QStringLiteral("Hauptstraße 5"), QStringLiteral("12345"),
                         QStringLiteral("Musterstadt")});
        this->einfuegen(QStringLiteral("Kunden"), {QStringLiteral("ID"), QStringLiteral("Name")},
                        {30, QStringLiteral("Zimmerei Holz")});
        this->einfuegen(QStringLiteral("Mandanten"),
                        {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("strasse"),
                         QStringLiteral("PLZ"), QStringLiteral("Ort"), QStringLiteral("Bild1")},
                        {1, QStringLiteral("Laden am Markt"), QStringLiteral("Marktplatz 1"),
                         QStringLiteral("54321"), QStringLiteral("Altstadt"),
                         QStringLiteral("/gibt/es/nicht.png")});
        this->protokoll_schalten(QStringLiteral("1"));
        Hauptfenster::AKT_MANDANT_ID = 1;
        Modul_Aktion_Status::aktion_status_protokollieren(0, 12, QStringLiteral("Brief an 12"));
        Hauptfenster::AKT_MANDANT_ID = 2;
        Modul_Aktion_Status::aktion_status_protokollieren(7, 12,
                                                          QStringLiteral("Rechnung erstellt"));
        Modul_Aktion_Status::aktion_status_protokollieren(0, 30, QStringLiteral("Zahlung gebucht"));
        // Never listed: no customer, and a customer that is gone.
        Modul_Aktion_Status::aktion_status_protokollieren(8, 0, QStringLiteral("nur Rechnung"));
        Modul_Aktion_Status::aktion_status_protokollieren(0, 99, QStringLiteral("Kunde gelöscht"));
        Hauptfenster::AKT_MANDANT_ID = 1;
    }

    void TearDown() override
    {
        if (forms::isInstanceLoaded<Aktion_Status_zeigen>())
            forms::instance<Aktion_Status_zeigen>()->Unload();
        Kontaktdatenbank<Art>::TearDown();
    }

    // The status column of the listed lines.
    static QStringList gezeigt(const Aktion_Status_zeigen &f)
    {
        QStringList s;
        const QAbstractItemModel *m = f.grdDataGrid->model();
        for (int z = 0; z < m->rowCount(); ++z)
            s << m->index(z, 3).data().toString();
        return s;
    }

    static QStringList status_in_tabelle()
    {
        QStringList s;
        for (const QString &z : Kontaktdatenbank<Art>::protokollzeilen())
            s << z.section(QLatin1Char('|'), 3);
        return s;
    }
};
TYPED_TEST_SUITE(AktionStatusFenster, Datenbankarten, Artname);

TYPED_TEST(AktionStatusFenster, ListetKundeAlleUndWechseltZumNeuenKunden)
{
    forms::ScriptedDialogs dialoge;
    Aktion_Status_zeigen *f = Aktion_Status_zeigen::fuer_kunde_zeigen(12);
    EXPECT_EQ(this->gezeigt(*f), (QStringList {"Brief an 12", "Rechnung erstellt"}));
    EXPECT_EQ(f->txt_Suchstring_KU_ID->text(), "12");
    EXPECT_EQ(f->txt_Suchstring_Re_Nr->text(), "0");
    EXPECT_TRUE(f->lbl_Aktion_Status_Protokoll->isHidden());

    f->Command1->click();
    EXPECT_EQ(this->gezeigt(*f),
              (QStringList {"Brief an 12", "Rechnung erstellt", "Zahlung gebucht"}));
    EXPECT_EQ(f->txt_Suchstring_KU_ID->text(), "12");
    f->cmd_aktuellen_Kunde_Rechnung_anzeigen->click();
    EXPECT_EQ(this->gezeigt(*f), (QStringList {"Brief an 12", "Rechnung erstellt"}));

    // Opened again from another window: the same window turns to that customer.
    EXPECT_EQ(Aktion_Status_zeigen::fuer_kunde_zeigen(30), f);
    EXPECT_EQ(f->txt_Suchstring_KU_ID->text(), "30");
    EXPECT_EQ(this->gezeigt(*f), (QStringList {"Zahlung gebucht"}));
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(AktionStatusFenster, LoeschtGenauDieAngezeigtenZeilen)
{
    forms::ScriptedDialogs dialoge;
    const QString frage = QStringLiteral(
        "Sollen alle sichtbaren Datensätze wirklich unwiederruflich gelöscht werden?");
    Aktion_Status_zeigen *f = Aktion_Status_zeigen::fuer_kunde_zeigen(30);
    dialoge.expectMessage(frage, forms::vbNo, QStringLiteral("Löschen bestätigen"));
    f->cmd_loesche_DS->click();
    EXPECT_EQ(this->status_in_tabelle().size(), 5);

    dialoge.expectMessage(frage, forms::vbYes, QStringLiteral("Löschen bestätigen"));
    f->cmd_loesche_DS->click();
    EXPECT_TRUE(this->gezeigt(*f).isEmpty());
    EXPECT_EQ(this->status_in_tabelle(),
              (QStringList {"Brief an 12", "Rechnung erstellt", "nur Rechnung", "Kunde gelöscht"}));

    // All customers shown: the lines the list does not show stay.
    f->Command1->click();
    dialoge.expectMessage(frage, forms::vbYes, QStringLiteral("Löschen bestätigen"));
    f->cmd_loesche_DS->click();
    EXPECT_EQ(this->status_in_tabelle(), (QStringList {"nur Rechnung", "Kunde gelöscht"}));
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(AktionStatusFenster, HinweisWennDasProtokollAusIst)
{
    forms::ScriptedDialogs dialoge;
    this->protokoll_schalten(QStringLiteral("0"));
    Aktion_Status_zeigen *f = Aktion_Status_zeigen::fuer_kunde_zeigen(12);
    EXPECT_FALSE(f->lbl_Aktion_Status_Protokoll->isHidden());
    EXPECT_EQ(this->gezeigt(*f).size(), 2);
}

TYPED_TEST(AktionStatusFenster, BerichtAlsBriefMitDenGezeigtenZeilen)
{
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("aktionen.pdf"));
    {
        DataReport_Aktion_Status_001 bericht;
        ASSERT_TRUE(aktion_status_liste::bericht_fuellen(
            bericht, 12, 1, aktion_status_liste::liste(12), QDate(2026, 12, 18)));
        ASSERT_TRUE(bericht.ExportReport(pdf));
    }
    const QString text = pdfwerkzeug::text(pdf).simplified();
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (const QString &teil : QStringList {
             QStringLiteral("Laden am Markt - Marktplatz 1 - 54321 Altstadt"),
             QStringLiteral("Bäckerei O'Neil"), QStringLiteral("Hauptstraße 5"),
             QStringLiteral("12345 Musterstadt"), QStringLiteral("Aktionen zu Kunde:"),
             QStringLiteral("Altstadt, 18.12.2026"), QStringLiteral("Datum Status"),
             heute + QStringLiteral(" Brief an 12"), heute + QStringLiteral(" Rechnung erstellt"),
             QStringLiteral("Mit freundlichen Grüßen Laden am Markt")})
        EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Zahlung gebucht")));

    // All customers: the recipient keeps its empty texts, every listed line is printed.
    {
        DataReport_Aktion_Status_001 bericht;
        ASSERT_TRUE(aktion_status_liste::bericht_fuellen(
            bericht, 0, 1, aktion_status_liste::liste(0), QDate(2026, 12, 18)));
        ASSERT_TRUE(bericht.ExportReport(pdf));
    }
    const QString alle = pdfwerkzeug::text(pdf).simplified();
    EXPECT_TRUE(alle.contains(QStringLiteral("Zahlung gebucht"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("Hauptstraße"))) << alle.toStdString();
}

} // namespace aktion_status_zeigen_test
