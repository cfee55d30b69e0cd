#include "main/core/buchungslauf.h"
#include "main/core/email.h"
#include "main/documents/PDF_VIEWER.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/documents/beleg_pdf.h"
#include "main/documents/rechnung_ausgabe.h"
#include "main/documents/schriften.h"
#include "platform/ado/engine.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/feste_uhr.h"
#include "tests/main/documents/rechnung_testdaten.h"
#include "tests/support/deadlock.h"
#include "tests/support/mailzaehler.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace rechnungtest {

template<typename Art> class Belegausgabe : public Belegdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        Belegdatenbank<Art>::daten_anlegen();
        for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
            this->kopf(*s, 42, 1, QStringLiteral("OFFEN"), this->meier);
            this->kopf(*s, 42, 2, QStringLiteral("OFFEN"), this->meier);
            this->kopf(*s, 43, 1, QStringLiteral("ERSTELLT"), this->meier);
        }
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Rechnung_Datum = #2026-01-02#"));
        typename Belegdatenbank<Art>::Zeile z;
        z.rechnung = z.lieferschein = 42;
        this->zeile(z);
    }

    QString status(const belege::Belegsorte &s, int nummer, int mandant)
    {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Status FROM %1 WHERE %2 = %3 AND Mandant_ID = %4")
                .arg(s.art, s.nummer_spalte)
                .arg(nummer)
                .arg(mandant));
    }
    QDate rechnungsdatum(int nummer, int mandant)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT Rechnung_Datum FROM Rechnung WHERE "
                                                     "Rechnung_Nr = ? AND Mandant_ID = ?"),
                                      {nummer, mandant});
        return rs.Fields(0).Value().toDate();
    }

    belege::Ausgabeauftrag auftrag(int nummer, const QString &status,
                                   const QString &aktion = QStringLiteral("anzeigen"))
    {
        belege::Ausgabeauftrag a;
        a.nummer = nummer;
        a.status = status;
        a.kunde = this->meier;
        a.rechnung_nr = 42;
        a.formular = QStringLiteral("Rechnung_001");
        a.aktion = aktion;
        return a;
    }
};

TYPED_TEST_SUITE(Belegausgabe, Datenbankarten, Artname);

// The status follows the output: a document that was not produced stays open; an open one that
// was becomes "ERSTELLT" (an invoice with the program clock's date, also just after midnight) with
// its log line; a created one is only
// produced again. The other company's document of the same number stays as it was.
TYPED_TEST(Belegausgabe, StatusNurNachErfolgreicherAusgabe)
{
    struct Fall
    {
        const char *name;
        int nummer;
        const char *status_vorher;
        bool erfolg;
        bool gebucht;
        const char *status_nachher;
    };
    const Feste_uhr uhr(Feste_uhr::neujahr());
    const Fall faelle[] = {
        {"misslungen", 42, "OFFEN", false, false, "OFFEN"},
        {"gelungen", 42, "OFFEN", true, true, "ERSTELLT"},
        {"schon erstellt", 43, "ERSTELLT", true, false, "ERSTELLT"},
    };
    for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(s->art.toStdString() + ": " + f.name);
            Ausgabeattrappe ausgabe;
            ausgabe.erfolg = f.erfolg;
            const belege::Ausgabeergebnis e = belege::beleg_ausgeben_buchen(
                *s, this->auftrag(f.nummer, QString::fromLatin1(f.status_vorher)), 1);
            EXPECT_EQ(ausgabe.auftraege,
                      QStringList {QStringLiteral("%1 %2 anzeigen").arg(s->art).arg(f.nummer)});
            EXPECT_EQ(e.ausgegeben, f.erfolg);
            EXPECT_EQ(e.gebucht, f.gebucht);
            EXPECT_EQ(this->status(*s, f.nummer, 1), QString::fromLatin1(f.status_nachher));
            EXPECT_EQ(this->status(*s, 42, 2), QStringLiteral("OFFEN"));
            if (!s->lieferschein) {
                EXPECT_EQ(this->rechnungsdatum(f.nummer, 1),
                          f.gebucht ? QDate(2027, 1, 1) : QDate(2026, 1, 2));
            }
            const QString zeile = s->lieferschein
                ? QStringLiteral("42/%1/Lieferschein Nr. 42 erstellt").arg(this->meier)
                : QStringLiteral("42/%1/Rechnung erstellt").arg(this->meier);
            EXPECT_EQ(ausgabe.protokoll, f.gebucht ? QStringList {zeile} : QStringList {});
        }
    }
    EXPECT_EQ(this->rechnungsdatum(42, 2), QDate(2026, 1, 2));
}

// A document another workstation booked meanwhile keeps its booking date.
TYPED_TEST(Belegausgabe, ZwischenzeitlichGebuchteRechnungBehaeltIhrDatum)
{
    Ausgabeattrappe ausgabe;
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Status = 'ERSTELLT' WHERE Rechnung_Nr = "
                                    "42"));
    const belege::Ausgabeergebnis e = belege::beleg_ausgeben_buchen(
        belege::rechnungen(), this->auftrag(42, QStringLiteral("OFFEN")), 1);
    EXPECT_TRUE(e.ausgegeben);
    EXPECT_FALSE(e.gebucht);
    EXPECT_EQ(this->rechnungsdatum(42, 1), QDate(2026, 1, 2));
    EXPECT_TRUE(ausgabe.protokoll.isEmpty());
}

// Through the real document output: a direct print the printer refuses leaves the document
// open (the printing says so); an accepted one books it. Without font metrics nothing is produced
// and nothing booked.
TYPED_TEST(Belegausgabe, DirektdruckBuchtNurGedruckteBelege)
{
    ASSERT_TRUE(
        documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts"))
            .isEmpty());
    for (const char *abschnitt : {"DataReport_Rechnung_001", "DataReport_Lieferschein_001"})
        Public::config_ini_schreiben(QString::fromLatin1(abschnitt),
                                     QStringLiteral("StandardDrucker"), QStringLiteral("Laser"));
    for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
        SCOPED_TRACE(s->art.toStdString());
        belege::Ausgabeauftrag a =
            this->auftrag(42, QStringLiteral("OFFEN"), QStringLiteral("Direktdruck"));
        a.formular = s->art + QStringLiteral("_001");
        Druckerstand drucker;
        {
            drucker.druck_gelingt = false;
            forms::ScriptedDialogs dialoge;
            // The message of the printing; the file's path is not the program's text.
            dialoge.expectMessageContaining(
                QStringLiteral("konnte nicht an den Drucker Laser übergeben werden."));
            const belege::Ausgabeergebnis e = belege::beleg_ausgeben_buchen(*s, a, 1);
            EXPECT_EQ(drucker.drucke, 1);
            EXPECT_FALSE(e.ausgegeben);
            EXPECT_EQ(this->status(*s, 42, 1), QStringLiteral("OFFEN"));
            EXPECT_TRUE(dialoge.verify());
        }
        {
            drucker.druck_gelingt = true;
            forms::ScriptedDialogs dialoge;
            const belege::Ausgabeergebnis e = belege::beleg_ausgeben_buchen(*s, a, 1);
            EXPECT_EQ(drucker.drucke, 2);
            EXPECT_TRUE(e.gebucht);
            EXPECT_EQ(this->status(*s, 42, 1), QStringLiteral("ERSTELLT"));
            EXPECT_TRUE(dialoge.verify());
        }
    }
    // No font metrics: the renderer asks about them, nothing is produced or booked.
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Status = 'OFFEN'"));
    QDir(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts")).removeRecursively();
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessageContaining(QStringLiteral("fehlen die benötigten Schriftarten"),
                                    forms::vbNo);
    const belege::Ausgabeergebnis e = belege::beleg_ausgeben_buchen(
        belege::rechnungen(), this->auftrag(42, QStringLiteral("OFFEN")), 1);
    EXPECT_FALSE(e.ausgegeben);
    EXPECT_EQ(this->status(belege::rechnungen(), 42, 1), QStringLiteral("OFFEN"));
    EXPECT_TRUE(dialoge.verify());
}

// Through the real document output: a document that fails (a column of the print form that is
// no column of the lines) and a mail without the mail window are neither shown nor booked; the
// user is told each time. With the mail window the invoice is booked once the mail was handed
// over.
TYPED_TEST(Belegausgabe, FehlgeschlageneAusgabeBuchtNichts)
{
    ASSERT_TRUE(
        documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts"))
            .isEmpty());
    const belege::Belegsorte &s = belege::rechnungen();
    {
        Public::config_ini_schreiben(QStringLiteral("DataReport_Rechnung_001"),
                                     QStringLiteral("Artikel_KZ3"),
                                     QStringLiteral("(SELECT Progr_PW FROM Mandanten)"));
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(
            public_pdf_tools::beleg_fehlgeschlagen_text(QStringLiteral("Rechnung 42"))
                .replace(QLatin1Char('\r'), QLatin1Char('\n')),
            forms::vbOK, QStringLiteral("Beleg nicht erstellt"));
        const belege::Ausgabeergebnis e =
            belege::beleg_ausgeben_buchen(s, this->auftrag(42, QStringLiteral("OFFEN")), 1);
        EXPECT_FALSE(e.ausgegeben);
        EXPECT_FALSE(forms::isInstanceLoaded<PDF_VIEWER>());
        EXPECT_EQ(this->status(s, 42, 1), QStringLiteral("OFFEN"));
        EXPECT_TRUE(dialoge.verify());
        Public::config_ini_schreiben(QStringLiteral("DataReport_Rechnung_001"),
                                     QStringLiteral("Artikel_KZ3"), QString());
    }
    const belege::Ausgabeauftrag mail =
        this->auftrag(42, QStringLiteral("OFFEN"), QStringLiteral("per E-Mail senden"));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Das Versenden per E-Mail ist in dieser Version noch "
                                             "nicht eingerichtet. Der Beleg wurde nicht versendet "
                                             "und nicht als erstellt markiert."),
                              forms::vbOK, QStringLiteral("per E-Mail senden"));
        EXPECT_FALSE(belege::beleg_ausgeben_buchen(s, mail, 1).ausgegeben);
        EXPECT_EQ(this->status(s, 42, 1), QStringLiteral("OFFEN"));
        EXPECT_TRUE(dialoge.verify());
    }
    for (const bool uebergeben : {false, true}) {
        public2::Fensteranbindung anbindung;
        anbindung.mail_send_zeigen = [uebergeben](const public2::MailFensterUebergabe &) {
            return uebergeben;
        };
        public2::fensteranbindung_setzen(anbindung);
        forms::ScriptedDialogs dialoge;
        EXPECT_EQ(belege::beleg_ausgeben_buchen(s, mail, 1).gebucht, uebergeben);
        public2::fensteranbindung_setzen({});
        EXPECT_EQ(this->status(s, 42, 1),
                  uebergeben ? QStringLiteral("ERSTELLT") : QStringLiteral("OFFEN"));
        EXPECT_TRUE(dialoge.verify());
    }
}

// An invoice whose sums cannot be read is neither shown, printed nor mailed, and stays open:
// 0,00 totals never go out as a created invoice.
TYPED_TEST(Belegausgabe, UnlesbareSummenBuchenNichts)
{
    ASSERT_TRUE(
        documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts"))
            .isEmpty());
    Public::config_ini_schreiben(QStringLiteral("DataReport_Rechnung_001"),
                                 QStringLiteral("StandardDrucker"), QStringLiteral("Laser"));
    this->ausfuehren(QStringLiteral("ALTER TABLE Verkauf DROP COLUMN Versandkosten"));
    Druckerstand drucker;
    Mailzaehler gesendet;
    const belege::Belegsorte &s = belege::rechnungen();
    for (const char *aktion : {"anzeigen", "Direktdruck", "per E-Mail senden"}) {
        SCOPED_TRACE(aktion);
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(
            public_pdf_tools::beleg_nicht_gelesen_text(QStringLiteral("Rechnung 42"),
                                                       {QStringLiteral("Summen und MwSt.")}),
            forms::vbOK, QStringLiteral("Beleg nicht erstellt"));
        const belege::Ausgabeergebnis e = belege::beleg_ausgeben_buchen(
            s, this->auftrag(42, QStringLiteral("OFFEN"), QLatin1String(aktion)), 1);
        EXPECT_FALSE(e.ausgegeben);
        EXPECT_FALSE(e.gebucht);
        EXPECT_EQ(this->status(s, 42, 1), QStringLiteral("OFFEN"));
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_FALSE(forms::isInstanceLoaded<PDF_VIEWER>());
    EXPECT_EQ(drucker.drucke, 0);
    EXPECT_EQ(gesendet.mails, 0);
}

// A serial print's output is written into the run's file and printed on the printer the run
// switched to; "Seriendruck" chosen by hand, without a run, prints as a direct print does
// instead of only leaving a file behind.
TYPED_TEST(Belegausgabe, SeriendruckSchreibtUndDruckt)
{
    ASSERT_TRUE(
        documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts"))
            .isEmpty());
    Public::config_ini_schreiben(QStringLiteral("DataReport_Rechnung_001"),
                                 QStringLiteral("StandardDrucker"), QStringLiteral("Laser"));
    Druckerstand drucker;
    drucker.aktuell = QStringLiteral("Tinte");
    forms::ScriptedDialogs dialoge;
    belege::Ausgabeauftrag a =
        this->auftrag(42, QStringLiteral("OFFEN"), QStringLiteral("Seriendruck"));
    a.ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp/lauf/");
    a.datei = QStringLiteral("3.pdf");
    EXPECT_TRUE(belege::beleg_ausgeben_buchen(belege::rechnungen(), a, 1).gebucht);
    EXPECT_TRUE(QFileInfo(a.ordner + a.datei).size() > 0);
    EXPECT_EQ(drucker.gedruckt_auf, QStringList {QStringLiteral("Tinte")});

    a.ordner.clear();
    a.datei.clear();
    a.nummer = 43;
    a.status = QStringLiteral("ERSTELLT");
    EXPECT_TRUE(belege::beleg_ausgeben_buchen(belege::rechnungen(), a, 1).ausgegeben);
    EXPECT_EQ(drucker.gedruckt_auf,
              (QStringList {QStringLiteral("Tinte"), QStringLiteral("Laser")}));
    EXPECT_EQ(drucker.aktuell, QStringLiteral("Tinte"));
    EXPECT_TRUE(dialoge.verify());
}

} // namespace rechnungtest

namespace rechnungtest {

// A cancelled invoice goes out as a copy and stays as it is, also when the list still showed it
// open: printing a cancelled open invoice must never make it a created one that the next Z
// closing counts while its stock is back.
TYPED_TEST(Belegausgabe, StornierteRechnungBleibtStorniert)
{
    struct Fall
    {
        const char *name;
        const char *status;
        const char *liste; // as the list showed it
    };
    const Fall faelle[] = {
        {"offen storniert", "STORNIERT", "OFFEN"},
        {"offen storniert, so gezeigt", "STORNIERT", "STORNIERT"},
        {"erstellt storniert", "ERSTELLT", "ERSTELLT"},
    };
    const Feste_uhr uhr(Feste_uhr::neujahr());
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Status = '%1', Zahlung_Status = "
                                        "'STORNIERT' WHERE Rechnung_Nr = 42 AND Mandant_ID = 1")
                             .arg(QString::fromLatin1(f.status)));
        Ausgabeattrappe ausgabe;
        forms::ScriptedDialogs dialoge;
        const belege::Ausgabeergebnis e = belege::beleg_ausgeben_buchen(
            belege::rechnungen(), this->auftrag(42, QString::fromLatin1(f.liste)), 1);
        EXPECT_TRUE(e.ausgegeben);
        EXPECT_FALSE(e.gebucht);
        EXPECT_TRUE(e.storniert);
        EXPECT_EQ(this->status(belege::rechnungen(), 42, 1), QString::fromLatin1(f.status));
        EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Status FROM Rechnung "
                                                           "WHERE Rechnung_Nr = 42 AND "
                                                           "Mandant_ID = 1")),
                  QStringLiteral("STORNIERT"));
        EXPECT_EQ(this->rechnungsdatum(42, 1), QDate(2026, 1, 2));
        EXPECT_TRUE(ausgabe.protokoll.isEmpty());
        EXPECT_TRUE(dialoge.verify());
    }
}

// Chosen as a deadlock victim (or kept waiting for a lock too long) when it marks the
// document, the output's booking runs again whole and the document is created, without a
// message; a document the output could not mark is told with the whole text, which names the
// lock.
TYPED_TEST(Belegausgabe, StatusNachDeadlockWiederholt)
{
    for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
        SCOPED_TRACE(s->art.toStdString());
        for (const int opfer : {1, 9}) {
            this->ausfuehren(
                QStringLiteral("UPDATE %1 SET Status = 'OFFEN' WHERE %2 = 42 AND Mandant_ID = 1")
                    .arg(s->art, s->nummer_spalte));
            Ausgabeattrappe ausgabe;
            forms::ScriptedDialogs dialoge;
            // Run again as a victim until it gave up: the box names the other workstation.
            if (opfer > 1)
                dialoge.expectMessage(
                    QStringLiteral("Der Beleg wurde ausgegeben, sein Status konnte aber nicht auf "
                                   "ERSTELLT gesetzt werden. Ein anderer Arbeitsplatz hält die "
                                   "benötigten Daten zu lange gesperrt. Bitte warten Sie einen "
                                   "Moment und versuchen Sie es dann erneut."),
                    forms::vbOK, QStringLiteral("Fehler"));
            int getroffen = 0;
            ado::setExecuteProbe([&](const QString &sql) {
                if (sql.startsWith(QStringLiteral("UPDATE ") + s->art + QStringLiteral(" SET "))
                    && getroffen++ < opfer) {
                    deadlock_werfen();
                }
            });
            const belege::Ausgabeergebnis e =
                belege::beleg_ausgeben_buchen(*s, this->auftrag(42, QStringLiteral("OFFEN")), 1);
            ado::setExecuteProbe({});
            EXPECT_TRUE(e.ausgegeben);
            EXPECT_EQ(e.gebucht, opfer == 1);
            EXPECT_EQ(this->status(*s, 42, 1),
                      opfer == 1 ? QStringLiteral("ERSTELLT") : QStringLiteral("OFFEN"));
            EXPECT_EQ(ausgabe.protokoll.size(), opfer == 1 ? 1 : 0);
            EXPECT_TRUE(dialoge.verify());
        }
    }
}

// The answer to the status change lost on the way: looked up, the document is created and
// nothing is told; when it cannot be looked up the user is told that it is not known.
TYPED_TEST(Belegausgabe, VerloreneAntwortWirdNachgeschaut)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    Verlustnetz netz;
    for (const bool gesperrt : {false, true}) {
        SCOPED_TRACE(gesperrt ? "nicht nachzuschauen" : "nachgeschaut");
        this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Status = 'OFFEN' WHERE Rechnung_Nr "
                                        "= 42 AND Mandant_ID = 1"));
        Ausgabeattrappe ausgabe;
        forms::ScriptedDialogs dialoge;
        if (gesperrt)
            dialoge.expectMessage(QStringLiteral("Der Beleg wurde ausgegeben, die Verbindung zur "
                                                 "Datenbank ist beim Setzen seines Status aber "
                                                 "abgebrochen. Ob er auf ERSTELLT gesetzt wurde, "
                                                 "ließ sich nicht feststellen; bitte prüfen Sie "
                                                 "seinen Status in der Liste."),
                                  forms::vbOK, QStringLiteral("Fehler"));
        netz.proxy.scharf(testenv::Verlustproxy::Modus::antwort_verlieren, gesperrt);
        const belege::Ausgabeergebnis e = belege::beleg_ausgeben_buchen(
            belege::rechnungen(), this->auftrag(42, QStringLiteral("OFFEN")), 1);
        netz.proxy.freigeben();
        EXPECT_EQ(e.gebucht, !gesperrt);
        EXPECT_EQ(ausgabe.protokoll.size(), gesperrt ? 0 : 1);
        EXPECT_EQ(this->status(belege::rechnungen(), 42, 1), QStringLiteral("ERSTELLT"));
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(netz.proxy.verloren(), 2);
}

} // namespace rechnungtest
