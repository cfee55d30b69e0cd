/*
 * Turns the shown customer's fields into phone calls, mails, map and web addresses, program starts
 * and a small address file. The fields are first copied into a Kundenfelder, which is handed to
 * the actions, so none of them reads the window itself. Addresses built from the fields meet in
 * adresse_oeffnen, which checks them before the desktop gets them. The dialler and the mail window
 * are optional callbacks held in anbindung(); when one is not set, a tel: or mailto: address takes
 * its place.
 */
#include "main/customers/kommunikation.h"

#include "main/core/aussenprogramme.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/email.h"
#include "platform/forms/dialogs.h"
#include "platform/ini/ini.h"
#include "platform/text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <limits>

namespace kommunikation {

// One shared set, created on first use and handed out by reference, so a change is seen by every
// later caller.
Anbindung &anbindung()
{
    static Anbindung a;
    return a;
}

namespace {

const QString sektion = QStringLiteral("Kundenverwaltung");

// Tells the user about a refusal. anrufen and e_mail_schreiben call adresse_oeffnen directly
// instead and leave a refusal to the log.
void oeffnen_oder_melden(const QString &adresse)
{
    if (!adresse_oeffnen(adresse))
        forms::MsgBox(adresse_verweigert_text(adresse), forms::vbExclamation, adresse_titel);
}

} // namespace

Kundenfelder kundenfelder_lesen(const std::function<QString(const QString &spalte)> &feld)
{
    const auto f = [&](const char *spalte) {
        return feld(QString::fromLatin1(spalte));
    };
    Kundenfelder k;
    k.Name = f("Name");
    k.Name2 = f("Name2");
    k.Strasse = f("Strasse");
    k.PLZ = f("PLZ");
    k.Ort = f("Ort");
    k.Ku_Nr = f("Ku_Nr");
    k.Tel1 = f("Tel1");
    k.Tel2 = f("Tel2");
    k.mobil = f("mobil");
    k.E_Mail = f("E_Mail");
    k.Strasse_Liefer_Adr = f("Strasse_Liefer_Adr");
    k.PLZ_Liefer_Adr = f("PLZ_Liefer_Adr");
    k.Ort_Liefer_Adr = f("Ort_Liefer_Adr");
    k.IP = f("IP");
    k.FTP = f("FTP");
    k.Internet = f("Internet");
    k.TELNET = f("TELNET");
    return k;
}

// With only Name "Muster" and number 12 the text is "Name1: Muster", CR LF, "Ku.Nr.: 12", CR LF.
// Without a number the closing CR LF follows the previous line's own and leaves an empty line;
// with no fields at all it is the whole content.
QByteArray adresse_tmp_inhalt(const Kundenfelder &k)
{
    const QString crlf = QStringLiteral("\r\n");
    QString zeilen;
    if (!k.Name.isEmpty())
        zeilen += QStringLiteral("Name1: ") + k.Name + crlf;
    if (!k.Name2.isEmpty())
        zeilen += QStringLiteral("Name2: ") + k.Name2 + crlf;
    if (!k.Strasse.isEmpty())
        zeilen += QStringLiteral("Strasse: ") + k.Strasse + crlf;
    if (!k.PLZ.isEmpty())
        zeilen += QStringLiteral("Ort: ") + k.PLZ + QLatin1Char(' ') + k.Ort + crlf;
    if (!k.Ku_Nr.isEmpty())
        zeilen += QStringLiteral("Ku.Nr.: ") + k.Ku_Nr;
    return text::toCp1252(zeilen + crlf);
}

QString adresse_tmp_pfad()
{
    return ini::programFolder() + QStringLiteral("/data/tmp/adresse.tmp");
}

bool adresse_tmp_schreiben(const Kundenfelder &k)
{
    const QString pfad = adresse_tmp_pfad();
    Public::verzeichnis_anlegen(QFileInfo(pfad).path());
    const QByteArray inhalt = adresse_tmp_inhalt(k);
    // QSaveFile writes to a temporary file and puts it in place only at commit, so a reader finds
    // no half-written address, and after a failure the previous file is still there.
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size()
        || !datei.commit()) {
        qWarning("adresse.tmp nicht geschrieben: %s", qPrintable(datei.errorString()));
        return false;
    }
    return true;
}

void externe_anwendung_starten(const Kundenfelder &k, const QString &ordner)
{
    const QString befehl =
        Public::config_ini_lesen(sektion, QStringLiteral("txt_cmd_call_externe_Anwendung1"));
    // Written before the program starts, so that the program finds the current customer. A failed
    // write is only logged and does not stop the start.
    adresse_tmp_schreiben(k);
    // Splits at spaces outside double quotes, so a program path containing spaces has to be quoted
    // in the setting.
    QStringList teile = QProcess::splitCommand(befehl);
    if (teile.isEmpty())
        return;
    const QString programm = teile.takeFirst();
    // The proposed "explorer.exe" means: show the folder in the desktop's file manager.
    if (programm.compare(QLatin1String("explorer.exe"), Qt::CaseInsensitive) == 0
        || programm.compare(QLatin1String("explorer"), Qt::CaseInsensitive) == 0) {
        if (!ordner.trimmed().isEmpty())
            Public::datei_mit_standardprogramm_oeffnen(ordner);
        return;
    }
    // Added as one list element, so a folder name with spaces stays a single argument.
    if (!ordner.isEmpty())
        teile << ordner;
    Public::programm_starten(programm, teile);
}

bool adresse_oeffnen(const QString &adresse)
{
    // The same trimmed text is checked and opened, while the log gets the text as it was passed
    // in.
    const QString text = adresse.trimmed();
    if (!Public::adresse_mit_schema(text).isValid()) {
        qWarning("Adresse nicht geöffnet: %s", qPrintable(adresse));
        return false;
    }
    Public::datei_mit_standardprogramm_oeffnen(text);
    return true;
}

// "030 / 12 34-5" becomes "tel:03012345". A "+" counts only before the first digit, and digits of
// other scripts, which isDigit would accept, are left out.
QString tel_adresse(const QString &nummer)
{
    QString ziffern;
    for (const QChar c : nummer.trimmed()) {
        if (c.isDigit() && c.unicode() < 128)
            ziffern += c;
        else if (c == QLatin1Char('+') && ziffern.isEmpty())
            ziffern += c;
    }
    if (ziffern.isEmpty() || ziffern == QLatin1String("+"))
        return QString();
    return QStringLiteral("tel:") + ziffern;
}

void anrufen(const Kundenfelder &k, int index)
{
    // Any index other than 1 or 2 means the mobile number. The dialler gets the number as typed;
    // only the tel: way reduces it to digits.
    const QString nummer = index == 1 ? k.Tel1 : index == 2 ? k.Tel2 : k.mobil;
    if (anbindung().telefonnummer_waehlen) {
        anbindung().telefonnummer_waehlen(nummer, k.Name, QString());
        return;
    }
    const QString adresse = tel_adresse(nummer);
    if (!adresse.isEmpty())
        adresse_oeffnen(adresse);
}

QString internet_adresse(const QString &feld)
{
    // A scheme stays as written (and is refused later unless allowed); "host:8080" is no scheme.
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?![0-9])"));
    const QString text = feld.trimmed();
    if (text.isEmpty() || schema.match(text).hasMatch())
        return text;
    return QStringLiteral("http://") + text;
}

QString kartenadresse(const Kundenfelder &k, int index)
{
    QString dienst = Public::config_ini_lesen(sektion, QStringLiteral("Kartendienst")).trimmed();
    if (!dienst.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        && !dienst.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        dienst = kartendienst_vorgabe;
    // A setting that ends in "/" would otherwise give "//maps".
    while (dienst.endsWith(QLatin1Char('/')))
        dienst.chop(1);
    const QString text = index == 1
        ? k.Strasse_Liefer_Adr + QStringLiteral(", ") + k.PLZ_Liefer_Adr + QLatin1Char(' ')
            + k.Ort_Liefer_Adr
        : k.Strasse + QStringLiteral(", ") + k.PLZ + QLatin1Char(' ') + k.Ort;
    // Encoding keeps an "&" or "#" in a street name from changing the query: "Weg 1, 12345 Ulm"
    // becomes "Weg%201%2C%2012345%20Ulm".
    return dienst + QStringLiteral("/maps?f=q&hl=de&geocode=&q=")
        + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void ftp_oeffnen(const Kundenfelder &k)
{
    if (k.FTP.trimmed().isEmpty())
        return;
    oeffnen_oder_melden(QStringLiteral("ftp://") + k.FTP.trimmed());
}

void internet_oeffnen(const Kundenfelder &k)
{
    if (k.Internet.trimmed().isEmpty())
        return;
    oeffnen_oder_melden(internet_adresse(k.Internet));
}

void telnet_oeffnen(const Kundenfelder &k)
{
    if (k.TELNET.trimmed().isEmpty())
        return;
    oeffnen_oder_melden(QStringLiteral("telnet://") + k.TELNET.trimmed());
}

void anbindung_setzen(Anbindung neu)
{
    // Replaces the whole set; a callback left empty in `neu` is no longer set afterwards.
    anbindung() = std::move(neu);
}

void e_mail_schreiben(const Kundenfelder &k, qint32 kunden_id)
{
    // The mail window is opened even with an empty address, whereas a mailto: address needs one.
    if (anbindung().mail_send)
        anbindung().mail_send(k.E_Mail, QStringLiteral("Bitte Betreff eingeben"),
                              QStringLiteral("-"));
    else if (!k.E_Mail.trimmed().isEmpty())
        adresse_oeffnen(QStringLiteral("mailto:") + k.E_Mail.trimmed());
    const auto &protokoll = public2::fensteranbindung().aktion_status_protokollieren;
    if (protokoll)
        protokoll(0, qint32(kunden_id), QStringLiteral("E-Mail aus Kundenverwaltung erstellt"));
}

// Tests the form only, not whether the host exists. The first character must be a letter or digit,
// up to 252 more may follow, and a port is one to five digits of any value. "[::1]:5900" passes by
// the second pattern.
bool host_gueltig(const QString &host)
{
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]{0,252})(?::[0-9]{1,5})?$"));
    static const QRegularExpression ipv6(QStringLiteral("^\\[[0-9A-Fa-f:.]+\\](?::[0-9]{1,5})?$"));
    return name.match(host).hasMatch() || ipv6.match(host).hasMatch();
}

void fernwartung_starten(const QString &eintrag, const Kundenfelder &k)
{
    // Leaves before the host check, so that "Windows Explorer" brings no message about an empty IP
    // field.
    if (eintrag != fernwartung_rdp && eintrag != fernwartung_vnc)
        return;
    const QString host = k.IP.trimmed();
    if (!host_gueltig(host)) {
        qWarning("Fernwartung: IP-Feld ist keine Rechneradresse: %s", qPrintable(k.IP));
        forms::MsgBox(host_ungueltig_text(k.IP), forms::vbExclamation, fernwartung_titel);
        return;
    }
    if (eintrag == fernwartung_rdp)
        Public::programm_starten(QStringLiteral("xfreerdp"), {QStringLiteral("/v:") + host});
    else
        Public::programm_starten(QStringLiteral("vncviewer"), {host});
}

QString adresse_verweigert_text(const QString &adresse)
{
    return QStringLiteral("Die Adresse ") + adresse
        + QStringLiteral(" wird nicht geöffnet.\rGeöffnet werden nur Web-Adressen (http, https), "
                         "FTP- und Telnet-Adressen, E-Mail-Adressen und Telefonnummern.");
}

QString host_ungueltig_text(const QString &host)
{
    return QStringLiteral("Im Feld IP steht keine gültige Rechneradresse: ") + host;
}

} // namespace kommunikation
