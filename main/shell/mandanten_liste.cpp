/*
 * Reads the companies from table Mandanten for the log-in and checks a typed password against the
 * stored one. Both functions open their own connection for the call and turn database errors into
 * a result and a log entry instead of passing them on. The list carries only a flag for the
 * password; the value itself is compared inside kennwort_pruefen().
 */
#include "main/shell/mandanten_liste.h"

#include "main/core/fehlerprotokoll.h"
#include "main/people/kennwort_hash.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

#include <cmath>
#include <exception>

namespace anmeldung {

namespace {

const QString ml_modul = QStringLiteral("frmLogin_Mandant");

// Rounds to the nearest whole number, so 12.6 becomes 13; a value that is no number gives 0.
int ml_als_zahl(const QVariant &wert)
{
    bool ok = false;
    const double d = wert.toDouble(&ok);
    return ok ? int(std::lround(d)) : 0;
}

} // namespace

Mandantenliste mandanten_laden(const QString &pfad)
{
    Mandantenliste liste;
    try {
        ado::Connection verbindung;
        schema::verbindung_oeffnen_mit_pfad(verbindung, pfad);
        // Only whether a password is set comes out of the database here.
        ado::Recordset rs = verbindung.Execute(
            QStringLiteral("select ID, Mandant_Nr, Name, Progr_PW from Mandanten "
                           "ORDER BY Mandant_Nr"));
        while (!rs.Eof()) {
            Mandant m;
            m.id = ml_als_zahl(rs.Fields(0).Value());
            m.nr = ml_als_zahl(rs.Fields(1).Value());
            m.name = rs.Fields(2).Value().toString();
            m.hat_passwort = !rs.Fields(3).Value().toString().isEmpty();
            liste.mandanten.push_back(m);
            rs.MoveNext();
        }
    } catch (const ado::Error &e) {
        // An error in the middle of the loop also drops the rows read so far, so a list with
        // fehler set is empty rather than partial.
        liste.mandanten.clear();
        liste.fehler = e.description;
        Public::fehler_protokollieren(e.number, QStringLiteral("Mandantenliste: ") + e.description,
                                      ml_modul);
    }
    return liste;
}

Kennwortpruefung kennwort_pruefen(const QString &pfad, int mandant_id, const QString &eingabe)
{
    QString gespeichert;
    try {
        ado::Connection verbindung;
        schema::verbindung_oeffnen_mit_pfad(verbindung, pfad);
        ado::Recordset rs = verbindung.Execute(
            QStringLiteral("select Progr_PW from Mandanten where ID = ?"), {mandant_id});
        if (!rs.Eof())
            gespeichert = rs.Fields(0).Value().toString();

        if (gespeichert.isEmpty())
            return eingabe.isEmpty() ? Kennwortpruefung::Richtig : Kennwortpruefung::Falsch;
        // The hash test comes before the clear-text comparison, so a stored hash is not compared
        // as plain text: typing the hash itself does not match that way.
        if (people::ist_kennwort_hash(gespeichert))
            return people::kennwort_pruefen(eingabe, gespeichert) ? Kennwortpruefung::Richtig
                                                                  : Kennwortpruefung::Falsch;
        if (eingabe != gespeichert)
            return Kennwortpruefung::Falsch;
        // An older database keeps the password in clear: store its hash instead.
        try {
            // The hash is computed before the statement runs, so a failure there leaves the row
            // unchanged. The inner handlers only log: the password did match, so the result stays
            // Richtig, and the next matching log-in tries the replacement again.
            verbindung.Execute(QStringLiteral("update Mandanten set Progr_PW = ? where ID = ?"),
                               {people::kennwort_hash(eingabe), mandant_id});
        } catch (const ado::Error &e) {
            Public::fehler_protokollieren(
                e.number,
                QStringLiteral("Mandanten-Kennwort von Mandant %1 blieb unverschlüsselt: ")
                        .arg(mandant_id)
                    + e.description,
                ml_modul);
        } catch (const std::exception &e) {
            Public::fehler_protokollieren(
                0,
                QStringLiteral("Mandanten-Kennwort von Mandant %1 blieb unverschlüsselt: ")
                        .arg(mandant_id)
                    + QString::fromLocal8Bit(e.what()),
                ml_modul);
        }
        return Kennwortpruefung::Richtig;
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Mandanten-Kennwort: ") + e.description, ml_modul);
        return Kennwortpruefung::Fehler;
    }
}

} // namespace anmeldung
