#include "main/core/verbindung.h"
#include "main/till/Kredit_suche.h"
#include "main/till/kasse_kredit.h"
#include "main/till/kasse_umgebung.h"
#include "platform/ado/engine.h"
#include "platform/ado/session.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/documents/rechnung_testdaten.h"
#include "tests/support/verlorene_antwort.h"
#include "tests/support/verlustnetz.h"
#include "tests/support/verlustproxy.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using K = kasse::Kreditspeicherung;
using rechnungtest::zahlungsbuchung;
using text::Currency;

// A till credit sale of company 1: invoice 3, created, unpaid, 30,00 of 59,50 left open under
// credit number 1-01-KR1; two lines, 47,60 at 19 % and 11,90 at 7 %; the 29,50 paid at the sale
// came in cash. Company 2 has an invoice 3 with a credit of its own.
template<typename Art> class Kredit : public rechnungtest::Belegdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        rechnungtest::Belegdatenbank<Art>::daten_anlegen();
        for (int mandant : {1, 2}) {
            this->kopf(belege::rechnungen(), 3, mandant, QStringLiteral("ERSTELLT"), this->meier);
            this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'OFFEN', "
                                            "Zahlung_Art = 'Kredit', Kreditsumme = -30, "
                                            "Kreditnummer = '%1-01-KR1' WHERE Mandant_ID = %1")
                                 .arg(mandant));
            typename rechnungtest::Belegdatenbank<Art>::Zeile z;
            z.rechnung = 3;
            z.mandant = mandant;
            z.menge = 4;
            this->zeile(z); // 4 x 11,90 at 19 %
            z.menge = 1;
            const qint64 sieben = this->zeile(z);
            this->ausfuehren(QStringLiteral("UPDATE Verkauf SET MwST_Satz = 7, MwSt = 0.78 WHERE "
                                            "ID = %1")
                                 .arg(sieben));
        }
        this->ausfuehren(QStringLiteral("INSERT INTO Bareingang (Mandant_ID, Rechnung_Nr, "
                                        "Zeitpunkt, Anlass, Betrag, MwST_Satz, Umsatzsteuer) "
                                        "VALUES (1, 3, #2026-12-10 10:00:00#, 'Verkauf', 29.5, "
                                        "19, 4.71)"));
    }
    void TearDown() override
    {
        if (geraete_vorher_)
            kasse::umgebung().geraete = *geraete_vorher_;
        ado::setExecuteProbe({});
        if (forms::isInstanceLoaded<Kredit_suche>())
            forms::instance<Kredit_suche>()->Unload();
        Kredit_suche::recht_pruefen = {};
        rechnungtest::Belegdatenbank<Art>::TearDown();
    }

    // The drawer, as the till's devices open it: the test's own until its end.
    struct Lade : kasse::Geraete
    {
        int geoeffnet = 0;
        void kassenlade_oeffnen() override { ++geoeffnet; }
    };
    std::shared_ptr<Lade> lade_einsetzen()
    {
        geraete_vorher_ = kasse::umgebung().geraete;
        const auto lade = std::make_shared<Lade>();
        kasse::umgebung().geraete = lade;
        return lade;
    }
    std::optional<std::shared_ptr<kasse::Geraete>> geraete_vorher_;

    static double erhalten(const char *anlass = nullptr)
    {
        return rechnungtest::Belegdatenbank<Art>::dezimal(
            QStringLiteral("SELECT SUM(Betrag) FROM Bareingang WHERE Mandant_ID = 1 AND "
                           "Rechnung_Nr = 3")
            + (anlass ? QStringLiteral(" AND Anlass = '%1'").arg(anlass) : QString()));
    }
    static double kreditsumme()
    {
        return rechnungtest::Belegdatenbank<Art>::dezimal(
            QStringLiteral("SELECT Kreditsumme FROM Rechnung WHERE Rechnung_Nr = 3 AND Mandant_ID "
                           "= 1"));
    }
    static QString zahlung_status(int mandant = 1)
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Status FROM Rechnung "
                                                        "WHERE Rechnung_Nr = 3 AND Mandant_ID = "
                                                        "%1")
                                             .arg(mandant));
    }
    static K bezahlen(const char *bezahlt, const char *gezeigt,
                      kasse::Kreditgeld geld = kasse::Kreditgeld::an_der_kasse)
    {
        return kasse::kredit_bezahlen(QStringLiteral("Kreditnummer"), QStringLiteral("1-01-KR1"), 1,
                                      QString::fromUtf8(bezahlt),
                                      Currency::fromText(QString::fromLatin1(gezeigt)), geld);
    }
};

TYPED_TEST_SUITE(Kredit, Datenbankarten, Artname);

// Paid off at the till, the difference is cash received there, shared over the invoice's rates;
// once nothing is owed the invoice is paid in cash, and the credit search no longer offers it.
TYPED_TEST(Kredit, AnDerKasseBezahltIstBareinnahme)
{
    const double gesamt = 4 * 11.9 + 11.9;
    ASSERT_EQ(this->bezahlen("17,50", "-30"), K::gespeichert);
    EXPECT_DOUBLE_EQ(this->kreditsumme(), -30 + 17.5);
    EXPECT_DOUBLE_EQ(this->erhalten("Kredit"), 17.5);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Anlass = 'Kredit' "
                                        "AND MwST_Satz IN (7, 19)")),
              2);
    EXPECT_EQ(this->zahlung_status(), QStringLiteral("OFFEN"));

    kasse::Kreditzahlung gebucht;
    ASSERT_EQ(kasse::kredit_bezahlen(QStringLiteral("Kreditnummer"), QStringLiteral("1-01-KR1"), 1,
                                     QStringLiteral("12,50"), Currency::fromText("-12.5"),
                                     kasse::Kreditgeld::an_der_kasse, {}, &gebucht),
              K::gespeichert);
    ASSERT_TRUE(gebucht.bar);
    EXPECT_EQ(gebucht.bar->toText(), QStringLiteral("12.5"));
    EXPECT_EQ(gebucht.offen, Currency());
    EXPECT_EQ(kasse::kreditzahlung_text(gebucht, QStringLiteral("CHF")),
              QStringLiteral("Es wurden 12,50 CHF bar kassiert und gebucht.\r\rDer Kredit ist "
                             "damit vollständig bezahlt."));
    // Booked by an earlier try whose answer was lost: the amount is not known here.
    EXPECT_EQ(
        kasse::kreditzahlung_text({std::nullopt, *Currency::fromText("5")}, QStringLiteral("€")),
        QStringLiteral("Diese Zahlung war bereits gebucht.\r\rEs bleiben noch 5,00 € "
                       "Kredit offen."));
    EXPECT_DOUBLE_EQ(this->kreditsumme(), 0);
    EXPECT_DOUBLE_EQ(this->erhalten(), gesamt);
    EXPECT_EQ(this->zahlung_status(), QStringLiteral("GEBUCHT"));
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Zahlung_Art_bestaetigt FROM Rechnung WHERE "
                                 "Rechnung_Nr = 3 AND Mandant_ID = 1")),
              QStringLiteral("BAR"));
    EXPECT_FALSE(
        kasse::kredit_suchen(QStringLiteral("Kreditnummer"), QStringLiteral("1-01-KR1"), 1));
    EXPECT_FALSE(kasse::kredit_suchen(QStringLiteral("Rechnung_Nr"), QStringLiteral("3"), 1));
    EXPECT_EQ(this->bezahlen("12,50", "-12.5"), K::kein_kredit);
    // The payments window's booking finds it paid: no second receipt.
    EXPECT_EQ(belege::zahlung_buchen(
                  zahlungsbuchung(3, QStringLiteral("Kredit"), QStringLiteral("BAR")), 1),
              belege::Buchungsausgang::bereits_bezahlt);
    EXPECT_DOUBLE_EQ(this->erhalten(), gesamt);
    // The other company's credit is untouched.
    EXPECT_EQ(this->zahlung_status(2), QStringLiteral("OFFEN"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Mandant_ID = 2")),
              0);
}

// Set to 0 from the payments window, the sum only changes: the money comes with the payment it
// books next, which takes what is still missing, once.
TYPED_TEST(Kredit, AusDerZahlungKommtDasGeldMitDerBuchung)
{
    ASSERT_EQ(this->bezahlen("30,00", "-30", kasse::Kreditgeld::mit_der_zahlung), K::gespeichert);
    EXPECT_DOUBLE_EQ(this->erhalten(), 29.5);
    EXPECT_EQ(this->zahlung_status(), QStringLiteral("OFFEN"));
    ASSERT_EQ(belege::zahlung_buchen(
                  zahlungsbuchung(3, QStringLiteral("Kredit"), QStringLiteral("BAR")), 1),
              belege::Buchungsausgang::gebucht);
    EXPECT_DOUBLE_EQ(this->erhalten("Zahlung"), 5 * 11.9 - 29.5);
    EXPECT_DOUBLE_EQ(this->erhalten(), 5 * 11.9);
    EXPECT_EQ(this->zahlung_status(), QStringLiteral("GEBUCHT"));
}

// Paid through the payments window after the cashier's search showed the credit: the till's save
// changes nothing, also when the payment came between the search's read and its update.
TYPED_TEST(Kredit, BezahlteRechnungWirdNichtGeaendert)
{
    for (const bool zwischendurch : {false, true}) {
        SCOPED_TRACE(zwischendurch ? "zwischen Lesen und Schreiben" : "vor dem Speichern");
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'OFFEN' WHERE "
                                        "Mandant_ID = 1"));
        const QString bezahlen = QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'GEBUCHT' "
                                                "WHERE Rechnung_Nr = 3 AND Mandant_ID = 1");
        bool bezahlt = false;
        if (zwischendurch)
            ado::setExecuteProbe([&](const QString &sql) {
                // In the save's own transaction, just before its update.
                if (!bezahlt && sql.startsWith(QStringLiteral("UPDATE Rechnung SET Kreditsumme"))) {
                    bezahlt = true;
                    this->ausfuehren(bezahlen);
                }
            });
        else
            this->ausfuehren(bezahlen);
        EXPECT_EQ(this->bezahlen("30", "-30"), zwischendurch ? K::geaendert : K::kein_kredit);
        ado::setExecuteProbe({});
        EXPECT_DOUBLE_EQ(this->kreditsumme(), -30);
        EXPECT_DOUBLE_EQ(this->erhalten(), 29.5);
    }
}

// The payment typed: the strict German reading or the stored form; more than nothing and at most
// what is owed. Only the last one books.
TYPED_TEST(Kredit, ZahlungHoechstensDieOffeneSumme)
{
    struct Fall
    {
        const char *bezahlt;
        K erwartet;
    };
    const Fall faelle[] = {
        {"abc", K::keine_zahl}, {"", K::keine_zahl},      {"12,5x", K::keine_zahl},
        {"30,01", K::positiv},  {"1.000,00", K::positiv}, {"0", K::erhoeht},
        {"0,004", K::erhoeht},  {"-2,50", K::erhoeht},    {"0.5", K::gespeichert},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.bezahlt);
        EXPECT_EQ(this->bezahlen(f.bezahlt, "-30"), f.erwartet);
    }
    EXPECT_DOUBLE_EQ(this->kreditsumme(), -29.5);
    EXPECT_DOUBLE_EQ(this->erhalten("Kredit"), 0.5);
}

// A server gone while the credit is saved: nothing is stored, and the window says why instead
// of pointing to the log only; once the server is back the same sum saves.
TYPED_TEST(Kredit, ServerWegWirdGenannt)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    testenv::Verlustproxy proxy {Public::DB_Server, Public::DB_Port};
    const unsigned server_port = Public::DB_Port;
    Public::DB_Port = proxy.port();
    ado::pool::releaseIdle();
    proxy.abwuergen();
    EXPECT_EQ(this->bezahlen("0,50", "-30"), K::server_weg);
    proxy.freigeben();
    Public::DB_Port = server_port;
    ado::pool::releaseIdle();
    EXPECT_DOUBLE_EQ(this->kreditsumme(), -30);
    EXPECT_EQ(this->bezahlen("0,50", "-30"), K::gespeichert);
    EXPECT_DOUBLE_EQ(this->kreditsumme(), -29.5);
    EXPECT_EQ(Kredit_suche::server_weg,
              QStringLiteral("Die Kreditsumme konnte nicht gespeichert werden, weil der "
                             "Datenbankserver nicht erreichbar ist oder nicht antwortet. Es wurde "
                             "nichts gespeichert. Bitte prüfen Sie die Netzwerkverbindung zum "
                             "Server und speichern Sie dann erneut."));
}

// The window: it shows what is still owed and offers it as paid, so Enter settles the whole
// debt; a part is typed over it. Its way in decides where the money goes; paying more than owed
// is refused with the whole text and the window stays.
TYPED_TEST(Kredit, FensterNachSeinemWeg)
{
    forms::ScriptedDialogs dialoge;
    Kredit_suche::recht_pruefen = [] {
        return true;
    };
    const auto lade = this->lade_einsetzen();
    kasse::kredit_suche_zeigen(QStringLiteral("-kr1"));
    auto *suche = forms::instance<Kredit_suche>();
    EXPECT_EQ(suche->windowTitle(), QStringLiteral("Kredit_suche"));
    EXPECT_EQ(suche->geld, kasse::Kreditgeld::an_der_kasse);
    EXPECT_EQ(suche->Restkreditsumme->text(), QStringLiteral("30,00"));
    EXPECT_EQ(suche->txt_bezahlt->text(), QStringLiteral("30,00"));
    EXPECT_TRUE(suche->cmd_SPEICHERN->isEnabled());
    const auto tippen = [suche](const char *text) {
        suche->txt_bezahlt->selectAll();
        QTest::keyClicks(suche->txt_bezahlt, QString::fromUtf8(text));
    };
    tippen("31");
    dialoge.expectMessage(QStringLiteral("Der bezahlte Betrag ist höher als die offene "
                                         "Kreditsumme. Bitte geben Sie höchstens die offene "
                                         "Kreditsumme ein. Die Kreditsumme wurde nicht "
                                         "gespeichert."),
                          forms::vbOK, QStringLiteral("Kredit bezahlen"));
    QTest::keyClick(suche->txt_bezahlt, Qt::Key_Return);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(forms::isInstanceLoaded<Kredit_suche>());
    EXPECT_DOUBLE_EQ(this->kreditsumme(), -30);
    EXPECT_EQ(lade->geoeffnet, 0);
    tippen("10");
    // What was taken and what is still owed (30,00 - 10,00), and the drawer opens for the cash.
    dialoge.expectMessage(QStringLiteral("Es wurden 10,00 € bar kassiert und gebucht.\r\rEs "
                                         "bleiben noch 20,00 € Kredit offen."),
                          forms::vbOK, QStringLiteral("Kredit bezahlen"));
    suche->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbInformation);
    EXPECT_EQ(lade->geoeffnet, 1);
    EXPECT_FALSE(forms::isInstanceLoaded<Kredit_suche>());
    EXPECT_DOUBLE_EQ(this->kreditsumme(), -30 + 10);
    EXPECT_DOUBLE_EQ(this->erhalten("Kredit"), 10);
    EXPECT_DOUBLE_EQ(this->erhalten(), 29.5 + 10);

    // From the payments window, modal: what is left is offered; the sum only changes.
    forms::ModalHookGuard hook([&](forms::Form &f) {
        auto *k = qobject_cast<Kredit_suche *>(&f);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->geld, kasse::Kreditgeld::mit_der_zahlung);
        EXPECT_EQ(k->Restkreditsumme->text(), QStringLiteral("20,00"));
        EXPECT_EQ(k->txt_bezahlt->text(), QStringLiteral("20,00"));
        QTest::keyClick(k->txt_bezahlt, Qt::Key_Return);
    });
    kasse::kredit_aus_zahlung_zeigen(QStringLiteral("3"));
    EXPECT_FALSE(forms::isInstanceLoaded<Kredit_suche>());
    EXPECT_DOUBLE_EQ(this->kreditsumme(), 0);
    EXPECT_DOUBLE_EQ(this->erhalten("Kredit"), 10);
    EXPECT_EQ(lade->geoeffnet, 1); // no cash taken here: no message, the drawer stays shut
    EXPECT_EQ(this->zahlung_status(), QStringLiteral("OFFEN"));
    EXPECT_TRUE(dialoge.verify());
}

// The answer to the payment's commit lost, stored or not, looked up or not: the cashier is told
// what is true, saving again books nothing twice, and the cash received is one receipt of what
// was paid. A payment typed anew after an unknown outcome is another payment: refused when the
// first one was stored, since the sum it was shown is no longer the credit's.
TYPED_TEST(Kredit, VerloreneAntwortWirdNachgeschaut)
{
    struct Fall
    {
        const char *name;
        bool gespeichert; // the commit reached the server
        bool nachschau; // the look for the key answers
        const char *erst; // typed first, then saved again after the loss
        const char *dann; // typed for the second save ("": as before)
    };
    const Fall faelle[] = {
        {"ganz, gespeichert, nachgeschaut", true, true, "30,00", ""},
        {"Teil, gespeichert, nachgeschaut", true, true, "12,50", ""},
        {"ganz, gespeichert, unbekannt", true, false, "30,00", ""},
        {"Teil, gespeichert, unbekannt", true, false, "12,50", ""},
        {"ganz, nicht gespeichert, nachgeschaut", false, true, "30,00", ""},
        {"Teil, nicht gespeichert, nachgeschaut", false, true, "12,50", ""},
        {"ganz, nicht gespeichert, unbekannt", false, false, "30,00", ""},
        {"Teil, nicht gespeichert, unbekannt", false, false, "12,50", ""},
        {"Teil gespeichert, unbekannt, dann ganz getippt", true, false, "12,50", "30,00"},
        {"Teil nicht gespeichert, unbekannt, dann ganz getippt", false, false, "12,50", "30,00"},
    };
    // Cents of a typed amount, and back as the window shows them.
    const auto cent = [](const char *betrag) {
        const QString t = QString::fromLatin1(betrag);
        return t.section(u',', 0, 0).toLongLong() * 100 + t.section(u',', 1, 1).toLongLong();
    };
    const auto euro = [](qint64 c) {
        return QStringLiteral("%1,%2 €").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
    };
    const auto rest = [&euro](qint64 offen) {
        return offen > 0 ? QStringLiteral("Es bleiben noch %1 Kredit offen.").arg(euro(offen))
                         : QStringLiteral("Der Kredit ist damit vollständig bezahlt.");
    };
    const qint64 kredit = 3000;
    Kredit_suche::recht_pruefen = [] {
        return true;
    };
    const auto lade = this->lade_einsetzen();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        this->ausfuehren(QStringLiteral("DELETE FROM Bareingang WHERE Anlass = 'Kredit'"));
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Kreditsumme = -30, Zahlung_Status = "
                                        "'OFFEN', Zahlung_Art_bestaetigt = NULL WHERE Mandant_ID "
                                        "= 1"));
        lade->geoeffnet = 0;
        const qint64 bezahlt = cent(*f.dann ? f.dann : f.erst);
        const qint64 zuerst = cent(f.erst);
        const bool anders = *f.dann != 0;
        forms::ScriptedDialogs dialoge;
        std::optional<Verlustnetz> netz;
        std::optional<VerloreneAntwort> verlust;
        if (Public::ist_mysql())
            netz.emplace();
        kasse::kredit_suche_zeigen(QStringLiteral("-kr1"));
        auto *suche = forms::instance<Kredit_suche>();
        suche->txt_bezahlt->setText(QString::fromLatin1(f.erst));
        if (netz)
            netz->proxy.scharf(f.gespeichert ? testenv::Verlustproxy::Modus::antwort_verlieren
                                             : testenv::Verlustproxy::Modus::commit_verlieren,
                               !f.nachschau);
        else
            verlust.emplace(f.gespeichert,
                            f.nachschau ? VerloreneAntwort::Nachschau::gelingt
                                        : VerloreneAntwort::Nachschau::scheitert);
        // First save: what is true, or that it cannot be told.
        const QString erstes = f.nachschau && f.gespeichert
            ? QStringLiteral("Es wurden %1 bar kassiert und gebucht.\r\r").arg(euro(zuerst))
                + rest(kredit - zuerst)
            : f.nachschau ? Kredit_suche::nicht_gespeichert
                          : Kredit_suche::unbekannt;
        dialoge.expectMessage(erstes, forms::vbOK, Kredit_suche::meldungstitel);
        suche->cmd_SPEICHERN_Click();
        EXPECT_TRUE(dialoge.verify());
        if (netz) {
            netz->proxy.freigeben();
            EXPECT_EQ(netz->proxy.verloren(), 1);
        } else {
            EXPECT_TRUE(verlust->verloren());
            verlust.reset();
        }
        const bool erst_fertig = f.nachschau && f.gespeichert;
        EXPECT_EQ(forms::isInstanceLoaded<Kredit_suche>(), !erst_fertig);
        qint64 gebucht = f.gespeichert ? zuerst : 0;
        if (!erst_fertig) {
            // Saved again, with the link back.
            if (anders)
                suche->txt_bezahlt->setText(QString::fromLatin1(f.dann));
            QString zweites;
            if (f.gespeichert && anders)
                zweites = Kredit_suche::geaendert;
            else if (f.gespeichert)
                zweites = QStringLiteral("Diese Zahlung war bereits gebucht.\r\r")
                    + rest(kredit - zuerst);
            else
                zweites =
                    QStringLiteral("Es wurden %1 bar kassiert und gebucht.\r\r").arg(euro(bezahlt))
                    + rest(kredit - bezahlt);
            if (!f.gespeichert)
                gebucht = bezahlt;
            dialoge.expectMessage(zweites, forms::vbOK, Kredit_suche::meldungstitel);
            suche->cmd_SPEICHERN_Click();
            EXPECT_TRUE(dialoge.verify());
        }
        if (forms::isInstanceLoaded<Kredit_suche>())
            suche->Unload();
        // Stored once: the credit lowered by what was paid, its cash one receipt over the two
        // rates, the invoice paid once nothing is owed, the drawer opened once for it.
        EXPECT_DOUBLE_EQ(this->kreditsumme(), double(gebucht - kredit) / 100);
        EXPECT_DOUBLE_EQ(this->erhalten("Kredit"), double(gebucht) / 100);
        EXPECT_DOUBLE_EQ(this->erhalten(), double(2950 + gebucht) / 100);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Anlass = "
                                            "'Kredit'")),
                  2);
        EXPECT_EQ(this->zahlung_status(),
                  gebucht == kredit ? QStringLiteral("GEBUCHT") : QStringLiteral("OFFEN"));
        EXPECT_EQ(lade->geoeffnet, f.gespeichert && anders ? 0 : 1);
    }
}

// Nothing found: nothing is shown or offered, and nothing can be saved.
TYPED_TEST(Kredit, OhneKreditNichtsAngeboten)
{
    kasse::kredit_suche_zeigen(QStringLiteral("-kr9"));
    auto *suche = forms::instance<Kredit_suche>();
    EXPECT_EQ(suche->Restkreditsumme->text(), QString());
    EXPECT_EQ(suche->txt_bezahlt->text(), QString());
    EXPECT_FALSE(suche->cmd_SPEICHERN->isEnabled());
}

} // namespace
