#include "main/online/online_anmeldung.h"

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/online_datenbank.h"
#include "main/core/programmwerte.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <cmath>

namespace online {

namespace {

void oa_abgewiesen(qint64 lieferant_id, const QString &meldung)
{
    Public::Datenbank_schreiben(
        QStringLiteral("UPDATE Lieferanten SET SYNC_Abfrage_AKTIV = 'nein' WHERE ID = ?"),
        {lieferant_id});
    forms::MsgBox(meldung, forms::vbOKOnly | forms::vbExclamation, QString());
}

} // namespace

bool online_abfrage_anmelden(qint64 lieferant_id)
{
    const QString sektion = QStringLiteral("Programmeinstellungen");
    const double gelesen =
        text::Val(Public::config_ini_lesen(sektion, QStringLiteral("txt_Online_Kundennummer")));
    const qint64 nummer = gelesen >= 1 ? qint64(std::floor(gelesen)) : 0;
    QString name = Public::config_ini_lesen(sektion, QStringLiteral("txt_Online_Kundenname"));
    if (name.isEmpty())
        name = Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Mandanten WHERE ID = ?"),
                                         {Hauptfenster::AKT_MANDANT_ID});
    if (nummer <= 0) {
        oa_abgewiesen(lieferant_id,
                      QStringLiteral("Für Online Abfragen bei Ihren Lieferanten wird eine gültige "
                                     "Kundennummer benötigt (Programmeinstellungen, Online "
                                     "Kundennummer). Bitte wenden Sie sich an Ihren Lieferanten."));
        return false;
    }
    const long lieferant = long(lieferant_id);
    const QString ku_nr = QString::number(nummer);
    const QString erlaubnis = Public::online_Datenbank_Abfrage(
        QStringLiteral("SELECT Erlaubnis FROM SYNC_clients WHERE KU_NR = ?"), {ku_nr}, lieferant,
        0);
    if (erlaubnis == QLatin1String("nein")) {
        oa_abgewiesen(
            lieferant_id,
            QStringLiteral("Ihre Kundennummer wurde bei der Online Anfrage vom Server abgewiesen. "
                           "Damit Sie ebenfalls Online Abfragen bei Ihrem Lieferant nutzen können, "
                           "muss der Lieferant die Erlaubnis hierzu vorab erteilen. Bitte "
                           "kontaktieren Sie Ihren Lieferanten."));
        return false;
    }
    const QString anzahl = Public::online_Datenbank_Abfrage(
        QStringLiteral("SELECT COUNT(*) FROM SYNC_clients WHERE KU_NR = ?"), {ku_nr}, lieferant, 0);
    if (text::Val(anzahl) == 0) {
        QString sql = QStringLiteral(
            "INSERT INTO SYNC_clients (KU_NR, Name, Erlaubnis) VALUES (?, ?, 'unbekannt')");
        Public::online_Datenbank_schreiben(sql, {ku_nr, name}, lieferant, 0);
    }
    return true;
}

} // namespace online
