#include "main/core/bareingang.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/documents/Lieferscheinverwaltung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/documents/belegzustand.h"
#include "main/documents/lieferschein_rechnungszahlung.h"
#include "main/documents/rechnung_aus_lieferscheinen.h"
#include "main/documents/rechnung_posten.h"
#include "platform/forms/recordsetsource.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/feste_uhr.h"
#include "tests/main/documents/buchungsproben.h"
#include "tests/main/documents/rechnung_testdaten.h"

#include <gtest/gtest.h>

namespace rechnungtest {

// Company 1: Meier's open notes 1 and 2, his note 3 "ERSTELLT" without invoice, his note 4 of
// invoice 9, and a sale line of his on no note; Schulze's open note 5. Company 2: Meier's open
// note 1. Every note has one line; invoice 9 is the company's highest number.
template<typename Art> class RechnungAusLieferscheinen : public Belegdatenbank<Art>
{
protected:
    using Zeile = typename Belegdatenbank<Art>::Zeile;

    void daten_anlegen() override
    {
        Belegdatenbank<Art>::daten_anlegen();
        Public::nummernvergabe_einrichten();
        belege_anlegen();
    }

    // The notes and lines again, with no invoice and no number handed out.
    void neu_beginnen()
    {
        for (const char *tabelle : {"Verkauf", "Lieferschein", "Rechnung", "Nummernvergabe"})
            this->ausfuehren(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabelle));
        belege_anlegen();
    }

    void belege_anlegen()
    {
        const belege::Belegsorte &ls = belege::lieferscheine();
        const struct
        {
            int nummer;
            int mandant;
            const char *status;
            qint64 kunde;
            int rechnung;
        } notizen[] = {
            {1, 1, "OFFEN", this->meier, 0},    {2, 1, "OFFEN", this->meier, 0},
            {3, 1, "ERSTELLT", this->meier, 0}, {4, 1, "OFFEN", this->meier, 9},
            {5, 1, "OFFEN", this->schulze, 0},  {1, 2, "OFFEN", this->meier, 0},
        };
        for (const auto &n : notizen) {
            this->kopf(ls, n.nummer, n.mandant, QString::fromLatin1(n.status), n.kunde);
            this->ausfuehren(QStringLiteral("UPDATE Lieferschein SET Rechnung_Nr = %1 WHERE "
                                            "Lieferschein_Nr = %2 AND Mandant_ID = %3")
                                 .arg(n.rechnung)
                                 .arg(n.nummer)
                                 .arg(n.mandant));
            Zeile z;
            z.lieferschein = n.nummer;
            z.rechnung = n.rechnung;
            z.mandant = n.mandant;
            z.bezeichnung = QStringLiteral("LS%1/%2").arg(n.nummer).arg(n.mandant);
            kunde_der_zeile(this->zeile(z), n.kunde);
        }
        Zeile lose;
        lose.bezeichnung = QStringLiteral("ohne Lieferschein");
        kunde_der_zeile(this->zeile(lose), this->meier);
    }

    void kunde_der_zeile(qint64 id, qint64 kunde)
    {
        this->ausfuehren(
            QStringLiteral("UPDATE Verkauf SET Kunde_ID = %1 WHERE ID = %2").arg(kunde).arg(id));
    }

    // Every line's invoice number by its name, and every note's head, of both companies.
    static QString stand()
    {
        QStringList teile;
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        for (ado::Recordset rs = v.Execute(QStringLiteral(
                 "SELECT Artikel_Bezeichnung, Rechnung_Nr FROM Verkauf ORDER BY ID"));
             !rs.Eof(); rs.MoveNext())
            teile << rs.Fields(0).Value().toString() + QLatin1Char('=')
                    + rs.Fields(1).Value().toString();
        for (ado::Recordset rs = v.Execute(
                 QStringLiteral("SELECT Lieferschein_Nr, Mandant_ID, Status, Rechnung_Nr FROM "
                                "Lieferschein ORDER BY Mandant_ID, Lieferschein_Nr"));
             !rs.Eof(); rs.MoveNext())
            teile << QStringLiteral("LS%1/%2:%3:%4")
                         .arg(rs.Fields(0).Value().toString(), rs.Fields(1).Value().toString(),
                              rs.Fields(2).Value().toString(), rs.Fields(3).Value().toString());
        teile << QStringLiteral("Rechnungen:")
                + Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Rechnung"));
        return teile.join(u' ');
    }

    belege::Rechnungsauftrag auftrag(qint64 lieferschein, QList<qint64> weitere = {})
    {
        belege::Rechnungsauftrag a;
        a.lieferschein = lieferschein;
        a.kunde = this->meier;
        a.mandant = 1;
        a.status = QStringLiteral("OFFEN");
        a.zahlung_status = QStringLiteral("OFFEN");
        a.zahlung_ziel = QDate(2027, 1, 15);
        a.weitere = std::move(weitere);
        // The answer for notes that keep no payment (those of these tests, as of older versions).
        a.zahlung_art = QStringLiteral("Überweisung");
        return a;
    }

    // How the counter sale booked a note: its payment (nullptr: a note of an older version that
    // keeps none) and whether its sale took the cash.
    struct Notiz
    {
        const char *status;
        const char *art;
        bool bar = false;
    };
    // Meier's notes 1 and 2 with one line each of `betraege` (gross, 19 %), paid as `notizen`
    // say; the cash of a note paid in cash received with its sale, as the counter sale does.
    void zahlungen_setzen(const Notiz (&notizen)[2], const double (&betraege)[2])
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (int i = 0; i < 2; ++i) {
            const qint64 ls = i + 1;
            const Notiz &n = notizen[i];
            const double netto = std::round(betraege[i] / 1.19 * 100) / 100;
            this->ausfuehren(QStringLiteral("UPDATE Verkauf SET Menge = 1, VK = %1, VK_brutto = "
                                            "%2, VK_GESAMT = %2, VK_GESAMT_netto = %1, MwSt = %3 "
                                            "WHERE Mandant_ID = 1 AND Lieferschein_Nr = %4")
                                 .arg(text::numberText(netto), text::numberText(betraege[i]),
                                      text::numberText(betraege[i] - netto))
                                 .arg(ls));
            v.Execute(QStringLiteral("UPDATE Lieferschein SET Zahlung_Status = ?, Zahlung_Art = "
                                     "? WHERE Mandant_ID = 1 AND Lieferschein_Nr = ?"),
                      {n.status ? QVariant(QString::fromUtf8(n.status))
                                : QVariant(QMetaType(QMetaType::QString)),
                       n.art ? QVariant(QString::fromUtf8(n.art))
                             : QVariant(QMetaType(QMetaType::QString)),
                       ls});
            if (n.bar)
                bareingang::buchen(v, 1, 0, bareingang::lieferschein_anteile(v, 1, ls),
                                   bareingang::anlass_verkauf, uhr::jetzt(), ls);
        }
    }

    // The cash received in all, or under one kind of receipt.
    double bar(const QString &anlass = {})
    {
        return this->dezimal(
            QStringLiteral("SELECT COALESCE(SUM(Betrag), 0) FROM Bareingang")
            + (anlass.isEmpty() ? QString() : QStringLiteral(" WHERE Anlass = '%1'").arg(anlass)));
    }

    static QString kopfwert(const char *spalte, const QString &tabelle = QStringLiteral("Rechnung"),
                            const QString &bedingung = {})
    {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(spalte), tabelle)
            + bedingung);
    }

    static QList<qint64> nummern(const QList<belege::OffenerLieferschein> &offene)
    {
        QList<qint64> n;
        for (const auto &l : offene)
            n << l.nummer;
        return n;
    }
};

TYPED_TEST_SUITE(RechnungAusLieferscheinen, Datenbankarten, Artname);

// Only the lines of the notes that go into the invoice get its number: neither the customer's
// line on no note, nor another customer's or company's, nor a line of an invoiced note.
TYPED_TEST(RechnungAusLieferscheinen, NurDieGewaehltenLieferscheineWerdenBerechnet)
{
    EXPECT_EQ(TestFixture::nummern(belege::offene_lieferscheine(this->meier, 1)),
              (QList<qint64> {1, 2}));
    const QString vorher = TestFixture::stand();
    const struct
    {
        const char *name;
        qint64 lieferschein;
        QList<qint64> weitere;
        const char *stand;
    } faelle[] = {
        {"nur der gewählte",
         1,
         {},
         "LS1/1=10 LS2/1=0 LS3/1=0 LS4/1=9 LS5/1=0 LS1/2=0 ohne Lieferschein=0 LS1/1:ERSTELLT:10 "
         "LS2/1:OFFEN:0 LS3/1:ERSTELLT:0 LS4/1:OFFEN:9 LS5/1:OFFEN:0 LS1/2:OFFEN:0 Rechnungen:1"},
        {"alle offenen",
         1,
         {1, 2},
         "LS1/1=10 LS2/1=10 LS3/1=0 LS4/1=9 LS5/1=0 LS1/2=0 ohne Lieferschein=0 "
         "LS1/1:ERSTELLT:10 LS2/1:ERSTELLT:10 LS3/1:ERSTELLT:0 LS4/1:OFFEN:9 LS5/1:OFFEN:0 "
         "LS1/2:OFFEN:0 Rechnungen:1"},
        // A created note without invoice goes in with the open ones, head and lines.
        {"erstellter mit den offenen",
         3,
         {1, 2},
         "LS1/1=10 LS2/1=10 LS3/1=10 LS4/1=9 LS5/1=0 LS1/2=0 ohne Lieferschein=0 "
         "LS1/1:ERSTELLT:10 LS2/1:ERSTELLT:10 LS3/1:ERSTELLT:10 LS4/1:OFFEN:9 LS5/1:OFFEN:0 "
         "LS1/2:OFFEN:0 Rechnungen:1"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->neu_beginnen();
        ASSERT_EQ(TestFixture::stand(), vorher);
        const belege::Rechnungsergebnis e =
            belege::rechnung_aus_lieferscheinen(this->auftrag(f.lieferschein, f.weitere));
        EXPECT_EQ(e.rechnung_nr, 10);
        EXPECT_EQ(e.meldung, QString());
        EXPECT_EQ(TestFixture::stand().toStdString(), f.stand);
    }
}

// The head: the customer, the company, the chosen status, the moment of making (the program
// clock's, also just after midnight); a payment date
// only for "GEBUCHT"; the due date as given. A company without lines starts at 1.
TYPED_TEST(RechnungAusLieferscheinen, RechnungskopfUndErsteNummer)
{
    const Feste_uhr uhr(Feste_uhr::neujahr());
    for (const char *zahlung : {"GEBUCHT", "OFFEN"}) {
        SCOPED_TRACE(zahlung);
        this->neu_beginnen();
        belege::Rechnungsauftrag a = this->auftrag(2);
        a.status = QStringLiteral("ERSTELLT");
        a.zahlung_status = QString::fromLatin1(zahlung);
        ASSERT_TRUE(belege::rechnung_aus_lieferscheinen(a).ok());
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset rs = v.Execute(QStringLiteral(
            "SELECT Ku_ID, Mandant_ID, Status, Rechnung_Nr, Rechnung_Datum, Zahlung_Status, "
            "Zahlung_Datum, Zahlung_ZIEL FROM Rechnung"));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(0).Value().toLongLong(), this->meier);
        EXPECT_EQ(rs.Fields(1).Value().toInt(), 1);
        EXPECT_EQ(rs.Fields(2).Value().toString(), QStringLiteral("ERSTELLT"));
        EXPECT_EQ(rs.Fields(3).Value().toLongLong(), 10);
        // The MySQL kind keeps the day only.
        EXPECT_EQ(rs.Fields(4).Value().toDate(), QDate(2027, 1, 1));
        EXPECT_EQ(rs.Fields(5).Value().toString(), QString::fromLatin1(zahlung));
        if (a.zahlung_status == QLatin1String("GEBUCHT"))
            EXPECT_EQ(rs.Fields(6).Value().toDate(), QDate(2027, 1, 1));
        else
            EXPECT_TRUE(rs.Fields(6).Value().isNull());
        EXPECT_EQ(rs.Fields(7).Value().toDate(), QDate(2027, 1, 15));
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral(
                      "SELECT Lieferschein_Datum FROM Lieferschein WHERE Mandant_ID = 1 AND "
                      "Lieferschein_Nr = 2")),
                  QStringLiteral("01.01.2027"));
    }

    this->kopf(belege::lieferscheine(), 1, 3, QStringLiteral("OFFEN"), this->meier);
    belege::Rechnungsauftrag a = this->auftrag(1);
    a.mandant = 3;
    EXPECT_EQ(belege::rechnung_aus_lieferscheinen(a).rechnung_nr, 1);
}

// A note invoiced meanwhile by another workstation is refused with nothing written; a further
// note invoiced meanwhile is left out.
TYPED_TEST(RechnungAusLieferscheinen, InzwischenBerechneteLieferscheine)
{
    this->ausfuehren(QStringLiteral(
        "UPDATE Lieferschein SET Rechnung_Nr = 7 WHERE Mandant_ID = 1 AND Lieferschein_Nr = 1"));
    const QString vorher = TestFixture::stand();
    const belege::Rechnungsergebnis e = belege::rechnung_aus_lieferscheinen(this->auftrag(1, {2}));
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(
        e.meldung,
        QStringLiteral("Der Lieferschein Nr. 1 ist bereits mit der Rechnung Nr. 7 berechnet."));
    EXPECT_EQ(TestFixture::stand(), vorher);

    const belege::Rechnungsergebnis f = belege::rechnung_aus_lieferscheinen(this->auftrag(2, {1}));
    EXPECT_EQ(f.rechnung_nr, 10);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral(
                  "SELECT Rechnung_Nr FROM Verkauf WHERE Artikel_Bezeichnung = 'LS1/1'")),
              QStringLiteral("0"));
}

// A failure at any statement leaves everything as it was and takes the number back; the run
// after the last failing statement goes through with number 10.
TYPED_TEST(RechnungAusLieferscheinen, FehlerAnJederStelleLaesstNichtsZurueck)
{
    const QString vorher = TestFixture::stand();
    belege::Rechnungsergebnis e;
    int scheitern = 0;
    for (; scheitern < 100; ++scheitern) {
        int n = 0;
        QString gescheitert;
        ado::setExecuteProbe([&](const QString &sql) {
            if (n++ == scheitern) {
                gescheitert = sql;
                throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler bei: ") + sql);
            }
        });
        e = belege::rechnung_aus_lieferscheinen(this->auftrag(1, {1, 2}));
        ado::setExecuteProbe({});
        if (e.ok())
            break;
        SCOPED_TRACE(gescheitert.toStdString());
        EXPECT_FALSE(e.meldung.isEmpty());
        EXPECT_EQ(TestFixture::stand(), vorher);
    }
    EXPECT_GT(scheitern, 5);
    EXPECT_EQ(e.rechnung_nr, 10);
}

// The invoice's lines get their VAT by the sale rule over the invoice, one total per rate: two
// notes of 1.02 each (VAT 0.16 each) make 2.04 with VAT 2.04 - 1.71 = 0.33. A note created
// (printed) before keeps its line as printed, also one printed at another workstation just
// before, and the other line takes up the cent; with both printed the lines stay as they were.
TYPED_TEST(RechnungAusLieferscheinen, MwStNachDerVerkaufsregelUeberDieRechnung)
{
    const struct
    {
        const char *name;
        const char *erstellt; // the notes created before
        bool dazwischen; // note 1 printed at another workstation just before
        double mwst1, mwst2; // afterwards
    } faelle[] = {
        {"beide offen", "", false, 0.17, 0.16},
        {"erster erstellt", "1", false, 0.16, 0.17},
        {"erster dazwischen gedruckt", "", true, 0.16, 0.17},
        {"zweiter erstellt", "2", false, 0.17, 0.16},
        {"beide erstellt", "1, 2", false, 0.16, 0.16},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->neu_beginnen();
        this->ausfuehren(QStringLiteral(
            "UPDATE Verkauf SET Menge = 1, VK = 0.86, VK_brutto = 1.02, VK_GESAMT = 1.02, "
            "VK_GESAMT_netto = 0.86, MwSt = 0.16 WHERE Mandant_ID = 1 AND Lieferschein_Nr IN (1, "
            "2)"));
        if (*f.erstellt)
            this->ausfuehren(QStringLiteral("UPDATE Lieferschein SET Status = 'ERSTELLT' WHERE "
                                            "Mandant_ID = 1 AND Lieferschein_Nr IN (%1)")
                                 .arg(QString::fromLatin1(f.erstellt)));
        belege::Rechnungsergebnis e;
        {
            Dazwischen d([&] {
                if (!f.dazwischen)
                    return;
                ado::Connection v;
                Public::verbindung_oeffnen(v);
                EXPECT_TRUE(belegzustand::wechseln(v, belegzustand::Art::lieferschein, 1, 1,
                                                   belegzustand::Wechsel::erstellen)
                                .ok());
            });
            e = belege::rechnung_aus_lieferscheinen(this->auftrag(1, {1, 2}));
        }
        ASSERT_EQ(e.rechnung_nr, 10) << e.meldung.toStdString();
        const auto wert = [this](int ls, const char *spalte) {
            return this->dezimal(QStringLiteral("SELECT %1 FROM Verkauf WHERE Mandant_ID = 1 AND "
                                                "Rechnung_Nr = 10 AND Lieferschein_Nr = %2")
                                     .arg(QString::fromLatin1(spalte))
                                     .arg(ls));
        };
        for (const auto &[ls, mwst] : {std::pair(1, f.mwst1), std::pair(2, f.mwst2)}) {
            SCOPED_TRACE(ls);
            EXPECT_DOUBLE_EQ(wert(ls, "VK_GESAMT"), 1.02);
            EXPECT_DOUBLE_EQ(wert(ls, "MwSt"), mwst);
            EXPECT_DOUBLE_EQ(wert(ls, "VK_GESAMT_netto"), 1.02 - mwst);
        }
    }
}

// Another workstation invoiced the selected note just before: refused with the lifecycle's
// message, nothing of this invoice written.
TYPED_TEST(RechnungAusLieferscheinen, DazwischenBerechneterLieferscheinWirdAbgelehnt)
{
    belege::Rechnungsergebnis e;
    {
        Dazwischen d([this] {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            EXPECT_TRUE(belegzustand::wechseln(v, belegzustand::Art::lieferschein, 1, 1,
                                               belegzustand::Wechsel::berechnen,
                                               {{QStringLiteral("Rechnung_Nr"), 8}})
                            .ok());
        });
        e = belege::rechnung_aus_lieferscheinen(this->auftrag(1, {1, 2}));
        EXPECT_TRUE(d.gelaufen);
    }
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(
        e.meldung,
        QStringLiteral("Der Lieferschein Nr. 1 ist bereits mit der Rechnung Nr. 8 berechnet."));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 0);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = 10")), 0);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Rechnung_Nr FROM Lieferschein WHERE Mandant_ID = "
                                        "1 AND Lieferschein_Nr = 2")),
              0);
}

// The answer to the commit is lost: the invoice is looked up and reported with its number, made
// once; when the look fails too, the user hears that it is unknown. A deadlock victim is run
// again whole and made once.
TYPED_TEST(RechnungAusLieferscheinen, VerloreneAntwortUndDeadlock)
{
    const struct
    {
        const char *name;
        Stoerung::Art probe;
        qint64 rechnung_nr;
        QString meldung;
    } faelle[] = {
        {"Antwort verloren", Stoerung::antwort_verloren, 10, {}},
        {"Ausgang unbekannt", Stoerung::nachschau_scheitert, 0,
         QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob die "
                        "Rechnung erstellt wurde, ließ sich nicht feststellen. Bitte laden Sie die "
                        "Liste neu und prüfen Sie, ob der Lieferschein eine Rechnungsnummer hat.")},
        {"Deadlock", Stoerung::deadlock, 10, {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->neu_beginnen();
        belege::Rechnungsergebnis e;
        {
            const Stoerung stoerung(f.probe, QStringLiteral("INSERT INTO Rechnung"));
            e = belege::rechnung_aus_lieferscheinen(this->auftrag(1, {1, 2}));
            EXPECT_TRUE(stoerung.eingetreten());
        }
        EXPECT_EQ(e.rechnung_nr, f.rechnung_nr);
        EXPECT_EQ(e.meldung, f.meldung);
        // Made once in every case.
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = 10")),
                  2);
    }
}

// Two notes joined into one invoice, each paid at its sale as booked (10,00 and 30,00): the
// invoice takes their kind when they agree and the answer's otherwise; cash is received only
// for cash handed over: what a note's sale took, and the unpaid part when it is paid now in cash.
// Unpaid notes paid now carry that payment afterwards.
TYPED_TEST(RechnungAusLieferscheinen, ZahlungDerLieferscheine)
{
    using Notiz = typename TestFixture::Notiz;
    const double betraege[2] = {10, 30};
    const struct
    {
        const char *name;
        Notiz notizen[2];
        const char *antwort; // the kind answered; "" not asked
        const char *zahlung_status; // the window's box or the answer
        const char *rechnung_status, *rechnung_art; // the invoice's payment afterwards
    } faelle[] = {
        {"bar und offen, Rest bar",
         {{"GEBUCHT", "BAR", true}, {"OFFEN", "Überweisung"}},
         "BAR",
         "GEBUCHT",
         "GEBUCHT",
         "BAR"},
        {"bar und offen, Rest EC",
         {{"GEBUCHT", "BAR", true}, {"OFFEN", "Überweisung"}},
         "EC",
         "GEBUCHT",
         "GEBUCHT",
         "EC"},
        {"bar und offen, Rest später",
         {{"GEBUCHT", "BAR", true}, {"OFFEN", "BAR"}},
         "BAR",
         "OFFEN",
         "OFFEN",
         "BAR"},
        {"bar und Karte",
         {{"GEBUCHT", "BAR", true}, {"GEBUCHT", "EC"}},
         "EC",
         "GEBUCHT",
         "GEBUCHT",
         "EC"},
        {"Karte und Überweisung",
         {{"GEBUCHT", "EC"}, {"GEBUCHT", "Überweisung"}},
         "Überweisung",
         "OFFEN",
         "GEBUCHT",
         "Überweisung"},
        {"beide Karte", {{"GEBUCHT", "EC"}, {"GEBUCHT", "EC"}}, "", "GEBUCHT", "GEBUCHT", "EC"},
        {"beide bar",
         {{"GEBUCHT", "BAR", true}, {"GEBUCHT", "BAR", true}},
         "",
         "OFFEN",
         "GEBUCHT",
         "BAR"},
        {"beide offen, jetzt bar",
         {{"OFFEN", "BAR"}, {"OFFEN", "EC"}},
         "BAR",
         "GEBUCHT",
         "GEBUCHT",
         "BAR"},
        {"ältere, eine bar",
         {{nullptr, nullptr, true}, {nullptr, nullptr}},
         "BAR",
         "GEBUCHT",
         "GEBUCHT",
         "BAR"},
        {"ältere, später",
         {{nullptr, nullptr}, {nullptr, nullptr}},
         "Überweisung",
         "OFFEN",
         "OFFEN",
         "Überweisung"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->neu_beginnen();
        this->ausfuehren(QStringLiteral("DELETE FROM Bareingang"));
        this->zahlungen_setzen(f.notizen, betraege);
        belege::Rechnungsauftrag a = this->auftrag(1, {1, 2});
        a.zahlung_art = QString::fromUtf8(f.antwort);
        a.zahlung_status = QString::fromLatin1(f.zahlung_status);
        EXPECT_EQ(belege::zahlungslage({1, 2}, 1).frage(), *f.antwort != 0);
        const belege::Rechnungsergebnis e = belege::rechnung_aus_lieferscheinen(a);
        ASSERT_EQ(e.rechnung_nr, 10) << e.meldung.toStdString();
        EXPECT_EQ(TestFixture::kopfwert("Zahlung_Status"), QString::fromLatin1(f.rechnung_status));
        EXPECT_EQ(TestFixture::kopfwert("Zahlung_Art"), QString::fromUtf8(f.rechnung_art));

        // What came in cash: the notes' sales that took it, and the unpaid ones paid in cash now.
        const bool jetzt_bar = QLatin1String(f.zahlung_status) == QLatin1String("GEBUCHT")
            && QString::fromUtf8(f.antwort) == QLatin1String("BAR");
        double verkauf = 0, jetzt = 0;
        for (int i = 0; i < 2; ++i) {
            const Notiz &n = f.notizen[i];
            const bool unbezahlt = !n.bar && QLatin1String(n.status) != QLatin1String("GEBUCHT");
            if (n.bar)
                verkauf += betraege[i];
            else if (unbezahlt && jetzt_bar)
                jetzt += betraege[i];
            // An unpaid note paid now carries the payment; a paid one keeps its own.
            const bool bezahlt_jetzt = unbezahlt && a.zahlung_status == QLatin1String("GEBUCHT");
            const QString bedingung =
                QStringLiteral(" WHERE Mandant_ID = 1 AND Lieferschein_Nr = %1").arg(i + 1);
            EXPECT_EQ(
                TestFixture::kopfwert("Zahlung_Status", QStringLiteral("Lieferschein"), bedingung),
                bezahlt_jetzt ? QStringLiteral("GEBUCHT") : QString::fromUtf8(n.status));
            EXPECT_EQ(
                TestFixture::kopfwert("Zahlung_Art", QStringLiteral("Lieferschein"), bedingung),
                bezahlt_jetzt ? QString::fromUtf8(f.antwort) : QString::fromUtf8(n.art));
        }
        EXPECT_DOUBLE_EQ(this->bar(), verkauf + jetzt);
        EXPECT_DOUBLE_EQ(this->bar(bareingang::anlass_zahlung), jetzt);
        // The cash stays the invoice's, the rest of the lines is for its payment.
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Rechnung_Nr "
                                            "<> 10")),
                  0);
    }
}

// Notes paid differently, and no kind chosen for the invoice: nothing is written (no invoice, no
// receipt), and the user is told.
TYPED_TEST(RechnungAusLieferscheinen, OhneAntwortBeiUnterschiedlicherZahlungNichts)
{
    using Notiz = typename TestFixture::Notiz;
    for (const auto &notizen :
         {std::array<Notiz, 2> {{{"GEBUCHT", "BAR", true}, {"GEBUCHT", "EC"}}},
          std::array<Notiz, 2> {{{"GEBUCHT", "EC"}, {"OFFEN", "EC"}}}}) {
        this->neu_beginnen();
        this->ausfuehren(QStringLiteral("DELETE FROM Bareingang"));
        const Notiz n[2] = {notizen[0], notizen[1]};
        this->zahlungen_setzen(n, {10, 30});
        const QString vorher = TestFixture::stand();
        const double bar_vorher = this->bar();
        belege::Rechnungsauftrag a = this->auftrag(1, {1, 2});
        a.zahlung_status = QStringLiteral("GEBUCHT");
        a.zahlung_art.clear();
        const belege::Rechnungsergebnis e = belege::rechnung_aus_lieferscheinen(a);
        EXPECT_FALSE(e.ok());
        EXPECT_EQ(e.meldung, belege::rechnung_zahlung_fehlt_text);
        EXPECT_EQ(TestFixture::stand(), vorher);
        EXPECT_DOUBLE_EQ(this->bar(), bar_vorher);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Rechnung_Nr "
                                            "<> 0")),
                  0);
    }
}

// An invoice whose note paid by card joins one left unpaid: paid later in cash, it takes only
// the unpaid note's money, not the card note's.
TYPED_TEST(RechnungAusLieferscheinen, SpaeterBarNurDerUnbezahlteTeil)
{
    using Notiz = typename TestFixture::Notiz;
    const double betraege[2] = {10, 30};
    const Notiz n[2] = {{"GEBUCHT", "EC"}, {"OFFEN", "BAR"}};
    this->zahlungen_setzen(n, betraege);
    belege::Rechnungsauftrag a = this->auftrag(1, {1, 2});
    a.zahlung_art = QStringLiteral("BAR");
    a.zahlung_status = QStringLiteral("OFFEN");
    ASSERT_EQ(belege::rechnung_aus_lieferscheinen(a).rechnung_nr, 10);
    EXPECT_DOUBLE_EQ(this->bar(), 0);
    ASSERT_EQ(belege::zahlung_buchen(
                  zahlungsbuchung(10, QStringLiteral("BAR"), QStringLiteral("BAR")), 1),
              belege::Buchungsausgang::gebucht);
    EXPECT_DOUBLE_EQ(this->bar(), betraege[1]);
}

// The window: the checks before anything, the joining question only with further open notes,
// the status question asked again on joining, and the invoice shown afterwards.
TYPED_TEST(RechnungAusLieferscheinen, FensterFragtUndZeigtDieRechnung)
{
    forms::ScriptedDialogs dialoge;
    Ausgabeattrappe ausgabe;
    QStringList geprueft;
    bool erlaubt = false;
    const belege::Werkzeugumgebung vorher = belege::werkzeugumgebung();
    belege::Werkzeugumgebung u;
    u.menueintrag_pruefen = [&](const QString &menu) {
        geprueft << menu;
        return erlaubt;
    };
    belege::werkzeugumgebung_setzen(u);

    auto *w = forms::instance<Lieferscheinverwaltung>();
    w->txt_Suchstring->setText(QStringLiteral("Meier"));
    // Newest first: all heads have the same moment, so find note 2 by its number.
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Lieferscheinverwaltung::tab_offen);
    w->Combo_suche_in_Spalte_Artikel_Rechnung->setListIndex(0);
    w->txt_Suchstring_Artikel_Rechnung->setText(QStringLiteral("2"));
    ASSERT_EQ(w->akt_Lieferschein_Nr(), 2);
    const QString frage_status =
        QStringLiteral("Soll der Rechnungsstatus für die neue Rechnungsnummer auf ERSTELLT [JA] "
                       "oder auch OFFEN gesetzt [NEIN] werden?");
    const QString frage_alle = QStringLiteral(
        "Es existieren mehrere offene Lieferscheine zum aktuellen Kunden (Meier) aus denen noch "
        "keine Rechnung erstellt wurde.\n\nSollen alle offenen Lieferscheine zu einer Rechnung "
        "zusammengefasst werden?");
    // The status is asked once, after the joining question, for the invoice that is made.
    dialoge.expectMessage(frage_alle, forms::vbYes);
    dialoge.expectMessage(frage_status, forms::vbYes);
    // The notes keep no payment: how the invoice is paid is asked.
    int gefragt = 0;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto *zahlung = qobject_cast<Lieferscheinverwaltung_zahlung *>(&form);
            ASSERT_NE(zahlung, nullptr);
            ++gefragt;
            zahlung->cmd_erstellen->click();
        });
        w->cmd_Rechnung_aus_LS_erstellen_Click();
    }
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(w->akt_LS_Rechnung_Nr(), 10);
    EXPECT_TRUE(w->cmd_Rechnung->isEnabled());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Status FROM Rechnung")),
              QStringLiteral("ERSTELLT"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral(
                  "SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = 10 AND Mandant_ID = 1")),
              QStringLiteral("2"));

    // A second click is refused.
    dialoge.expectMessage(belege::rechnung_schon_vorhanden_text, forms::vbOK,
                          QStringLiteral("Fehler"));
    w->cmd_Rechnung_aus_LS_erstellen_Click();

    // Showing the invoice: refused by the invoice manager's menu checks, nothing opens.
    w->cmd_Rechnung_Click();
    EXPECT_EQ(geprueft, QStringList {belege::menue_rechnungen});
    EXPECT_FALSE(forms::isInstanceLoaded<Rechnungsverwaltung>());
    // The note is still listed as open: it must be output first.
    erlaubt = true;
    dialoge.expectMessage(
        QStringLiteral("Die Rechnung kann lediglich angezeigt werden, wenn der Lieferschein "
                       "Status nun auf ERSTELLT geändert wird\n\nSoll der Status nun gesetzt "
                       "werden?"),
        forms::vbNo, QStringLiteral("Lieferschein Status"));
    dialoge.expectMessage(QStringLiteral("Die Rechnungsanzeige wurde abgebrochen"), forms::vbOK,
                          QStringLiteral("Abbruch - Rechnung"));
    w->cmd_Rechnung_Click();
    EXPECT_FALSE(forms::isInstanceLoaded<Rechnungsverwaltung>());
    EXPECT_TRUE(ausgabe.auftraege.isEmpty());
    dialoge.expectMessage(
        QStringLiteral("Die Rechnung kann lediglich angezeigt werden, wenn der Lieferschein "
                       "Status nun auf ERSTELLT geändert wird\n\nSoll der Status nun gesetzt "
                       "werden?"),
        forms::vbYes, QStringLiteral("Lieferschein Status"));
    w->cmd_Rechnung_Click();
    EXPECT_EQ(ausgabe.auftraege, QStringList {QStringLiteral("Lieferschein 2 anzeigen")});
    ASSERT_TRUE(forms::isInstanceLoaded<Rechnungsverwaltung>());
    auto *r = forms::instance<Rechnungsverwaltung>();
    EXPECT_EQ(r->liste()->rowCount(), 1);
    EXPECT_EQ(r->akt_Rechnung_Nr(), 10);
    EXPECT_TRUE(dialoge.verify());

    r->Unload();
    w->Unload();
    belege::werkzeugumgebung_setzen(vorher);
}

// The list is not reloaded after joining: the other joined note, chosen from it, is told as
// invoiced before any question, and no second invoice is made.
TYPED_TEST(RechnungAusLieferscheinen, MitberechneterLieferscheinAusDerAltenListe)
{
    forms::ScriptedDialogs dialoge;
    auto *w = forms::instance<Lieferscheinverwaltung>();
    w->txt_Suchstring->setText(QStringLiteral("Meier"));
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Lieferscheinverwaltung::tab_offen);
    const auto zeile_von = [w](qint64 nummer) {
        for (int z = 0; z < w->liste()->rowCount(); ++z)
            if (w->liste()->value(z, 3).toLongLong() == nummer)
                return z;
        return -1;
    };
    ASSERT_GE(zeile_von(1), 0);
    ASSERT_GE(zeile_von(2), 0);
    w->liste()->setPosition(zeile_von(2));
    ASSERT_EQ(w->akt_Lieferschein_Nr(), 2);
    dialoge.expectMessage(
        QStringLiteral("Es existieren mehrere offene Lieferscheine zum aktuellen Kunden (Meier) "
                       "aus denen noch keine Rechnung erstellt wurde.\n\nSollen alle offenen "
                       "Lieferscheine zu einer Rechnung zusammengefasst werden?"),
        forms::vbYes);
    dialoge.expectMessage(QStringLiteral("Soll der Rechnungsstatus für die neue Rechnungsnummer "
                                         "auf ERSTELLT [JA] oder auch OFFEN gesetzt [NEIN] "
                                         "werden?"),
                          forms::vbYes);
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto *zahlung = qobject_cast<Lieferscheinverwaltung_zahlung *>(&form);
            ASSERT_NE(zahlung, nullptr);
            zahlung->cmd_erstellen->click();
        });
        w->cmd_Rechnung_aus_LS_erstellen_Click();
    }
    ASSERT_EQ(w->akt_LS_Rechnung_Nr(), 10);

    // Note 1 from the same list still shows no invoice.
    w->liste()->setPosition(zeile_von(1));
    ASSERT_EQ(w->akt_Lieferschein_Nr(), 1);
    ASSERT_EQ(w->akt_LS_Rechnung_Nr(), 0);
    dialoge.expectMessage(belege::rechnung_schon_vorhanden_text, forms::vbOK,
                          QStringLiteral("Fehler"));
    w->cmd_Rechnung_aus_LS_erstellen_Click();
    EXPECT_EQ(w->akt_LS_Rechnung_Nr(), 10);
    EXPECT_TRUE(w->cmd_Rechnung->isEnabled());
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Rechnung")),
              QStringLiteral("1"));
    EXPECT_TRUE(dialoge.verify());
    w->Unload();
}

// A customer with only the selected open note: no joining question.
TYPED_TEST(RechnungAusLieferscheinen, OhneWeitereLieferscheineKeineFrage)
{
    forms::ScriptedDialogs dialoge;
    auto *w = forms::instance<Lieferscheinverwaltung>();
    w->txt_Suchstring->setText(QStringLiteral("O'Brien"));
    ASSERT_EQ(w->akt_Lieferschein_Nr(), 5);
    dialoge.expectMessage(QStringLiteral("Soll der Rechnungsstatus für die neue Rechnungsnummer "
                                         "auf ERSTELLT [JA] oder auch OFFEN gesetzt [NEIN] "
                                         "werden?"),
                          forms::vbNo);
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto *zahlung = qobject_cast<Lieferscheinverwaltung_zahlung *>(&form);
            ASSERT_NE(zahlung, nullptr);
            zahlung->cmd_erstellen->click();
        });
        w->cmd_Rechnung_aus_LS_erstellen_Click();
    }
    EXPECT_EQ(w->akt_LS_Rechnung_Nr(), 10);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Status FROM Rechnung")),
              QStringLiteral("OFFEN"));
    EXPECT_TRUE(dialoge.verify());
    w->Unload();
}

// The window with the window's preset "GEBUCHT": Meier's note 1 paid in cash (10,00) and note 2
// paid by card (30,00) joined. The payment question tells how the notes were paid and offers the
// kind that paid most, the unpaid part's state closed; given up, nothing is written. Made, the
// invoice is paid by card and only the note's cash is cash. Notes paid alike are not asked.
TYPED_TEST(RechnungAusLieferscheinen, FensterFragtNachDerZahlungGemischterLieferscheine)
{
    using Notiz = typename TestFixture::Notiz;
    const double betraege[2] = {10, 30};
    const QString frage_status =
        QStringLiteral("Soll der Rechnungsstatus für die neue Rechnungsnummer auf ERSTELLT [JA] "
                       "oder auch OFFEN gesetzt [NEIN] werden?");
    const QString frage_alle = QStringLiteral(
        "Es existieren mehrere offene Lieferscheine zum aktuellen Kunden (Meier) aus denen noch "
        "keine Rechnung erstellt wurde.\n\nSollen alle offenen Lieferscheine zu einer Rechnung "
        "zusammengefasst werden?");
    const struct
    {
        const char *name;
        Notiz notizen[2];
        bool abbrechen;
        const char *frage; // "": not asked
        const char *rechnung_art;
        double bar; // the cash received afterwards
    } faelle[] = {
        {"abgebrochen",
         {{"GEBUCHT", "BAR", true}, {"GEBUCHT", "EC"}},
         true,
         "Die Lieferscheine dieser Rechnung über 40,00 € wurden so bezahlt: BAR 10,00 €, EC 30,00 "
         "€.\n\nUnter welcher Zahlungsart wird die Rechnung geführt?",
         nullptr,
         betraege[0]},
        {"bar und Karte",
         {{"GEBUCHT", "BAR", true}, {"GEBUCHT", "EC"}},
         false,
         "Die Lieferscheine dieser Rechnung über 40,00 € wurden so bezahlt: BAR 10,00 €, EC 30,00 "
         "€.\n\nUnter welcher Zahlungsart wird die Rechnung geführt?",
         "EC",
         betraege[0]},
        {"beide Karte", {{"GEBUCHT", "EC"}, {"GEBUCHT", "EC"}}, false, "", "EC", 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        this->neu_beginnen();
        this->ausfuehren(QStringLiteral("DELETE FROM Bareingang"));
        this->zahlungen_setzen(f.notizen, betraege);
        const QString vorher = TestFixture::stand();
        forms::ScriptedDialogs dialoge;
        auto *w = forms::instance<Lieferscheinverwaltung>();
        ASSERT_EQ(w->Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->currentText(),
                  QStringLiteral("GEBUCHT"));
        w->txt_Suchstring->setText(QStringLiteral("Meier"));
        w->SSTab_LS_Status_Auswahl->setCurrentIndex(Lieferscheinverwaltung::tab_offen);
        w->Combo_suche_in_Spalte_Artikel_Rechnung->setListIndex(0);
        w->txt_Suchstring_Artikel_Rechnung->setText(QStringLiteral("1"));
        ASSERT_EQ(w->akt_Lieferschein_Nr(), 1);
        dialoge.expectMessage(frage_alle, forms::vbYes);
        dialoge.expectMessage(frage_status, forms::vbNo);
        QStringList gefragt;
        {
            forms::ModalHookGuard hook([&](forms::Form &form) {
                auto *zahlung = qobject_cast<Lieferscheinverwaltung_zahlung *>(&form);
                ASSERT_NE(zahlung, nullptr);
                gefragt << zahlung->lbl_Frage->text();
                EXPECT_EQ(zahlung->Combo_Zahlung_Art->currentText(), QStringLiteral("EC"));
                EXPECT_EQ(zahlung->Combo_Zahlung_Status->currentText(), QStringLiteral("GEBUCHT"));
                EXPECT_FALSE(zahlung->Combo_Zahlung_Status->isEnabled());
                (f.abbrechen ? zahlung->cmd_abbruch : zahlung->cmd_erstellen)->click();
            });
            w->cmd_Rechnung_aus_LS_erstellen_Click();
        }
        EXPECT_EQ(gefragt, *f.frage ? QStringList {QString::fromUtf8(f.frage)} : QStringList {});
        EXPECT_TRUE(dialoge.verify());
        if (f.abbrechen) {
            EXPECT_EQ(w->akt_LS_Rechnung_Nr(), 0);
            EXPECT_EQ(TestFixture::stand(), vorher);
        } else {
            EXPECT_EQ(w->akt_LS_Rechnung_Nr(), 10);
            EXPECT_EQ(TestFixture::kopfwert("Zahlung_Status"), QStringLiteral("GEBUCHT"));
            EXPECT_EQ(TestFixture::kopfwert("Zahlung_Art"), QString::fromUtf8(f.rechnung_art));
        }
        EXPECT_DOUBLE_EQ(this->bar(), f.bar);
        EXPECT_DOUBLE_EQ(this->bar(bareingang::anlass_zahlung), 0);
        w->Unload();
    }
}

} // namespace rechnungtest
