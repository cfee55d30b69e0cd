/*
 * Checks how the fields of a customer become calls to the outside: the address file for other
 * programs, remote maintenance, maps, web, FTP, telnet, telephone and e-mail. Aussenwelt takes the
 * place of the desktop opener and the program starter, so a test reads the exact URLs and argument
 * lists from its two lists. Settings are written to the config.ini of a temporary program folder,
 * and refusals are expected as scripted messages before the call that causes them. Input that must
 * be refused is tested for two things: the message or return value, and that the lists did not
 * grow.
 */
#include "main/core/aussenprogramme.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/email.h"
#include "main/customers/kommunikation.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/temp_programmordner.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using namespace kommunikation;

// Records what went to the desktop and which programs were started, instead of doing it.
class Aussenwelt
{
public:
    // Each setter hands back the handler it replaces, which is kept for the destructor. The
    // lambdas hold this, so the object must stay where it is while they are installed. Both report
    // success by returning true.
    Aussenwelt()
        : oeffner_(Public::dateioeffner_setzen([this](const QUrl &url) {
            // Fully encoded, so the tests see "%26" or "%20" as they would be handed over, not a
            // form made readable.
            geoeffnet << url.toString(QUrl::FullyEncoded);
            return true;
        }))
        , starter_(Public::programmstarter_setzen(
              [this](const QString &programm, const QStringList &argumente) {
                  // The program comes first and its arguments follow as separate entries, so a
                  // wrongly split argument shows up as a different list.
                  gestartet << (QStringList {programm} + argumente);
                  return true;
              }))
    { }
    // Puts the former handlers back. Otherwise the next test would call lambdas whose object is
    // gone.
    ~Aussenwelt()
    {
        Public::dateioeffner_setzen(std::move(oeffner_));
        Public::programmstarter_setzen(std::move(starter_));
    }

    // Both lists are declared ahead of the handlers, so they are built before the constructor
    // installs lambdas that write to them.
    QStringList geoeffnet;
    QList<QStringList> gestartet;

private:
    Public::Oeffner oeffner_;
    Public::Programmstarter starter_;
};

// Reads without text mode, so "\r\n" and single-byte umlauts arrive unchanged. The marker for a
// file that cannot be opened keeps that case apart from an empty file.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

TEST(Kommunikation, AdresseTmpBytes)
{
    Kundenfelder voll;
    voll.Name = QStringLiteral("Müller");
    voll.Name2 = QStringLiteral("GmbH");
    voll.Strasse = QStringLiteral("Weg 1");
    voll.PLZ = QStringLiteral("12345");
    voll.Ort = QStringLiteral("Stadt");
    voll.Ku_Nr = QStringLiteral("7");
    Kundenfelder ohne_plz;
    ohne_plz.Name = QStringLiteral("Meier");
    ohne_plz.Strasse = QStringLiteral("Gasse 2");
    ohne_plz.Ort = QStringLiteral("Dorf"); // without a postcode the town is not written
    ohne_plz.Ku_Nr = QStringLiteral("7");
    Kundenfelder ohne_nummer;
    ohne_nummer.Name = QStringLiteral("Ärger & Co");
    ohne_nummer.PLZ = QStringLiteral("01067");
    const struct
    {
        const char *fall;
        Kundenfelder felder;
        // The expected bytes: one byte per umlaut, \xfc for ü and \xc4 for Ä, and CR LF after each
        // line. Empty fields leave out their line, but an empty customer number still gives a
        // blank one, so even an empty customer yields "\r\n". "Ort: 01067 " keeps the blank before
        // the empty town. A hex escape runs on through hex digits, so mind the letter that follows
        // when adding a name.
        QByteArray bytes;
    } faelle[] = {
        {"alle Zeilen", voll,
         "Name1: M\xfcller\r\nName2: GmbH\r\nStrasse: Weg 1\r\nOrt: 12345 Stadt\r\nKu.Nr.: 7\r\n"},
        {"ohne PLZ", ohne_plz, "Name1: Meier\r\nStrasse: Gasse 2\r\nKu.Nr.: 7\r\n"},
        {"ohne Kundennummer", ohne_nummer, "Name1: \xc4rger & Co\r\nOrt: 01067 \r\n\r\n"},
        {"leer", Kundenfelder {}, "\r\n"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        EXPECT_EQ(adresse_tmp_inhalt(f.felder), f.bytes);
    }
}

TEST(Kommunikation, ExterneAnwendungMitArgumentliste)
{
    // Must exist before the first config_ini_schreiben, so that the settings and adresse.tmp land
    // in the temporary folder.
    TempProgrammordner programm;
    Aussenwelt welt;
    Kundenfelder k;
    k.Name = QStringLiteral("Müller");
    k.Ku_Nr = QStringLiteral("7");
    const QString ordner = QStringLiteral("/daten/kunden/texte/");

    // A setting with its own arguments, and a folder with a blank and a semicolon: one argument
    // each, nothing read by a shell.
    Public::config_ini_schreiben(QStringLiteral("Kundenverwaltung"),
                                 QStringLiteral("txt_cmd_call_externe_Anwendung1"),
                                 QStringLiteral("\"/opt/mein programm/start\" --kunde"));
    // The quotes keep the blank inside the program path, the rest of the setting becomes
    // arguments, and the folder is added last.
    externe_anwendung_starten(k, QStringLiteral("/daten/a b;rm -rf x/"));
    ASSERT_EQ(welt.gestartet.size(), 1);
    EXPECT_EQ(welt.gestartet.at(0),
              (QStringList {"/opt/mein programm/start", "--kunde", "/daten/a b;rm -rf x/"}));
    // The address file is written along with the start; this customer has only a name and a
    // number, hence two lines.
    EXPECT_EQ(lesen(programm.datei(QStringLiteral("data/tmp/adresse.tmp"))),
              QByteArray("Name1: M\xfcller\r\nKu.Nr.: 7\r\n"));

    // The proposed explorer.exe shows the folder on the desktop.
    QDir().mkpath(programm.datei(QStringLiteral("ablage")));
    Public::config_ini_schreiben(QStringLiteral("Kundenverwaltung"),
                                 QStringLiteral("txt_cmd_call_externe_Anwendung1"),
                                 QStringLiteral("explorer.exe"));
    // The count of started programs stays at 1: this value goes through the file opener, not
    // through the program starter.
    externe_anwendung_starten(k, programm.datei(QStringLiteral("ablage")));
    EXPECT_EQ(welt.gestartet.size(), 1);
    EXPECT_EQ(
        welt.geoeffnet,
        QStringList {QUrl::fromLocalFile(programm.datei(QStringLiteral("ablage"))).toString()});

    // Nothing configured: the file is written anew all the same, nothing starts.
    Public::config_ini_schreiben(QStringLiteral("Kundenverwaltung"),
                                 QStringLiteral("txt_cmd_call_externe_Anwendung1"), QString());
    // The empty customer makes the rewrite visible, as the file would otherwise still hold
    // Müller's two lines.
    externe_anwendung_starten(Kundenfelder {}, ordner);
    EXPECT_EQ(welt.gestartet.size(), 1);
    EXPECT_EQ(lesen(programm.datei(QStringLiteral("data/tmp/adresse.tmp"))), QByteArray("\r\n"));
}

TEST(Kommunikation, FernwartungStartetNurMitRechneradresse)
{
    Aussenwelt welt;
    forms::ScriptedDialogs dialoge;
    Kundenfelder k;
    k.IP = QStringLiteral("192.168.1.20");
    // The RDP client gets the address behind "/v:", the VNC viewer gets it bare. The explorer call
    // adds nothing to the started programs, so four calls leave three entries.
    fernwartung_starten(fernwartung_rdp, k);
    fernwartung_starten(fernwartung_vnc, k);
    fernwartung_starten(fernwartung_explorer, k);
    // An IPv6 address in brackets with a port is accepted and passed on whole.
    k.IP = QStringLiteral("[fe80::1]:5901");
    fernwartung_starten(fernwartung_vnc, k);
    EXPECT_EQ(welt.gestartet,
              (QList<QStringList> {{"xfreerdp", "/v:192.168.1.20"},
                                   {"vncviewer", "192.168.1.20"},
                                   {"vncviewer", "[fe80::1]:5901"}}));

    // A leading hyphen would be read as an option by the started program, and a host address holds
    // no blank or semicolon. An empty field is refused with the same message, not passed over in
    // silence.
    for (const char *ip : {"-via evil", "1.2.3.4; rm -rf /", "host name", "", "--help"}) {
        SCOPED_TRACE(ip);
        k.IP = QString::fromUtf8(ip);
        // Scripted before the call, because the message is answered while fernwartung_starten
        // runs.
        dialoge.expectMessage(host_ungueltig_text(k.IP), forms::vbOK, fernwartung_titel);
        fernwartung_starten(fernwartung_rdp, k);
    }
    EXPECT_EQ(welt.gestartet.size(), 3);
}

TEST(Kommunikation, KarteMitKodierterAdresse)
{
    TempProgrammordner programm;
    Aussenwelt welt;
    Kundenfelder k;
    k.Strasse = QStringLiteral("Weg 1");
    k.PLZ = QStringLiteral("12345");
    k.Ort = QStringLiteral("Stadt");
    k.Strasse_Liefer_Adr = QStringLiteral("Hof & Garten 3#a");
    k.PLZ_Liefer_Adr = QStringLiteral("99999");
    k.Ort_Liefer_Adr = QStringLiteral("Groß Öd");
    const QString kopf = QStringLiteral("https://www.google.de/maps?f=q&hl=de&geocode=&q=");
    // 0 takes the main address, 1 the delivery address. Street, postcode and town form one query
    // value, so the comma and the blanks are encoded too.
    EXPECT_EQ(kartenadresse(k, 0), kopf + QStringLiteral("Weg%201%2C%2012345%20Stadt"));
    // "&" and "#" cannot end the query or start another parameter.
    EXPECT_EQ(kartenadresse(k, 1),
              kopf + QStringLiteral("Hof%20%26%20Garten%203%23a%2C%2099999%20Gro%C3%9F%20%C3%96d"));

    // The slash at the end of the setting must not be doubled in front of "maps".
    Public::config_ini_schreiben(QStringLiteral("Kundenverwaltung"), QStringLiteral("Kartendienst"),
                                 QStringLiteral("https://karten.example.org/"));
    EXPECT_TRUE(kartenadresse(k, 0).startsWith(QStringLiteral("https://karten.example.org/maps?")));
    // A setting that is not a web address is ignored, and the default service is used again.
    Public::config_ini_schreiben(QStringLiteral("Kundenverwaltung"), QStringLiteral("Kartendienst"),
                                 QStringLiteral("file:///etc"));
    EXPECT_TRUE(kartenadresse(k, 0).startsWith(kopf));

    EXPECT_TRUE(adresse_oeffnen(kartenadresse(k, 1)));
    ASSERT_EQ(welt.geoeffnet.size(), 1);
    EXPECT_EQ(welt.geoeffnet.at(0), kartenadresse(k, 1));
}

TEST(Kommunikation, OeffnetNurWebFtpTelnetMailUndTelefon)
{
    Aussenwelt welt;
    forms::ScriptedDialogs dialoge;
    Kundenfelder k;
    k.Internet = QStringLiteral("www.beispiel.de");
    internet_oeffnen(k);
    k.Internet = QStringLiteral("https://shop.example.org/a?b=1");
    internet_oeffnen(k);
    k.Internet = QStringLiteral("shop.example.org:8080/neu");
    internet_oeffnen(k);
    k.Internet = QStringLiteral("/usr/share/applications/xterm.desktop");
    dialoge.expectMessage(adresse_verweigert_text(QStringLiteral("http:///usr/share/applications/"
                                                                 "xterm.desktop")),
                          forms::vbOK, adresse_titel);
    internet_oeffnen(k);
    // Has a scheme of its own, so nothing is put in front, and the message quotes it as typed.
    k.Internet = QStringLiteral("javascript:alert(1)");
    dialoge.expectMessage(adresse_verweigert_text(QStringLiteral("javascript:alert(1)")),
                          forms::vbOK, adresse_titel);
    internet_oeffnen(k);
    ftp_oeffnen(k); // empty: nothing
    telnet_oeffnen(k);
    // Blanks around the address are cut off, while the line break inside the later value is
    // refused.
    k.FTP = QStringLiteral(" ftp.example.org/pub ");
    ftp_oeffnen(k);
    k.TELNET = QStringLiteral("host:23");
    telnet_oeffnen(k);
    k.FTP = QStringLiteral("ftp.example.org\npub");
    dialoge.expectMessage(adresse_verweigert_text(QStringLiteral("ftp://ftp.example.org\npub")),
                          forms::vbOK, adresse_titel);
    ftp_oeffnen(k);
    k.TELNET = QStringLiteral("/");
    dialoge.expectMessage(adresse_verweigert_text(QStringLiteral("telnet:///")), forms::vbOK,
                          adresse_titel);
    telnet_oeffnen(k);
    for (const char *adresse : {"file:///etc/passwd", "ssh://host", "smb://server/freigabe",
                                "http://a.example\x07b", "ftp:///pfad"})
        EXPECT_FALSE(adresse_oeffnen(QString::fromUtf8(adresse))) << adresse;
    // Only the leading plus and the digits reach the "tel:" address: "+49 (30) 123-456" becomes
    // "+4930123456".
    k.Tel1 = QStringLiteral("+49 (30) 123-456");
    k.mobil = QStringLiteral("0171/5551234");
    anrufen(k, 1);
    anrufen(k, 3);
    anrufen(k, 2); // no number: nothing
    EXPECT_EQ(welt.geoeffnet,
              (QStringList {"http://www.beispiel.de", "https://shop.example.org/a?b=1",
                            "http://shop.example.org:8080/neu", "ftp://ftp.example.org/pub",
                            "telnet://host:23", "tel:+4930123456", "tel:01715551234"}));
    EXPECT_EQ(welt.gestartet.size(), 0);
}

TEST(Kommunikation, EMailMitProtokoll)
{
    Aussenwelt welt;
    QList<std::tuple<qint32, qint32, QString>> protokoll;
    public2::Fensteranbindung anbindung;
    // Writes to the local list by reference, so the binding must be taken back before the test
    // ends.
    anbindung.aktion_status_protokollieren = [&](qint32 beleg, qint32 kunde, const QString &text) {
        protokoll.append({beleg, kunde, text});
    };
    public2::fensteranbindung_setzen(anbindung);
    Kundenfelder k;
    k.E_Mail = QStringLiteral("kunde@example.org");
    e_mail_schreiben(k, 42);
    e_mail_schreiben(k, 40000); // beyond 16 bits: logged under its own number
    // Replaces the binding with an empty one, so later tests do not call into this function's
    // locals.
    public2::fensteranbindung_setzen({});

    EXPECT_EQ(welt.geoeffnet,
              (QStringList {"mailto:kunde@example.org", "mailto:kunde@example.org"}));
    const QString text = QStringLiteral("E-Mail aus Kundenverwaltung erstellt");
    // The document number is 0, as the mail belongs to a customer and not to a document.
    EXPECT_EQ(protokoll,
              (QList<std::tuple<qint32, qint32, QString>> {{0, 42, text}, {0, 40000, text}}));
}

} // namespace
