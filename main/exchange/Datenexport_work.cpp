#include "main/exchange/Datenexport_work.h"

#include "main/core/bezeichner.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/exchange/exportabfragen.h"
#include "platform/forms/dialogs.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Datenexport_work {

namespace {

const QString modul = QStringLiteral("Datenexport_work - csv_export_schreiben");

void status(bool still, const QString &text)
{
    if (still)
        return;
    if (statuszeile)
        statuszeile(text);
    forms::DoEvents();
}

// The position of the first field (as the listing spells it) that names a secret column of one
// of the tables.
std::optional<qsizetype> geheimes_feld(const Public::Spaltenverzeichnis &verzeichnis,
                                       const QStringList &tabellen, const QStringList &felder)
{
    for (qsizetype i = 0; i < felder.size(); ++i) {
        const QString &feld = felder.at(i);
        const qsizetype punkt = feld.indexOf(u'.');
        for (const QString &t : tabellen) {
            if (punkt >= 0 ? feld.left(punkt).compare(t, Qt::CaseInsensitive) != 0
                           : !verzeichnis.spalte(t + u'.' + feld))
                continue;
            if (exportabfragen::geheime_spalte(t, punkt >= 0 ? feld.mid(punkt + 1) : feld))
                return i;
        }
    }
    return std::nullopt;
}

// The query of field list, tables and condition with every name as the schema spells it;
// nothing (and the user or the log told why) when a name is not a column or table there.
std::optional<QString> abfrage_bauen(const QString &felder, const QString &tabelle,
                                     const QString &bedingung, bool still,
                                     const QString &verknuepfung)
{
    QStringList tabellen;
    for (const QString &t : tabelle.split(u','))
        tabellen << t.trimmed();
    QString abgelehnt;
    QStringList felderliste;
    Public::Spaltenverzeichnis verzeichnis;
    try {
        verzeichnis = Public::Spaltenverzeichnis::lesen(tabellen);
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description, modul);
        return std::nullopt;
    }
    QStringList gelistet;
    for (const QString &t : tabellen) {
        const std::optional<QString> name = verzeichnis.tabelle(t);
        if (!name) {
            abgelehnt = t;
            break;
        }
        gelistet << *name;
    }
    if (abgelehnt.isNull()) {
        const Public::Feldliste liste = Public::felder_pruefen(verzeichnis, felder);
        if (liste.abgelehnt)
            abgelehnt = *liste.abgelehnt;
        felderliste = liste.felder;
    }
    QString meldung;
    if (!abgelehnt.isNull())
        meldung = Public::unbekanntes_feld_meldung(abgelehnt, tabellen);
    else if (const auto geheim = geheimes_feld(verzeichnis, gelistet, felderliste))
        // The entry as the list holds it, as for an unknown field.
        meldung = geheimes_feld_meldung(felder.split(u',').value(*geheim).trimmed());
    if (!meldung.isEmpty()) {
        Public::fehler_protokollieren(0, meldung, modul);
        if (!still)
            forms::MsgBox(meldung, forms::vbExclamation);
        return std::nullopt;
    }
    return QStringLiteral("Select ") + felderliste.join(u',') + QStringLiteral(" from ")
        + (verknuepfung.isEmpty() ? gelistet.join(u',') : verknuepfung) + QStringLiteral("  ")
        + bedingung;
}

void zeile_schreiben(QSaveFile &datei, const QString &zeile)
{
    datei.write(text::toCp1252(zeile) + "\r\n");
}

} // namespace

QString geheimes_feld_meldung(const QString &feld)
{
    return QStringLiteral("Das Feld [") + feld
        + QStringLiteral("] enthält Kennwörter oder Kartennummern und wird nicht exportiert. "
                         "Bitte stellen Sie die Felder der Abfrage ohne dieses Feld neu zusammen.");
}

QStringList alte_zeilen(const QByteArray &inhalt)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    while (anfang < inhalt.size()) {
        qsizetype ende = inhalt.indexOf('\r', anfang);
        if (ende < 0)
            ende = inhalt.size();
        if (ende > anfang)
            zeilen << text::fromCp1252(inhalt.mid(anfang, ende - anfang));
        anfang = ende + 1;
        if (anfang < inhalt.size() && inhalt.at(anfang) == '\n')
            ++anfang;
    }
    return zeilen;
}

void csv_export_schreiben(const QString &felder, const QString &tabelle, const QString &bedingung,
                          const QString &ziel, const QString &ordner, int anhaengen,
                          int spaltenbezeichnung, int abfragestring, int still,
                          const QString &abfrage, const QVariantList &werte,
                          const QString &verknuepfung)
{
    Q_UNUSED(ordner);
    if (felder.isEmpty() && abfrage.isEmpty())
        return;
    const bool komplett = !abfrage.isEmpty();
    const bool leise = still != 0;
    if (ziel.isEmpty())
        return;
    // An export that lets window events run must not be overtaken by another one.
    if (csv_export_laeuft != 0) {
        const QString meldung = QStringLiteral("Es läuft bereits ein Datenexport. Die Daten "
                                               "wurden nicht nach ")
            + ziel + QStringLiteral(" exportiert.");
        Public::fehler_protokollieren(0, meldung, modul);
        if (!leise || komplett)
            forms::MsgBox(meldung, forms::vbExclamation);
        return;
    }
    std::optional<QString> sql = komplett ? abfrage : QString();
    if (!komplett)
        sql = abfrage_bauen(felder, tabelle, bedingung, leise, verknuepfung);
    if (!sql)
        return;

    csv_export_laeuft = -1;
    bool geschrieben = false;
    QStringList alt;
    bool abgebrochen_beim_lesen = false;
    bool lesefehler = false;
    if (anhaengen == 1 && QFileInfo(ziel).isFile()) {
        status(leise,
               QStringLiteral("Status: Lese Daten aus bereits vorhandener Exportdatei ein. Bitte "
                              "warten..."));
        QFile datei(ziel);
        if (datei.open(QIODevice::ReadOnly)) {
            for (const QString &zeile : alte_zeilen(datei.readAll())) {
                alt << zeile;
                forms::DoEvents();
                if (csv_export_abbrechen) {
                    abgebrochen_beim_lesen = true;
                    break;
                }
            }
        } else {
            Public::fehler_protokollieren(0, QStringLiteral("Exportdatei nicht lesbar: ") + ziel,
                                          modul);
            lesefehler = true;
        }
    }
    if (!abgebrochen_beim_lesen && !lesefehler) {
        QSaveFile datei(ziel);
        if (datei.open(QIODevice::WriteOnly)) {
            for (const QString &zeile : alt)
                zeile_schreiben(datei, zeile);
            if (abfragestring == 1) {
                zeile_schreiben(datei, QStringLiteral("Rechnungdaten Export - SQL Abfrage: "));
                zeile_schreiben(datei, *sql + QStringLiteral("\r\r"));
            }
            if (spaltenbezeichnung == 1)
                zeile_schreiben(datei, QString(felder).replace(u',', u';') + u';');
            const bool meldung_vorher = Public::Fehlermeldung_aus;
            Public::Fehlermeldung_aus = meldung_vorher || leise;
            QString befehl = *sql;
            const QString fehler = Public::Datenbank_Multi_Abfrage(befehl, werte);
            Public::Fehlermeldung_aus = meldung_vorher;
            // Out of the shared slot, so a window that runs its own query meanwhile cannot
            // close these rows.
            ado::Recordset zeilen = std::move(Public::Multi_Abfrage_Recordset);
            Public::Multi_Abfrage_Recordset = ado::Recordset();
            if (fehler.isEmpty()) {
                try {
                    // A file the closing message offers to open goes to a spreadsheet; the
                    // silent one after each invoice feeds another program and keeps its bytes.
                    const Public::CsvLeser leser =
                        leise && !komplett ? Public::CsvLeser::programm : Public::CsvLeser::tabelle;
                    const qint64 gesamt = zeilen.RecordCount();
                    qint64 zaehler = 0;
                    for (; !zeilen.Eof(); zeilen.MoveNext()) {
                        ++zaehler;
                        QString zeile;
                        for (int i = 0; i < zeilen.FieldCount(); ++i)
                            zeile += Public::csv_feld(zeilen.Fields(i).Value(), leser) + u';';
                        zeile_schreiben(datei, zeile);
                        if (csv_export_abbrechen)
                            break;
                        status(leise,
                               QStringLiteral("Status: ") + QString::number(zaehler)
                                   + QStringLiteral(" von insgesamt ") + QString::number(gesamt)
                                   + QStringLiteral(" Datensätzen wurden nach ") + ziel
                                   + QStringLiteral(" exportiert. Bitte warten..."));
                    }
                    zeilen.Close();
                } catch (const ado::Error &f) {
                    Public::fehler_protokollieren(f.number, f.description, modul);
                }
                status(leise, QStringLiteral(" Status:"));
            }
            geschrieben = datei.commit();
        }
        if (!geschrieben)
            Public::fehler_protokollieren(0,
                                          QStringLiteral("Die Exportdatei konnte nicht "
                                                         "geschrieben werden: ")
                                              + ziel,
                                          modul);
    }
    csv_export_abbrechen = false;
    csv_export_laeuft = 0;
    status(leise, QStringLiteral("Status: Export abgeschlossen."));

    if (leise && !komplett)
        return;
    if (!abgebrochen_beim_lesen && !geschrieben) { // also when the old file could not be read
        forms::MsgBox(QStringLiteral("Die Daten konnten nicht nach ") + ziel
                          + QStringLiteral(" exportiert werden. Vielleicht sind nicht ausreichend "
                                           "Schreibrechte auf das Zielverzeichnis vorhanden."),
                      forms::vbExclamation, QStringLiteral("Speichern fehlgeschlagen"));
        return;
    }
    if (forms::MsgBox(QStringLiteral("Die Daten wurden exportiert nach:\r") + ziel
                          + QStringLiteral("\r\n\r\nSoll die Datei nun mit dem Standard Programm "
                                           "dieses Datei Typs geöffnet werden?"),
                      forms::vbYesNo, QStringLiteral("Datenexport"))
        == forms::vbYes)
        Public::datei_mit_standardprogramm_oeffnen(ziel);
}

} // namespace Datenexport_work
