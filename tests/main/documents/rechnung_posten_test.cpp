#include "main/core/einstellungen.h"
#include "main/documents/Lieferscheinverwaltung.h"
#include "main/documents/belegzustand.h"
#include "main/documents/rechnung_posten.h"
#include "platform/ado/engine.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/documents/buchungsproben.h"
#include "tests/main/documents/rechnung_testdaten.h"

#include <gtest/gtest.h>

namespace rechnungtest {

// An open document 5 of each kind with two lines of one article (stock 10, in "Lager 1" too):
// line `eigene` belongs to the document alone, line `geteilt` also to a document of the other
// kind. Counter sales keep stock.
template<typename Art> class Belegposten : public Belegdatenbank<Art>
{
public:
    void daten_anlegen() override
    {
        Belegdatenbank<Art>::daten_anlegen();
        Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                     QStringLiteral("Bestandspflege_Lagerverkauf"),
                                     QStringLiteral("1"));
        artikel_id = this->artikel(10);
    }

    // The document of kind `s`, open unless told, with its two lines; the same number in
    // company 2 with a line of its own.
    void beleg(const belege::Belegsorte &s, const QString &status = QStringLiteral("OFFEN"))
    {
        this->kopf(s, 5, 1, status, this->meier);
        this->kopf(s, 5, 2, QStringLiteral("OFFEN"), this->meier);
        typename Belegdatenbank<Art>::Zeile z;
        (s.lieferschein ? z.lieferschein : z.rechnung) = 5;
        z.art_id = artikel_id;
        z.lager = QStringLiteral("Lager 1");
        eigene = this->zeile(z);
        (s.lieferschein ? z.rechnung : z.lieferschein) = 3;
        z.menge = 1;
        z.vpe = QStringLiteral("Karton");
        geteilt = this->zeile(z);
        z.mandant = 2;
        fremde = this->zeile(z);
    }

    // Back to the start: no documents, the article's stock 10 (in "Lager 1" too), no log.
    void zuruecksetzen()
    {
        for (const char *sql :
             {"DELETE FROM Verkauf", "DELETE FROM Rechnung", "DELETE FROM Lieferschein",
              "DELETE FROM Bestandsaenderungen", "UPDATE Artikel SET Bestand = 10",
              "UPDATE Artikel_Lager SET Bestand_Lager = 10"})
            this->ausfuehren(QString::fromLatin1(sql));
    }

    double bestand() { return this->dezimal(feld(QStringLiteral("Bestand"), "Artikel")); }
    double lager()
    {
        return this->dezimal(
            QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE Artikel_ID = %1")
                .arg(artikel_id));
    }
    QString feld(const QString &spalte, const char *tabelle, qint64 id = 0)
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3")
            .arg(spalte, QString::fromLatin1(tabelle))
            .arg(id ? id : artikel_id);
    }
    double zeilenwert(qint64 id, const QString &spalte)
    {
        return this->dezimal(feld(spalte, "Verkauf", id));
    }
    // The line's gross, net and VAT as stored.
    void figuren_pruefen(qint64 id, double brutto, double netto, double mwst)
    {
        EXPECT_DOUBLE_EQ(zeilenwert(id, QStringLiteral("VK_GESAMT")), brutto) << id;
        EXPECT_DOUBLE_EQ(zeilenwert(id, QStringLiteral("VK_GESAMT_netto")), netto) << id;
        EXPECT_DOUBLE_EQ(zeilenwert(id, QStringLiteral("MwSt")), mwst) << id;
    }
    // For each kind of document and its other kind's document 3: created before, or open and
    // printed at another workstation just before the correction. `fall` gets the kind, the
    // other kind and the correction's runner.
    using Lauf =
        std::function<belege::Postenergebnis(const std::function<belege::Postenergebnis()> &)>;
    void mit_erstelltem_anderen(
        const std::function<void(const belege::Belegsorte &, const belege::Belegsorte &,
                                 const Lauf &)> &fall)
    {
        for (const bool dazwischen : {false, true}) {
            for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
                SCOPED_TRACE(s->art.toStdString() + (dazwischen ? " dazwischen gedruckt" : ""));
                const belege::Belegsorte &andere =
                    s->lieferschein ? belege::rechnungen() : belege::lieferscheine();
                zuruecksetzen();
                this->kopf(andere, 3, 1,
                           dazwischen ? QStringLiteral("OFFEN") : QStringLiteral("ERSTELLT"),
                           this->meier);
                fall(*s, andere, [&](const std::function<belege::Postenergebnis()> &korrektur) {
                    Dazwischen d([&] {
                        if (dazwischen)
                            drucken(andere, 3);
                    });
                    return korrektur();
                });
            }
        }
    }

    // A line of invoice `nummer` alone, without article.
    qint64 rechnungszeile(qint64 nummer, double menge, double vk, double vk_brutto)
    {
        typename Belegdatenbank<Art>::Zeile z;
        z.rechnung = nummer;
        z.menge = menge;
        z.vk = vk;
        z.vk_brutto = vk_brutto;
        return this->zeile(z);
    }

    // Another workstation prints (creates) the document.
    static void drucken(const belege::Belegsorte &s, qint64 nummer)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        EXPECT_TRUE(belegzustand::wechseln(v,
                                           s.lieferschein ? belegzustand::Art::lieferschein
                                                          : belegzustand::Art::rechnung,
                                           nummer, 1, belegzustand::Wechsel::erstellen)
                        .ok());
    }
    qint64 zeilen(const QString &bedingung = QStringLiteral("1 = 1"))
    {
        return this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE ") + bedingung);
    }
    // Stock, store stock and log agree.
    void protokoll_stimmt()
    {
        const double gebucht = this->dezimal(
            QStringLiteral(
                "SELECT SUM(Best_Buchung_Menge) FROM Bestandsaenderungen WHERE Art_ID = %1")
                .arg(artikel_id));
        EXPECT_DOUBLE_EQ(10 + gebucht, bestand());
        EXPECT_DOUBLE_EQ(bestand(), lager());
    }

    qint64 artikel_id = 0, eigene = 0, geteilt = 0, fremde = 0;
};

TYPED_TEST_SUITE(Belegposten, Datenbankarten, Artname);

using belege::Postenergebnis;

// Each correction of a position, with its effect on the line, the stock and the other kind's
// document, for both kinds.
TYPED_TEST(Belegposten, KorrekturenMitBestandUndSummen)
{
    using Fixture = Belegposten<TypeParam>;
    struct Fall
    {
        const char *name;
        std::function<Postenergebnis(Fixture &, const belege::Belegsorte &)> ausfuehren;
        Postenergebnis::Art art;
        double bestand; // afterwards
        std::function<void(Fixture &, const belege::Belegsorte &)> pruefen;
    };
    const QList<Fall> faelle = {
        {"eigene Zeile loeschen",
         [](Fixture &t, auto &s) { return belege::posten_loeschen(s, 5, 1, t.eigene); },
         Postenergebnis::Art::ausgefuehrt, 12,
         [](Fixture &t, auto &) {
             EXPECT_EQ(t.zeilen(QStringLiteral("ID = %1").arg(t.eigene)), 0);
         }},
        // The other document keeps the line; the goods stay delivered or invoiced.
        {"geteilte Zeile loeschen",
         [](Fixture &t, auto &s) { return belege::posten_loeschen(s, 5, 1, t.geteilt); },
         Postenergebnis::Art::ausgefuehrt, 10,
         [](Fixture &t, auto &s) {
             EXPECT_EQ(t.zeilenwert(t.geteilt, s.nummer_spalte), 0);
             EXPECT_EQ(t.zeilenwert(t.geteilt, s.andere_spalte), 3);
         }},
        {"alle loeschen", [](Fixture &, auto &s) { return belege::alle_posten_loeschen(s, 5, 1); },
         Postenergebnis::Art::ausgefuehrt, 12,
         [](Fixture &t, auto &s) {
             EXPECT_EQ(t.zeilen(s.nummer_spalte + QStringLiteral(" = 5 AND Mandant_ID = 1")), 0);
             EXPECT_EQ(t.zeilen(s.andere_spalte + QStringLiteral(" = 3 AND Mandant_ID = 1")), 1);
             // Company 2's line of the same number stays.
             EXPECT_EQ(t.zeilen(QStringLiteral("ID = %1").arg(t.fremde)), 1);
         }},
        {"Menge erhoehen",
         [](Fixture &t, auto &s) {
             return belege::posten_aendern(s, 5, 1, t.eigene, QStringLiteral("Menge"),
                                           QStringLiteral("3"));
         },
         Postenergebnis::Art::ausgefuehrt, 9,
         [](Fixture &t, auto &) {
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.eigene, QStringLiteral("VK_GESAMT")), 35.7);
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.eigene, QStringLiteral("VK_GESAMT_netto")), 30);
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.eigene, QStringLiteral("MwSt")), 5.7);
         }},
        // A packaging unit of 6: one more carton takes 6 pieces. The line's other document is
        // open, so both show the change.
        {"Menge Karton mit Komma",
         [](Fixture &t, auto &s) {
             return belege::posten_aendern(s, 5, 1, t.geteilt, QStringLiteral("Menge"),
                                           QStringLiteral("1,5"));
         },
         Postenergebnis::Art::ausgefuehrt, 7,
         [](Fixture &t, auto &) {
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.geteilt, QStringLiteral("Menge")), 1.5);
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.geteilt, QStringLiteral("VK_GESAMT")), 17.85);
         }},
        {"Brutto aendern",
         [](Fixture &t, auto &s) {
             return belege::posten_aendern(s, 5, 1, t.eigene, QStringLiteral("G_Brutto"),
                                           QStringLiteral("119"));
         },
         Postenergebnis::Art::ausgefuehrt, 10,
         [](Fixture &t, auto &) {
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.eigene, QStringLiteral("VK_GESAMT_netto")), 100);
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.eigene, QStringLiteral("MwSt")), 19);
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.eigene, QStringLiteral("VK_brutto")), 59.5);
         }},
        // A text keeps its comma.
        {"Bezeichnung mit Komma",
         [](Fixture &t, auto &s) {
             return belege::posten_aendern(s, 5, 1, t.eigene, QStringLiteral("Artikel_Bezeichnung"),
                                           QStringLiteral("Schraube, verzinkt 'M4'"));
         },
         Postenergebnis::Art::ausgefuehrt, 10,
         [](Fixture &t, auto &) {
             EXPECT_EQ(Public::Datenbank_Abfrage(
                           t.feld(QStringLiteral("Artikel_Bezeichnung"), "Verkauf", t.eigene)),
                       QStringLiteral("Schraube, verzinkt 'M4'"));
         }},
        // The strict German reading: grouping is taken, letters are refused with the column.
        {"Preis mit Tausenderpunkt",
         [](Fixture &t, auto &s) {
             return belege::posten_aendern(s, 5, 1, t.eigene, QStringLiteral("G_Netto"),
                                           QStringLiteral("1.234,50"));
         },
         Postenergebnis::Art::ausgefuehrt, 10,
         [](Fixture &t, auto &) {
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.eigene, QStringLiteral("VK_GESAMT_netto")), 1234.5);
         }},
        {"Menge mit Buchstaben",
         [](Fixture &t, auto &s) {
             const Postenergebnis r = belege::posten_aendern(
                 s, 5, 1, t.eigene, QStringLiteral("Menge"), QStringLiteral("3 Stück"));
             EXPECT_EQ(
                 r.meldung,
                 QStringLiteral("Im Feld \"Menge\" steht \"3 Stück\". Das ist keine Zahl. "
                                "Bitte geben Sie dort eine Zahl wie 12,5 oder 1.234,50 ein."));
             return r;
         },
         Postenergebnis::Art::ungueltig, 10,
         [](Fixture &t, auto &) {
             EXPECT_DOUBLE_EQ(t.zeilenwert(t.eigene, QStringLiteral("Menge")), 2);
         }},
        // A line of another company with the same document number is out of reach.
        {"fremde Zeile",
         [](Fixture &t, auto &s) { return belege::posten_loeschen(s, 5, 1, t.fremde); },
         Postenergebnis::Art::nicht_gefunden, 10,
         [](Fixture &t, auto &) {
             EXPECT_EQ(t.zeilen(QStringLiteral("ID = %1").arg(t.fremde)), 1);
         }},
    };
    for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(s->art.toStdString() + ": " + fall.name);
            this->zuruecksetzen();
            this->beleg(*s);
            this->kopf(s->lieferschein ? belege::rechnungen() : belege::lieferscheine(), 3, 1,
                       QStringLiteral("OFFEN"), this->meier);
            const Postenergebnis r = fall.ausfuehren(*this, *s);
            EXPECT_EQ(r.art, fall.art);
            EXPECT_DOUBLE_EQ(this->bestand(), fall.bestand);
            this->protokoll_stimmt();
            fall.pruefen(*this, *s);
        }
    }
}

// A created document is corrected by its cancellation: nothing of it changes, also when the
// window still showed it as open.
TYPED_TEST(Belegposten, ErstellteBelegeBleibenUnveraendert)
{
    for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
        SCOPED_TRACE(s->art.toStdString());
        this->ausfuehren(QStringLiteral("DELETE FROM Verkauf"));
        this->ausfuehren(QStringLiteral("DELETE FROM %1").arg(s->art));
        this->beleg(*s, QStringLiteral("ERSTELLT"));
        const qint64 vorher = this->zeilen();
        EXPECT_EQ(belege::posten_loeschen(*s, 5, 1, this->eigene).art,
                  Postenergebnis::Art::nicht_offen);
        EXPECT_EQ(belege::alle_posten_loeschen(*s, 5, 1).art, Postenergebnis::Art::nicht_offen);
        EXPECT_EQ(belege::posten_aendern(*s, 5, 1, this->eigene, QStringLiteral("Menge"),
                                         QStringLiteral("7"))
                      .art,
                  Postenergebnis::Art::nicht_offen);
        EXPECT_EQ(belege::kopf_loeschen(*s, 5, 1).art, Postenergebnis::Art::nicht_offen);
        EXPECT_EQ(this->zeilen(), vorher);
        EXPECT_DOUBLE_EQ(this->zeilenwert(this->eigene, QStringLiteral("Menge")), 2);
        EXPECT_DOUBLE_EQ(this->bestand(), 10);
        EXPECT_EQ(
            this->zahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant_ID = 1").arg(s->art)),
            1);
    }
}

// A line that a created document of the other kind shares (a delivery-note line on a printed
// invoice) keeps every value and its stock: the created document is corrected by its
// cancellation. Taking it off this document alone stays possible.
TYPED_TEST(Belegposten, GeteilteZeileEinesErstelltenBelegsBleibtUnveraendert)
{
    const struct
    {
        const char *spalte;
        const char *antwort;
    } aenderungen[] = {{"Menge", "3"},
                       {"G_Brutto", "50"},
                       {"G_Netto", "40"},
                       {"MwSt_Satz", "7"},
                       {"Artikel_Bezeichnung", "Mutter"},
                       {"Versandkosten", "4"}};
    const QStringList spalten = {QStringLiteral("Menge"),
                                 QStringLiteral("VK"),
                                 QStringLiteral("VK_brutto"),
                                 QStringLiteral("VK_GESAMT"),
                                 QStringLiteral("VK_GESAMT_netto"),
                                 QStringLiteral("MwST_Satz"),
                                 QStringLiteral("MwSt"),
                                 QStringLiteral("Versandkosten")};
    for (const belege::Belegsorte *s : {&belege::lieferscheine(), &belege::rechnungen()}) {
        SCOPED_TRACE(s->art.toStdString());
        const belege::Belegsorte &andere =
            s->lieferschein ? belege::rechnungen() : belege::lieferscheine();
        this->zuruecksetzen();
        this->beleg(*s);
        this->kopf(andere, 3, 1, QStringLiteral("ERSTELLT"), this->meier);
        QVector<double> vorher;
        for (const QString &sp : spalten)
            vorher << this->zeilenwert(this->geteilt, sp);
        for (const auto &a : aenderungen) {
            SCOPED_TRACE(a.spalte);
            const Postenergebnis r = belege::posten_aendern(
                *s, 5, 1, this->geteilt, QString::fromUtf8(a.spalte), QString::fromUtf8(a.antwort));
            EXPECT_EQ(r.art, Postenergebnis::Art::andere_erstellt);
            EXPECT_EQ(r.andere_nummer, 3);
        }
        for (int i = 0; i < spalten.size(); ++i)
            EXPECT_DOUBLE_EQ(this->zeilenwert(this->geteilt, spalten.at(i)), vorher.at(i))
                << spalten.at(i).toStdString();
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      this->feld(QStringLiteral("Artikel_Bezeichnung"), "Verkauf", this->geteilt)),
                  QStringLiteral("Schraube"));
        EXPECT_DOUBLE_EQ(this->bestand(), 10);
        // The line of this document alone is still corrected.
        EXPECT_EQ(belege::posten_aendern(*s, 5, 1, this->eigene, QStringLiteral("Menge"),
                                         QStringLiteral("3"))
                      .art,
                  Postenergebnis::Art::ausgefuehrt);
        // Taken off this document, the created one keeps it.
        EXPECT_EQ(belege::posten_loeschen(*s, 5, 1, this->geteilt).art,
                  Postenergebnis::Art::ausgefuehrt);
        EXPECT_EQ(this->zeilenwert(this->geteilt, s->andere_spalte), 3);
        EXPECT_DOUBLE_EQ(this->zeilenwert(this->geteilt, QStringLiteral("Menge")), 1);
    }
    EXPECT_EQ(belege::andere_erstellt_text(belege::lieferscheine(), 3),
              QStringLiteral("Diese Position gehört auch zur erstellten Rechnung Nr. 3 und kann "
                             "deshalb nicht geändert werden. Ein erstellter Beleg wird nur über "
                             "seine Stornierung korrigiert."));
    EXPECT_EQ(belege::andere_erstellt_text(belege::rechnungen(), 12),
              QStringLiteral("Diese Position gehört auch zum erstellten Lieferschein Nr. 12 und "
                             "kann deshalb nicht geändert werden. Ein erstellter Beleg wird nur "
                             "über seine Stornierung korrigiert."));
}

// Deleting an invoice head frees the delivery notes made into it; only the company's head goes.
TYPED_TEST(Belegposten, RechnungskopfLoeschenGibtLieferscheinFrei)
{
    this->beleg(belege::rechnungen());
    this->kopf(belege::lieferscheine(), 3, 1, QStringLiteral("ERSTELLT"), this->meier);
    this->kopf(belege::lieferscheine(), 3, 2, QStringLiteral("ERSTELLT"), this->meier);
    this->ausfuehren(QStringLiteral("UPDATE Lieferschein SET Rechnung_Nr = 5"));
    ASSERT_TRUE(belege::alle_posten_loeschen(belege::rechnungen(), 5, 1).ok());
    ASSERT_TRUE(belege::kopf_loeschen(belege::rechnungen(), 5, 1).ok());
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Rechnung_Nr FROM Lieferschein WHERE Mandant_ID "
                                        "= 1")),
              0);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Rechnung_Nr FROM Lieferschein WHERE Mandant_ID "
                                        "= 2")),
              5);
}

// A head is deleted only without lines: a line added meanwhile (at another workstation, after
// the window emptied the document) keeps it, and the deletion says why.
TYPED_TEST(Belegposten, KopfMitPostenBleibt)
{
    const struct
    {
        const belege::Belegsorte *sorte;
        QString meldung;
    } faelle[] = {
        {&belege::rechnungen(),
         QStringLiteral("Die Rechnung Nr. 5 hat noch Positionen und wurde deshalb nicht "
                        "gelöscht. Bitte laden Sie den Beleg neu; löschen Sie zuerst seine "
                        "Positionen, wenn er weg soll.")},
        {&belege::lieferscheine(),
         QStringLiteral("Der Lieferschein Nr. 5 hat noch Positionen und wurde deshalb nicht "
                        "gelöscht. Bitte laden Sie den Beleg neu; löschen Sie zuerst seine "
                        "Positionen, wenn er weg soll.")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.sorte->art.toStdString());
        this->zuruecksetzen();
        this->beleg(*f.sorte);
        ASSERT_TRUE(belege::alle_posten_loeschen(*f.sorte, 5, 1).ok());
        typename Belegdatenbank<TypeParam>::Zeile z;
        (f.sorte->lieferschein ? z.lieferschein : z.rechnung) = 5;
        this->zeile(z);
        const Postenergebnis r = belege::kopf_loeschen(*f.sorte, 5, 1);
        EXPECT_EQ(r.art, Postenergebnis::Art::hat_posten);
        EXPECT_EQ(r.meldung, f.meldung);
        const QString kopf = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 5")
                                 .arg(f.sorte->art, f.sorte->nummer_spalte);
        EXPECT_EQ(this->zahl(kopf), 2);
        ASSERT_TRUE(belege::alle_posten_loeschen(*f.sorte, 5, 1).ok());
        EXPECT_TRUE(belege::kopf_loeschen(*f.sorte, 5, 1).ok());
        EXPECT_EQ(this->zahl(kopf), 1); // the other company's
    }
}

// A line taken off an open invoice: the VAT of its rate is computed again from the rate's total
// of the lines left and shared out over them, so that the lines still add up to it.
TYPED_TEST(Belegposten, LoeschenVerteiltDieMwStDesSatzesNeu)
{
    this->kopf(belege::rechnungen(), 5, 1, QStringLiteral("OFFEN"), this->meier);
    typename Belegdatenbank<TypeParam>::Zeile z;
    z.rechnung = 5;
    z.menge = 1;
    z.vk = 3.74;
    z.vk_brutto = 4;
    const qint64 a = this->zeile(z), b = this->zeile(z), c = this->zeile(z);
    // 12.00 at 7 %: VAT 0.79, stored as 0.26 + 0.26 + 0.27.
    this->ausfuehren(QStringLiteral("UPDATE Verkauf SET MwST_Satz = 7"));
    this->ausfuehren(
        QStringLiteral("UPDATE Verkauf SET MwSt = 0.27, VK_GESAMT_netto = 3.73 WHERE ID = %1")
            .arg(c));
    ASSERT_EQ(belege::verkaufszeile_loeschen(belege::rechnungen(), 5, 1, a).art,
              Postenergebnis::Art::ausgefuehrt);
    // 8.00 at 7 %: VAT 0.52, as 0.26 + 0.26; the gross totals stay.
    for (const qint64 id : {b, c}) {
        EXPECT_DOUBLE_EQ(this->zeilenwert(id, QStringLiteral("MwSt")), 0.26);
        EXPECT_DOUBLE_EQ(this->zeilenwert(id, QStringLiteral("VK_GESAMT_netto")), 3.74);
        EXPECT_DOUBLE_EQ(this->zeilenwert(id, QStringLiteral("VK_GESAMT")), 4);
    }
}

// Without stock keeping of counter sales the stock stays; the line changes all the same.
TYPED_TEST(Belegposten, OhneBestandspflegeKeinBestand)
{
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 QStringLiteral("0"));
    this->beleg(belege::rechnungen());
    ASSERT_TRUE(belege::posten_aendern(belege::rechnungen(), 5, 1, this->eigene,
                                       QStringLiteral("Menge"), QStringLiteral("4"))
                    .ok());
    EXPECT_DOUBLE_EQ(this->zeilenwert(this->eigene, QStringLiteral("VK_GESAMT")), 47.6);
    EXPECT_DOUBLE_EQ(this->bestand(), 10);
}

// A failure at any statement of a correction leaves the lines, the stock and the serial numbers
// as they were; the run after the last failing statement goes through.
TYPED_TEST(Belegposten, FehlerRolltAllesZurueck)
{
    const auto stand = [this] {
        return this->spalte({QStringLiteral("SELECT ID, Menge, VK_GESAMT, MwSt, Rechnung_Nr FROM "
                                            "Verkauf ORDER BY ID"),
                             {}},
                            1)
            + this->spalte({QStringLiteral("SELECT Bestand FROM Artikel"), {}}, 0)
            + this->spalte({QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager"), {}}, 0)
            + this->spalte({QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen"), {}}, 0)
            + this->spalte({QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN"), {}}, 0);
    };
    const QList<std::function<Postenergebnis()>> korrekturen = {
        [] { return belege::alle_posten_loeschen(belege::rechnungen(), 5, 1); },
        [this] { return belege::verkaufszeile_loeschen(belege::rechnungen(), 5, 1, this->eigene); },
        [this] {
            return belege::posten_aendern(belege::rechnungen(), 5, 1, this->eigene,
                                          QStringLiteral("Menge"), QStringLiteral("5"));
        },
    };
    for (int k = 0; k < korrekturen.size(); ++k) {
        int scheitern = 0;
        for (;; ++scheitern) {
            ASSERT_LT(scheitern, 100) << k;
            this->zuruecksetzen();
            this->beleg(belege::rechnungen());
            this->ausfuehren(QStringLiteral("UPDATE Verkauf SET EINZELNE_SN = 'SN-7' WHERE ID = %1")
                                 .arg(this->eigene));
            const QStringList vorher = stand();
            int n = 0;
            QString gescheitert;
            ado::setExecuteProbe([&](const QString &sql) {
                if (n++ == scheitern) {
                    gescheitert = sql;
                    throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler bei: ") + sql);
                }
            });
            const Postenergebnis r = korrekturen[k]();
            ado::setExecuteProbe({});
            if (gescheitert.isEmpty()) {
                EXPECT_TRUE(r.ok()) << k;
                EXPECT_NE(stand(), vorher) << k;
                break;
            }
            EXPECT_EQ(r.art, Postenergebnis::Art::fehlgeschlagen)
                << k << ": " << gescheitert.toStdString();
            EXPECT_EQ(stand(), vorher) << k << ": " << gescheitert.toStdString();
        }
        EXPECT_GT(scheitern, 5) << k;
    }
}

// "MwSt auf Gesamtpreis" of the counter sale for one test.
struct Gesamtpreisschalter
{
    explicit Gesamtpreisschalter(double wert)
        : vorher(std::exchange(Public::MwSt_Summe_Gesamtpreis_Lagerverkauf, wert))
    { }
    ~Gesamtpreisschalter() { Public::MwSt_Summe_Gesamtpreis_Lagerverkauf = vorher; }
    double vorher;
};

// Taking a line off an open document shares the VAT of its rate out again over the lines that
// may change; a line that a created document of the other kind shares keeps its figures, also
// when the other document was printed just before, and the others take up the difference, so
// the lines still add up to the VAT of the rate's total.
TYPED_TEST(Belegposten, LoeschenLaesstZeilenErstellterBelegeUnveraendert)
{
    this->mit_erstelltem_anderen([this](const belege::Belegsorte &s, const belege::Belegsorte &,
                                        const typename TestFixture::Lauf &lauf) {
        this->kopf(s, 5, 1, QStringLiteral("OFFEN"), this->meier);
        typename Belegdatenbank<TypeParam>::Zeile z;
        (s.lieferschein ? z.lieferschein : z.rechnung) = 5;
        z.menge = 1;
        z.vk = 3.74;
        z.vk_brutto = 4;
        const qint64 a = this->zeile(z), b = this->zeile(z);
        (s.lieferschein ? z.rechnung : z.lieferschein) = 3;
        const qint64 c = this->zeile(z);
        // 12.00 at 7 %: VAT 12.00 - 11.21 = 0.79, stored as 0.26 + 0.26 + 0.27.
        this->ausfuehren(QStringLiteral("UPDATE Verkauf SET MwST_Satz = 7"));
        this->ausfuehren(QStringLiteral("UPDATE Verkauf SET MwSt = 0.27, VK_GESAMT_netto = 3.73 "
                                        "WHERE ID = %1")
                             .arg(c));
        ASSERT_EQ(lauf([&] { return belege::posten_loeschen(s, 5, 1, a); }).art,
                  Postenergebnis::Art::ausgefuehrt);
        // 8.00 at 7 %: VAT 8.00 - 7.48 = 0.52. The printed line keeps 0.27, so the other one
        // holds 0.25.
        this->figuren_pruefen(c, 4, 3.73, 0.27);
        this->figuren_pruefen(b, 4, 3.75, 0.25);
    });
}

// The journal deletes a sale line from every document it is on: not a line that a created
// document of the other kind shares, also when that one was printed just before.
TYPED_TEST(Belegposten, JournalLoeschtKeineZeileEinesErstelltenBelegs)
{
    this->mit_erstelltem_anderen([this](const belege::Belegsorte &s,
                                        const belege::Belegsorte &andere,
                                        const typename TestFixture::Lauf &lauf) {
        this->beleg(s);
        const qint64 vorher = this->zeilen();
        const Postenergebnis r =
            lauf([&] { return belege::verkaufszeile_loeschen(s, 5, 1, this->geteilt); });
        EXPECT_EQ(r.art, Postenergebnis::Art::andere_erstellt);
        EXPECT_EQ(r.andere_nummer, 3);
        EXPECT_EQ(this->zeilen(), vorher);
        EXPECT_EQ(this->zeilenwert(this->geteilt, s.nummer_spalte), 5);
        EXPECT_DOUBLE_EQ(this->bestand(), 10);
        // With the other document open again the line goes from both, its goods back.
        this->ausfuehren(QStringLiteral("UPDATE %1 SET Status = 'OFFEN'").arg(andere.art));
        EXPECT_TRUE(belege::verkaufszeile_loeschen(s, 5, 1, this->geteilt).ok());
        EXPECT_EQ(this->zeilen(), vorher - 1);
        EXPECT_DOUBLE_EQ(this->bestand(), 16); // one carton of 6
    });
}

// A document printed at another workstation after this one showed it as open: every correction
// is refused with the lifecycle's message, nothing changes.
TYPED_TEST(Belegposten, DazwischenGedruckterBelegWirdNichtKorrigiert)
{
    const QString meldung = QStringLiteral(
        " Nr. 5 ist bereits erstellt und wird nicht mehr geändert. Ein erstellter Beleg wird nur "
        "über seine Stornierung korrigiert.");
    for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
        const QString text =
            (s->lieferschein ? QStringLiteral("Der Lieferschein") : QStringLiteral("Die Rechnung"))
            + meldung;
        const QList<std::pair<const char *, std::function<Postenergebnis()>>> korrekturen = {
            {"loeschen",
             [&] {
                 return belege::posten_loeschen(*s, 5, 1, this->eigene);
             }},
            {"journal",
             [&] {
                 return belege::verkaufszeile_loeschen(*s, 5, 1, this->eigene);
             }},
            {"alle",
             [&] {
                 return belege::alle_posten_loeschen(*s, 5, 1);
             }},
            {"kopf",
             [&] {
                 return belege::kopf_loeschen(*s, 5, 1);
             }},
            {"aendern",
             [&] {
                 return belege::posten_aendern(*s, 5, 1, this->eigene, QStringLiteral("Menge"),
                                               QStringLiteral("7"));
             }},
        };
        for (const auto &[name, korrektur] : korrekturen) {
            SCOPED_TRACE(s->art.toStdString() + ": " + name);
            this->zuruecksetzen();
            this->beleg(*s);
            const qint64 vorher = this->zeilen();
            Postenergebnis r;
            {
                Dazwischen d([&] { TestFixture::drucken(*s, 5); });
                r = korrektur();
                EXPECT_TRUE(d.gelaufen);
            }
            EXPECT_EQ(r.art, Postenergebnis::Art::nicht_offen);
            EXPECT_EQ(r.meldung, text);
            EXPECT_EQ(this->zeilen(), vorher);
            EXPECT_DOUBLE_EQ(this->zeilenwert(this->eigene, QStringLiteral("Menge")), 2);
            EXPECT_DOUBLE_EQ(this->bestand(), 10);
        }
    }
}

// The answer to a correction's commit is lost: the correction is looked up and told as it is,
// stored once; when the look fails too, the user hears that it is unknown. A deadlock victim is
// run again whole and stored once.
TYPED_TEST(Belegposten, VerloreneAntwortUndDeadlock)
{
    const struct
    {
        const char *name;
        Stoerung::Art probe;
        Postenergebnis::Art art;
        QString meldung;
    } faelle[] = {
        {"Antwort verloren", Stoerung::antwort_verloren, Postenergebnis::Art::ausgefuehrt, {}},
        {"Ausgang unbekannt", Stoerung::nachschau_scheitert, Postenergebnis::Art::unbekannt,
         QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob die "
                        "Änderung gespeichert wurde, ließ sich nicht feststellen. Bitte laden Sie "
                        "den Beleg neu und prüfen Sie seine Positionen, bevor Sie sie erneut "
                        "ändern.")},
        {"Deadlock", Stoerung::deadlock, Postenergebnis::Art::ausgefuehrt, {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->zuruecksetzen();
        this->beleg(belege::rechnungen());
        Postenergebnis r;
        {
            const Stoerung stoerung(f.probe, QStringLiteral("UPDATE Artikel_Lager"));
            r = belege::posten_loeschen(belege::rechnungen(), 5, 1, this->eigene);
            EXPECT_TRUE(stoerung.eingetreten());
        }
        EXPECT_EQ(r.art, f.art);
        EXPECT_EQ(r.meldung, f.meldung);
        // Stored once in every case: the line gone, its two pieces back once.
        EXPECT_EQ(this->zeilen(QStringLiteral("ID = %1").arg(this->eigene)), 0);
        EXPECT_DOUBLE_EQ(this->bestand(), 12);
        this->protokoll_stimmt();
    }
}

// An edited line is a sale line again: its quantity, the unit price as set (gross, or net with
// "MwSt auf Gesamtpreis"), its rate, and its figures by the line rule, as the till computes them.
// The VAT amount is never typed; a refusal names the column.
TYPED_TEST(Belegposten, BearbeiteteZeileNachDerZeilenregel)
{
    // The line before: quantity, VK, VK_brutto.
    const struct Anfang
    {
        double menge, vk, vk_brutto;
    } eins {1, 0.99, 1.18}, drei {3, 0.99, 1.18}, zwei {2, 10, 11.9}, leer {0, 10, 11.9};
    const struct
    {
        const char *name;
        double schalter;
        Anfang anfang;
        const char *spalte, *antwort;
        Postenergebnis::Art art;
        // Afterwards: quantity, rate, VK, VK_brutto, gross, net, VAT.
        double menge, satz, vk, vk_brutto, brutto, netto, mwst;
        QString meldung;
    } faelle[] = {
        // 3 x 1.18 = 3.54; 3.54 / 1.19 = 2.9748 -> 2.97.
        {"Menge brutto", 0, eins, "Menge", "3", Postenergebnis::Art::ausgefuehrt, 3, 19, 0.9916,
         1.18, 3.54, 2.97, 0.57},
        // 3 x 0.99 = 2.97; 2.97 x 1.19 = 3.5343 -> 3.53.
        {"Menge netto", 1, eins, "Menge", "3", Postenergebnis::Art::ausgefuehrt, 3, 19, 0.99,
         1.1781, 3.53, 2.97, 0.56},
        // 10.00 / 3 = 3.3333; 3 x 3.3333 = 9.9999 -> 10.00; 10.00 / 1.19 = 8.4034 -> 8.40.
        {"Brutto bei Menge 3", 0, drei, "G_Brutto", "10", Postenergebnis::Art::ausgefuehrt, 3, 19,
         2.8011, 3.3333, 10, 8.4, 1.6},
        // 10.00 / (3 x 1.19) = 2.8011; 3 x 2.8011 = 8.4033 -> 8.40; 8.40 x 1.19 = 9.996 -> 10.00.
        {"Brutto bei Menge 3 netto", 1, drei, "G_Brutto", "10", Postenergebnis::Art::ausgefuehrt, 3,
         19, 2.8011, 3.3333, 10, 8.4, 1.6},
        // 23.80 stays; 23.80 / 1.07 = 22.2430 -> 22.24.
        {"Satz brutto", 0, zwei, "MwSt_Satz", "7", Postenergebnis::Art::ausgefuehrt, 2, 7, 11.1215,
         11.9, 23.8, 22.24, 1.56},
        // 20.00 stays; 20.00 x 1.07 = 21.40.
        {"Satz netto", 1, zwei, "MwSt_Satz", "7", Postenergebnis::Art::ausgefuehrt, 2, 7, 10, 10.7,
         21.4, 20, 1.4},
        {"MwSt", 0, zwei, "MwSt", "1", Postenergebnis::Art::ungueltig, 2, 19, 10, 11.9, 23.8, 20,
         3.8,
         QStringLiteral("Die Spalte \"MwSt\" wird nicht von Hand geändert: Der MwSt-Betrag einer "
                        "Position ergibt sich aus ihrer Menge, ihrem Preis und ihrem MwSt-Satz. "
                        "Bitte ändern Sie eine dieser Spalten.")},
        {"Satz negativ", 0, zwei, "MwSt_Satz", "-7", Postenergebnis::Art::ungueltig, 2, 19, 10,
         11.9, 23.8, 20, 3.8,
         QStringLiteral("Im Feld \"MwSt_Satz\" steht \"-7\". Bitte geben Sie dort eine Zahl von 0 "
                        "bis 100 ein.")},
        {"Netto mit Punkt", 0, zwei, "G_Netto", "20.500", Postenergebnis::Art::ungueltig, 2, 19, 10,
         11.9, 23.8, 20, 3.8,
         QStringLiteral("Im Feld \"G_Netto\" steht \"20.500\". Das ist nicht eindeutig: gemeint "
                        "sein kann 20500 oder 20,500. Bitte schreiben Sie die Zahl ohne Punkt "
                        "(20500) oder mit Komma (20,500).")},
        {"Brutto bei Menge 0", 0, leer, "G_Brutto", "5", Postenergebnis::Art::ungueltig, 0, 19, 10,
         11.9, 0, 0, 0,
         QStringLiteral("Die Position hat die Menge 0, ein Gesamtpreis in der Spalte \"G_Brutto\" "
                        "lässt sich daher nicht auf sie verteilen. Bitte ändern Sie zuerst die "
                        "Menge.")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const Gesamtpreisschalter schalter(f.schalter);
        this->zuruecksetzen();
        this->kopf(belege::rechnungen(), 6, 1, QStringLiteral("OFFEN"), this->meier);
        const qint64 id = this->rechnungszeile(6, f.anfang.menge, f.anfang.vk, f.anfang.vk_brutto);
        const Postenergebnis r =
            belege::posten_aendern(belege::rechnungen(), 6, 1, id, QString::fromLatin1(f.spalte),
                                   QString::fromLatin1(f.antwort));
        EXPECT_EQ(r.art, f.art);
        EXPECT_EQ(r.meldung, f.meldung);
        EXPECT_DOUBLE_EQ(this->zeilenwert(id, QStringLiteral("Menge")), f.menge);
        EXPECT_DOUBLE_EQ(this->zeilenwert(id, QStringLiteral("MwST_Satz")), f.satz);
        EXPECT_DOUBLE_EQ(this->zeilenwert(id, QStringLiteral("VK")), f.vk);
        EXPECT_DOUBLE_EQ(this->zeilenwert(id, QStringLiteral("VK_brutto")), f.vk_brutto);
        this->figuren_pruefen(id, f.brutto, f.netto, f.mwst);
    }
}

// After an edit the document's lines of the rate add up to the VAT of the rate's total again.
TYPED_TEST(Belegposten, BearbeitungVerteiltDieMwStDesBelegsNeu)
{
    this->kopf(belege::rechnungen(), 6, 1, QStringLiteral("OFFEN"), this->meier);
    const qint64 a = this->rechnungszeile(6, 1, 0.86, 1.02);
    const qint64 b = this->rechnungszeile(6, 2, 0.86, 1.02);
    ASSERT_TRUE(belege::posten_aendern(belege::rechnungen(), 6, 1, b, QStringLiteral("Menge"),
                                       QStringLiteral("1"))
                    .ok());
    // 2.04 at 19 %: VAT 2.04 - 1.71 = 0.33; 0.1629 each, the cent left to the first line.
    this->figuren_pruefen(a, 1.02, 0.85, 0.17);
    this->figuren_pruefen(b, 1.02, 0.86, 0.16);
}

// A line's change takes its discount line along, as the till's does: a discount per piece follows
// its article's quantity, a percentage its new unit price, and every discount its rate, on an
// invoice and on a counter-sale line that a delivery note and an invoice share (the journal's).
// The document's totals and the VAT per rate come from the test's own arithmetic in cents.
TYPED_TEST(Belegposten, RabattzeileFolgtIhremArtikel)
{
    using Zeile = typename Belegdatenbank<TypeParam>::Zeile;
    struct Schritt
    {
        const char *spalte, *antwort;
    };
    const struct
    {
        const char *name;
        bool journal; // on delivery note 5 and invoice 7, changed through the delivery note
        const char *rabatt;
        qint64 menge, brutto_cent, rabatt_cent; // before: the article, its discount per piece
        QVector<Schritt> schritte;
        qint64 menge_danach, brutto_danach, satz_danach;
        int prozent; // the percentage off each piece; 0: the fixed amount per piece stays
    } faelle[] = {
        {"Menge", false, "Rabatt 10 %", 1, 2249, -225, {{"Menge", "3"}}, 3, 2249, 19, 10},
        {"Journal Preis und Menge",
         true,
         "Rabatt 10 %",
         2,
         1000,
         -100,
         {{"G_Brutto", "30"}, {"Menge", "3"}},
         3,
         1500,
         19,
         10},
        {"Festbetrag", false, "Rabatt 0.5 €", 1, 2249, -50, {{"Menge", "3"}}, 3, 2249, 19, 0},
        // The gross price stays at the new rate; so does 10 % of it.
        {"Satz", false, "Rabatt 10 %", 2, 1000, -100, {{"MwSt_Satz", "7"}}, 2, 1000, 7, 10},
    };
    // The line rule in cents: the net of a gross total at `satz` percent, rounded half up.
    const auto netto = [](qint64 brutto, qint64 satz) {
        const qint64 z = brutto * 100, n = 100 + satz;
        return (z + (z < 0 ? -n / 2 : n / 2)) / n;
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->zuruecksetzen();
        const belege::Belegsorte &sorte =
            f.journal ? belege::lieferscheine() : belege::rechnungen();
        this->kopf(sorte, 5, 1, QStringLiteral("OFFEN"), this->meier);
        if (f.journal)
            this->kopf(belege::rechnungen(), 7, 1, QStringLiteral("OFFEN"), this->meier);
        Zeile a;
        (f.journal ? a.lieferschein : a.rechnung) = 5;
        if (f.journal)
            a.rechnung = 7;
        a.art_id = this->artikel_id;
        a.lager = QStringLiteral("Lager 1");
        a.menge = static_cast<double>(f.menge);
        a.vk_brutto = f.brutto_cent / 100.0;
        a.vk = static_cast<double>(netto(f.brutto_cent * 100, 19)) / 10000;
        const qint64 artikel = this->zeile(a);
        Zeile r = a;
        r.art_id = 0;
        r.lager.clear();
        r.bezeichnung = QString::fromUtf8(f.rabatt);
        r.vk_brutto = f.rabatt_cent / 100.0;
        r.vk = static_cast<double>(netto(f.rabatt_cent * 100, 19)) / 10000;
        const qint64 rabatt = this->zeile(r);

        for (const Schritt &s : f.schritte)
            ASSERT_EQ(belege::posten_aendern(sorte, 5, 1, artikel, QString::fromLatin1(s.spalte),
                                             QString::fromUtf8(s.antwort))
                          .art,
                      Postenergebnis::Art::ausgefuehrt)
                << s.spalte;

        // 10 % of 22,49 is 2,249, so 2,25 a piece; of 15,00 it is 1,50.
        const qint64 je_stueck =
            f.prozent ? -((f.brutto_danach * f.prozent + 50) / 100) : f.rabatt_cent;
        const qint64 artikel_brutto = f.menge_danach * f.brutto_danach;
        const qint64 rabatt_brutto = f.menge_danach * je_stueck;
        const qint64 summe = artikel_brutto + rabatt_brutto;
        EXPECT_DOUBLE_EQ(this->zeilenwert(artikel, QStringLiteral("VK_GESAMT")),
                         artikel_brutto / 100.0);
        EXPECT_DOUBLE_EQ(this->zeilenwert(rabatt, QStringLiteral("Menge")),
                         static_cast<double>(f.menge_danach));
        EXPECT_DOUBLE_EQ(this->zeilenwert(rabatt, QStringLiteral("VK_brutto")), je_stueck / 100.0);
        EXPECT_DOUBLE_EQ(this->zeilenwert(rabatt, QStringLiteral("VK_GESAMT")),
                         rabatt_brutto / 100.0);
        for (const qint64 id : {artikel, rabatt})
            EXPECT_DOUBLE_EQ(this->zeilenwert(id, QStringLiteral("MwST_Satz")),
                             static_cast<double>(f.satz_danach))
                << id;
        // Every document the lines are on: its total, and its one rate's VAT, that of the total.
        const QStringList belege = f.journal
            ? QStringList {QStringLiteral("Lieferschein_Nr = 5"), QStringLiteral("Rechnung_Nr = 7")}
            : QStringList {QStringLiteral("Rechnung_Nr = 5")};
        for (const QString &beleg : belege) {
            SCOPED_TRACE(beleg.toStdString());
            const auto summe_von = [&](const char *spalte) {
                return this->dezimal(QStringLiteral("SELECT SUM(%1) FROM Verkauf WHERE %2")
                                         .arg(QString::fromLatin1(spalte), beleg));
            };
            EXPECT_DOUBLE_EQ(summe_von("VK_GESAMT"), summe / 100.0);
            EXPECT_DOUBLE_EQ(summe_von("MwSt"), (summe - netto(summe, f.satz_danach)) / 100.0);
            EXPECT_EQ(
                this->zeilen(beleg + QStringLiteral(" AND MwST_Satz <> %1").arg(f.satz_danach)), 0);
        }
    }
}

// The goods of a deleted line go back into the store every booking chooses, so the store rows
// still add up to the total: the line's store, made when the article has no row for it yet, or
// the article's main store for a line without one; its serial number is free again.
TYPED_TEST(Belegposten, BestandUndSeriennummerKommenZurueck)
{
    const struct
    {
        const char *name;
        const char *lager;
        double lager1, lager2; // afterwards; -1: no row
    } faelle[] = {
        {"eigenes Lager ohne Zeile", "Lager 2", 10, 2},
        {"ohne Lager", "", 12, -1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->zuruecksetzen();
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel_Lager WHERE Lager <> 'Lager 1'"));
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN"));
        this->beleg(belege::rechnungen());
        this->ausfuehren(QStringLiteral("UPDATE Verkauf SET Lagerort = '%1', EINZELNE_SN = "
                                        "'SN 4711' WHERE ID = %2")
                             .arg(QString::fromLatin1(f.lager))
                             .arg(this->eigene));
        QStringList anweisungen;
        ado::setExecuteProbe([&](const QString &sql) { anweisungen << sql; });
        const Postenergebnis r = belege::posten_loeschen(belege::rechnungen(), 5, 1, this->eigene);
        ado::setExecuteProbe({});
        ASSERT_TRUE(r.ok());
        EXPECT_DOUBLE_EQ(this->bestand(), 12);
        const auto lager = [this](const char *name) {
            const QString sql = QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE "
                                               "Artikel_ID = %1 AND Lager = '%2'")
                                    .arg(this->artikel_id)
                                    .arg(QString::fromLatin1(name));
            return Public::Datenbank_Abfrage(sql).isEmpty() ? -1.0 : this->dezimal(sql);
        };
        EXPECT_DOUBLE_EQ(lager("Lager 1"), f.lager1);
        EXPECT_DOUBLE_EQ(lager("Lager 2"), f.lager2);
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN WHERE ARTIKEL_ID "
                                     "= %1 AND SN = 'SN 4711'")
                          .arg(this->artikel_id)),
                  QStringLiteral("1"));
        // The article is locked, in the order of every booking, before anything of it is written.
        const auto erste = [&](const QString &teil) {
            for (int i = 0; i < anweisungen.size(); ++i)
                if (anweisungen.at(i).contains(teil))
                    return i;
            return int(anweisungen.size());
        };
        EXPECT_LT(erste(QStringLiteral("SELECT ID FROM Artikel WHERE ID IN")),
                  std::min({erste(QStringLiteral("UPDATE Artikel")),
                            erste(QStringLiteral("Artikel_Lager (")),
                            erste(QStringLiteral("Artikel_EINZELNE_SN"))}));
    }
    // A line taken off this document only stays sold: its serial number stays out.
    this->zuruecksetzen();
    this->ausfuehren(QStringLiteral("DELETE FROM Artikel_EINZELNE_SN"));
    this->beleg(belege::rechnungen());
    this->kopf(belege::lieferscheine(), 3, 1, QStringLiteral("OFFEN"), this->meier);
    this->ausfuehren(QStringLiteral("UPDATE Verkauf SET EINZELNE_SN = 'SN 4712'"));
    ASSERT_TRUE(belege::posten_loeschen(belege::rechnungen(), 5, 1, this->geteilt).ok());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN")),
              QStringLiteral("0"));
}

// The window: the VAT column is refused before anything is asked; a document printed at another
// workstation after the window showed it as open is refused with the lifecycle's text.
TYPED_TEST(Belegposten, FensterZeigtDieAblehnung)
{
    forms::ScriptedDialogs dialoge;
    this->beleg(belege::lieferscheine());
    auto *w = forms::instance<Lieferscheinverwaltung>();
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Lieferscheinverwaltung::tab_offen);
    ASSERT_EQ(w->akt_Lieferschein_Nr(), 5);
    w->DataGrid_Posten->setCurrentIndex(w->DataGrid_Posten->model()->index(0, 6));
    dialoge.expectMessage(QStringLiteral("Die Spalte \"MwSt\" wird nicht von Hand geändert: Der "
                                         "MwSt-Betrag einer Position ergibt sich aus ihrer Menge, "
                                         "ihrem Preis und ihrem MwSt-Satz. Bitte ändern Sie eine "
                                         "dieser Spalten."),
                          forms::vbOK, QStringLiteral("Fehler"));
    w->posten_zelle_aendern();

    TestFixture::drucken(belege::lieferscheine(), 5);
    dialoge.expectMessage(
        QStringLiteral("Soll die aktuelle Position wirklich unwiederruflich gelöscht werden?"),
        forms::vbYes, QStringLiteral("Löschen bestätigen"));
    dialoge.expectMessage(QStringLiteral("Der Lieferschein Nr. 5 ist bereits erstellt und wird "
                                         "nicht mehr geändert. Ein erstellter Beleg wird nur über "
                                         "seine Stornierung korrigiert."));
    w->cmd_posten_loeschen_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->zeilen(QStringLiteral("Lieferschein_Nr = 5 AND Mandant_ID = 1")), 2);
    w->Unload();
}

// The grid's captions and the columns they write.
TEST(Belegspalten, SpaltenDerZellbearbeitung)
{
    EXPECT_EQ(belege::verkaufsspalte(QStringLiteral("G_Brutto")), QStringLiteral("VK_GESAMT"));
    EXPECT_EQ(belege::verkaufsspalte(QStringLiteral("G_Netto")), QStringLiteral("VK_GESAMT_netto"));
    EXPECT_EQ(belege::verkaufsspalte(QStringLiteral("startpreis")), QStringLiteral("Startpreis"));
    EXPECT_EQ(belege::verkaufsspalte(QStringLiteral("ID")), QString());
    EXPECT_EQ(belege::verkaufsspalte(QStringLiteral("Menge = 1; --")), QString());
    EXPECT_TRUE(belege::zahlenspalte(QStringLiteral("Startpreis")));
    EXPECT_FALSE(belege::zahlenspalte(QStringLiteral("Artikel_Bezeichnung")));
}

} // namespace rechnungtest
