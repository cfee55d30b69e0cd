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

void zeile_anfuegen(QByteArray &inhalt, const QString &zeile)
{
    inhalt += text::toCp1252(zeile) + "\r\n";
}

// Appends `neu` to the file as it stands, never rewriting its lines; a write that fails is cut
// off again, so the file keeps exactly its old bytes.
bool anhaengen_an(const QString &ziel, QByteArray neu)
{
    QFile datei(ziel);
    if (!datei.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    const qint64 alt = datei.size();
    if (alt > 0) {
        // A last line without its break would run into the first new one.
        char letztes = 0;
        if (!datei.seek(alt - 1) || !datei.getChar(&letztes))
            return false;
        if (letztes != '\n' && letztes != '\r')
            neu.prepend("\r\n");
    }
    if (datei.write(neu) == neu.size() && datei.flush())
        return true;
    datei.resize(alt);
    return false;
}

bool ersetzen(const QString &ziel, const QByteArray &inhalt)
{
    QSaveFile datei(ziel);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size()
        && datei.commit();
}

} // namespace

QString geheimes_feld_meldung(const QString &feld)
{
    return QStringLiteral("Das Feld [") + feld
        + QStringLiteral("] enthält Kennwörter oder Kartennummern und wird nicht exportiert. "
                         "Bitte stellen Sie die Felder der Abfrage ohne dieses Feld neu zusammen.");
}

QString abfrage_fehlgeschlagen_meldung(const QString &ziel, bool datei_da)
{
    return QStringLiteral("Die Daten konnten nicht nach ") + ziel
        + QStringLiteral(" exportiert werden, weil die Abfrage der Datenbank fehlgeschlagen ist. ")
        + (datei_da ? QStringLiteral("Die bisherige Datei bleibt unverändert.")
                    : QStringLiteral("Es wurde keine Datei geschrieben."))
        + QStringLiteral(" Einzelheiten stehen im Fehlerprotokoll.");
}

Exportergebnis csv_export_schreiben(const QString &felder, const QString &tabelle,
                                    const QString &bedingung, const QString &ziel,
                                    const QString &ordner, int anhaengen, int spaltenbezeichnung,
                                    int abfragestring, int still, const QString &abfrage,
                                    const QVariantList &werte, const QString &verknuepfung)
{
    Q_UNUSED(ordner);
    Exportergebnis ergebnis;
    if (felder.isEmpty() && abfrage.isEmpty())
        return ergebnis;
    const bool komplett = !abfrage.isEmpty();
    const bool leise = still != 0;
    if (ziel.isEmpty())
        return ergebnis;
    // Only an export with progress lets window events run, and it must not be overtaken by
    // another one; a silent one never yields, so it may run meanwhile (the automatic invoice
    // export after a booking must not be lost).
    const bool verschachtelt = csv_export_laeuft != 0;
    if (verschachtelt && !leise) {
        const QString meldung = QStringLiteral("Es läuft bereits ein Datenexport. Die Daten "
                                               "wurden nicht nach ")
            + ziel + QStringLiteral(" exportiert.");
        Public::fehler_protokollieren(0, meldung, modul);
        forms::MsgBox(meldung, forms::vbExclamation);
        return ergebnis;
    }
    std::optional<QString> sql = komplett ? abfrage : QString();
    if (!komplett)
        sql = abfrage_bauen(felder, tabelle, bedingung, leise, verknuepfung);
    if (!sql)
        return ergebnis;

    const int laeuft_vorher = csv_export_laeuft;
    csv_export_laeuft = -1;
    // The new lines are made whole first: a failed query or row leaves the file as it was.
    QByteArray neu;
    if (abfragestring == 1) {
        zeile_anfuegen(neu, QStringLiteral("Rechnungdaten Export - SQL Abfrage: "));
        zeile_anfuegen(neu, *sql + QStringLiteral("\r\r"));
    }
    if (spaltenbezeichnung == 1)
        zeile_anfuegen(neu, QString(felder).replace(u',', u';') + u';');
    // The user hears of a failure once, from the closing message below.
    const bool meldung_vorher = Public::Fehlermeldung_aus;
    Public::Fehlermeldung_aus = true;
    QString befehl = *sql;
    Public::Datenbank_Multi_Abfrage(befehl, werte);
    Public::Fehlermeldung_aus = meldung_vorher;
    // Out of the shared slot, so a window that runs its own query meanwhile cannot close these
    // rows.
    ado::Recordset zeilen = std::move(Public::Multi_Abfrage_Recordset);
    Public::Multi_Abfrage_Recordset = ado::Recordset();
    bool abfrage_gelungen = zeilen.State() == ado::adStateOpen;
    bool abgebrochen = false;
    if (abfrage_gelungen) {
        try {
            // A file the closing message offers to open goes to a spreadsheet; the silent one
            // after each invoice feeds another program and keeps its bytes.
            const Public::CsvLeser leser =
                leise && !komplett ? Public::CsvLeser::programm : Public::CsvLeser::tabelle;
            const qint64 gesamt = zeilen.RecordCount();
            for (; !zeilen.Eof(); zeilen.MoveNext()) {
                QString zeile;
                for (int i = 0; i < zeilen.FieldCount(); ++i)
                    zeile += Public::csv_feld(zeilen.Fields(i).Value(), leser) + u';';
                zeile_anfuegen(neu, zeile);
                ++ergebnis.zeilen;
                // Only the export with progress can be asked to stop meanwhile.
                if (!leise && csv_export_abbrechen) {
                    abgebrochen = true;
                    break;
                }
                status(leise,
                       QStringLiteral("Status: ") + QString::number(ergebnis.zeilen)
                           + QStringLiteral(" von insgesamt ") + QString::number(gesamt)
                           + QStringLiteral(" Datensätzen wurden nach ") + ziel
                           + QStringLiteral(" exportiert. Bitte warten..."));
            }
            zeilen.Close();
        } catch (const ado::Error &f) {
            Public::fehler_protokollieren(f.number, f.description, modul);
            abfrage_gelungen = false;
        }
        status(leise, QStringLiteral(" Status:"));
    }
    const bool datei_da = QFileInfo(ziel).isFile();
    bool geschrieben = false;
    if (abfrage_gelungen) {
        geschrieben = anhaengen == 1 && datei_da ? anhaengen_an(ziel, neu) : ersetzen(ziel, neu);
        if (!geschrieben)
            Public::fehler_protokollieren(0,
                                          QStringLiteral("Die Exportdatei konnte nicht "
                                                         "geschrieben werden: ")
                                              + ziel,
                                          modul);
    } else {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Export abgebrochen, die Abfrage ist "
                                                     "fehlgeschlagen; die Exportdatei bleibt "
                                                     "unverändert: ")
                                          + ziel,
                                      modul);
    }
    ergebnis.ausgang = !geschrieben ? Exportausgang::fehlgeschlagen
        : abgebrochen               ? Exportausgang::abgebrochen
                                    : Exportausgang::geschrieben;
    if (!verschachtelt)
        csv_export_abbrechen = false;
    csv_export_laeuft = laeuft_vorher;
    status(leise,
           geschrieben ? QStringLiteral("Status: Export abgeschlossen.")
                       : QStringLiteral("Status: Export fehlgeschlagen."));

    if (leise && !komplett)
        return ergebnis;
    if (!abfrage_gelungen) {
        forms::MsgBox(abfrage_fehlgeschlagen_meldung(ziel, datei_da), forms::vbExclamation,
                      QStringLiteral("Datenexport"));
        return ergebnis;
    }
    if (!geschrieben) {
        forms::MsgBox(QStringLiteral("Die Daten konnten nicht nach ") + ziel
                          + QStringLiteral(" exportiert werden. Vielleicht sind nicht ausreichend "
                                           "Schreibrechte auf das Zielverzeichnis vorhanden."),
                      forms::vbExclamation, QStringLiteral("Speichern fehlgeschlagen"));
        return ergebnis;
    }
    if (forms::MsgBox(QStringLiteral("Die Daten wurden exportiert nach:\r") + ziel
                          + QStringLiteral("\r\n\r\nSoll die Datei nun mit dem Standard Programm "
                                           "dieses Datei Typs geöffnet werden?"),
                      forms::vbYesNo, QStringLiteral("Datenexport"))
        == forms::vbYes)
        Public::datei_mit_standardprogramm_oeffnen(ziel);
    return ergebnis;
}

} // namespace Datenexport_work
