#include "main/core/email.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "platform/forms/dialogs.h"
#include "platform/mail/smtp.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace public2 {

namespace {

constexpr long dateiNichtGefunden = 53; // VB's "file not found"

Fensteranbindung &anbindung()
{
    static Fensteranbindung a;
    return a;
}

// The German description for the user; the log also gets the sender's own words.
QString fehlschlag(const Email &email, long nummer, QString beschreibung, QString detail = {})
{
    // The description names no password; mask anyway, in case a server echoed it.
    for (QString *t : {&beschreibung, &detail}) {
        if (email.passwort.size() >= 4)
            t->replace(email.passwort, QStringLiteral("***"));
        *t = Public::geheimnisse_maskieren(*t);
    }
    Public::fehler_protokollieren(nummer,
                                  detail.isEmpty() ? beschreibung
                                                   : beschreibung + QStringLiteral(" (") + detail
                                          + QLatin1Char(')'),
                                  QStringLiteral("MAIL_CDO_SEND"), QStringLiteral("nein"));
    return beschreibung;
}

// The report file as text, each line followed by CR LF; UTF-8 when it is valid UTF-8, else
// Windows-1252.
QString berichtLesen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = datei.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString inhalt = utf8(bytes);
    if (utf8.hasError())
        inhalt = text::fromCp1252(bytes);
    inhalt.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = inhalt.split(QLatin1Char('\n'));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    QString ergebnis;
    for (const QString &zeile : std::as_const(zeilen))
        ergebnis += zeile + QStringLiteral("\r\n");
    return ergebnis;
}

bool istTabellenname(const QString &name)
{
    static const QRegularExpression bezeichner(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return bezeichner.match(name).hasMatch();
}

template<class F> void ueberspringen(F &&f)
{
    try {
        f();
    } catch (...) { }
}

} // namespace

QString email_senden(Email &email)
{
    if (email.port == 0)
        email.port = 25;

    mail::Config config;
    config.sendUsing = email.versandart;
    config.server = email.server;
    config.port = email.port;
    config.authenticate = email.authentifizierung;
    config.userName = email.benutzer;
    config.password = email.passwort;
    config.useSsl = email.ssl == 1;
    config.connectionTimeout = email.zeitlimit;

    mail::Message message;
    message.from = email.absender;
    message.sender = email.absender;
    message.replyTo = email.absender;
    message.to = email.empfaenger;
    message.cc = email.kopie;
    message.bcc = email.blindkopie;
    message.subject = email.betreff;
    message.textBody = email.text;
    message.htmlBody = email.html;
    message.organization = Hauptfenster::lbl_Mandant;
    if (email.lesebestaetigung == 1) {
        message.dispositionNotificationTo = email.absender;
        message.returnReceiptTo = email.absender;
    }
    message.deliveryStatusNotification = email.zustellbericht == 1;
    email.hinweis.clear();

    QString abgelehnt = mail::validate(config);
    if (abgelehnt.isEmpty())
        abgelehnt = mail::validate(message);
    if (!abgelehnt.isEmpty())
        return fehlschlag(email, mail::refusedNumber, abgelehnt);

    for (const QString &pfad : std::as_const(email.anhaenge)) {
        std::optional<mail::Attachment> anhang = mail::Attachment::fromFile(pfad);
        if (!anhang) {
            return fehlschlag(email, dateiNichtGefunden,
                              QStringLiteral("Die E-Mail wurde nicht versendet: Der Anhang \"%1\" "
                                             "wurde nicht gefunden.")
                                  .arg(pfad));
        }
        message.attachments.append(*anhang);
    }

    mail::Result ergebnis = mail::sender().send(config, message);
    if (!ergebnis.ok)
        return fehlschlag(email, ergebnis.number, ergebnis.description, ergebnis.detail);
    if (ergebnis.dsnNotOffered)
        email.hinweis = zustellbericht_nicht_angeboten;
    return email_erfolgstext;
}

QString email_cdo_senden(qint16 lesebestaetigung, qint16 zustellbericht, qint16 versandart,
                         const QString &server, int &port, qint16 authentifizierung,
                         const QString &benutzer, const QString &passwort, qint16 ssl,
                         qint16 zeitlimit, const QString &absender, const QString &empfaenger,
                         const QString &kopie, const QString &blindkopie, const QString &betreff,
                         const QString &text, const QString &html, const QString &anhangliste)
{
    Email email {lesebestaetigung,
                 zustellbericht,
                 versandart,
                 server,
                 port,
                 authentifizierung,
                 benutzer,
                 passwort,
                 ssl,
                 zeitlimit,
                 absender,
                 empfaenger,
                 kopie,
                 blindkopie,
                 betreff,
                 text,
                 html,
                 anhangliste_zerlegen(anhangliste),
                 {}};
    QString ergebnis = email_senden(email);
    port = email.port;
    return ergebnis;
}

QStringList anhangliste_zerlegen(const QString &anhangliste)
{
    QStringList pfade;
    qsizetype start = 0;
    for (;;) {
        qsizetype ende = anhangliste.indexOf(QLatin1Char(';'), start);
        if (ende <= start)
            break;
        pfade.append(anhangliste.mid(start, ende - start));
        start = ende + 1;
    }
    return pfade;
}

void fensteranbindung_setzen(Fensteranbindung neu)
{
    anbindung() = std::move(neu);
}

const Fensteranbindung &fensteranbindung()
{
    return anbindung();
}

bool mail_fenster_vorhanden()
{
    return static_cast<bool>(anbindung().mail_send_zeigen);
}

bool bericht_per_email(const QString &tabelle, qint64 datensatz_id, const QString &betreff,
                       const QString &bericht_datei, const QString &anhang_datei,
                       const QString &nachricht, const QString &beleg_art)
{
    const QString tabellenname = tabelle.isEmpty() ? QStringLiteral("Kunden") : tabelle;

    ueberspringen([] { forms::DoEvents(); });
    ueberspringen([] { Public::warten(1); });
    ueberspringen([] { forms::DoEvents(); });

    const bool mitBericht = !bericht_datei.isEmpty() && QFileInfo::exists(bericht_datei);
    const bool mitAnhang = !anhang_datei.isEmpty() && QFileInfo::exists(anhang_datei);
    if (!mitBericht && !mitAnhang) {
        forms::MsgBox(QStringLiteral("Kann temporäre Datei nicht finden. Abbruch"),
                      forms::vbOKOnly | forms::vbExclamation, QString());
        return false;
    }

    MailFensterUebergabe uebergabe;
    // A purchase order goes over the account for orders (else the default one), never over the
    // sales account.
    uebergabe.verwendungArt = beleg_art == QLatin1String("Bestellung")
        ? QStringLiteral("Bestellung")
        : QStringLiteral("Verkäufe");
    // The table name is pasted into the statement, so only plain names are looked up.
    if (istTabellenname(tabellenname)) {
        ueberspringen([&] {
            uebergabe.empfaenger = Public::Datenbank_Abfrage(
                QStringLiteral("select E_MAIL  from ") + tabellenname
                + QStringLiteral("  WHERE ID = ") + QString::number(datensatz_id));
        });
    }
    if (mitBericht) {
        forms::MsgBox(QStringLiteral("Jetzt wird der Bericht an den E-Mail Editor übergeben..."),
                      forms::vbOKOnly | forms::vbInformation, QString());
        uebergabe.html = berichtLesen(bericht_datei);
        uebergabe.berichtDatei = bericht_datei;
    }
    uebergabe.betreff = betreff;
    uebergabe.text = nachricht;
    if (mitAnhang) {
        uebergabe.anhangName = QFileInfo(anhang_datei).fileName();
        uebergabe.anhangPfad = anhang_datei;
    }
    bool uebergeben = false;
    if (anbindung().mail_send_zeigen)
        ueberspringen([&] { uebergeben = anbindung().mail_send_zeigen(uebergabe); });
    return uebergeben;
}

void versandaufkleber_fuer_kunde(qint32 kunden_id, qint32 beleg_nr)
{
    if (kunden_id == 0)
        return;

    QStringList felder(7);
    Public::Fehlermeldung_aus = true;
    ueberspringen([&] {
        QString sql = QStringLiteral("Select Name, Name2, Strasse, PLZ, Ort, Tel1, Land from "
                                     "Kunden where ID = ")
            + QString::number(kunden_id);
        Public::Datenbank_Multi_Abfrage(sql);
        ado::Recordset &zeilen = Public::Multi_Abfrage_Recordset;
        if (zeilen.State() != ado::adStateOpen || zeilen.Eof())
            return;
        auto wert = [&](int spalte) {
            QVariant v = zeilen.Fields(spalte).Value();
            return v.isNull() ? QString() : v.toString();
        };
        felder[0] = wert(0);
        felder[6] = wert(1);
        felder[1] = wert(2);
        felder[2] = wert(3) + QLatin1Char(' ') + wert(4);
        felder[4] = wert(5);
        felder[3] = wert(6);
    });
    Public::Fehlermeldung_aus = false;

    // txtFields(5) names a queue row: the customer's ID travels apart, or printing would mark
    // the queue row of that number.
    if (anbindung().versandaufkleber_zeigen)
        ueberspringen([&] { anbindung().versandaufkleber_zeigen(felder, kunden_id); });
    if (anbindung().aktion_status_protokollieren) {
        ueberspringen([&] {
            anbindung().aktion_status_protokollieren(beleg_nr, kunden_id,
                                                     QStringLiteral("Versandaufkleber erstellt"));
        });
    }
}

} // namespace public2
