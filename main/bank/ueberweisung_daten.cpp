/*
 * Builds the list queries for bank transfers in table ueberweisungen, stores, changes and deletes
 * single transfers, and feeds the CSV export and the form print. A list query is SQL plus its
 * bound values, filtered by the global Hauptfenster::AKT_MANDANT_ID, and liste_lesen runs it.
 * speichern checks the typed fields before it begins a transaction. Changing and deleting share
 * one pattern: read the status, refuse an exported transfer, then repeat the status read in the
 * statement's WHERE, so that a status changed elsewhere in between shows as no row hit. Database
 * errors end in a logged message or an empty result there, whereas liste_lesen passes them to its
 * caller.
 */
#include "main/bank/ueberweisung_daten.h"

#include "main/bank/verzeichnis/bankverzeichnis.h"
#include "main/core/buchungslauf.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/printing/printer.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <algorithm>

namespace ueberweisung {

namespace {

// ID has to stay the first of these columns, because csv_zeilen starts at column 1 to leave it
// out.
const QString auswahl =
    QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM ueberweisungen");
// ID breaks the tie between equal timestamps, so the order stays the same from one read to the
// next.
const QString neueste_zuerst = QStringLiteral(" ORDER BY timestamp1 DESC, ID DESC");
// The current company's transfers and those not yet assigned to a company.
const QString der_firma = QStringLiteral(" (Mandant_ID = ? OR Mandant_ID IS NULL)");

// The stored form of a customer number field: its whole number, else 0.
qint64 nummer(const QString &text)
{
    // The whole trimmed text must be a number: " 42 " gives 42, while "42a", "4,2" and an empty
    // field give 0.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The amount as typed (eingabe::zahl_lesen); "" is 0.
std::optional<text::Currency> betrag(const QString &text)
{
    if (text.trimmed().isEmpty())
        return text::Currency();
    // An empty optional means the text is no number, which speichern tells apart from the zero of
    // an empty field.
    return eingabe::zahl_lesen(text);
}

// A bank pays whole cents only, and what the box shows and the form prints must be what the
// file pays: no fraction of a cent, also none past the fourth decimal that reading rounds away.
bool ganze_cent(const QString &text, text::Currency wert)
{
    // Two tests are needed. "12,345" is 123450 ten-thousandths, and the remainder 50 refuses it.
    // "0,00001" may already have been rounded to a whole-cent value, so its five typed decimals
    // refuse it. "12,3400" passes both. The later of comma and point counts as the decimal sign,
    // so "1.234,56" has two decimals.
    const QString t = text.trimmed();
    const qsizetype komma =
        std::max(t.lastIndexOf(QLatin1Char(',')), t.lastIndexOf(QLatin1Char('.')));
    return wert.tenThousandths() % 100 == 0 && (komma < 0 || t.size() - komma - 1 <= 4);
}

// Takes a bank code by its value, from 10000000 to 89999999: "1234567" is too small and "90000000"
// too large. The length and number tests come first, so longer or non-numeric text is never
// converted.
bool blz_gueltig(const QString &t)
{
    if (t.size() > 8 || !text::IsNumeric(t))
        return false;
    const std::optional<double> wert = text::CDbl(t);
    return wert && *wert >= 10000000 && *wert <= 89999999;
}

// Throws ado::Error; nothing when the transfer is not there.
std::optional<QVariant> status_lesen(ado::Connection &v, qint64 id)
{
    // Two kinds of "nothing" must stay apart: an empty optional means there is no such row, an
    // optional holding a Null value means the row exists without a status.
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT STATUS FROM ueberweisungen WHERE ID = ?"), {id});
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(0).Value();
}

// The condition that the transfer still holds the status `gelesen` it had when it was checked,
// so an export between the check and the statement leaves the statement without a row.
QString unveraendert(const QVariant &gelesen)
{
    // In SQL a comparison with Null is never true, so a transfer without status needs IS NULL;
    // with "= ?" it could never be changed or deleted.
    return gelesen.isNull() ? QStringLiteral(" WHERE ID = ? AND STATUS IS NULL")
                            : QStringLiteral(" WHERE ID = ? AND STATUS = ?");
}

// The values for the placeholders of unveraendert, in the same order. Both must branch alike on
// Null, otherwise the number of values no longer fits the statement.
QVariantList unveraendert_werte(qint64 id, const QVariant &gelesen)
{
    return gelesen.isNull() ? QVariantList {id} : QVariantList {id, gelesen};
}

// Why a change or delete of transfer `id` found no row: exported meanwhile, or gone.
QString kein_treffer_text(ado::Connection &v, qint64 id, const QString &exportiert_text)
{
    // A locking read: on MariaDB a plain one would still see the transaction's first snapshot.
    ado::Recordset rs = v.Execute(
        Public::wartend_lesen(QStringLiteral("SELECT STATUS FROM ueberweisungen WHERE ID = ?")),
        {id});
    // The row is gone, or it is there with a status that no longer matched; only "DTA_ERSTELLT"
    // gets the caller's own text for an exported transfer.
    if (rs.Eof())
        return geloescht_text;
    return gesperrt(rs.Fields(0).Value().toString()) ? exportiert_text : geaendert_text;
}

} // namespace

Abfrage alle()
{
    return {auswahl + QStringLiteral(" WHERE") + der_firma + neueste_zuerst,
            {Hauptfenster::AKT_MANDANT_ID}};
}

Abfrage offene()
{
    // The brackets inside der_firma matter here: without them the OR would let through transfers
    // without a company whatever their status. The bound values follow the order of the
    // placeholders, status before company.
    return {auswahl + QStringLiteral(" WHERE STATUS = ? AND") + der_firma + neueste_zuerst,
            {status_offen, Hauptfenster::AKT_MANDANT_ID}};
}

Abfrage des_kunden(qint64 ku_id)
{
    return {auswahl + QStringLiteral(" WHERE Ku_ID = ? AND") + der_firma + neueste_zuerst,
            {ku_id, Hauptfenster::AKT_MANDANT_ID}};
}

// Looks up by ID alone, without the company filter of the lists.
Abfrage einzeln(qint64 id)
{
    return {auswahl + QStringLiteral(" WHERE ID = ?"), {id}};
}

// Null, an unreadable value and any date up to and including kein_termin come back as an invalid
// date, so callers need just one isValid test.
QDate termin_lesen(const QVariant &termin)
{
    const QDate d = termin.isNull() ? QDate() : termin.toDate();
    return d.isValid() && d > kein_termin ? d : QDate();
}

ado::Recordset liste_lesen(const Abfrage &abfrage)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset rs = v.Execute(abfrage.sql, abfrage.werte);
    ado::ResultTable t;
    t.columns = rs.columns();
    // Stays -1 when the query has no Termin column; then no value is replaced.
    int termin = -1;
    for (int c = 0; c < t.columns.size(); ++c)
        if (t.columns.at(c).name.compare(QLatin1String("Termin"), Qt::CaseInsensitive) == 0)
            termin = c;
    const qint64 anzahl = rs.RecordCount();
    for (qint64 r = 0; r < anzahl; ++r) {
        QVector<QVariant> zeile;
        for (int c = 0; c < t.columns.size(); ++c) {
            const QVariant w = rs.value(r, c);
            zeile << (c == termin && !termin_lesen(w).isValid() ? QVariant() : w);
        }
        t.rows.append(zeile);
    }
    return ado::Recordset::fromResult(std::move(t));
}

// The checks run in a fixed order and the first failure returns. Until the commit has succeeded,
// s.felder holds the texts as typed, so a refused save gives the user's input back unchanged.
Speichern speichern(const Felder &felder, const std::optional<qint64> &id)
{
    Speichern s;
    s.felder = felder;
    if (!blz_gueltig(felder.value(4))) {
        s.meldung = blz_falsch_text;
        s.titel = QStringLiteral("Abbruch");
        return s;
    }
    // Only a definite "falsch" stops the save; any other result of the check lets the account
    // number pass.
    if (bankverzeichnis::konto_pruefen(felder.value(4), felder.value(3).trimmed())
        == bankverzeichnis::Konto::falsch) {
        s.meldung = konto_falsch_text;
        s.titel = QStringLiteral("Abbruch");
        return s;
    }
    const std::optional<text::Currency> b = betrag(felder.value(6));
    // The test for a missing value must come first, since ganze_cent needs the amount that was
    // read.
    if (!b || !ganze_cent(felder.value(6), *b)) {
        s.meldung = b ? betrag_cent_text : betrag_falsch_text;
        s.titel = QStringLiteral("Abbruch");
        return s;
    }
    const std::optional<QDateTime> termin = text::CDate(felder.value(13));
    // Text that gives no date is stored as kein_termin, not as Null; a time of day is dropped.
    const QDate datum = termin ? termin->date() : kein_termin;
    const qint64 ku_id = nummer(felder.value(10)), ku_nr = nummer(felder.value(0));

    // The order must match the column lists of both the INSERT and the UPDATE below. Each appends
    // its own extra values: the company for a new row, ID and status for the WHERE of a change.
    const QVariantList werte = {ku_id,           ku_nr,           felder.value(1), felder.value(2),
                                felder.value(3), felder.value(4), felder.value(5), b->toVariant(),
                                felder.value(7), felder.value(8), felder.value(9), datum};
    try {
        // Each return before Commit leaves this transaction uncommitted, including the refusals
        // further down.
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        if (!id) {
            // paid later from the account of the company it is entered under
            v.Execute(QStringLiteral("INSERT INTO ueberweisungen (Ku_ID, Ku_NR, Name, Kto_Inhaber, "
                                     "KTO, BLZ, Bankname, Betrag, VZweck1, VZweck2, STATUS, "
                                     "Termin, Mandant_ID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?)"),
                      werte + QVariantList {Hauptfenster::AKT_MANDANT_ID});
        } else {
            // The status is checked in the statement itself: a DTA export committed by another
            // workstation after this read leaves the UPDATE without a row, never undone.
            const std::optional<QVariant> status = status_lesen(v, *id);
            QString verweigert;
            if (!status) {
                verweigert = geloescht_text;
            } else if (gesperrt(status->toString())) {
                verweigert = gesperrt_aendern_text;
            } else {
                qint64 zeilen = 0;
                v.Execute(QStringLiteral("UPDATE ueberweisungen SET Ku_ID = ?, Ku_NR = ?, Name = "
                                         "?, Kto_Inhaber = ?, KTO = ?, BLZ = ?, Bankname = ?, "
                                         "Betrag = ?, VZweck1 = ?, VZweck2 = ?, STATUS = ?, Termin "
                                         "= ?")
                              + unveraendert(*status),
                          werte + unveraendert_werte(*id, *status), &zeilen);
                // No row hit means the status changed or the row vanished after status_lesen;
                // kein_treffer_text finds out which.
                if (zeilen != 1)
                    verweigert = kein_treffer_text(v, *id, gesperrt_aendern_text);
            }
            if (!verweigert.isEmpty()) {
                s.meldung = verweigert;
                // The title follows from the text: only the message for an exported transfer is
                // headed as locked.
                s.titel = verweigert == gesperrt_aendern_text
                    ? gesperrt_titel
                    : QStringLiteral("Fehler beim speichern");
                return s;
            }
        }
        v.Close();
        transaktion->Commit();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Ueberweisung"));
        s.meldung = speicherfehler_text;
        s.titel = QStringLiteral("Fehler beim speichern");
        return s;
    }
    // Reached only after the commit. The window now gets what was stored, so a customer number
    // typed as "42a" comes back as "0" and the amount with two decimals.
    s.felder[0] = QString::number(ku_nr);
    s.felder[10] = QString::number(ku_id);
    s.felder[6] = b->toGermanText(2, false);
    s.felder[13] = text::dateText(datum);
    return s;
}

// Reads the status first to name the reason for a refusal, and tests it again in the DELETE
// itself. An empty string is returned only after the commit.
QString loeschen(qint64 id)
{
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        const std::optional<QVariant> status = status_lesen(v, id);
        if (!status)
            return geloescht_text;
        if (gesperrt(status->toString()))
            return gesperrt_loeschen_text;
        qint64 zeilen = 0;
        v.Execute(QStringLiteral("DELETE FROM ueberweisungen") + unveraendert(*status),
                  unveraendert_werte(id, *status), &zeilen);
        if (zeilen != 1)
            return kein_treffer_text(v, id, gesperrt_loeschen_text);
        v.Close();
        transaktion->Commit();
        return {};
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Ueberweisung"));
        return loeschfehler_text;
    }
}

// An empty optional stands for a failed read, so the caller can tell it from a list without
// transfers.
std::optional<QStringList> csv_zeilen(bool nur_offene)
{
    try {
        ado::Recordset rs = liste_lesen(nur_offene ? offene() : alle());
        // A transfer list for the bank's program: every byte as stored.
        return Public::csv_zeilen_aus(
            rs, 1,
            [](int, const QVariant &w) {
                // Date values become text here; everything else, including the Null that
                // liste_lesen puts in for a missing due date, passes unchanged.
                return w.metaType().id() == QMetaType::QDateTime
                        || w.metaType().id() == QMetaType::QDate
                    ? QVariant(text::dateText(w.toDate()))
                    : w;
            },
            Public::CsvLeser::programm);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Ueberweisung"));
        return std::nullopt;
    }
}

QString export_arbeitsordner()
{
    QString ordner = Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                              QStringLiteral("Arbeitspfad"));
    // Removes all trailing separators, so "D:/Daten//" becomes "D:/Daten". A setting made up of
    // separators alone ends empty and falls back to the global folder like a missing one.
    while (ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\')))
        ordner.chop(1);
    return ordner.isEmpty() ? Hauptfenster::Global_Arbeitspfad : ordner;
}

std::optional<double> einzug_lesen(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    const std::optional<text::Currency> wert = eingabe::zahl_lesen(text);
    if (!wert)
        return std::nullopt;
    return wert->toDouble();
}

// Positions are millimetres on the form, shifted by the offsets and converted to twips, 1440 to
// the inch of 25.4 mm. With rechts 2.5 the BLZ at x 91 lands at 93.5 mm, about 5301 twips.
void formular_drucken(printing::Printer &drucker, const Felder &felder, double rechts, double unten)
{
    constexpr double twips_je_mm = 1440.0 / 25.4;
    // Field index, then x and y in mm. KTO and BLZ share the line at 27; Name, STATUS, Termin and
    // the customer numbers are not printed.
    const struct
    {
        int feld;
        double x, y;
    } plaetze[] = {{2, 0, 20},  {3, 0, 27}, {4, 91, 27}, {5, 0, 37},
                   {6, 72, 47}, {7, 0, 72}, {8, 0, 81}};
    drucker.setFontName(QStringLiteral("Arial"));
    drucker.setFontSize(12);
    drucker.setFontBold(true);
    for (const auto &p : plaetze) {
        // Both coordinates are set anew for each field, because Print moves the current position.
        drucker.setCurrentX((p.x + rechts) * twips_je_mm);
        drucker.setCurrentY((p.y + unten) * twips_je_mm);
        drucker.Print(felder.value(p.feld));
    }
    // Ends the print job; an error thrown by an earlier Print skips this call.
    drucker.EndDoc();
}

} // namespace ueberweisung
