#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kunden_massenaenderung.h"
#include "main/customers/kunden_massenaenderung_fenster.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/customers/kundensuche_daten.h"

#include <QTest>

using namespace kunden;

namespace {

const QString frage_ende = QStringLiteral("\n\nLetzte Chance um abzubrechen... Jetzt abbrechen?");
const QString kennzeichen_frage =
    QStringLiteral("Das ändern des Kennzeichen aller selektierten Kunden per "
                   "Massendatenverarbeitung sollte gut überlegt werden!")
    + frage_ende;

template<typename Art> class Massentest : public kundensuchetest::Kundendaten<Art>
{
protected:
    void daten_anlegen() override
    {
        kundensuchetest::Kundendaten<Art>::daten_anlegen();
        ASSERT_TRUE(Public::Datenbank_schreiben(
                        QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Schnellkunde')"))
                        .isEmpty());
        schnellkunde = Public::Datenbank_Abfrage(
                           QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Schnellkunde'"))
                           .toLongLong();
    }

    void TearDown() override
    {
        kunden::kundenverwaltung_umgebung_setzen({});
        kundensuchetest::Kundendaten<Art>::TearDown();
    }

    // `spalte` of every customer by Ku_NR ("-" for the walk-in customer), NULL as "NULL".
    static QStringList werte(const char *spalte)
    {
        QStringList w;
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT Ku_NR, Name, ") + QLatin1String(spalte)
                                      + QStringLiteral(" FROM Kunden ORDER BY ID"));
        for (qint64 r = 0; r < rs.RecordCount(); ++r) {
            const QVariant nr = rs.value(r, 0), wert = rs.value(r, 2);
            w << (rs.value(r, 1).toString() == QLatin1String("Schnellkunde")
                      ? QStringLiteral("-")
                      : (nr.isNull() ? QStringLiteral("?") : nr.toString()))
                    + u'=' + (wert.isNull() ? QStringLiteral("NULL") : wert.toString());
        }
        return w;
    }

    qint64 schnellkunde = 0;
};

TYPED_TEST_SUITE(Massentest, Datenbankarten, Artname);

// The listed customers change, nobody else; the walk-in customer keeps its row even when listed.
TYPED_TEST(Massentest, AendertGenauDieGelistetenKunden)
{
    Kundenmassenaenderung a({this->id_von(1001), this->id_von(1005), this->schnellkunde});
    EXPECT_EQ(a.feld_setzen(QStringLiteral("Ort"), QStringLiteral("O'Hara; DROP TABLE Kunden")),
              Massenergebnis::ausgefuehrt);
    EXPECT_EQ(this->werte("Ort"),
              (QStringList {"1001=O'Hara; DROP TABLE Kunden", "1002=NULL", "1003=NULL", "?=NULL",
                            "1005=O'Hara; DROP TABLE Kunden", "-=NULL"}));

    EXPECT_EQ(a.feld_setzen(QStringLiteral("Preisgruppe"), QStringLiteral("03")),
              Massenergebnis::ausgefuehrt);
    EXPECT_EQ(this->werte("Preisgruppe").mid(0, 2), (QStringList {"1001=3", "1002=NULL"}));
    // Cut to the column's width, the same on both kinds.
    EXPECT_EQ(a.feld_setzen(QStringLiteral("Anrede"), QStringLiteral("Frau Doktor Professor")),
              Massenergebnis::ausgefuehrt);
    EXPECT_EQ(this->werte("Anrede").value(0), QStringLiteral("1001=Frau Dokto"));
    // The empty adviser clears it.
    EXPECT_EQ(a.feld_setzen(QStringLiteral("Kundenberater"), QString()),
              Massenergebnis::ausgefuehrt);
    EXPECT_EQ(this->werte("Kundenberater").value(0), QStringLiteral("1001="));
    EXPECT_EQ(this->werte("Kundenberater").value(2), QStringLiteral("1003=Anna"));
}

TYPED_TEST(Massentest, FremdeSpalteUndVerweigertesRechtAendernNichts)
{
    Kundenmassenaenderung a({this->id_von(1001)});
    EXPECT_EQ(a.feld_setzen(QStringLiteral("Login_PW"), QStringLiteral("x")),
              Massenergebnis::abgelehnt);
    EXPECT_EQ(a.feld_setzen(QStringLiteral("Name = 'x', Ort"), QStringLiteral("x")),
              Massenergebnis::abgelehnt);
    QStringList rechte;
    a.recht = [&] {
        rechte << QStringLiteral("gefragt");
        return false;
    };
    EXPECT_EQ(a.feld_setzen(QStringLiteral("KU_STATUS"), QStringLiteral("neu")),
              Massenergebnis::verweigert);
    EXPECT_EQ(rechte.size(), 1);
    EXPECT_EQ(this->werte("KU_STATUS").value(0), QStringLiteral("1001=aktiv"));
}

// More customers than one statement takes: every one changes, in one transaction.
TYPED_TEST(Massentest, VieleKundenInTeilenUndAllesOderNichts)
{
    {
        const auto t = Public::transaktion_beginnen();
        for (int i = 0; i < 620; ++i)
            ASSERT_TRUE(Public::Datenbank_schreiben(
                            QStringLiteral("INSERT INTO Kunden (Name, z1) VALUES ('Viele', 'alt')"))
                            .isEmpty());
        t->Commit();
    }
    QVector<qint64> ids;
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Viele'"));
    for (qint64 r = 0; r < rs.RecordCount(); ++r)
        ids << rs.value(r, 0).toLongLong();
    ASSERT_EQ(ids.size(), 620);
    Kundenmassenaenderung a(ids);
    EXPECT_EQ(a.feld_setzen(QStringLiteral("z1"), QStringLiteral("neu")),
              Massenergebnis::ausgefuehrt);
    EXPECT_EQ(
        Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE z1 = 'neu'")),
        QStringLiteral("620"));
}

TYPED_TEST(Massentest, FensterFragtZahltUndAendertErstNachNein)
{
    kunden::KundenverwaltungUmgebung k;
    k.recht_pruefen = [](const QString &recht) {
        return recht == "PW_Kundenverwaltung";
    };
    kunden::kundenverwaltung_umgebung_setzen(k);
    forms::ScriptedDialogs dialoge;
    int schritt = 0;
    forms::ModalHookGuard hook([&](forms::Form &f) {
        auto &m = dynamic_cast<Kunden_Massendaten &>(f);
        ++schritt;
        // The walk-in customer is not counted.
        EXPECT_EQ(m.windowTitle(),
                  QStringLiteral("Kunden Massendatenverarbeitung für 2 Datensätze"));
        EXPECT_EQ(m.Label_Bed_info->text(), QStringLiteral("Name LIKE '%e%'"));
        EXPECT_EQ(m.Combo_Artikel_Preisgruppe->currentText(), QStringLiteral("01"));
        EXPECT_EQ(m.Combo_kunden_individuelle_preisteilnahme_pro_Kunde->currentText(),
                  QStringLiteral("ja"));

        // Yes to "Jetzt abbrechen?": nothing written, no "fertig".
        m.Combo1->setListIndex(m.Combo1->findText(QStringLiteral("Land")));
        m.txt_Kategorie->setText(QStringLiteral("AT"));
        dialoge.expectMessage(QStringLiteral("Das ändern dieses Feldes aller  2 selektierten "
                                             "Kunden per Massendatenverarbeitung sollte gut "
                                             "überlegt werden!")
                                  + frage_ende,
                              forms::vbYes);
        m.cmd_kategorie_setzen->click();
        EXPECT_EQ(this->werte("Land").value(0), QStringLiteral("1001=NULL"));

        dialoge.expectMessage(QStringLiteral("Das ändern dieses Feldes aller  2 selektierten "
                                             "Kunden per Massendatenverarbeitung sollte gut "
                                             "überlegt werden!")
                                  + frage_ende,
                              forms::vbNo);
        dialoge.expectMessage(QStringLiteral("fertig"));
        m.cmd_kategorie_setzen->click();

        dialoge.expectMessage(kennzeichen_frage, forms::vbNo);
        dialoge.expectMessage(QStringLiteral("fertig"));
        m.cmd_kunden_individuelle_preisteilnahme_pro_Artikel_setzen->click();
        m.Unload();
    });
    kunden::massendaten_bearbeiten({this->id_von(1001), this->id_von(1003), this->schnellkunde},
                                   QStringLiteral("Name LIKE '%e%'"));
    EXPECT_EQ(schritt, 1);
    EXPECT_EQ(this->werte("Land"),
              (QStringList {"1001=AT", "1002=NULL", "1003=AT", "?=NULL", "1005=NULL", "-=NULL"}));
    EXPECT_EQ(this->werte("individuell_preis_Teilnahme").value(2), QStringLiteral("1003=ja"));
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(Massentest, FensterOhneAuswahlMeldetUndSchliesst)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Es wurde keine Bedingung von der Kundenverwaltung "
                                         "übergeben, welche Kunden geändert werden sollen! Das "
                                         "Fenster wird deshalb nun wieder beendet."));
    auto *fenster = new Kunden_Massendaten;
    fenster->Load();
    EXPECT_FALSE(fenster->isLoaded());
    QTest::qWait(0);
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
