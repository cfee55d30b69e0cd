#include "main/purchasing/bestellmail.h"

#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/letters/default_texte.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

namespace bestellung {

namespace {

QString bm_wert(const ado::Recordset &rs, const QString &feld)
{
    if (rs.Eof())
        return {};
    const QVariant w = rs.Fields(feld).Value();
    return w.isNull() ? QString() : w.toString().trimmed();
}

} // namespace

Bestellmail bestellmail_bauen(qint64 bestellung_nr, qint64 lieferant_id, const QString &pdf_pfad)
{
    Bestellmail m;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset l = v.Execute(
        QStringLiteral("SELECT Name, E_Mail FROM Lieferanten WHERE ID = ?"), {lieferant_id});
    const QString an = bm_wert(l, QStringLiteral("E_Mail"));
    if (an.isEmpty()) {
        m.fehler = QStringLiteral("Für diesen Lieferanten ist keine E-Mail Adresse hinterlegt.");
        return m;
    }
    ado::Recordset k = v.Execute(QStringLiteral("SELECT E_Mail_MAIL_SERVER, "
                                                "E_Mail_MAIL_SERVER_AUTH, "
                                                "E_Mail_MAIL_BENUTZERNAME, E_Mail_MAIL_PASSWORT, "
                                                "E_Mail_MAIL_ABS_MAIL_ADR FROM Mandanten WHERE "
                                                "ID = ?"),
                                 {Hauptfenster::AKT_MANDANT_ID});
    QString server = bm_wert(k, QStringLiteral("E_Mail_MAIL_SERVER"));
    if (server.isEmpty()) {
        m.fehler = QStringLiteral("Für diesen Mandanten ist kein E-Mail Server eingerichtet.");
        return m;
    }
    public2::Email &e = m.email;
    // "host:port" names a port other than 25.
    const int doppelpunkt = server.lastIndexOf(QLatin1Char(':'));
    if (doppelpunkt > 0 && !server.contains(QLatin1Char(']'), Qt::CaseInsensitive)) {
        e.port = server.mid(doppelpunkt + 1).toInt();
        server = server.left(doppelpunkt);
    }
    e.server = server;
    e.authentifizierung =
        static_cast<qint16>(text::Val(bm_wert(k, QStringLiteral("E_Mail_MAIL_SERVER_AUTH"))));
    e.benutzer = bm_wert(k, QStringLiteral("E_Mail_MAIL_BENUTZERNAME"));
    const Public::Mailpasswort passwort =
        Public::mailpasswort_lesen(bm_wert(k, QStringLiteral("E_Mail_MAIL_PASSWORT")));
    if (!passwort.lesbar) {
        m.fehler = passwort.meldung;
        return m;
    }
    e.passwort = passwort.text;
    e.absender = bm_wert(k, QStringLiteral("E_Mail_MAIL_ABS_MAIL_ADR"));
    e.zeitlimit = 30;
    e.empfaenger = an;
    const QString nummer = QString::number(bestellung_nr);
    e.betreff = public_Default_texte_Tools::default_text_lesen(
        lieferant_id, QStringLiteral("Betreff"), QStringLiteral("Lieferant"),
        QStringLiteral("Bestellung"));
    if (e.betreff.isEmpty())
        e.betreff = QStringLiteral("Bestellung Nr. ") + nummer;
    e.text = public_Default_texte_Tools::default_text_lesen(
        lieferant_id, QStringLiteral("Mitteilung"), QStringLiteral("Lieferant"),
        QStringLiteral("Bestellung"));
    if (e.text.isEmpty())
        e.text = QStringLiteral("Sehr geehrte Damen und Herren,\r\n\r\nanbei erhalten Sie unsere "
                                "Bestellung Nr. %1.\r\n\r\nMit freundlichen Grüßen")
                     .arg(nummer);
    e.anhaenge = {pdf_pfad};
    return m;
}

QString bestellung_mailen(qint64 bestellung_nr, qint64 lieferant_id, const QString &pdf_pfad)
{
    Bestellmail m;
    try {
        m = bestellmail_bauen(bestellung_nr, lieferant_id, pdf_pfad);
    } catch (const ado::Error &f) {
        return f.description;
    }
    if (!m.fehler.isEmpty())
        return m.fehler;
    return public2::email_senden(m.email);
}

} // namespace bestellung
