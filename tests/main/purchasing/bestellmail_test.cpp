// A purchase order rendered as PDF and mailed to its supplier.

#include "main/documents/beleg_pdf.h"
#include "main/documents/schriften.h"
#include "main/purchasing/bestellmail.h"
#include "tests/main/purchasing/einkaufsdaten.h"
#include "tests/support/smtpserver.h"

#include <QDir>
#include <QFile>

namespace bestellmail_test {

// Fixture that adds the client and customer tables and the PDF fonts to the purchasing data, run
// for each database kind in Datenbankarten.
template<typename Art> class Bestellmail : public Einkaufsdaten<Art>
{
protected:
    void daten_anlegen() override
    {
        Einkaufsdaten<Art>::daten_anlegen();
        QVector<schema::Tabelle> tabellen;
        // The loop takes pointers, so neither module's table list is copied into the initializer
        // list; both end up in one list for a single check.
        for (const auto *modul : {&pruef_DB_Mandanten::tabellen(), &pruef_DB_Kunden::tabellen()})
            tabellen << *modul;
        // ASSERT_TRUE leaves only daten_anlegen when it fails, so the fonts are then not set up.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        ASSERT_TRUE(documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad
                                                    + QStringLiteral("/fonts"))
                        .isEmpty());
    }
};
TYPED_TEST_SUITE(Bestellmail, Datenbankarten, Artname);

TYPED_TEST(Bestellmail, BestellungAlsPdfPerMailAnDenLieferanten)
{
    smtpserver::Server server;
    ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
    this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (ID, Mandant_NR, Name, "
                                    "E_Mail_MAIL_SERVER, E_Mail_MAIL_ABS_MAIL_ADR) VALUES (1, 1, "
                                    "'Muster GmbH', '127.0.0.1:%1', 'laden@example.org')")
                         .arg(server.port()));
    const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
    this->ausfuehren(QStringLiteral("UPDATE Lieferanten SET E_Mail = 'info@holzbau.example'"));
    const qint64 artikel = this->artikel(QStringLiteral("Brett"), 1, 0);
    this->ausfuehren(QStringLiteral("INSERT INTO Bestellung (Artikel_ID, Menge, Bestellung_Nr, "
                                    "Lieferant_ID, STATUS) VALUES (%1, 3, 12, %2, 'OFFEN')")
                         .arg(artikel)
                         .arg(lieferant));

    // The purchase order is rendered into a file of its own and mailed directly (one path).
    QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp/");
    QDir().mkpath(ordner);
    QString datei = QStringLiteral("Bestellung_12.pdf"), art = QStringLiteral("Bestellung");
    QVariant nummer = 12, empfaenger = lieferant;
    ASSERT_TRUE(public_pdf_tools::beleg_als_pdf_erstellen(
        ordner, datei, art, nummer, empfaenger, QStringLiteral("Bestellung_001"),
        QStringLiteral("Seriendruck"), 0, QString()));
    // ordner already ends with a slash, so plain concatenation gives the full path.
    const QString pfad = ordner + datei;
    ASSERT_TRUE(QFile::exists(pfad)) << pfad.toStdString();

    // The mail is first built on its own, so that its fields can be checked apart from the
    // sending.
    const bestellung::Bestellmail m = bestellung::bestellmail_bauen(12, lieferant, pfad);
    ASSERT_EQ(m.fehler, QString());
    EXPECT_EQ(m.email.empfaenger, QStringLiteral("info@holzbau.example"));
    EXPECT_EQ(m.email.absender, QStringLiteral("laden@example.org"));
    EXPECT_EQ(m.email.betreff, QStringLiteral("Bestellung Nr. 12"));
    EXPECT_EQ(m.email.anhaenge, QStringList {pfad});

    // The result is a text either way: email_erfolgstext on success, otherwise the reason, as the
    // last check shows.
    EXPECT_EQ(bestellung::bestellung_mailen(12, lieferant, pfad), public2::email_erfolgstext);
    const auto mails = server.mails(1);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].absender, QStringLiteral("laden@example.org"));
    EXPECT_EQ(mails[0].empfaenger, QStringList {"info@holzbau.example"});
    // The sizes are asserted, not just expected, because index 0 is read right after.
    ASSERT_EQ(mails[0].anhaenge.size(), 1u);
    EXPECT_EQ(mails[0].anhaenge[0].dateiname, QStringLiteral("Bestellung_12.pdf"));
    QFile pdf(pfad);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The attachment must match the file on disk byte for byte.
    EXPECT_EQ(mails[0].anhaenge[0].daten, pdf.readAll());

    // A supplier without an address gets no mail.
    this->ausfuehren(QStringLiteral("UPDATE Lieferanten SET E_Mail = ''"));
    // Order, file and server are the same as in the successful call, so the empty address alone
    // decides the result.
    EXPECT_EQ(bestellung::bestellung_mailen(12, lieferant, pfad),
              QStringLiteral("Für diesen Lieferanten ist keine E-Mail Adresse hinterlegt."));
}

} // namespace bestellmail_test
