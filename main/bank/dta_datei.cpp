/*
 * Builds a DTAUS file from the current company's open transfers and marks those transfers as
 * exported. dta_datei_erstellen runs two stages. vorbereiten reads the rows, picks one execution
 * date, checks everything and writes a temporary file without touching the database. abschliessen
 * then marks the rows, moves the file to its final name and commits, in that order, so a failed
 * file move can still undo the marks. The Vorbereitung passed between them carries the temporary
 * path and the row ids. Problems reach the caller as message texts in Ergebnis, and
 * dta_daten_aufbauen does the formatting from its arguments alone.
 */
#include "main/bank/dta_datei.h"

#include "main/bank/ueberweisung_daten.h"
#include "main/bank/verzeichnis/bankverzeichnis.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <algorithm>

namespace ueberweisung_DTA_erstellen {

namespace {

const QString modul = QStringLiteral("ueberweisung_DTA_erstellen");

const QString blz_auftraggeber_text = QStringLiteral(
    "BLZ-Auftraggeber ist falsch. Diese kann in der Mandantenverwaltung (Firmenstamm) in der "
    "Registrierkarte Kontodaten geändert werden.");
const QString name_auftraggeber_text = QStringLiteral(
    "Name-Auftraggeber ist falsch. Dieser kann in der Mandantenverwaltung (Firmenstamm) in der "
    "Registrierkarte Kontodaten geändert werden.");
const QString kto_auftraggeber_text = QStringLiteral(
    "Kontonummer-Auftraggeber ist falsch.  Diese kann in der Mandantenverwaltung (Firmenstamm) in "
    "der Registrierkarte Kontodaten geändert werden.");
// The limits follow from the field widths of the closing E record: seven digits for the count and
// thirteen for the sum in cents.
const QString summen_text = QStringLiteral(
    "Die Summen der Überweisungen sind zu groß für eine DTA Datei (höchstens 9.999.999 "
    "Überweisungen und 99.999.999.999,99 Euro). Es wurde keine Datei erstellt.");

// Accepts ASCII digits only, since the text is later copied into the file byte by byte with
// toLatin1. An empty text passes, so the callers check the length themselves.
bool nur_ziffern(const QString &t)
{
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Eight digits, 10000000 to 89999999.
bool blz_gueltig(const QString &t)
{
    return t.size() == 8 && nur_ziffern(t) && t.at(0) >= QLatin1Char('1')
        && t.at(0) <= QLatin1Char('8');
}

// One to ten digits, not all zeros.
bool kto_gueltig(const QString &t)
{
    // The length test comes first: ten digits fit easily into the 64-bit number that the last test
    // parses.
    if (t.isEmpty() || t.size() > 10 || !nur_ziffern(t))
        return false;
    return t.toLongLong() >= 1;
}

// Pads with leading zeros, for example 1235 at width 11 becomes 00000001235. A number with more
// digits than the width is not cut and would shift every later field of the record, so callers
// must limit the value beforehand.
QByteArray zahl(qint64 wert, int breite)
{
    return QByteArray::number(wert).rightJustified(breite, '0');
}

QByteArray leer(int breite)
{
    return QByteArray(breite, ' ');
}

// Whole cents of an amount, rounded as the transfer window shows and prints it (half away from
// zero), so the file pays what the form says. The save stores whole cents only; this is for
// amounts stored before.
qint64 cent(text::Currency betrag)
{
    // Example: 12.3450 is 123450 ten-thousandths, rounds to 123500 and gives 1235 cents.
    return betrag.rounded(2).tenThousandths() / 100;
}

// The largest amount accepted for one transfer, in ten-thousandths. 999999999 Euro are 99999999900
// cents, which just fills the eleven digits of the amount field.
constexpr qint64 hoechstens_betrag = 999999999LL * text::Currency::Scale;

} // namespace

// Converts a text to exactly 27 bytes: upper case, umlauts and ß replaced by single ASCII
// characters, the rest filled with blanks. Every character is checked before the cut, so a
// forbidden one refuses the text even beyond position 27. An empty text gives 27 blanks. fehler
// may be null and is written only on refusal.
std::optional<QByteArray> dta_text(const QString &text, QString *fehler)
{
    QByteArray a;
    // Going through UCS-4 keeps a character outside the basic plane whole, so the error text can
    // show it, and each character yields one byte.
    for (const char32_t zeichen : text.toUcs4()) {
        const char32_t gross = QChar::toUpper(zeichen); // simple mapping: ß stays ß
        char b = 0;
        if ((gross >= U'0' && gross <= U'9') || (gross >= U'A' && gross <= U'Z'))
            b = char(gross);
        else if (gross < 0x80 && QByteArrayView(" .,&-/+*$%").contains(char(gross)))
            b = char(gross);
        else if (gross == U'Ä')
            b = '[';
        else if (gross == U'Ö')
            b = '\\';
        else if (gross == U'Ü')
            b = ']';
        else if (gross == U'ß')
            b = '~';
        else {
            if (fehler)
                *fehler = QStringLiteral("das Zeichen >") + QString::fromUcs4(&gross, 1)
                    + QStringLiteral("< ist nicht gestattet");
            return std::nullopt;
        }
        a += b;
    }
    return a.left(27).leftJustified(27, ' ');
}

// An invalid date stands for "execute at once". A missing Termin, a past one and today's date all
// give it; only a date after heute is returned as it is.
QDate ausfuehrungstag(const Zahlung &zahlung, const QDate &heute)
{
    return zahlung.Termin.isValid() && zahlung.Termin > heute ? zahlung.Termin : QDate();
}

// Builds the whole file in memory: one A record of 128 bytes, a C record of 256 bytes per transfer
// and one E record of 128 bytes. The fields are appended strictly by position, so each piece must
// keep its exact width. The first invalid value ends the build with fehler set and datei empty; an
// empty fehler means success.
Aufbau dta_daten_aufbauen(const Auftraggeber &auftraggeber, const QVector<Zahlung> &zahlungen,
                          const QDate &heute, const QDate &ausfuehrung)
{
    Aufbau ergebnis;
    // d refers to ergebnis.datei, so the half-built records have to be cleared here before the
    // result is returned.
    const auto abbruch = [&ergebnis](const QString &text) {
        ergebnis.fehler = text;
        ergebnis.datei.clear();
        return ergebnis;
    };

    QByteArray &d = ergebnis.datei;
    d = "0128AGK";
    if (!blz_gueltig(auftraggeber.BLZ))
        return abbruch(blz_auftraggeber_text);
    const QByteArray firma_blz = auftraggeber.BLZ.toLatin1();
    d += firma_blz + "00000000";
    if (auftraggeber.Kto_Inhaber.isEmpty() || text::IsNumeric(auftraggeber.Kto_Inhaber))
        return abbruch(name_auftraggeber_text);
    QString fehler;
    const std::optional<QByteArray> firma_name = dta_text(auftraggeber.Kto_Inhaber, &fehler);
    if (!firma_name)
        return abbruch(fehler);
    d += *firma_name;
    d += heute.toString(QStringLiteral("ddMMyy")).toLatin1() + leer(4);
    if (!kto_gueltig(auftraggeber.KTO))
        return abbruch(kto_auftraggeber_text);
    const QByteArray firma_kto = auftraggeber.KTO.toLatin1().rightJustified(10, '0');
    // The execution date takes eight characters. An invalid ausfuehrung leaves them blank, which
    // keeps the record at 128 bytes.
    d += firma_kto + "0000000000" + leer(15)
        + (ausfuehrung.isValid() ? ausfuehrung.toString(QStringLiteral("ddMMyyyy")).toLatin1()
                                 : leer(8))
        + leer(24) + "1";

    // Also keeps the account sum in range: 9,999,999 transfers with ten-digit accounts stay below
    // the seventeen digits of its field, and none of the 64-bit sums can overflow.
    if (zahlungen.size() > 9999999)
        return abbruch(summen_text);
    qint64 summe_kto = 0, summe_blz = 0, summe_cent = 0;
    for (const Zahlung &z : zahlungen) {
        QByteArray slot1 = leer(27), slot2 = leer(29);
        int zeilen = 0;
        // Empty purpose lines are skipped, so the second moves up when the first is empty. With
        // VZweck1 empty and VZweck2 "RE 4711", the text lands in slot1 and no extension is
        // written. Only two filled lines use slot2, where "02" precedes the text.
        for (const QString &zweck : {z.VZweck1, z.VZweck2}) {
            if (zweck.isEmpty())
                continue;
            const std::optional<QByteArray> t = dta_text(zweck, &fehler);
            if (!t)
                return abbruch(fehler);
            if (zeilen == 0)
                slot1 = *t;
            else
                slot2 = "02" + *t;
            ++zeilen;
        }
        const bool erweitert = zeilen > 1;
        // The leading number is the record's used length: 187 bytes without an extension, plus 29
        // for slot2 makes 216. Both forms are filled with blanks to 256 bytes, two blocks of 128.
        d += erweitert ? "0216C" : "0187C";
        d += firma_blz;
        if (!blz_gueltig(z.BLZ))
            return abbruch(QStringLiteral("BLZ-Kunde ist falsch"));
        d += z.BLZ.toLatin1();
        if (!kto_gueltig(z.KTO))
            return abbruch(QStringLiteral("Kontonummer-kunde ist falsch"));
        d += z.KTO.toLatin1().rightJustified(10, '0') + QByteArray(13, '0') + "51000 "
            + QByteArray(11, '0') + firma_blz + firma_kto;
        // Amounts below one whole Euro are refused as well as missing ones. The upper limit is
        // tested before rounding, and as it is a whole amount, rounding cannot lift an accepted
        // value above it.
        if (!z.Betrag || z.Betrag->tenThousandths() < text::Currency::Scale
            || z.Betrag->tenThousandths() > hoechstens_betrag)
            return abbruch(QStringLiteral("Betrag ist falsch"));
        const qint64 c = cent(*z.Betrag);
        d += zahl(c, 11) + leer(3);
        if (text::IsNumeric(z.Kto_Inhaber))
            return abbruch(QStringLiteral("Name-kunde ist falsch"));
        const std::optional<QByteArray> name = dta_text(z.Kto_Inhaber, &fehler);
        if (!name)
            return abbruch(fehler);
        d += *name + leer(8) + *firma_name + slot1 + "1" + leer(2) + (erweitert ? "01" : "00")
            + slot2 + leer(29) + leer(11);
        // Sums the rounded cents as written in the record, not the stored amounts, so the total in
        // the E record matches the C records.
        summe_cent += c;
        summe_blz += z.BLZ.toLongLong();
        summe_kto += z.KTO.toLongLong();
    }
    // Tested after the loop because zahl does not cut: a sum that is too wide would lengthen the E
    // record.
    if (summe_kto > 99999999999999999LL || summe_blz > 99999999999999999LL
        || summe_cent > 9999999999999LL)
        return abbruch(summen_text);
    d += "0128E" + leer(5) + zahl(zahlungen.size(), 7) + QByteArray(13, '0') + zahl(summe_kto, 17)
        + zahl(summe_blz, 17) + zahl(summe_cent, 13) + leer(51);
    return ergebnis;
}

QString export_ordner()
{
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/überweisungen/export");
}

QString export_pfad()
{
    return export_ordner() + QStringLiteral("/DTAUS1");
}

namespace {

// Reads open transfers, newest first; that order carries over to the records in the file.
// bedingung goes into the SQL as it stands and must be fixed text, with its values passed through
// werte. Database errors are left to the caller.
QVector<Zahlung> zahlungen_lesen(const QString &bedingung, const QVariantList &werte)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset rs = v.Execute(
        QStringLiteral("SELECT ID, Kto_Inhaber, VZweck1, VZweck2, Betrag, KTO, BLZ, Termin FROM "
                       "ueberweisungen WHERE STATUS = 'OFFEN' AND ")
            + bedingung + QStringLiteral(" ORDER BY timestamp1 DESC, ID DESC"),
        werte);
    QVector<Zahlung> zahlungen;
    const auto text = [&rs](const char *spalte) {
        return rs.Fields(QLatin1String(spalte)).Value().toString();
    };
    while (!rs.Eof()) {
        Zahlung z;
        z.ID = rs.Fields(QStringLiteral("ID")).Value().toLongLong();
        z.Kto_Inhaber = text("Kto_Inhaber");
        z.VZweck1 = text("VZweck1");
        z.VZweck2 = text("VZweck2");
        z.Betrag = text::Currency::fromVariant(rs.Fields(QStringLiteral("Betrag")).Value());
        z.KTO = text("KTO");
        z.BLZ = text("BLZ");
        z.Termin = ueberweisung::termin_lesen(rs.Fields(QStringLiteral("Termin")).Value());
        zahlungen << z;
        rs.MoveNext();
    }
    return zahlungen;
}

} // namespace

// The comparison does not match rows whose Mandant_ID is NULL, so transfers without a company stay
// out of the file until firma_zuordnen assigns them.
QVector<Zahlung> offene_zahlungen_lesen()
{
    return zahlungen_lesen(QStringLiteral("Mandant_ID = ?"), {Hauptfenster::AKT_MANDANT_ID});
}

QVector<Zahlung> ohne_firma_lesen()
{
    return zahlungen_lesen(QStringLiteral("Mandant_ID IS NULL"), {});
}

// Lists at most ten transfers to keep the question readable. With 13 transfers it shows ten lines
// and then "... und 3 weitere".
QString ohne_firma_frage(const QVector<Zahlung> &zahlungen, const QString &firma)
{
    QString t = QStringLiteral("Diese offenen Überweisungen sind noch keiner Firma zugeordnet:\r");
    constexpr int gezeigt = 10;
    for (int i = 0; i < zahlungen.size() && i < gezeigt; ++i) {
        const Zahlung &z = zahlungen.at(i);
        t += QStringLiteral("\r") + z.Kto_Inhaber + QStringLiteral(", ")
            + (z.Betrag ? z.Betrag->toGermanText(2) : QString()) + QStringLiteral(" Euro, ")
            + z.VZweck1;
    }
    if (zahlungen.size() > gezeigt)
        t += QStringLiteral("\r... und ") + QString::number(zahlungen.size() - gezeigt)
            + QStringLiteral(" weitere");
    return t + QStringLiteral("\r\rSollen sie der aktuellen Firma ") + firma
        + QStringLiteral(" zugeordnet und von ihrem Konto überwiesen werden? Bei Nein bleiben sie "
                         "offen und kommen nicht in die Datei.");
}

// Assigns the transfers to the current company in one transaction, so an error leaves none of them
// assigned. The condition on NULL keeps an assignment made since the list was read; such a row is
// passed over without failing the call.
bool firma_zuordnen(const QVector<Zahlung> &zahlungen)
{
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (const Zahlung &z : zahlungen)
            v.Execute(QStringLiteral("UPDATE ueberweisungen SET Mandant_ID = ? WHERE ID = ? AND "
                                     "Mandant_ID IS NULL"),
                      {Hauptfenster::AKT_MANDANT_ID, z.ID});
        v.Close();
        transaktion->Commit();
        return true;
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, modul);
        return false;
    }
}

// Without a matching company row the fields stay empty, and dta_daten_aufbauen then refuses the
// empty bank code.
Auftraggeber auftraggeber_lesen()
{
    ado::Connection v;
    Public::verbindung_oeffnen(v, true);
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT KTO, BLZ, Kto_Inhaber FROM Mandanten WHERE ID = ?"),
                  {Hauptfenster::AKT_MANDANT_ID});
    Auftraggeber a;
    if (!rs.Eof()) {
        a.KTO = rs.Fields(QStringLiteral("KTO")).Value().toString();
        a.BLZ = rs.Fields(QStringLiteral("BLZ")).Value().toString();
        a.Kto_Inhaber = rs.Fields(QStringLiteral("Kto_Inhaber")).Value().toString();
    }
    return a;
}

// On refusal it returns nullopt and puts the reason into ergebnis. On success a temporary file
// exists on disk that the caller must hand to abschliessen, which moves or removes it.
std::optional<Vorbereitung> vorbereiten(const QDate &heute, Ergebnis &ergebnis)
{
    QVector<Zahlung> zahlungen;
    Auftraggeber auftraggeber;
    try {
        zahlungen = offene_zahlungen_lesen();
        if (zahlungen.isEmpty()) {
            ergebnis.meldung = keine_offenen_text;
            return std::nullopt;
        }
        auftraggeber = auftraggeber_lesen();
    } catch (const ado::Error &e) {
        // an unreadable company row counts as empty, so the bank-code check below refuses
        if (zahlungen.isEmpty()) {
            // An empty list here means that reading the transfers itself failed, because a
            // successful read without rows has already returned above.
            Public::fehler_protokollieren(e.number, e.description, modul);
            ergebnis.meldung = lesefehler_text;
            ergebnis.titel = export_fehler_titel;
            return std::nullopt;
        }
    }
    // One execution date per file: the transfers due first; the others wait for a later file.
    QDate ausfuehrung;
    // A later date is chosen only if every transfer lies in the future; one that is due now leaves
    // ausfuehrung invalid. Example: with dates in three, three and five days, the file is for day
    // three and the last transfer waits. If another has no date, only that one goes into the file.
    if (std::none_of(zahlungen.cbegin(), zahlungen.cend(),
                     [&heute](const Zahlung &z) { return !ausfuehrungstag(z, heute).isValid(); }))
        for (const Zahlung &z : std::as_const(zahlungen))
            if (!ausfuehrung.isValid() || z.Termin < ausfuehrung)
                ausfuehrung = z.Termin;
    // Refuses a date too far ahead and names the first day on which the file can be created.
    if (ausfuehrung.isValid() && ausfuehrung > heute.addDays(hoechstens_tage_voraus)) {
        ergebnis.meldung = zu_frueh_text(ausfuehrung, ausfuehrung.addDays(-hoechstens_tage_voraus));
        ergebnis.titel = export_fehler_titel;
        return std::nullopt;
    }
    // Counted before the filter, so the hint can tell how many transfers wait. At least one
    // transfer remains, since ausfuehrung was derived from the list, and two invalid dates compare
    // equal.
    const qsizetype alle = zahlungen.size();
    zahlungen.removeIf([&](const Zahlung &z) { return ausfuehrungstag(z, heute) != ausfuehrung; });
    // Only a definite "falsch" blocks the export; any other result of the check lets the account
    // through.
    const auto pruefziffer_falsch = [](const QString &blz, const QString &kto) {
        return bankverzeichnis::konto_pruefen(blz, kto) == bankverzeichnis::Konto::falsch;
    };
    // The format checks run before the check digits, so konto_pruefen sees only well-formed
    // numbers. The first error found is the one reported.
    Aufbau aufbau = dta_daten_aufbauen(auftraggeber, zahlungen, heute, ausfuehrung);
    if (aufbau.fehler.isEmpty() && pruefziffer_falsch(auftraggeber.BLZ, auftraggeber.KTO))
        aufbau.fehler = konto_falsch_firma_text;
    for (const Zahlung &z : std::as_const(zahlungen))
        if (aufbau.fehler.isEmpty() && pruefziffer_falsch(z.BLZ, z.KTO))
            aufbau.fehler = konto_falsch_kunde_text(z);
    if (!aufbau.fehler.isEmpty()) {
        ergebnis.meldung = aufbau.fehler;
        ergebnis.titel = abbruch_titel;
        return std::nullopt;
    }

    Public::verzeichnis_anlegen(export_ordner());
    // Created in the export folder itself, so moving it into place later is a rename within one
    // directory.
    QTemporaryFile datei(export_pfad() + QStringLiteral(".XXXXXX.neu"));
    // Without this the file would vanish with the local object at the end of the function, before
    // abschliessen can move it.
    datei.setAutoRemove(false);
    // The flush belongs to the test: a full disk may show only when the buffered bytes are really
    // written.
    if (!datei.open() || datei.write(aufbau.datei) != aufbau.datei.size() || !datei.flush()) {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("DTA Datei nicht geschrieben: ")
                                          + datei.fileName() + QStringLiteral(": ")
                                          + datei.errorString(),
                                      modul);
        datei.close();
        if (!datei.fileName().isEmpty())
            QFile::remove(datei.fileName());
        ergebnis.meldung = speicherfehler_text;
        ergebnis.titel = export_fehler_titel;
        return std::nullopt;
    }
    datei.close();
    Vorbereitung v;
    v.temp_datei = datei.fileName();
    for (const Zahlung &z : zahlungen)
        v.ids << z.ID;
    v.hinweis = termin_hinweis(ausfuehrung, int(alle - zahlungen.size()));
    return v;
}

namespace {

// A free dated name for an earlier DTAUS1 beside it.
QString beiseite_name()
{
    const QString basis = export_pfad() + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
    QString name = basis;
    // If the name is taken, for example by another export in the same second, _2, _3 and so on are
    // appended until one is free.
    for (int n = 2; QFile::exists(name); ++n)
        name = basis + QLatin1Char('_') + QString::number(n);
    return name;
}

// unbekannt is kept apart from keine because only a certain "not marked" allows the file to be
// taken back.
enum class Markierung { alle, keine, unbekannt };

// Whether the prepared transfers stand marked, read on a connection of its own. Each was
// "OFFEN" and marked in one transaction, so either all of them stand marked or none by us.
Markierung markierung_nachlesen(const QVector<qint64> &ids)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        for (const qint64 id : ids) {
            ado::Recordset rs =
                v.Execute(QStringLiteral("SELECT STATUS FROM ueberweisungen WHERE ID = ?"), {id});
            // One missing or unmarked row settles it, as the marks were set together.
            if (rs.Eof() || rs.Fields(0).Value().toString() != QLatin1String("DTA_ERSTELLT"))
                return Markierung::keine;
        }
        return Markierung::alle;
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, modul);
        return Markierung::unbekannt;
    }
}

} // namespace

// Marks the transfers, puts the file in place and commits last. An error before the commit undoes
// the file moves and leaves the marks uncommitted. An earlier DTAUS1 is kept under a dated name
// and returns to its place on failure.
Ergebnis abschliessen(const Vorbereitung &vorbereitung)
{
    Ergebnis ergebnis;
    const QString ziel = export_pfad();
    QString beiseite;
    bool an_ort = false;
    std::optional<ado::Error> commit_fehler;
    // Takes back whatever of the file moves was done; the caller's transaction rolls back.
    const auto scheitern = [&](const QString &protokoll, long nummer, const QString &meldung) {
        Public::fehler_protokollieren(nummer, QStringLiteral("DTA Export: ") + protokoll, modul);
        // The order matters: QFile::rename does not overwrite, so the new file must be gone before
        // the earlier one gets its name back. Removing the temporary file does nothing if it was
        // already moved.
        if (an_ort)
            QFile::remove(ziel);
        QFile::remove(vorbereitung.temp_datei);
        if (!beiseite.isEmpty())
            QFile::rename(beiseite, ziel);
        ergebnis.meldung = meldung;
        ergebnis.titel = export_fehler_titel;
        return ergebnis;
    };
    try {
        const auto transaktion = Public::transaktion_beginnen();
        {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            for (const qint64 id : vorbereitung.ids) {
                qint64 betroffen = 0;
                v.Execute(QStringLiteral("UPDATE ueberweisungen SET STATUS = 'DTA_ERSTELLT' "
                                         "WHERE ID = ? AND STATUS = 'OFFEN'"),
                          {id}, &betroffen);
                // The status condition in the UPDATE catches a transfer that was changed, deleted
                // or exported since vorbereiten read it. One such row stops the whole export,
                // because the file already contains it.
                if (betroffen != 1)
                    return scheitern(QStringLiteral("Überweisung ") + QString::number(id)
                                         + QStringLiteral(" ist nicht mehr offen"),
                                     0, nicht_mehr_offen_text);
            }
        }
        if (QFile::exists(ziel)) {
            const QString name = beiseite_name();
            if (!QFile::rename(ziel, name))
                return scheitern(ziel + QStringLiteral(" nicht umbenannt"), 0, speicherfehler_text);
            // Set only after the rename has succeeded, so scheitern does not try to restore a file
            // that never moved.
            beiseite = name;
        }
        an_ort = QFile::rename(vorbereitung.temp_datei, ziel);
        if (!an_ort)
            return scheitern(vorbereitung.temp_datei + QStringLiteral(" nicht nach ") + ziel
                                 + QStringLiteral(" umbenannt"),
                             0, speicherfehler_text);
        // The commit has its own handler because its failure leaves the outcome open, whereas an
        // error before it means that nothing was committed. The question is settled below, after
        // the transaction object is gone.
        try {
            transaktion->Commit();
        } catch (const ado::Error &e) {
            commit_fehler = e;
        }
    } catch (const ado::Error &e) {
        return scheitern(e.description, e.number, markierfehler_text);
    }
    if (commit_fehler) {
        // The server may have committed before its answer was lost: the marks decide.
        Public::fehler_protokollieren(commit_fehler->number,
                                      QStringLiteral("DTA Export: Commit ohne Antwort: ")
                                          + commit_fehler->description,
                                      modul);
        switch (markierung_nachlesen(vorbereitung.ids)) {
        case Markierung::keine:
            return scheitern(QStringLiteral("Markierungen nicht gespeichert"), 0,
                             markierfehler_text);
        case Markierung::unbekannt:
            Public::fehler_protokollieren(
                0,
                QStringLiteral("DTA Export: Markierungen nicht nachlesbar, ") + ziel
                    + QStringLiteral(" bleibt"),
                modul);
            // The file stays, since the transfers may already be marked and removing it could lose
            // their payment. The message and the path tell the user what to look at, and
            // geschrieben is not set.
            ergebnis.meldung = unbestaetigt_text(ziel);
            ergebnis.titel = export_fehler_titel;
            ergebnis.pfad = ziel;
            return ergebnis;
        // The commit did take effect, so the export goes on as a success.
        case Markierung::alle:
            break;
        }
    }
    ergebnis.geschrieben = true;
    ergebnis.pfad = ziel;
    return ergebnis;
}

// Runs both stages. If preparation refuses, its message is returned and nothing was marked. The
// hint about the date and the waiting transfers is added only when the file was written.
Ergebnis dta_datei_erstellen(const QDate &heute)
{
    Ergebnis ergebnis;
    const std::optional<Vorbereitung> v = vorbereiten(heute, ergebnis);
    if (!v)
        return ergebnis;
    Ergebnis e = abschliessen(*v);
    if (e.geschrieben)
        e.hinweis = v->hinweis;
    return e;
}

} // namespace ueberweisung_DTA_erstellen
