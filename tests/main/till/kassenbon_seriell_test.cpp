/*
 * Prints receipts from booked sales in a database and compares the prepared text and the bytes at
 * the printer's end of a pty pair. The fixture stores receipt 7, the payment, the company and the
 * customer, then points the Bondrucker at end a. drucken() first builds the text from template and
 * database and then sends it; werte_lesen() can be checked without either step. The callbacks in
 * umgebung() are shared by the whole process and are reset after each test. Every test runs once
 * per entry of Datenbankarten.
 */
#include "main/core/einstellungen.h"
#include "main/schema/pruef_module.h"
#include "main/till/geraete_seriell.h"
#include "main/till/kassenbon_seriell.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/richtext/richtextbox.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/platform/serial/ptypaar.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// A booked sale in the database, the receipt printer (TMT 88) on end a of a socat pair; the test
// plays the printer on end b.
template<typename Art> class SeriellerBon : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        // Pointers keep the loop from copying the three table lists before they are joined.
        for (const auto *modul : {&pruef_DB_Verkauf::tabellen(), &pruef_DB_Kunden::tabellen(),
                                  &pruef_DB_Rechnung::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        this->ausfuehren(QStringLiteral(
            "CREATE TABLE Mandanten (ID INTEGER, Name Text(50), Strasse Text(50), PLZ Text(15), "
            "Ort Text(50), Bild1 Text(50), Name2 Text(50), Tel1 Text(30), E_Mail Text(50))"));
        this->ausfuehren(QStringLiteral(
            "INSERT INTO Mandanten (ID, Name, Strasse, PLZ, Ort, Bild1, Name2, Tel1, E_Mail) "
            "VALUES (1, 'Bäckerei Groß', 'Hauptstr. 1', '01067', 'Dresden', 'logo.jpg', "
            "'Filiale', '0351 1', 'info@gross.de')"));
        this->ausfuehren(
            QStringLiteral("INSERT INTO Kunden (ID, KU_NR, Name, Anrede, Strasse, PLZ, "
                           "Ort) VALUES (5, '1001', 'Meier', 'Frau', 'Ringstr. 2', "
                           "'01069', 'Dresden')"));
        // Receipt 7 of company 1 adds up to 3.00 + 0.40 = 3.40 with 0.48 + 0.03 = 0.51 VAT. With
        // 5.00 given, the change is the 1.60 stored below. Many expectations in the tests rest on
        // these sums.
        zeile(7, 1, "Kaffee", 2, 1.5, 3.0, 19, 0.48);
        zeile(7, 1, "Brötchen", 1, 0.4, 0.4, 7, 0.03);
        zeile(7, 2, "Fremd", 1, 9.0, 9.0, 19, 1.44); // other company, same number
        ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral(
                      "INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID, Zahlung_Art, "
                      "Zahlung_gegeben, Zahlung_Wechselgeld, Kreditsumme, "
                      "Kreditnummer) VALUES (7, 1, 'BAR', '5.00', '1.60', 0, NULL)")),
                  QString());
        kasse("txt_directPrinterCOMport", QStringLiteral("3"));
        kasse("Combo_directPrinter_Drucker_Modell", QStringLiteral("TMT 88"));
        kasse("txt_directPrinterSETTINGS", QStringLiteral("19200,N,8,1"));
        kasse("Combo_directPrinter_DTR", QStringLiteral("True"));
        kasse("Combo_directPrinter_RTS", QStringLiteral("False"));
        ASSERT_TRUE(paar.ok()) << paar.fehler().toStdString();
        // Whatever COM number is configured, the printer opens end a of the pair.
        drucker.pfad = [this](int) {
            return paar.a();
        };
        geraet = std::make_unique<Gegenstelle>(paar.b());
        ASSERT_TRUE(geraet->offen()) << geraet->fehler().toStdString();
        // Company and receipt number together pick the sale; the number alone would also bring in
        // the line "Fremd".
        verkauf.mandant = 1;
        verkauf.rechnungsnummer = QStringLiteral("7");
        verkauf.kunde_id = QStringLiteral("5");
        verkauf.mitarbeiter = QStringLiteral("Anna");
        verkauf.waehrung = QStringLiteral("Euro");
    }

    void TearDown() override
    {
        // The callbacks set by tests capture local variables by reference and must not outlive the
        // test, so they are dropped first.
        kassenbon_seriell::umgebung() = {};
        EXPECT_TRUE(dialoge.verify());
        ArtTestdatenbank<Art>::TearDown();
    }

    static void kasse(const char *schluessel, const QString &wert)
    {
        Public::config_ini_schreiben(QStringLiteral("Kasse"), QString::fromLatin1(schluessel),
                                     wert);
    }

    // Books one line: menge pieces at the gross unit price brutto, gesamt as the amount charged,
    // satz in percent and mwst as an amount. Date and time are fixed, with single digits in the
    // time so that the leading zeros of 09:05:07 are checked. A failed ASSERT leaves only this
    // function; the calling test goes on.
    static void zeile(int nr, int mandant, const char *name, double menge, double brutto,
                      double gesamt, double satz, double mwst)
    {
        ASSERT_EQ(
            Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, "
                               "Artikel_Bezeichnung, Menge, VK_brutto, VK_GESAMT, MwST_Satz, "
                               "MwST, Verkauf_Datum, Verkauf_Zeit, Verkauf_Art) VALUES (?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {nr, mandant, QString::fromUtf8(name), menge, brutto, gesamt, satz, mwst,
                 QDate(2026, 12, 17), QTime(9, 5, 7), QStringLiteral("Kasse")}),
            QString());
    }

    // Writes one part of a template. The folder has to be there before SaveFile, and drucken()
    // needs all three parts if a HEADER exists, so tests write the empty ones too.
    static void teil(const QString &name, bonvorlage::Teil t, const QString &text)
    {
        richtext::RichTextBox box;
        box.setText(text);
        bonvorlage::ordner_anlegen(Hauptfenster::Global_Arbeitspfad);
        box.SaveFile(bonvorlage::datei(Hauptfenster::Global_Arbeitspfad, name, t));
    }

    // Prepares and sends the receipt of template `name`; returns the receipt text.
    QString drucken(const QString &name)
    {
        // The template name is handed over as a callback. Sending follows even when the text is
        // empty, which the test with the answer No relies on.
        QString text = kassenbon_seriell::kassenbon_seriell_drucken(
            drucker, verkauf, Hauptfenster::Global_Arbeitspfad, [name] { return name; });
        kassenbon_seriell::kassenbon_seriell_senden(drucker, text);
        return text;
    }

    // The printer got CR, the receipt text, CR LF and the cut of the TMT 88.
    void gesendet_pruefen(const QString &text)
    {
        // Latin-1 gives one byte per character, so the expected size is also the number of bytes
        // to read. Reading them takes the receipt off the line, and the next check starts with the
        // next receipt.
        const QByteArray erwartet = QByteArray("\r") + text.toLatin1() + QByteArray("\r\n")
            + QByteArray::fromHex("1b64031b69");
        EXPECT_EQ(geraet->empfangen(erwartet.size()), erwartet);
    }

    // Members are destroyed in reverse order, so the pair outlives both the device on end b and
    // the printer on end a.
    PtyPaar paar;
    std::unique_ptr<Gegenstelle> geraet;
    geraete::Bondrucker drucker;
    kassenbon_seriell::Verkauf verkauf;
    forms::ScriptedDialogs dialoge;
};

TYPED_TEST_SUITE(SeriellerBon, Datenbankarten, Artname);

// The total is the sum of the stored line totals: a line sold below unit price times quantity
// (a discount) counts with what was charged.
TYPED_TEST(SeriellerBon, SummeAusDenZeilensummen)
{
    // Two pieces at 1.50 are charged with 2.70 instead of 3.00; with the cup at 4.00 the total is
    // 6.70.
    this->zeile(11, 1, "Kaffee", 2, 1.5, 2.7, 19, 0.43);
    this->zeile(11, 1, "Tasse", 1, 4.0, 4.0, 19, 0.64);
    this->teil(QStringLiteral("Summe"), bonvorlage::Teil::kopf, QStringLiteral("<<TOTAL_Summe>>"));
    // Empty, but needed: a HEADER without the other parts would raise the question about the
    // missing form.
    this->teil(QStringLiteral("Summe"), bonvorlage::Teil::mitte, QString());
    this->teil(QStringLiteral("Summe"), bonvorlage::Teil::fuss, QString());
    this->verkauf.rechnungsnummer = QStringLiteral("11");
    const QString text = this->drucken(QStringLiteral("Summe"));
    EXPECT_EQ(text.left(4), QStringLiteral("6.70")); // unit price times quantity: 7.00
}

// Puts the same list of placeholders into all three parts and checks which part replaces which of
// them.
TYPED_TEST(SeriellerBon, JedeVariableWirdErsetzt)
{
    struct Fall
    {
        const char *variable;
        const char *kopf; // the value in the HEADER
        // False for the customer's variables, which stay as raw placeholders in the FOOTER.
        bool im_fuss;
    };
    // The values are those of the printed text, so "ä", "ö" and "ß" are already written out. Both
    // credit values are empty because the sale has a credit sum of 0 and no credit number.
    const Fall faelle[] = {
        {"K_Absender_Name", "Baeckerei Gross", true},
        {"K_Absender_Strasse", "Hauptstr. 1", true},
        {"K_Absender_ort", "01067 Dresden", true},
        {"K_Absender_Bild", "logo.jpg", true},
        {"K_Absender_name2", "Filiale", true},
        {"K_Absender_Tel1", "0351 1", true},
        {"K_Absender_E_Mail", "info@gross.de", true},
        {"Mitarbeiter", "Anna", true},
        {"Rechnungs_Nr", "7", true},
        {"TOTAL_Summe", "3.40", true},
        {"Verkauf_Datum", "17.12.2026", true},
        {"Verkauf_Zeit", "09:05:07", true},
        {"Verkauf_Art", "Kasse", true},
        {"MwSt_Gesamt", "0.51", true},
        {"WAEHRUNG_NAME", "Euro", true},
        {"KREDIT_Summe", "", true},
        {"KREDIT_Nummer", "", true},
        {"ZAHLUNG_art", "BAR", true},
        {"ZAHLUNG_gegeben", "5.00", true},
        {"ZAHLUNG_Wechselgeld", "1.60", true},
        {"K_kunde_Name", "Meier", false},
        {"K_kunde_Anrede", "Frau", false},
        {"K_kunde_Strasse", "Ringstr. 2", false},
        {"K_kunde_Plz", "01069", false},
        {"K_kunde_Ort", "Dresden", false},
    };
    // Each line reads like "Mitarbeiter=<<Mitarbeiter>>". The name in front stays in place, so a
    // line can be recognised whether or not its placeholder was replaced.
    QString vorlage;
    for (const Fall &f : faelle)
        vorlage += QString::fromLatin1(f.variable) + QStringLiteral("=<<")
            + QString::fromLatin1(f.variable) + QStringLiteral(">>\r");
    this->teil(QStringLiteral("alle"), bonvorlage::Teil::kopf, vorlage);
    this->teil(QStringLiteral("alle"), bonvorlage::Teil::mitte, vorlage);
    this->teil(QStringLiteral("alle"), bonvorlage::Teil::fuss, vorlage);
    const QString text = this->drucken(QStringLiteral("alle"));
    // HEADER (25 lines), CR LF, MAIN (25 lines, the receipt lines right behind its last line:
    // two lines each), CR LF, FOOTER (25 lines), CR LF.
    const QStringList teile = text.split(QStringLiteral("\r\n"));
    // 25 pieces of HEADER, 29 of MAIN, 25 of FOOTER and the empty one behind the last CR LF make
    // 80. The ranges taken below rest on this count, hence ASSERT.
    ASSERT_EQ(teile.size(), 80) << text.toStdString();
    // The 29 are 25 template lines, three more receipt rows, as the first of the four sits on the
    // last template line, and one empty piece. Because of that shared line, MAIN is joined and
    // searched as text, while HEADER and FOOTER are compared by whole lines.
    const QString mitte = teile.mid(25, 29).join(QStringLiteral("\r\n"));
    for (const Fall &f : faelle) {
        const QString name = QString::fromLatin1(f.variable);
        const QString wert = name + u'=' + QString::fromUtf8(f.kopf);
        const QString roh = name + QStringLiteral("=<<") + name + QStringLiteral(">>");
        EXPECT_TRUE(teile.mid(0, 25).contains(wert)) << f.variable;
        // MAIN replaces only the currency; the FOOTER all but the customer's.
        EXPECT_TRUE(mitte.contains(name == QLatin1String("WAEHRUNG_NAME") ? wert : roh))
            << f.variable;
        EXPECT_TRUE(teile.mid(54, 25).contains(f.im_fuss ? wert : roh)) << f.variable;
    }
}

// Follows a receipt from the template to the wire. The CR at the end of the HEADER must not
// produce an empty line, and unit price and quantity appear in brackets only for the line with
// more than one piece.
TYPED_TEST(SeriellerBon, BonGehtByteGenauAnDenDrucker)
{
    this->teil(QStringLiteral("Laden"), bonvorlage::Teil::kopf,
               QStringLiteral("<<K_Absender_Name>>\rNr. <<Rechnungs_Nr>>\r"));
    this->teil(QStringLiteral("Laden"), bonvorlage::Teil::mitte,
               QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>"));
    this->teil(QStringLiteral("Laden"), bonvorlage::Teil::fuss,
               QStringLiteral("TOTAL <<TOTAL_Summe>> <<WAEHRUNG_NAME>>\rzurück: "
                              "<<ZAHLUNG_Wechselgeld>>"));
    this->drucken(QStringLiteral("Laden"));
    // The two CR LF before TOTAL are the end of the last row and the end of MAIN; the two at the
    // end are the end of FOOTER and the one added when sending.
    const QByteArray erwartet =
        QByteArray("\rBaeckerei Gross\r\nNr. 7\r\n"
                   "2  Kaffee                      3.00\r\n (MwSt.(19%): 0.48 Euro 2x1.50 Euro)\r\n"
                   "1  Broetchen                   0.40\r\n (MwSt.(7%): 0.03 Euro )\r\n\r\n"
                   "TOTAL 3.40 Euro\r\nzurueck: 1.60\r\n\r\n")
        + QByteArray::fromHex("1b64031b69");
    EXPECT_EQ(this->geraet->empfangen(erwartet.size()), erwartet);
    // The port is let go after the receipt, for the next window that prints.
    EXPECT_FALSE(this->drucker.MSComm_direct_print->PortOpen());
}

// A credit sale: the credit is kept as the negative shortfall; the receipt names what is owed.
TYPED_TEST(SeriellerBon, KreditverkaufUndRechnungOhneZeilen)
{
    // The receipt has a payment but no sale lines and no amounts given, so the totals and payment
    // values must come out as 0.00 and the date, time and kind of sale as empty.
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral(
                  "INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID, Zahlung_Art, Kreditsumme, "
                  "Kreditnummer) VALUES (9, 1, 'Kredit', -12.5, 'K-0815')")),
              QString());
    this->verkauf.rechnungsnummer = QStringLiteral("9");
    // No customer has the ID 0, so the five customer values are present but empty.
    this->verkauf.kunde_id = QStringLiteral("0");
    // Reads the values without template or printer. They are still the raw ones: "Bäckerei Groß"
    // keeps its umlaut here and is written out only in the receipt text.
    const bonvorlage::Bonwerte w = kassenbon_seriell::werte_lesen(this->verkauf);
    EXPECT_TRUE(w.zeilen.isEmpty());
    QStringList texte;
    for (const auto &[name, wert] : w.kopf_und_fuss)
        texte << name + u'=' + wert;
    for (const auto &[name, wert] : w.nur_kopf)
        texte << name + u'=' + wert;
    // Joining the pairs checks names, values and their order at once; -12.5 in the table must read
    // 12.50.
    EXPECT_EQ(
        texte.join(u'|'),
        QStringLiteral(
            "K_Absender_Name=Bäckerei Groß|K_Absender_Strasse=Hauptstr. 1|K_Absender_ort="
            "01067 Dresden|K_Absender_Bild=logo.jpg|K_Absender_name2=Filiale|K_Absender_Tel1=0351 "
            "1|K_Absender_E_Mail=info@gross.de|Mitarbeiter=Anna|Rechnungs_Nr=9|TOTAL_Summe="
            "0.00 |Verkauf_Datum=|Verkauf_Zeit=|Verkauf_Art=|MwSt_Gesamt=0.00 |WAEHRUNG_NAME="
            "Euro|KREDIT_Summe=Kredit Summe: 12.50|KREDIT_Nummer=Kreditnummer: K-0815|"
            "ZAHLUNG_art=Kredit|ZAHLUNG_gegeben=0.00|ZAHLUNG_Wechselgeld=0.00|MwSt_je_Satz=|"
            "K_kunde_Name=|"
            "K_kunde_Anrede=|K_kunde_Strasse=|K_kunde_Plz=|K_kunde_Ort="));
}

TYPED_TEST(SeriellerBon, FehlendeVorlageFragtUndZeigtDenEditor)
{
    // No HEADER file: no question, the receipt is printed whole with the built-in template of
    // the printer model.
    const QString eingebaut = this->drucken(QStringLiteral("fehlt"));
    // The VAT of each rate from the sale's rows: 3.00 at 19 %, 0.40 at 7 %.
    const auto satz = [](const char *name, qint64 brutto_cent, int prozent) {
        // Net is rounded to whole cents and VAT is the rest, so each row adds up exactly: 300
        // cents at 19 % give 252 net and 48 VAT, 40 cents at 7 % give 37 and 3.
        const qint64 netto = std::llround(brutto_cent * 100.0 / (100 + prozent));
        // Turns cents into a column nine characters wide. The padding keeps the zero in front of a
        // single digit: 3 becomes 0.03, not 0.3.
        const auto geld = [](qint64 c) {
            return QString(QString::number(c / 100) + u'.'
                           + QString::number(c % 100).rightJustified(2, u'0'))
                .rightJustified(9, u' ');
        };
        return QString(QString::fromLatin1(name).leftJustified(9, u' ') + geld(netto)
                       + geld(brutto_cent - netto) + geld(brutto_cent));
    };
    const QString strich(40, u'-');
    // The rates stand in ascending numerical order, 7 % before 19 %, although the line at 19 % was
    // booked first.
    const QStringList zeilen = {
        QStringLiteral("                Baeckerei Gross"),
        QStringLiteral("             Hauptstr. 1"),
        QStringLiteral("              01067 Dresden"),
        QString(),
        QStringLiteral("Kunde:"),
        QStringLiteral("Frau"),
        QStringLiteral("Meier"),
        QStringLiteral("Ringstr. 2"),
        QStringLiteral("01069 Dresden"),
        QStringLiteral(" "),
        QStringLiteral("Rechnung Nr.: 7"),
        strich,
        QString(),
        QString(),
        QStringLiteral("2  Kaffee                      3.00"),
        QStringLiteral(" (MwSt.(19%): 0.48 Euro 2x1.50 Euro)"),
        QStringLiteral("1  Broetchen                   0.40"),
        QStringLiteral(" (MwSt.(7%): 0.03 Euro )"),
        QString(),
        QStringLiteral("TOTAL (Euro):                  3.40"),
        QStringLiteral("MwSt: (Euro):                  0.51"),
        QStringLiteral("Satz         Netto     MwSt   Brutto"),
        satz("7%", 40, 7),
        satz("19%", 300, 19),
        QString(),
        QStringLiteral("Verkaufsart:  Kasse"),
        QStringLiteral("Zahlungsart:  BAR"),
        QStringLiteral("gegeben:      5.00"),
        QStringLiteral("zurueck:      1.60"),
        QString(),
        QString(),
        QStringLiteral("Verkauf Datum:      17.12.2026"),
        QStringLiteral("Verkaufszeit:       09:05:07"),
        QString(),
        QStringLiteral("Bediener:           Anna"),
        strich,
        QStringLiteral("     Vielen Dank fuer Ihren Einkauf."),
        QStringLiteral("               Baeckerei Gross"),
        QStringLiteral("            Tel. 0351 1"),
        QString(),
    };
    EXPECT_EQ(eingebaut.toStdString(),
              QString(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toStdString());
    // Besides checking the bytes, this takes the first receipt off the line before the next one is
    // printed.
    this->gesendet_pruefen(eingebaut);

    // HEADER without MAIN: Yes shows the editor, which completes the template; the next try loads.
    this->teil(QStringLiteral("halb"), bonvorlage::Teil::kopf, QStringLiteral("Kopf"));
    int editor = 0;
    // Stands in for the editor window: it writes the two missing parts, so the template is
    // complete when the program tries to load it again. The counter shows how often it was called.
    kassenbon_seriell::umgebung().formular_einstellen = [this, &editor] {
        ++editor;
        this->teil(QStringLiteral("halb"), bonvorlage::Teil::mitte, QStringLiteral("Mitte"));
        this->teil(QStringLiteral("halb"), bonvorlage::Teil::fuss, QStringLiteral("Fuß"));
    };
    this->dialoge.expectMessage(kassenbon_seriell::formular_fehlt, forms::vbYes,
                                kassenbon_seriell::formular_fehlt_titel);
    const QString text = this->drucken(QStringLiteral("halb"));
    EXPECT_EQ(editor, 1);
    // The text of MAIN and the first receipt row share a line, as no line end is put between them.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kopf\r\nMitte2  Kaffee"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nFuss\r\n"))) << text.toStdString();
    this->gesendet_pruefen(text);

    // No: an empty receipt still goes out.
    QFile::remove(bonvorlage::datei(Hauptfenster::Global_Arbeitspfad, QStringLiteral("halb"),
                                    bonvorlage::Teil::fuss));
    this->dialoge.expectMessage(QStringLiteral("Das Druckformular zum Drucken eines Kassenbon auf "
                                               "einen seriellen BON Drucker muss einmalig in der "
                                               "[Konfiguration] -> [Druckformulare] -> "
                                               "[Kassenbon-direct-print] eingestellt werden.\r"
                                               "Jetzt Druckformular einstellen?"),
                                forms::vbNo, QStringLiteral("Fehlendes Druckformular"));
    // With FOOTER gone the template is incomplete again. After No there is no second try, the text
    // stays empty and the editor count below stays at 1.
    EXPECT_EQ(this->drucken(QStringLiteral("halb")), QString());
    EXPECT_EQ(editor, 1);
    // The leading CR, an empty text, CR LF and the cut.
    const QByteArray leer = QByteArray("\r\r\n") + QByteArray::fromHex("1b64031b69");
    EXPECT_EQ(this->geraet->empfangen(leer.size()), leer);
}

// Port 0 means that no printer is set. Unlike the answer No above, where an empty receipt still
// goes out, here not even the cut may reach the device.
TYPED_TEST(SeriellerBon, OhneDruckerportWirdNichtsGesendet)
{
    this->kasse("txt_directPrinterCOMport", QStringLiteral("0"));
    EXPECT_EQ(kassenbon_seriell::drucker_port(), 0);
    EXPECT_EQ(this->drucken(QStringLiteral("kassenbon001")), QString());
    EXPECT_EQ(this->geraet->empfangen(0), QByteArray());
    // The notice goes through the callback in umgebung(), so its text can be caught here without a
    // window. The lambda refers to this local variable, which is why TearDown clears the callback.
    QString gemeldet;
    kassenbon_seriell::umgebung().hinweis = [&gemeldet](const QString &m) {
        gemeldet = m;
    };
    kassenbon_seriell::kein_drucker_melden();
    EXPECT_EQ(gemeldet,
              QStringLiteral("In der Konfiguration wurde kein serieller Kassendrucker "
                             "eingetragen oder er wurde temporär deaktiviert weil nicht "
                             "erreichbar"));
}
