#include "main/letters/mailversand.h"

#include "main/core/dateien.h"
#include "main/core/email.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

QString senden(const Entwurf &e, const Sendeeinstellungen &s, QString *hinweis)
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
    const QString ergebnis = public2::email_senden(m);
    if (hinweis)
        *hinweis = m.hinweis;
    return ergebnis;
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

namespace {

const QString kopiepraefix = QStringLiteral("mail-");

QString postausgang_ordner()
{
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Postausgang");
}

// The copy folder of an attachment path (<outbox>/mail-XXXXXX/<n>/<name>); "" for any other
// path, which is never deleted: the column may name the user's own files.
QString kopieordner(const QString &pfad)
{
    if (pfad.isEmpty())
        return {};
    const QFileInfo datei(pfad);
    const QFileInfo nummer(datei.absolutePath());
    const QFileInfo mail(nummer.absolutePath());
    bool zahl = false;
    nummer.fileName().toInt(&zahl);
    if (!zahl || !mail.fileName().startsWith(kopiepraefix))
        return {};
    const QString ordner = QFileInfo(postausgang_ordner()).canonicalFilePath();
    if (ordner.isEmpty() || QFileInfo(mail.absolutePath()).canonicalFilePath() != ordner)
        return {};
    return mail.absoluteFilePath();
}

void kopien_entfernen(const QStringList &anhaenge)
{
    for (const QString &pfad : anhaenge) {
        const QString ordner = kopieordner(pfad);
        if (!ordner.isEmpty() && QFileInfo(ordner).isDir() && !QDir(ordner).removeRecursively())
            Public::fehler_protokollieren(
                0, QStringLiteral("Anhangkopie des Postausgangs nicht entfernt: ") + ordner,
                QStringLiteral("mailversand"), QStringLiteral("nein"));
    }
}

// The outbox's copies of the attachments, each in a numbered folder of one new mail folder, so
// two files of the same name keep their names.
QStringList kopien_anlegen(const QStringList &anhaenge)
{
    if (anhaenge.isEmpty())
        return {};
    Public::verzeichnis_anlegen(postausgang_ordner());
    QTemporaryDir mail(postausgang_ordner() + QLatin1Char('/') + kopiepraefix
                       + QStringLiteral("XXXXXX"));
    if (!mail.isValid())
        throw Ablagefehler(QStringLiteral("Im Ordner \"%1\" kann keine Kopie der Anhänge "
                                          "angelegt werden.")
                               .arg(postausgang_ordner()));
    QStringList kopien;
    for (int i = 0; i < anhaenge.size(); ++i) {
        const QString ordner = mail.path() + QLatin1Char('/') + QString::number(i + 1);
        const QString kopie = ordner + QLatin1Char('/') + QFileInfo(anhaenge[i]).fileName();
        if (!QDir().mkpath(ordner) || !QFile::copy(anhaenge[i], kopie))
            throw Ablagefehler(QStringLiteral("Der Dateianhang \"%1\" konnte nicht in den "
                                              "Postausgang kopiert werden.")
                                   .arg(anhaenge[i]));
        kopien << kopie;
    }
    mail.setAutoRemove(false);
    return kopien;
}

void zeile_schreiben(ado::Connection &v, const QVariant &id, const QVariant &mandant_id,
                     const QVariant &zeitstempel, const QString &name, const Entwurf &e)
{
    QString anhaenge;
    for (const QString &pfad : e.anhaenge)
        anhaenge += pfad + QLatin1Char(';');
    QStringList spalten {
        QStringLiteral("Name"), QStringLiteral("E_MAIL"),      QStringLiteral("CC"),
        QStringLiteral("BCC"),  QStringLiteral("Betreff"),     QStringLiteral("msg_Text"),
        QStringLiteral("Html"), QStringLiteral("Atteachment"), QStringLiteral("Mandant_ID")};
    QVariantList werte {
        name,      e.an,   e.kopie, e.blindkopie,
        e.betreff, e.text, e.html,  anhaenge.isEmpty() ? QVariant() : QVariant(anhaenge),
        mandant_id};
    // A row put back keeps its ID and its place in the list.
    if (id.isValid()) {
        spalten << QStringLiteral("ID") << QStringLiteral("timestamp1");
        werte << id << zeitstempel;
    }
    QStringList marken;
    for (qsizetype i = 0; i < spalten.size(); ++i)
        marken << QStringLiteral("?");
    v.Execute(QStringLiteral("INSERT INTO E_MAIL_Postausgang (%1) VALUES (%2)")
                  .arg(spalten.join(QStringLiteral(", ")), marken.join(QStringLiteral(", "))),
              werte);
}

std::vector<Postausgangszeile> zeilen_lesen(const QString &bedingung, const QVariantList &werte)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset rs = v.Execute(
        QStringLiteral("SELECT ID, Name, E_MAIL, CC, BCC, Betreff, msg_Text, Html, Atteachment, "
                       "Mandant_ID, timestamp1 FROM E_MAIL_Postausgang WHERE ")
            + bedingung + QStringLiteral(" ORDER BY timestamp1, ID"),
        werte);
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
        z.mandant_id = rs.Fields(QStringLiteral("Mandant_ID")).Value();
        z.zeitstempel = rs.Fields(QStringLiteral("timestamp1")).Value();
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

const QString firmenzeilen = QStringLiteral("(Mandant_ID = ? OR Mandant_ID IS NULL)");

// Takes the row out of the outbox; false when it is gone (another workstation sent or deleted
// it). Throws ado::Error.
bool nehmen(qint64 id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    qint64 zeilen = 0;
    v.Execute(QStringLiteral("DELETE FROM E_MAIL_Postausgang WHERE ID = ?"), {id}, &zeilen);
    return zeilen > 0;
}

void zuruecklegen(const Postausgangszeile &z)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    zeile_schreiben(v, z.id, z.mandant_id, z.zeitstempel, z.name, z.mail);
}

} // namespace

void ablegen(int mandant_id, const Entwurf &e, const QString &name)
{
    Entwurf kopie = e;
    kopie.anhaenge = kopien_anlegen(e.anhaenge);
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        zeile_schreiben(v, {}, mandant_id, {}, name, kopie);
    } catch (...) {
        kopien_entfernen(kopie.anhaenge);
        throw;
    }
}

std::vector<Postausgangszeile> liste(int mandant_id)
{
    return zeilen_lesen(QStringLiteral("ID <> 0 AND ") + firmenzeilen, {mandant_id});
}

void loeschen(qint64 id)
{
    const std::vector<Postausgangszeile> zeilen = zeilen_lesen(QStringLiteral("ID = ?"), {id});
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(QStringLiteral("DELETE FROM E_MAIL_Postausgang WHERE ID = ?"), {id});
    for (const Postausgangszeile &z : zeilen)
        kopien_entfernen(z.mail.anhaenge);
}

void alle_loeschen(int mandant_id)
{
    const std::vector<Postausgangszeile> zeilen = zeilen_lesen(firmenzeilen, {mandant_id});
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(QStringLiteral("DELETE FROM E_MAIL_Postausgang WHERE ") + firmenzeilen, {mandant_id});
    for (const Postausgangszeile &z : zeilen)
        kopien_entfernen(z.mail.anhaenge);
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
        QString ergebnis = port_pruefen(s.port);
        // A missing attachment keeps the row: the mail never goes without it.
        for (const QString &pfad : std::as_const(e.anhaenge))
            if (ergebnis.isEmpty() && !QFileInfo(pfad).isFile())
                ergebnis = QStringLiteral("Der Dateianhang \"%1\" wurde nicht gefunden. Die "
                                          "E-Mail wurde nicht versendet.")
                               .arg(pfad);
        bool uebersprungen = false;
        QString hinweis;
        if (ergebnis.isEmpty()) {
            try {
                uebersprungen = !nehmen(z.id);
                if (uebersprungen)
                    ergebnis = QStringLiteral("Die E-Mail ist nicht mehr im Postausgang (an "
                                              "einem anderen Arbeitsplatz versendet oder "
                                              "gelöscht) und wurde nicht noch einmal versendet.");
            } catch (const ado::Error &f) {
                ergebnis = QStringLiteral("Die E-Mail wurde nicht versendet: Der Postausgang "
                                          "kann nicht geändert werden. ")
                    + f.description;
            }
            if (ergebnis.isEmpty()) {
                ergebnis = senden(e, s, &hinweis);
                if (erfolgreich(ergebnis)) {
                    kopien_entfernen(z.mail.anhaenge);
                } else {
                    try {
                        zuruecklegen(z);
                    } catch (const ado::Error &f) {
                        // The mail exists only here now: the log keeps what it was.
                        const QString verloren =
                            QStringLiteral(" Die E-Mail konnte nicht in den Postausgang "
                                           "zurückgelegt werden: ")
                            + f.description;
                        Public::fehler_protokollieren(
                            f.number,
                            QStringLiteral("Postausgang: E-Mail an \"%1\", Betreff \"%2\", "
                                           "Anhänge \"%3\" nicht zurückgelegt: ")
                                    .arg(z.mail.an, z.mail.betreff,
                                         z.mail.anhaenge.join(QLatin1Char(';')))
                                + f.description,
                            QStringLiteral("mailversand"), QStringLiteral("nein"));
                        ergebnis += verloren;
                    }
                }
            }
        }
        protokollieren(QStringLiteral("Sende E-Mail %1/%2:").arg(i).arg(n) + ergebnis);
        if (!hinweis.isEmpty())
            protokollieren(hinweis);
        if (!erfolgreich(ergebnis) && !uebersprungen)
            ++fehler;
        ++i;
    }
    return fehler;
}

} // namespace mailversand
