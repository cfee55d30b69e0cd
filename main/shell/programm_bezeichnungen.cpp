/*
 * Fills the program-wide start values from config.ini and installation.ini and derives further
 * texts and addresses from them. programm_bezeichnungen_setzen is one sequence in which later
 * steps build on earlier ones: the maker's address is trimmed before the www form, the info line
 * and the update address are made from it, and the skin is looked up before the update path is
 * chosen. Some missing values get defaults; the bar-code defaults are also written back, so the
 * next run finds them. datenbankwerte_setzen can also run alone to take over a newly chosen data
 * source.
 */
#include "main/shell/programm_bezeichnungen.h"

#include "main/core/dateien.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/online/update.h"
#include "main/people/kennwort_hash.h"
#include "main/schema/programmversion.h"
#include "platform/forms/dialogs.h"
#include "platform/inet/abruf.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace Programm_Bezeichnungen {

namespace {

const QString pb_programm = QStringLiteral("Programmeinstellungen");
const QString pb_einstellungen = QStringLiteral("Einstellungen");

QString pb_lesen(const QString &sektion, const QString &schluessel)
{
    return Public::config_ini_lesen(sektion, schluessel);
}

// Cuts blank characters from the end only; tabs and leading blanks stay. "Daten  " becomes
// "Daten", and a text of nothing but blanks ends empty, which also ends the loop.
QString pb_ohne_blanks_hinten(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// Treats the three keys independently: an empty value counts as not set, gets its default in
// memory and is written back to config.ini.
void pb_barcode_werte_setzen()
{
    Barcode_Font = pb_lesen(pb_programm, QStringLiteral("BARCODE_FONT"));
    Barcode_Font_Size = pb_lesen(pb_programm, QStringLiteral("BARCODE_FONT_SIZE"));
    BarCode_Praefix = pb_lesen(pb_programm, QStringLiteral("BarCode_Präfix"));
    if (Barcode_Font.isEmpty()) {
        Barcode_Font = standard_Barcode_Font;
        // Asked only for the default font; a font named in config.ini is taken without a look at
        // the system. The default is stored even when it is not installed, so the key is filled
        // afterwards and the message does not come again at the next start.
        if (!Public::schriftart_vorhanden(Barcode_Font))
            forms::MsgBox(
                QStringLiteral(
                    "Die Standard Barcode Schrift Art ist im System nicht installiert. In der "
                    "Konfiguration kann diese installeirt werden oder auch eine andere Standard "
                    "Schriftart für den Bar Code Druck ausgewählt werden. Eine Bar Code "
                    "Schriftart muss installiert sein, wenn der Etikettendruck genutzt werden "
                    "soll oder Bar Codes auf Rechnungen/Lieferscheinen, usw. gedruckt werden "
                    "sollen."),
                forms::vbOKOnly | forms::vbInformation, QStringLiteral("Schriftart Installation"));
        Public::config_ini_schreiben(pb_programm, QStringLiteral("BARCODE_FONT"),
                                     standard_Barcode_Font);
    }
    if (Barcode_Font_Size.isEmpty()) {
        Barcode_Font_Size = QStringLiteral("23");
        Public::config_ini_schreiben(pb_programm, QStringLiteral("BARCODE_FONT_SIZE"),
                                     Barcode_Font_Size);
    }
    if (BarCode_Praefix.isEmpty()) {
        BarCode_Praefix = QStringLiteral("*");
        Public::config_ini_schreiben(pb_programm, QStringLiteral("BarCode_Präfix"),
                                     BarCode_Praefix);
    }
}

} // namespace

QString datenbankart(const QString &option_anbindung, const QString &bisher)
{
    return Public::datenbankart(option_anbindung, bisher);
}

void datenbankwerte_setzen()
{
    Public::DB_Pfad = pb_ohne_blanks_hinten(pb_lesen(pb_programm, QStringLiteral("DB_PFAD")));
    // The present kind goes in as the fallback, so the result depends on what an earlier run left:
    // with "SQL" set and an empty option it stays "SQL".
    Public::DB_Anbindung = datenbankart(
        pb_lesen(pb_einstellungen, QStringLiteral("Option_Anbindung")), Public::DB_Anbindung);
    Public::serverwerte_lesen();
    // Unlike the bar-code defaults, the default driver stays in memory and is not written to
    // config.ini.
    Public::DB_ODBC_Treiber = pb_lesen(pb_einstellungen, QStringLiteral("txt_DBSQL_Driver"));
    if (Public::DB_ODBC_Treiber.isEmpty())
        Public::DB_ODBC_Treiber = standard_ODBC_Treiber;
}

bool debug_schalter(const QString &wert)
{
    // The whole number is compared, not its integer part: "1.5" gives 1.5 and leaves the switch
    // off.
    return text::Val(wert) == 1;
}

QString programmversion_text()
{
    // The leading 1 is fixed here; with Versionsnummer 148 and Unterversion 5 the text becomes
    // "1.148.5".
    return QStringLiteral("1.%1.%2").arg(Public::Versionsnummer).arg(Public::Unterversion);
}

QString installationsdatei()
{
    return ini::programFolder() + QStringLiteral("/installation.ini");
}

QString installationswert(const QString &schluessel)
{
    return ini::readString(installationsdatei(), QStringLiteral("Installation"), schluessel);
}

bool support_passwort_pruefen(const QString &eingabe)
{
    // Both refusals come before the comparison: without a stored hash no input matches, and an
    // empty input is turned down even when a hash is set.
    if (eingabe.isEmpty() || !people::ist_kennwort_hash(Support_Passwort))
        return false;
    return people::kennwort_pruefen(eingabe, Support_Passwort);
}

void programm_bezeichnungen_setzen()
{
    const QString programmordner = ini::programFolder();

    Public::DB_Passwort_MDB = installationswert(QStringLiteral("DB_Passwort_MDB"));
    datenbankwerte_setzen();
    // Only a hash is kept; a clear word in the file is not taken (it would be readable).
    const QString support = installationswert(QStringLiteral("Support_Passwort"));
    // Anything that is not a hash ends as "", and support_passwort_pruefen then refuses every
    // input, just as when no word was set.
    Support_Passwort = people::ist_kennwort_hash(support) ? support : QString();
    Sprachcode = QStringLiteral("de");
    Public::DEBUG_Modus = debug_schalter(pb_lesen(pb_einstellungen, QStringLiteral("DEBUG")));

    Hersteller_URL = installationswert(QStringLiteral("Hersteller_URL"));
    // Paths that begin with "/" are appended further down; a closing slash left here would double
    // it. The loop also removes several slashes in a row.
    while (Hersteller_URL.endsWith(QLatin1Char('/')))
        Hersteller_URL.chop(1);
    // The schema's version warning and the data-source wizard name it too.
    Datenbank_Update::Hersteller_URL = Hersteller_URL;
    Hersteller_URL_www = Hersteller_URL;
    const qsizetype host = Hersteller_URL_www.indexOf(QLatin1String("://"));
    if (host >= 0 && Hersteller_URL_www.mid(host + 3, 4) != QLatin1String("www."))
        Hersteller_URL_www.insert(host + 3, QStringLiteral("www."));
    // The year is taken when this runs; the line keeps it until the next run.
    Info_Zeile = QStringLiteral("VexaKontor Version ") + programmversion_text()
        + QStringLiteral("  © ") + QString::number(QDate::currentDate().year())
        + QStringLiteral(" Korvalis");
    if (!Hersteller_URL_www.isEmpty())
        Info_Zeile += QStringLiteral(" - ") + Hersteller_URL_www;

    // Only the presence of the marker file counts, its content is not read here. The result also
    // selects one of the two update paths below.
    const QStringList skin =
        QDir(programmordner).entryList({QStringLiteral("limora.skin")}, QDir::Files);
    Branchen_Skin = skin.isEmpty() ? QString() : skin.first();

    Public::Support_Mail_Absender = installationswert(QStringLiteral("Support_Mail_Absender"));
    Public::Support_Mail_Empfaenger = installationswert(QStringLiteral("Support_Mail_Empfaenger"));
    Public::Support_Mail_Server = installationswert(QStringLiteral("Support_Mail_Server"));
    Public::Support_Mail_User = installationswert(QStringLiteral("Support_Mail_User"));
    Public::Support_Mail_Passwort = installationswert(QStringLiteral("Support_Mail_Passwort"));

    pb_barcode_werte_setzen();

    Public::Online_Server_Host = installationswert(QStringLiteral("Online_Server_Host"));
    Public::Online_Server_User = installationswert(QStringLiteral("Online_Server_User"));
    Public::Online_Server_Passwort = installationswert(QStringLiteral("Online_Server_Passwort"));
    Public::Online_Server_DB = installationswert(QStringLiteral("Online_Server_DB"));
    // The fallback name is kept in memory only; installation.ini is not written.
    if (Public::Online_Server_DB.isEmpty())
        Public::Online_Server_DB = QStringLiteral("ONLDATEN");
    Online_Server_Hinweis = QStringLiteral(
        "Haftungsausschluss:\rMit Nutzung der Online Server Funktion können KEINE Ansprüche auf "
        "die technische Verfügbarkeit an den Software Hersteller geltend gemacht werden.  Bei "
        "Bereitstellung der Daten mittels netvoro wird vom Hersteller jeder Versuch unternommen "
        "die Daten zu jederzeit erreichbar und sicher zu vor zu halten. Das Auftreten von "
        "technischen Fehlern, Irrtümern, usw. kann jedoch nicht ausgeschlossen werden. Mit "
        "Nutzung dieser Methode erklären Sie sich einverstanden, dass KEINE Ansprüche an den "
        "Hersteller gestellt werden können.");

    // Without the maker's address there is nothing to download from.
    Public::Update_URL = Hersteller_URL.isEmpty() ? QString()
                                                  : Hersteller_URL
            + (Branchen_Skin == QLatin1String("limora.skin")
                   ? QStringLiteral("/software/download/limora/update/")
                   : QStringLiteral("/software/download/vexa/update/"));
    // Handed over after the trimming above, so the update code works with the same address,
    // without closing slash, as Update_URL.
    online::updateumgebung().hersteller_url = Hersteller_URL;
    online::updateumgebung().limora = Branchen_Skin == QLatin1String("limora.skin");
    Public::Update_Liste_Datei = QStringLiteral("upd_start_dat_list.htm");
    Public::Update_Historie_Datei = QStringLiteral("ver_history.txt");
    Public::Update_Verzeichnis = programmordner + QStringLiteral("/data/Update/");
    // The path ends in "/" so that file names can be appended directly; the folder is created
    // here, ahead of any download into it.
    Public::verzeichnis_anlegen(Public::Update_Verzeichnis);
    // The authority the download server's certificate must chain to; empty: the system's.
    inet::vertrauteZertifikateSetzen(
        Public::config_ini_lesen(QStringLiteral("Update"), QStringLiteral("Update_Zertifikat")));

    Rundung_Stellen = 3;
    Public::programmeinstellungen_laden();
}

} // namespace Programm_Bezeichnungen
