#include "main/letters/mailversand.h"

#include "main/core/email.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"

#include <QApplication>
#include <QFileInfo>

namespace mailversand {

namespace {

void warnen(const QString &text, const QString &titel = QStringLiteral("Fehler"))
{
    QApplication::beep();
    forms::MsgBox(text, forms::vbExclamation, titel);
}

bool betreff_bestaetigt(const QString &betreff)
{
    if (!betreff.trimmed().isEmpty())
        return true;
    QApplication::beep();
    return forms::MsgBox(
               QStringLiteral("Es wurde kein Betreff angegeben. \r\nTrotzdem fortfahren?"),
               forms::vbYesNo)
        == forms::vbYes;
}

// A missing attachment is named and stops the mail: it never goes without it.
bool anhaenge_vorhanden(const QStringList &anhaenge)
{
    for (const QString &pfad : anhaenge) {
        if (!QFileInfo(pfad).isFile()) {
            warnen(QStringLiteral("Der Dateianhang \"%1\" wurde nicht gefunden. Die E-Mail "
                                  "wurde nicht versendet.")
                       .arg(pfad));
            return false;
        }
    }
    return true;
}

const QString absender_fehlt = QStringLiteral("Die Adresse des Absender fehlt. Der Eintrag kann "
                                              "in der Mandantenverwaltung vorgenommen werden.");

QString komma(QString adressen)
{
    return adressen.replace(QLatin1Char(';'), QLatin1Char(','));
}

QString feld(const ado::Recordset &rs, const char *name)
{
    const QVariant w = rs.Fields(QString::fromLatin1(name)).Value();
    return w.isNull() ? QString() : w.toString();
}

} // namespace

QString port_pruefen(const QString &port)
{
    const QString p = port.trimmed();
    bool ok = true;
    const int n = p.isEmpty() ? 25 : p.toInt(&ok);
    if (!ok || n < 1 || n > 65535)
        return QStringLiteral("Der Port \"%1\" ist keine gültige Zahl (1 bis 65535). Bitte "
                              "prüfen Sie die Einstellungen des E-Mail Kontos.")
            .arg(port);
    return {};
}

bool einzelmail_pruefen(const Entwurf &e, const Sendeeinstellungen &s)
{
    if (s.server.isEmpty()) {
        forms::MsgBox(QStringLiteral("E-Mail Server zum Versenden von Mails wurde nicht "
                                     "konfiguriert. Der Eintrag kann in der Mandantenverwaltung "
                                     "vorgenommen werden."),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return false;
    }
    if (s.absender.trimmed().isEmpty()) {
        warnen(absender_fehlt);
        return false;
    }
    if (e.an.trimmed().isEmpty() && e.kopie.trimmed().isEmpty()
        && e.blindkopie.trimmed().isEmpty()) {
        warnen(QStringLiteral("Die Adresse des Empfänger fehlt. Es muss mindestens ein direkter "
                              "Empfänger oder CC oder BCC Empfänger angegeben werden."));
        return false;
    }
    if (!betreff_bestaetigt(e.betreff))
        return false;
    if (!anhaenge_vorhanden(e.anhaenge))
        return false;
    const QString port = port_pruefen(s.port);
    if (!port.isEmpty()) {
        warnen(port);
        return false;
    }
    return true;
}

QString senden(const Entwurf &e, const Sendeeinstellungen &s)
{
    const QString auth = s.auth;
    public2::Email m;
    m.lesebestaetigung = s.lesebestaetigung ? 1 : 0;
    m.zustellbericht = s.zustellbericht ? 1 : 0;
    m.versandart = 2;
    m.server = s.server;
    m.port = s.port.trimmed().isEmpty() ? 25 : s.port.trimmed().toInt();
    m.authentifizierung = (auth == QLatin1String("POP") || auth == QLatin1String("PLAIN")
                           || auth == QLatin1String("LOGIN"))
        ? 1
        : 0;
    m.benutzer = s.benutzer;
    m.passwort = s.passwort;
    m.ssl = s.ssl == QLatin1String("1") ? 1 : 0;
    m.zeitlimit = 15;
    m.absender = s.absender;
    m.empfaenger = komma(e.an);
    m.kopie = komma(e.kopie);
    m.blindkopie = komma(e.blindkopie);
    m.betreff = e.betreff;
    m.text = e.text;
    m.html = e.html;
    m.anhaenge = e.anhaenge;
    return public2::email_senden(m);
}

bool erfolgreich(const QString &ergebnis)
{
    return ergebnis == public2::email_erfolgstext;
}

void fehler_melden(const QString &protokoll)
{
    if (forms::MsgBox(QStringLiteral("Es sind Fehler während der Übertragung aufgetreten. "
                                     "\r\nMöchten Sie das Übertragungsprotokoll sehen?"),
                      forms::vbYesNo)
        == forms::vbYes)
        forms::MsgBox(protokoll, forms::vbExclamation, QStringLiteral(" "));
}

bool ablage_pruefen(const Entwurf &e, const QString &absender)
{
    if (absender.trimmed().isEmpty()) {
        warnen(absender_fehlt);
        return false;
    }
    if (e.an.trimmed().isEmpty()) {
        warnen(QStringLiteral("Die Adresse des Empfänger fehlt."));
        return false;
    }
    return betreff_bestaetigt(e.betreff) && anhaenge_vorhanden(e.anhaenge);
}

void ablegen(int mandant_id, const Entwurf &e, const QString &name)
{
    QString anhaenge;
    for (const QString &pfad : e.anhaenge)
        anhaenge += pfad + QLatin1Char(';');
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(QStringLiteral("INSERT INTO E_MAIL_Postausgang (Name, E_MAIL, CC, BCC, Betreff, "
                             "msg_Text, Html, Atteachment, Mandant_ID) VALUES (?, ?, ?, ?, ?, ?, "
                             "?, ?, ?)"),
              {name, e.an, e.kopie, e.blindkopie, e.betreff, e.text, e.html,
               anhaenge.isEmpty() ? QVariant() : QVariant(anhaenge), mandant_id});
}

std::vector<Postausgangszeile> liste(int mandant_id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset rs = v.Execute(
        QStringLiteral("SELECT ID, Name, E_MAIL, CC, BCC, Betreff, msg_Text, Html, Atteachment "
                       "FROM E_MAIL_Postausgang WHERE ID <> 0 AND (Mandant_ID = ? OR Mandant_ID "
                       "IS NULL) ORDER BY timestamp1, ID"),
        {mandant_id});
    std::vector<Postausgangszeile> zeilen;
    for (; !rs.Eof(); rs.MoveNext()) {
        Postausgangszeile z;
        z.id = rs.Fields(QStringLiteral("ID")).Value().toLongLong();
        z.name = feld(rs, "Name");
        z.mail.an = feld(rs, "E_MAIL");
        z.mail.kopie = feld(rs, "CC");
        z.mail.blindkopie = feld(rs, "BCC");
        z.mail.betreff = feld(rs, "Betreff");
        z.mail.text = feld(rs, "msg_Text");
        z.mail.html = feld(rs, "Html");
        z.mail.anhaenge = public2::anhangliste_zerlegen(feld(rs, "Atteachment"));
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

void loeschen(qint64 id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(QStringLiteral("DELETE FROM E_MAIL_Postausgang WHERE ID = ?"), {id});
}

void alle_loeschen(int mandant_id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(QStringLiteral("DELETE FROM E_MAIL_Postausgang WHERE Mandant_ID = ? OR Mandant_ID "
                             "IS NULL"),
              {mandant_id});
}

int postausgang_senden(const std::vector<Postausgangszeile> &zeilen, const Sendeeinstellungen &s,
                       const std::function<void(const QString &)> &protokollieren,
                       const std::function<bool()> &weiter)
{
    int fehler = 0;
    const int n = int(zeilen.size());
    int i = 1;
    for (const Postausgangszeile &z : zeilen) {
        if (!weiter())
            break;
        Entwurf e = z.mail;
        if (e.betreff.isEmpty())
            e.betreff = QStringLiteral("Kein Betreff");
        QString ergebnis;
        const QString port = port_pruefen(s.port);
        if (!port.isEmpty())
            ergebnis = port;
        else {
            // A missing attachment keeps the row: the mail never goes without it.
            for (const QString &pfad : std::as_const(e.anhaenge))
                if (ergebnis.isEmpty() && !QFileInfo(pfad).isFile())
                    ergebnis = QStringLiteral("Der Dateianhang \"%1\" wurde nicht gefunden. Die "
                                              "E-Mail wurde nicht versendet.")
                                   .arg(pfad);
            if (ergebnis.isEmpty())
                ergebnis = senden(e, s);
        }
        protokollieren(QStringLiteral("Sende E-Mail %1/%2:").arg(i).arg(n) + ergebnis);
        if (erfolgreich(ergebnis))
            loeschen(z.id);
        else
            ++fehler;
        ++i;
    }
    return fehler;
}

} // namespace mailversand
