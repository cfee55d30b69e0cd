#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/verbindung.h"
#include "platform/ado/session.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/cp1252.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/mehrprozess.h"
#include "tests/platform/ado/qt_print.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <future>
#include <thread>

using namespace Public;

namespace {

template<typename Art> class Nummernvergabe : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        for (const char *tabelle : {"Verkauf", "Rechnung", "Lieferschein"})
            this->anlegen(QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, Rechnung_Nr Integer, "
                                         "Lieferschein_Nr Integer, Mandant_ID Integer)")
                              .arg(QLatin1String(tabelle)));
    }

    static void verkauf(qint64 rechnung, qint64 mandant)
    {
        ArtTestdatenbank<Art>::ausfuehren(
            QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID) VALUES (%1, %2)")
                .arg(rechnung)
                .arg(mandant));
    }

    // The row both workstations want in the deadlock cases, of another company so the invoice
    // numbers do not see it: made, and the statement that changes it returned.
    static QString umstrittene_zeile()
    {
        ArtTestdatenbank<Art>::ausfuehren(
            QStringLiteral("INSERT INTO Lieferschein (Lieferschein_Nr, Mandant_ID) VALUES (0, 9)"));
        return QStringLiteral(
            "UPDATE Lieferschein SET Lieferschein_Nr = Lieferschein_Nr + 1 WHERE Mandant_ID = 9");
    }

    static QString fehlerprotokoll()
    {
        QFile f(fehlerprotokoll_pfad());
        return f.open(QIODevice::ReadOnly) ? text::fromCp1252(f.readAll()) : QString();
    }
};

// Another workstation for the deadlock cases, on a thread of its own: in one transaction it
// writes much (so that the server picks the other side as victim), draws the next invoice number
// of company 1, and once told to go on updates the row of `zeile`, waiting for whoever holds it.
class AndereBuchung
{
public:
    explicit AndereBuchung(const QString &zeile)
        : faden_([this, zeile] { laufen(zeile); })
    { }
    ~AndereBuchung()
    {
        if (faden_.joinable())
            faden_.join();
    }
    // Waits until it holds the counter, then lets it go on to the row.
    void weiter_wenn_gezogen()
    {
        gezogen_f_.wait();
        weiter_.set_value();
    }
    // Its number and the error that ended it ("" when it committed), once it is done.
    std::pair<qint64, QString> ergebnis()
    {
        faden_.join();
        return fertig_f_.get();
    }

private:
    void laufen(const QString &zeile)
    {
        qint64 nummer = 0;
        try {
            const auto t = transaktion_beginnen();
            {
                ado::Connection v;
                verbindung_oeffnen(v);
                for (int i = 0; i < 40; ++i)
                    v.Execute(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID) "
                                             "VALUES (0, 8)"));
                nummer = nummer_ziehen(rechnungsnummern(1));
                gezogen_.set_value();
                weiter_f_.wait();
                v.Execute(zeile);
            }
            t->Commit();
            fertig_.set_value({nummer, {}});
        } catch (const ado::Error &e) {
            fertig_.set_value({nummer, e.description});
        }
        ado::pool::releaseIdle();
    }

    std::promise<void> gezogen_, weiter_;
    std::future<void> gezogen_f_ = gezogen_.get_future(), weiter_f_ = weiter_.get_future();
    std::promise<std::pair<qint64, QString>> fertig_;
    std::future<std::pair<qint64, QString>> fertig_f_ = fertig_.get_future();
    std::thread faden_; // last: it starts once the rest is there
};

TYPED_TEST_SUITE(Nummernvergabe, Datenbankarten, Artname);

// Three workstations draw invoice numbers at the same time, half of them together with their
// sale row in one transaction: every number once, each workstation's numbers rising, none shown
// an error, and the range goes on from the highest stored number without a gap.
TYPED_TEST(Nummernvergabe, DreiArbeitsplaetzeVergebenJedeNummerEinmal)
{
    constexpr int prozesse = 3;
    constexpr int runden = 50;
    this->verkauf(1000, 1);
    this->verkauf(5000, 2); // another company's range
    QTemporaryDir ordner;
    const auto laeufe =
        arbeitsplaetze_laufen_lassen(QStringLiteral("nummern"), prozesse, runden, ordner.path());

    QList<qint64> alle;
    for (const Arbeitsplatzlauf &lauf : laeufe) {
        EXPECT_TRUE(lauf.ok) << lauf.fehler.toStdString();
        EXPECT_EQ(lauf.zahlen.size(), runden);
        EXPECT_EQ(std::adjacent_find(lauf.zahlen.begin(), lauf.zahlen.end(),
                                     std::greater_equal<qint64>()),
                  lauf.zahlen.end())
            << "eine Nummer unter oder gleich einer früheren desselben Arbeitsplatzes";
        EXPECT_FALSE(QFile::exists(lauf.protokollordner + QStringLiteral("/fehlerprotokoll.txt")));
        alle += lauf.zahlen;
    }
    std::sort(alle.begin(), alle.end());
    QList<qint64> erwartet;
    for (qint64 n = 1001; n <= 1000 + prozesse * runden; ++n)
        erwartet.append(n);
    EXPECT_EQ(alle, erwartet);
    EXPECT_EQ(Datenbank_Abfrage(QStringLiteral(
                  "SELECT COUNT(*) FROM Verkauf WHERE Mandant_ID = 1 AND Rechnung_Nr > 1000")),
              QString::number(prozesse * runden));
    EXPECT_EQ(Datenbank_Abfrage(QStringLiteral("SELECT MAX(Rechnung_Nr) FROM Verkauf WHERE "
                                               "Mandant_ID = 1")),
              QString::number(1000 + prozesse * runden));
}

// The rule, step by step on one range: the highest of what was handed out and what is stored,
// plus one; other companies' numbers and other ranges do not count; nothing is handed out twice.
TYPED_TEST(Nummernvergabe, FolgtDerHoechstenVergebenenOderGespeichertenNummer)
{
    const Public::Nummernkreis rechnungen = rechnungsnummern(1);
    struct
    {
        const char *schritt;
        std::function<void()> vorher;
        Public::Nummernkreis kreis;
        qint64 erwartet;
    } const faelle[] = {
        {"leer", [] {}, rechnungen, 1},
        {"vergeben, nicht gespeichert", [] {}, rechnungen, 2},
        {"anders gespeichert", [this] { this->verkauf(41, 1); }, rechnungen, 42},
        {"andere Firma", [this] { this->verkauf(900, 2); }, rechnungen, 43},
        {"Zeilen gelöscht", [this] { this->ausfuehren(QStringLiteral("DELETE FROM Verkauf")); },
         rechnungen, 44},
        {"anderer Kreis", [] {}, lieferscheinnummern(1), 1},
        {"andere Firma, eigener Kreis", [] {}, rechnungsnummern(2), 1},
        {"Kopf ohne Zeilen",
         [this] {
             this->ausfuehren(
                 QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID) VALUES (60, 1)"));
         },
         rechnungen, 61},
        {"Lieferscheinkopf ohne Zeilen",
         [this] {
             this->ausfuehren(QStringLiteral(
                 "INSERT INTO Lieferschein (Lieferschein_Nr, Mandant_ID) VALUES (9, 1)"));
         },
         lieferscheinnummern(1), 10},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.schritt);
        fall.vorher();
        const qint64 vorschlag = hoechste_nummer(fall.kreis) + 1;
        const Nummer n = nummer_vergeben(fall.kreis);
        EXPECT_EQ(n.wert, fall.erwartet);
        EXPECT_EQ(vorschlag, fall.erwartet); // the proposal takes nothing
        EXPECT_TRUE(n.meldung.isEmpty());
    }
}

// A failed read gives no number, never 1: the message for the user and the cause in the log.
TYPED_TEST(Nummernvergabe, FehlgeschlagenesLesenGibtKeineNummer)
{
    Fehlermeldung_aus = false; // as the user works; the fixture puts it back
    const QString meldung =
        QStringLiteral("Die nächste Rechnungsnummer konnte nicht aus der Datenbank ermittelt "
                       "werden. Bitte versuchen Sie es noch einmal; die genaue Ursache steht im "
                       "Fehlerprotokoll.");
    struct
    {
        const char *fall;
        std::function<void()> stoeren;
    } const faelle[] = {
        {"Tabelle fehlt",
         [this] {
             this->ausfuehren(QStringLiteral("DROP TABLE Verkauf"));
         }},
        {"Datenbank fehlt",
         [] {
             if (ist_mysql())
                 DB_Name = QStringLiteral("vexa_fehlt_ganz");
             else
                 DB_Pfad += QStringLiteral(".fehlt");
         }},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.fall);
        fall.stoeren();
        forms::ScriptedDialogs dialoge; // nothing is shown
        const Nummer n = nummer_vergeben(rechnungsnummern(1));
        EXPECT_EQ(n.wert, 0);
        EXPECT_FALSE(n.ok());
        EXPECT_EQ(n.meldung, meldung);
        EXPECT_THROW(hoechste_nummer(rechnungsnummern(1)), ado::Error);
        EXPECT_TRUE(dialoge.shown().empty());
    }
    const QString protokoll = this->fehlerprotokoll();
    EXPECT_EQ(protokoll.count(QStringLiteral("[Nummernvergabe]")), 2);
    EXPECT_EQ(
        protokoll.count(QStringLiteral(
            "Keine Nummer vergeben im Nummernkreis Verkauf.Rechnung_Nr.1 (Verkauf.Rechnung_Nr)")),
        2);
}

// The highest number the column holds is the last: above it there is none, the user gets the
// message, and the counter stays at the last number handed out.
TYPED_TEST(Nummernvergabe, ErschoepfterKreisGibtKeineNummer)
{
    Fehlermeldung_aus = false; // as the user works; the fixture puts it back
    const qint64 groesste = 2147483647;
    this->verkauf(groesste - 1, 1);
    EXPECT_EQ(nummer_vergeben(rechnungsnummern(1)).wert, groesste);
    this->verkauf(groesste, 1);
    forms::ScriptedDialogs dialoge; // nothing is shown
    const Nummer n = nummer_vergeben(rechnungsnummern(1));
    EXPECT_EQ(n.wert, 0);
    EXPECT_EQ(n.meldung,
              QStringLiteral("Die nächste Rechnungsnummer konnte nicht aus der Datenbank "
                             "ermittelt werden. Bitte versuchen Sie es noch einmal; die genaue "
                             "Ursache steht im Fehlerprotokoll."));
    EXPECT_TRUE(dialoge.shown().empty());
    EXPECT_EQ(this->fehlerprotokoll().count(QStringLiteral("Der Nummernkreis ist erschöpft")), 1);
    this->ausfuehren(QStringLiteral("DELETE FROM Verkauf"));
    EXPECT_EQ(hoechste_nummer(rechnungsnummern(1)), groesste);
}

// Inside a transaction the number stands or falls with its document; the counter table may be
// made there on first use. A failure dooms the caller's transaction.
TYPED_TEST(Nummernvergabe, InDerTransaktionMitIhremBeleg)
{
    const QString einfuegen =
        QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID) VALUES (?, 1)");
    {
        const auto t = transaktion_beginnen();
        const Nummer n = nummer_vergeben(rechnungsnummern(1));
        ASSERT_EQ(n.wert, 1);
        EXPECT_TRUE(Datenbank_schreiben(einfuegen, {n.wert}).isEmpty());
        t->Rollback();
    }
    EXPECT_EQ(Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("0"));
    {
        const auto t = transaktion_beginnen();
        const Nummer n = nummer_vergeben(rechnungsnummern(1));
        EXPECT_EQ(n.wert, 1); // went back with the rollback
        EXPECT_TRUE(Datenbank_schreiben(einfuegen, {n.wert}).isEmpty());
        t->Commit();
    }
    EXPECT_EQ(nummer_vergeben(rechnungsnummern(1)).wert, 2);

    const auto t = transaktion_beginnen();
    Public::Nummernkreis fehlt = rechnungsnummern(1);
    fehlt.tabelle = QStringLiteral("Fehlt");
    EXPECT_FALSE(nummer_vergeben(fehlt).ok());
    EXPECT_THROW(t->Commit(), ado::Error);
}

// A dropped proposal is offered again only while it is the last number handed out and no row
// holds it; otherwise it stays a gap, never a repeat.
TYPED_TEST(Nummernvergabe, ZurueckgebenNurSolangeSieDieLetzteIst)
{
    const Public::Nummernkreis kreis = mitarbeiternummern();
    this->anlegen(QStringLiteral("CREATE TABLE Mitarbeiter (ID AUTOINCREMENT, Mitarbeiter_NR "
                                 "Integer)"));
    EXPECT_EQ(nummer_vergeben(kreis).wert, 1);
    nummer_zurueckgeben(kreis, 1);
    EXPECT_EQ(nummer_vergeben(kreis).wert, 1); // offered again
    EXPECT_EQ(nummer_vergeben(kreis).wert, 2); // another workstation's
    nummer_zurueckgeben(kreis, 1);
    EXPECT_EQ(nummer_vergeben(kreis).wert, 3);
    this->ausfuehren(QStringLiteral("INSERT INTO Mitarbeiter (Mitarbeiter_NR) VALUES (3)"));
    nummer_zurueckgeben(kreis, 3); // stored meanwhile
    EXPECT_EQ(nummer_vergeben(kreis).wert, 4);

    // Giving back changes nothing of a caller's transaction, also when it keeps the number.
    const auto t = transaktion_beginnen();
    nummer_zurueckgeben(kreis, 2);
    EXPECT_NO_THROW(t->Commit());
    EXPECT_EQ(nummer_vergeben(kreis).wert, 5);
}

} // namespace

namespace {

// The start creates the counters' table, so that a booking that reads before it draws its first
// number is not refused (MariaDB rejects a table created after its transaction first read).
TYPED_TEST(Nummernvergabe, ErsteNummerNachEinemLesenInDerTransaktion)
{
    nummernvergabe_einrichten();
    nummernvergabe_einrichten(); // a second run changes nothing
    this->verkauf(7, 1);
    const auto t = transaktion_beginnen();
    EXPECT_EQ(Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("1"));
    const Nummer n = nummer_vergeben(rechnungsnummern(1));
    EXPECT_EQ(n.wert, 8);
    EXPECT_NO_THROW(t->Commit());
    EXPECT_EQ(nummer_vergeben(rechnungsnummern(1)).wert, 9);
}

// A booking that the server ends as a deadlock victim while it waits for the invoice counter
// (another workstation holds the counter and waits for a row of the booking) runs again whole:
// the other workstation keeps number 1, the booking gets 2, no number is lost or doubled.
TYPED_TEST(Nummernvergabe, VerklemmungAmZaehlerLaesstDieBuchungNeuLaufen)
{
    if (!ist_mysql())
        GTEST_SKIP() << "Die eingebettete Datenbank sperrt die ganze Datei: keine Verklemmung";
    buchungsschluessel_einrichten();
    nummernvergabe_einrichten();
    const QString zeile = this->umstrittene_zeile();
    AndereBuchung andere(zeile);
    int laeufe = 0;
    const Buchungslauf l = buchung_ausfuehren(
        buchungsschluessel_neu(), QStringLiteral("Test"), [&](ado::Connection &v) {
            ++laeufe;
            v.Execute(zeile);
            if (laeufe == 1) {
                andere.weiter_wenn_gezogen();
                QThread::msleep(300); // the other one now waits for the row
            }
            Buchungsbeleg b;
            b.rechnung_nr = nummer_ziehen(rechnungsnummern(1));
            v.Execute(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID) VALUES (?, 1)"),
                      {b.rechnung_nr});
            return b;
        });
    EXPECT_EQ(andere.ergebnis(), std::make_pair(qint64(1), QString()));
    EXPECT_EQ(l.ausgang, Buchungsausgang::gebucht) << l.fehler.description.toStdString();
    EXPECT_EQ(l.versuche, 2);
    EXPECT_EQ(laeufe, 2);
    EXPECT_EQ(l.beleg.rechnung_nr, 2);
    EXPECT_EQ(Datenbank_Abfrage(QStringLiteral("SELECT Lieferschein_Nr FROM Lieferschein WHERE "
                                               "Mandant_ID = 9")),
              QStringLiteral("2"));
    EXPECT_EQ(nummer_vergeben(rechnungsnummern(1)).wert, 3);
}

// A number drawn inside a booking that the server ends as a deadlock victim (another
// workstation holds the counter and waits for a row the booking holds): no number, the message
// as for every failure, and the caller and the log keep the server's own number and text, by
// which the booking tells that it may run again.
TYPED_TEST(Nummernvergabe, VerklemmungBehaeltDenFehlerDesServers)
{
    if (!ist_mysql())
        GTEST_SKIP() << "Die eingebettete Datenbank sperrt die ganze Datei: keine Verklemmung";
    nummernvergabe_einrichten();
    const QString zeile = this->umstrittene_zeile();
    AndereBuchung andere(zeile);
    Nummer n;
    {
        const auto t = transaktion_beginnen();
        ado::Connection v;
        verbindung_oeffnen(v);
        v.Execute(zeile);
        andere.weiter_wenn_gezogen();
        QThread::msleep(300); // the other one now waits for the row
        n = nummer_vergeben(rechnungsnummern(1));
    }
    EXPECT_EQ(andere.ergebnis(), std::make_pair(qint64(1), QString()));
    EXPECT_EQ(n.wert, 0);
    EXPECT_EQ(n.meldung,
              QStringLiteral("Die nächste Rechnungsnummer konnte nicht aus der Datenbank ermittelt "
                             "werden. Bitte versuchen Sie es noch einmal; die genaue Ursache steht "
                             "im Fehlerprotokoll."));
    const QString server_text =
        QStringLiteral("Deadlock found when trying to get lock; try restarting transaction");
    EXPECT_EQ(n.fehler.serverCode, 1213u);
    EXPECT_EQ(n.fehler.description, server_text);
    EXPECT_EQ(fehlerursache(n.fehler), Fehlerursache::gesperrt);
    EXPECT_EQ(this->fehlerprotokoll().count(
                  QStringLiteral("Keine Nummer vergeben im Nummernkreis Verkauf.Rechnung_Nr.1 "
                                 "(Verkauf.Rechnung_Nr): ")
                  + server_text + QStringLiteral(" (Serverfehler 1213)")),
              1);
    EXPECT_EQ(nummer_vergeben(rechnungsnummern(1)).wert, 2);
}

// Several ranges in one go: each follows its own highest handed-out or stored number (lines and
// heads), in one transaction with the booking; a rollback takes them all back; a range named
// twice is refused rather than given one number twice.
TYPED_TEST(Nummernvergabe, MehrereKreiseInEinemZug)
{
    this->verkauf(7, 1);
    this->verkauf(40, 2);
    this->ausfuehren(QStringLiteral("INSERT INTO Lieferschein (Lieferschein_Nr, Mandant_ID) VALUES "
                                    "(12, 1)"));
    const QVector<Nummernkreis> kreise = {rechnungsnummern(1), lieferscheinnummern(1),
                                          rechnungsnummern(2)};
    const auto ziehen = [&](bool behalten) {
        const auto t = transaktion_beginnen();
        const QVector<qint64> n = nummern_ziehen(kreise);
        if (behalten)
            t->Commit();
        else
            t->Rollback();
        return n;
    };
    EXPECT_EQ(ziehen(false), QVector<qint64>({7 + 1, 12 + 1, 40 + 1}));
    EXPECT_EQ(ziehen(true), QVector<qint64>({7 + 1, 12 + 1, 40 + 1}));
    EXPECT_EQ(ziehen(true), QVector<qint64>({7 + 2, 12 + 2, 40 + 2}));
    EXPECT_EQ(nummer_vergeben(lieferscheinnummern(1)).wert, 12 + 3);

    const auto t = transaktion_beginnen();
    EXPECT_THROW(nummern_ziehen({rechnungsnummern(1), rechnungsnummern(1)}), ado::Error);
}

} // namespace
