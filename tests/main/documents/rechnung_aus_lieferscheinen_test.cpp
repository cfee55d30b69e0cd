#include "main/core/nummernvergabe.h"
#include "main/documents/Lieferscheinverwaltung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/documents/belegzustand.h"
#include "main/documents/rechnung_aus_lieferscheinen.h"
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
        return a;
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
    dialoge.expectMessage(frage_status, forms::vbNo);
    dialoge.expectMessage(frage_alle, forms::vbYes);
    dialoge.expectMessage(frage_status, forms::vbYes);
    w->cmd_Rechnung_aus_LS_erstellen_Click();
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
    w->cmd_Rechnung_aus_LS_erstellen_Click();
    EXPECT_EQ(w->akt_LS_Rechnung_Nr(), 10);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Status FROM Rechnung")),
              QStringLiteral("OFFEN"));
    EXPECT_TRUE(dialoge.verify());
    w->Unload();
}

} // namespace rechnungtest
