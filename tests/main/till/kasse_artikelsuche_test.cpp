#include "main/core/preisfindung.h"
#include "main/core/verbindung.h"
#include "main/customers/schnellkunde.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/till/kasse_artikelsuche.h"
#include "main/till/kasse_kunde.h"
#include "main/till/preis_auswahl.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/support/wartegrenze.h"

#include <QElapsedTimer>

using namespace kasse;
using namespace Artikelsuche_Scanner_eingabe;

namespace {

template<typename Art> class KasseArtikelsuche : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen());
        schema::tabellen_pruefen(pruef_DB_Artikel_Lager::tabellen());
        schema::tabellen_pruefen(pruef_DB_Kunden::tabellen());
        schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen());
        // 1: by EAN; 2: its article number is the EAN of nothing; 3 and 4 share an EAN.
        artikel(QStringLiteral("4006381333931"), QStringLiteral("AR000001"),
                QStringLiteral("Cola 0,5 l"), QStringLiteral("1.26"), QStringLiteral("1.50"));
        artikel(QStringLiteral("4000000000002"), QStringLiteral("4711"),
                QStringLiteral("Apfelsaft"), QStringLiteral("2.10"), QStringLiteral("2.50"));
        artikel(QStringLiteral("4000000000019"), QStringLiteral("AR000003"),
                QStringLiteral("Heft A5"), QStringLiteral("1"), QStringLiteral("1.19"));
        artikel(QStringLiteral("4000000000019"), QStringLiteral("AR000004"),
                QStringLiteral("Heft A4"), QStringLiteral("1"), QStringLiteral("1.19"));
        this->ausfuehren(QStringLiteral(
            "UPDATE Artikel SET Pfand_Bezeichnung = 'Pfand Flasche', Pfand_brutto = 0.25, "
            "Pfand_MwST_Satz = 19, VPE1 = 'Kiste', VPE1_Menge = 20, VPE1_VK_brutto = 1.2, "
            "VPE2 = 'Kistenpaar', VPE2_Menge = 40 WHERE ID = 1"));
        Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE.clear();
        Public::preisauswahl_registrieren({});
    }

    void TearDown() override
    {
        Scanner_Suchtext.clear();
        Scanner_Suchspalte.clear();
        Scanner_Uebergabe.clear();
        Public::preisauswahl_registrieren({});
        ArtTestdatenbank<Art>::TearDown();
    }

    void artikel(const QString &ean, const QString &nr, const QString &name, const QString &vk,
                 const QString &vk_brutto)
    {
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, VK, "
                           "VK_brutto, MwST_Satz, EK, Bestand, Hauptlager, Einheit) VALUES (?, "
                           "?, ?, ?, ?, 19, 0.7, 12, 'Lager 1', 'Fl')"),
            {ean, nr, name, vk.toDouble(), vk_brutto.toDouble()});
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }

    // The lookup as the till's entry row runs it; the search window only records its code.
    Lookup suchen(Verkauf &v, const QString &code, Lookupumgebung u = {},
                  Public::Fehlerursache *ursache = nullptr)
    {
        Scanner_Suchtext = code;
        Scanner_Suchspalte = QStringLiteral("EAN");
        Scanner_Uebergabe = QStringLiteral("Kasse");
        if (!u.suchfenster)
            u.suchfenster = [this](const QString &c) {
                suchfenster_code = c;
            };
        return scanner_eingabe_verarbeiten(v, QStringLiteral("AUTO"), u, ursache);
    }

    QString suchfenster_code;
};
TYPED_TEST_SUITE(KasseArtikelsuche, Datenbankarten, Artname);

// EAN, then article number, then name; several matches go to the search window; nothing found
// too, with the code.
TYPED_TEST(KasseArtikelsuche, FaelltVonEanUeberNummerAufNamenZurueck)
{
    struct Fall
    {
        const char *code;
        Lookup ergebnis;
        const char *spalte;
        const char *name;
    };
    const Fall faelle[] = {
        {"4006381333931", Lookup::artikel, "EAN", "Cola 0,5 l"},
        {" 4711 ", Lookup::artikel, "Artikel_Nr", "Apfelsaft"},
        {"apfelsaft", Lookup::artikel, "Artikel_Bezeichnung", "Apfelsaft"},
        {"4000000000019", Lookup::suchfenster, "EAN", ""},
        {"Saft", Lookup::suchfenster, "Artikel_Bezeichnung", ""},
        {"4%", Lookup::suchfenster, "Artikel_Bezeichnung", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.code);
        Verkauf v;
        v.neu();
        this->suchfenster_code.clear();
        EXPECT_EQ(this->suchen(v, QString::fromLatin1(f.code)), f.ergebnis);
        EXPECT_EQ(Scanner_Suchspalte, QString::fromLatin1(f.spalte));
        EXPECT_EQ(v.feld[f_Bezeichnung], QString::fromUtf8(f.name));
        if (f.ergebnis == Lookup::suchfenster) {
            EXPECT_EQ(this->suchfenster_code, QString::fromLatin1(f.code));
            EXPECT_TRUE(Scanner_Suchtext.isEmpty());
            EXPECT_TRUE(v.ARTIKEL_ID.isEmpty());
        } else {
            EXPECT_TRUE(Scanner_Uebergabe.isEmpty());
        }
    }
}

// Without the database a scanned code is neither handed to the search window nor left in the
// fields as a name: it never becomes a line at 0,00.
TYPED_TEST(KasseArtikelsuche, OhneDatenbankWirdKeinCodeZurZeile)
{
    this->ausfuehren(QStringLiteral("DROP TABLE Artikel"));
    Verkauf v;
    v.neu();
    this->suchfenster_code.clear();
    Public::Fehlerursache ursache = Public::Fehlerursache::gesperrt;
    EXPECT_EQ(this->suchen(v, QStringLiteral("4006381333931"), {}, &ursache),
              Lookup::fehlgeschlagen);
    EXPECT_EQ(suche_fehlgeschlagen_text(ursache), suche_fehlgeschlagen);
    EXPECT_TRUE(this->suchfenster_code.isEmpty());
    EXPECT_TRUE(v.feld[f_Bezeichnung].isEmpty());
    EXPECT_TRUE(v.ARTIKEL_ID.isEmpty());
    EXPECT_EQ(v.uebernehmen(), Uebernahme::nichts);
    EXPECT_TRUE(v.zeilen().isEmpty());
    EXPECT_EQ(suche_fehlgeschlagen,
              QStringLiteral("Der Artikel konnte nicht gesucht werden, weil die Datenbank nicht "
                             "erreichbar ist. Es wurde keine Zeile übernommen. Bitte erfassen Sie "
                             "den Artikel erneut, sobald die Verbindung wieder besteht."));
}

// A server that stops answering (stopped, its connection kept open) while a code is scanned: the
// look-up gives up within the booking's bound, the windows are painted meanwhile, and the cashier
// hears that the server does not answer; nothing is in the fields. Once the server goes on, the
// code is found.
TYPED_TEST(KasseArtikelsuche, AngehaltenerServerInnerhalbDerGrenze)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    UeberProxy netz;
    const QString code = QStringLiteral("4006381333931");
    Verkauf vorher;
    vorher.neu();
    ASSERT_EQ(this->suchen(vorher, code), Lookup::artikel); // found through the proxy
    Verkauf v;
    v.neu();
    Public::Fehlerursache ursache = Public::Fehlerursache::sonstige;
    netz.proxy.anhalten();
    const Tickzaehler tick;
    QElapsedTimer uhr;
    uhr.start();
    const Lookup ergebnis = this->suchen(v, code, {}, &ursache);
    const qint64 gedauert = uhr.elapsed();
    netz.proxy.weiter();
    EXPECT_EQ(ergebnis, Lookup::fehlgeschlagen);
    EXPECT_LT(gedauert, grenze_mit_rand_ms);
    EXPECT_TRUE(Tickzaehler::oft_genug(gedauert)) << Tickzaehler::ticks << " in " << gedauert;
    EXPECT_EQ(suche_fehlgeschlagen_text(ursache),
              QStringLiteral("Der Artikel konnte nicht gesucht werden. Es wurde keine Zeile "
                             "übernommen. Der Datenbankserver ist nicht erreichbar oder antwortet "
                             "nicht. Bitte prüfen Sie die Netzwerkverbindung zum Server oder "
                             "warten Sie, bis er wieder erreichbar ist, und versuchen Sie es dann "
                             "erneut."));
    EXPECT_TRUE(v.feld[f_Bezeichnung].isEmpty());
    EXPECT_TRUE(v.ARTIKEL_ID.isEmpty());
    EXPECT_TRUE(this->suchfenster_code.isEmpty());
    Verkauf danach;
    danach.neu();
    EXPECT_EQ(this->suchen(danach, code), Lookup::artikel);
    EXPECT_EQ(danach.feld[f_Bezeichnung], QStringLiteral("Cola 0,5 l"));
}

// The found article in the fields, its deposit and units; the line commits with its deposit.
TYPED_TEST(KasseArtikelsuche, FuelltDieFelderMitPfandUndEinheiten)
{
    Verkauf v;
    v.Lager = QStringLiteral("Lager 2");
    v.einstellungen.pfand_beruecksichtigen = true;
    v.neu();
    ASSERT_EQ(this->suchen(v, QStringLiteral("4006381333931")), Lookup::artikel);
    EXPECT_EQ(v.ARTIKEL_ID, QStringLiteral("1"));
    EXPECT_EQ(v.feld[f_VK], QStringLiteral("1.26"));
    EXPECT_EQ(v.feld[f_VK_brutto], QStringLiteral("1.50"));
    EXPECT_EQ(v.feld[f_EK], QStringLiteral("0.70"));
    EXPECT_EQ(v.feld[f_Einheit], QStringLiteral("Fl"));
    EXPECT_EQ(v.Lager, QStringLiteral("Lager 1"));
    EXPECT_EQ(v.Pfand_Bezeichnung, QStringLiteral("Pfand Flasche"));
    EXPECT_EQ(v.vpe_liste,
              QStringList({QStringLiteral("Stück"), QStringLiteral("Kiste"),
                           QStringLiteral("Kistenpaar")}));
    EXPECT_TRUE(v.vpe_sichtbar);
    EXPECT_EQ(v.vpe_text, stueck);
    // The unit read for this article (not a former one), by its exact name.
    ASSERT_TRUE(v.einheit_waehlen(QStringLiteral("Kiste"), einheiten_lesen(1)));
    EXPECT_EQ(v.VPE_Menge, posten::Dezimal::ganz(20));
    EXPECT_EQ(v.feld[f_VK_brutto], QStringLiteral("24.00"));
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    ASSERT_EQ(v.zeilen().size(), 2);
    EXPECT_EQ(v.zeilen()[1][sp_Artikel], QStringLiteral("Pfand Flasche"));
    EXPECT_EQ(v.zeilen()[1][sp_brutto], QStringLiteral("5.00"));
    EXPECT_EQ(v.summe_text(), QStringLiteral("29,00"));
}

// A declined stock check writes nothing, not even the deposit: the next line would carry it.
TYPED_TEST(KasseArtikelsuche, AbgelehnteBestandspruefungHinterlaesstKeinPfand)
{
    Verkauf v;
    v.einstellungen.pfand_beruecksichtigen = true;
    v.neu();
    Lookupumgebung u;
    u.bestand_pruefen = [](qint64, double) {
        return false;
    };
    EXPECT_EQ(this->suchen(v, QStringLiteral("4006381333931"), u), Lookup::abgelehnt);
    EXPECT_TRUE(v.Pfand_Bezeichnung.isEmpty());
    EXPECT_TRUE(v.ARTIKEL_ID.isEmpty());
    // A typed line afterwards goes without a deposit line.
    v.feld[f_Bezeichnung] = QStringLiteral("Tüte");
    v.feld[f_VK_brutto] = QStringLiteral("0.10");
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    EXPECT_EQ(v.zeilen().size(), 1);
}

// Every part of a bundle below its minimum stock is checked, also when the first part has no
// stock values.
TYPED_TEST(KasseArtikelsuche, PruefteJedenBundleteil)
{
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = NULL WHERE ID = 2"));
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Bestand = 1, Mindest_Bestand = 5 WHERE ID = 3"));
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Bestand = 9, Mindest_Bestand = 5 WHERE ID = 4"));
    for (int teil : {2, 3, 4})
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                        "ZUSATZ_ARTIKEL, Menge) VALUES (1, %1, 1)")
                             .arg(teil));
    QList<qint64> geprueft;
    Lookupumgebung u;
    u.bestand_pruefen = [&](qint64 id, double) {
        geprueft << id;
        return true;
    };
    Verkauf v;
    v.neu();
    EXPECT_EQ(this->suchen(v, QStringLiteral("4006381333931"), u), Lookup::artikel);
    EXPECT_EQ(geprueft, QList<qint64>({1, 3}));
}

// A price choice left without a price keeps the article open without a price; asked again, the
// chosen price goes into the line. A unit chosen there sets its pieces, the chosen price stays.
TYPED_TEST(KasseArtikelsuche, PreisauswahlOhneWahlUndMitEinheit)
{
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET VK2 = 1.10 WHERE ID = 1"));
    this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Name, Preisgruppe) VALUES ('Meier', 2)"));
    till::preisauswahl_einrichten();
    int gezeigt = 0;
    std::function<void(Preis_auswahl &)> kassierer = [](Preis_auswahl &f) {
        f.Unload();
    };
    forms::ModalHookGuard hook([&](forms::Form &f) {
        ++gezeigt;
        kassierer(dynamic_cast<Preis_auswahl &>(f));
    });
    Verkauf v;
    v.neu();
    v.feld[f_Kunde_ID] = QStringLiteral("1");
    EXPECT_EQ(this->suchen(v, QStringLiteral("4006381333931")), Lookup::preis_fehlt);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(v.ARTIKEL_ID, QStringLiteral("1"));
    EXPECT_TRUE(v.feld[f_VK].isEmpty());
    EXPECT_TRUE(v.feld[f_VK_brutto].isEmpty());
    EXPECT_EQ(v.uebernehmen(), Uebernahme::preis_fehlt);
    EXPECT_TRUE(v.zeilen().isEmpty());

    // Asked again: the group price (the second row) is taken.
    kassierer = [](Preis_auswahl &f) {
        f.cmd_uebernehmen(1)->click();
    };
    ASSERT_TRUE(preis_erneut_ermitteln(v, QStringLiteral("AUTO")));
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(v.feld[f_VK], QStringLiteral("1.10"));
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    EXPECT_EQ(v.zeilen()[0][sp_netto], QStringLiteral("1.10"));

    // The unit "Kiste" chosen in the price choice: 20 pieces, the price of that row.
    kassierer = [](Preis_auswahl &f) {
        f.Combo_VPE->setCurrentText(QStringLiteral("Kiste"));
        f.cmd_uebernehmen(0)->click();
    };
    EXPECT_EQ(this->suchen(v, QStringLiteral("4006381333931")), Lookup::artikel);
    EXPECT_EQ(v.vpe_text, QStringLiteral("Kiste"));
    EXPECT_EQ(v.VPE_Menge, posten::Dezimal::ganz(20));
    ASSERT_EQ(v.uebernehmen(), Uebernahme::uebernommen);
    EXPECT_EQ(v.zeilen().last()[sp_VPE_Menge], QStringLiteral("20"));
    EXPECT_EQ(v.zeilen().last()[sp_VPE], QStringLiteral("Kiste"));
}

// The walk-in customer is made once; a customer is found by number or by part of the name.
TYPED_TEST(KasseArtikelsuche, KundeAufDerKasse)
{
    const qint64 schnell = schnellkunde_id();
    ASSERT_GT(schnell, 0);
    EXPECT_EQ(schnellkunde_id(), schnell);
    EXPECT_EQ(public_Kunden::schnellkunde_ermitteln(), schnell);
    this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Name2, Strasse, PLZ, Ort) "
                                    "VALUES (1001, 'Meier', 'Bäckerei', 'Ringstr. 2', '01067', "
                                    "'Dresden')"));
    this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (1002, 'Meierhof')"));
    // A second row of that name, as older versions made them, does not move the till's walk-in
    // customer away from the customer area's.
    this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Schnellkunde')"));
    EXPECT_EQ(schnellkunde_id(), schnell);
    struct Fall
    {
        const char *text;
        int anzahl;
        const char *name;
    };
    const Fall faelle[] = {{"1001", 1, "Meier"},
                           {"meierh", 1, "Meierhof"},
                           {"Meier", 2, ""},
                           {"Huber", 0, ""},
                           {"O'Neil", 0, ""}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        const Kundensuche s = kunde_suchen(QString::fromUtf8(f.text));
        EXPECT_EQ(s.anzahl, f.anzahl);
        EXPECT_EQ(s.kunde ? s.kunde->Name : QString(), QString::fromUtf8(f.name));
    }
    const Kundensuche meier = kunde_suchen(QStringLiteral("1001"));
    ASSERT_TRUE(meier.kunde);
    EXPECT_EQ(meier.kunde->Strasse, QStringLiteral("Ringstr. 2"));
    EXPECT_EQ(meier.kunde->Name2, QStringLiteral("Bäckerei"));
}

} // namespace
