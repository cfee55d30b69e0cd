#include "main/letters/mailkonten.h"

#include "main/core/datenbank.h"
#include "main/core/geheimnisse.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/engine.h"

#include <stdexcept>

namespace mailkonten {

namespace {

// SSL is a reserved word on MariaDB.
QString ssl_spalte()
{
    return Public::ist_mysql() ? QStringLiteral("`SSL`") : QStringLiteral("SSL");
}

QString spalten()
{
    return QStringLiteral("ID, KONTO_VERWENDUNG_BEVORZUGT, MAIL_SERVER, BENUTZERNAME, PASSWORT, "
                          "MAIL_SERVER_AUTH, E_Mail, ABS_MAIL_ADR, %1, PORT, Konto_Name")
        .arg(ssl_spalte());
}

QString wert(const ado::Recordset &rs, const char *feld)
{
    const QVariant w = rs.Fields(QString::fromLatin1(feld)).Value();
    return w.isNull() ? QString() : w.toString();
}

ado::Recordset abfragen(const QString &sql, const QVariantList &werte)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    return v.Execute(sql, werte);
}

// The columns of a log-in: an account's, or the company's older ones.
struct Zugangsspalten
{
    const char *server, *benutzer, *passwort, *auth, *absender;
};
const Zugangsspalten kontospalten {"MAIL_SERVER", "BENUTZERNAME", "PASSWORT", "MAIL_SERVER_AUTH",
                                   "ABS_MAIL_ADR"};
const Zugangsspalten mandantenspalten {"E_Mail_MAIL_SERVER", "E_Mail_MAIL_BENUTZERNAME",
                                       "E_Mail_MAIL_PASSWORT", "E_Mail_MAIL_SERVER_AUTH",
                                       "E_Mail_MAIL_ABS_MAIL_ADR"};

// Server, log-in, sender (the user name when none is set) and own address of a row.
Sendekonto zugang_aus(const ado::Recordset &rs, const Zugangsspalten &s)
{
    Sendekonto k;
    k.gefunden = true;
    k.server = wert(rs, s.server);
    k.benutzer = wert(rs, s.benutzer);
    const Public::Mailpasswort pw = Public::mailpasswort_lesen(wert(rs, s.passwort));
    k.passwort = pw.text;
    k.passwort_meldung = pw.meldung;
    k.auth = wert(rs, s.auth);
    k.absender_spalte = wert(rs, s.absender);
    k.absender = k.absender_spalte.isEmpty() ? k.benutzer : k.absender_spalte;
    k.eigene_adresse = wert(rs, "E_Mail");
    return k;
}

Sendekonto sendekonto_aus(const ado::Recordset &rs)
{
    Sendekonto k = zugang_aus(rs, kontospalten);
    k.name = wert(rs, "Konto_Name");
    k.ssl = wert(rs, "SSL");
    k.port = wert(rs, "PORT");
    if (k.ssl.isEmpty())
        k.ssl = QStringLiteral("0");
    if (k.port.isEmpty())
        k.port = QStringLiteral("25");
    return k;
}

qint64 letzte_id(const QString &sql, const QVariantList &werte)
{
    ado::Recordset rs = abfragen(sql, werte);
    qint64 id = 0;
    while (!rs.Eof()) {
        id = rs.Fields(0).Value().toLongLong();
        rs.MoveNext();
    }
    return id;
}

} // namespace

QString firmenname(int mandant_id)
{
    ado::Recordset rs =
        abfragen(QStringLiteral("SELECT Name FROM Mandanten WHERE ID = ?"), {mandant_id});
    return rs.Eof() ? QString() : wert(rs, "Name");
}

std::vector<std::pair<qint64, QString>> konten_liste(int mandant_id)
{
    ado::Recordset rs = abfragen(QStringLiteral("SELECT ID, Konto_Name FROM "
                                                "Mandanten_Mail_ACCOUNTS WHERE Mandant_ID = ?"),
                                 {mandant_id});
    std::vector<std::pair<qint64, QString>> liste;
    for (; !rs.Eof(); rs.MoveNext())
        liste.emplace_back(rs.Fields(0).Value().toLongLong(), wert(rs, "Konto_Name"));
    return liste;
}

std::optional<GelesenesKonto> konto_lesen(int mandant_id, qint64 id)
{
    ado::Recordset rs = abfragen(QStringLiteral("SELECT ") + spalten()
                                     + QStringLiteral(" FROM Mandanten_Mail_ACCOUNTS WHERE "
                                                      "Mandant_ID = ? AND ID = ?"),
                                 {mandant_id, id});
    if (rs.Eof())
        return std::nullopt;
    const Sendekonto z = zugang_aus(rs, kontospalten);
    GelesenesKonto g;
    Konto &k = g.konto;
    k.name = wert(rs, "Konto_Name");
    k.verwendung = wert(rs, "KONTO_VERWENDUNG_BEVORZUGT");
    k.server = z.server;
    k.benutzer = z.benutzer;
    k.passwort = z.passwort;
    g.passwort_meldung = z.passwort_meldung;
    k.auth = z.auth;
    k.absender = z.eigene_adresse;
    g.eigene_adresse = z.eigene_adresse;
    k.ssl = wert(rs, "SSL");
    k.port = wert(rs, "PORT");
    return g;
}

Konto default_konto_aus_mandant(int mandant_id)
{
    Konto k;
    const Sendekonto alt = sendekonto_aus_mandant(mandant_id);
    k.server = alt.server;
    k.benutzer = alt.benutzer;
    k.passwort = alt.passwort;
    k.auth = alt.auth;
    k.absender = alt.gefunden ? alt.absender_spalte : QString();
    k.ssl = QStringLiteral("0");
    k.port = QStringLiteral("25");
    k.name = QStringLiteral("Default Konto");
    k.verwendung = verwendung_default;
    return k;
}

int zahl_aus_text(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 9 && t.at(n).isDigit() && t.at(n).unicode() < 0x80)
        ++n;
    return n == 0 ? 0 : t.left(n).toInt();
}

qint64 konto_speichern(int mandant_id, qint64 id, Konto &konto)
{
    konto.ssl = QString::number(zahl_aus_text(konto.ssl));
    konto.port = QString::number(zahl_aus_text(konto.port));
    if (konto.verwendung.isEmpty())
        konto.verwendung = verwendung_default;
    auto t = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    QString gespeichert;
    if (id != 0) {
        ado::Recordset rs = v.Execute(
            QStringLiteral("SELECT PASSWORT FROM Mandanten_Mail_ACCOUNTS WHERE ID = ?"), {id});
        // Its update would store nothing, unnoticed.
        if (rs.Eof())
            throw std::runtime_error(konto_geloescht_text.toStdString());
        gespeichert = wert(rs, "PASSWORT");
    }
    // The window shows the password; encrypted before anything is written, so a store without
    // key file fails whole.
    const QString passwort = Public::Geheimnisspeicher::programm()
                                 .speicherform(konto.passwort, id == 0, gespeichert,
                                               Public::Geheimnisspeicher::Box::gezeigt)
                                 .value_or(gespeichert);
    const QVariantList werte = {
        konto.verwendung, konto.server,   konto.benutzer,    passwort,           konto.auth,
        konto.absender,   konto.absender, konto.ssl.toInt(), konto.port.toInt(), konto.name};

    v.Execute(QStringLiteral("UPDATE Mandanten_Mail_ACCOUNTS SET KONTO_VERWENDUNG_BEVORZUGT = '' "
                             "WHERE Mandant_ID = ? AND KONTO_VERWENDUNG_BEVORZUGT LIKE ? "
                             "ESCAPE '!'"),
              {mandant_id, like_genau(konto.verwendung)});
    qint64 ergebnis = id;
    if (id == 0) {
        v.Execute(QStringLiteral("INSERT INTO Mandanten_Mail_ACCOUNTS (Mandant_ID, "
                                 "KONTO_VERWENDUNG_BEVORZUGT, MAIL_SERVER, BENUTZERNAME, "
                                 "PASSWORT, MAIL_SERVER_AUTH, E_Mail, ABS_MAIL_ADR, %1, PORT, "
                                 "Konto_Name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(ssl_spalte()),
                  QVariantList {mandant_id} + werte);
        // The insert's own id: the highest one may be another workstation's new account.
        ergebnis = v.engine().lastInsertId();
        if (ergebnis <= 0)
            throw ado::Error(ado::hr::Fail, QStringLiteral("Die ID des neuen E-Mail Kontos fehlt."),
                             QStringLiteral("mailkonten"));
    } else {
        v.Execute(QStringLiteral("UPDATE Mandanten_Mail_ACCOUNTS SET Mandant_ID = ?, "
                                 "KONTO_VERWENDUNG_BEVORZUGT = ?, MAIL_SERVER = ?, "
                                 "BENUTZERNAME = ?, PASSWORT = ?, MAIL_SERVER_AUTH = ?, "
                                 "E_Mail = ?, ABS_MAIL_ADR = ?, %1 = ?, PORT = ?, "
                                 "Konto_Name = ? WHERE ID = ?")
                      .arg(ssl_spalte()),
                  QVariantList {mandant_id} + werte + QVariantList {id});
    }
    v.Close();
    t->Commit();
    return ergebnis;
}

void konto_loeschen(qint64 id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(QStringLiteral("DELETE FROM Mandanten_Mail_ACCOUNTS WHERE ID = ?"), {id});
}

qint64 konto_id_fuer_verwendung(int mandant_id, const QString &verwendung)
{
    return letzte_id(QStringLiteral("SELECT ID FROM Mandanten_Mail_ACCOUNTS WHERE Mandant_ID = ? "
                                    "AND KONTO_VERWENDUNG_BEVORZUGT LIKE ? ESCAPE '!'"),
                     {mandant_id, like_genau(verwendung)});
}

qint64 konto_id_fuer_name(int mandant_id, const QString &name)
{
    return letzte_id(QStringLiteral("SELECT ID FROM Mandanten_Mail_ACCOUNTS WHERE Mandant_ID = ? "
                                    "AND Konto_Name LIKE ? ESCAPE '!'"),
                     {mandant_id, like_genau(name)});
}

Sendekonto sendekonto_fuer_verwendung(int mandant_id, const QString &verwendung)
{
    ado::Recordset rs = abfragen(QStringLiteral("SELECT ") + spalten()
                                     + QStringLiteral(" FROM Mandanten_Mail_ACCOUNTS WHERE "
                                                      "Mandant_ID = ? AND "
                                                      "KONTO_VERWENDUNG_BEVORZUGT LIKE ? "
                                                      "ESCAPE '!'"),
                                 {mandant_id, like_genau(verwendung)});
    return rs.Eof() ? Sendekonto {} : sendekonto_aus(rs);
}

Sendekonto sendekonto_nach_id(int mandant_id, qint64 id)
{
    ado::Recordset rs = abfragen(QStringLiteral("SELECT ") + spalten()
                                     + QStringLiteral(" FROM Mandanten_Mail_ACCOUNTS WHERE "
                                                      "Mandant_ID = ? AND ID = ?"),
                                 {mandant_id, id});
    return rs.Eof() ? Sendekonto {} : sendekonto_aus(rs);
}

Sendekonto sendekonto_aus_mandant(int mandant_id)
{
    ado::Recordset rs =
        abfragen(QStringLiteral("SELECT E_Mail_MAIL_SERVER, E_Mail_MAIL_BENUTZERNAME, "
                                "E_Mail_MAIL_PASSWORT, E_Mail_MAIL_SERVER_AUTH, E_Mail, "
                                "E_Mail_MAIL_ABS_MAIL_ADR FROM Mandanten WHERE ID = ?"),
                 {mandant_id});
    return rs.Eof() ? Sendekonto {} : zugang_aus(rs, mandantenspalten);
}

Wahl konto_waehlen(int mandant_id, qint64 konto_id, const QString &verwendung)
{
    Wahl w;
    if (konto_id >= 1) {
        w.konto = sendekonto_nach_id(mandant_id, konto_id);
        if (w.konto.gefunden)
            w.combo_text = w.konto.name;
        return w;
    }
    QString v = verwendung;
    if (v.isEmpty()) {
        v = verwendung_default;
        w.combo_text = v;
    }
    qint64 id = konto_id_fuer_verwendung(mandant_id, v);
    if (id == 0 && v != verwendung_default) {
        v = verwendung_default;
        id = konto_id_fuer_verwendung(mandant_id, v);
        if (id != 0)
            w.combo_text = v;
    }
    if (id != 0) {
        w.konto = sendekonto_fuer_verwendung(mandant_id, v);
        if (w.konto.gefunden)
            w.combo_text = w.konto.name;
        return w;
    }
    w.konto = sendekonto_aus_mandant(mandant_id);
    return w;
}

} // namespace mailkonten
