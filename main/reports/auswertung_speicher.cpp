/*
 * Turns the filter settings of an own query into a line-based text and back, and keeps such texts
 * in pairs as rows of the table Abfragen. For saving, text() builds one string per filter and
 * speichern() writes both into a row; for starting, laden() fetches a row and has lesen() rebuild
 * the filters. Both directions run over the same field table, so they agree on the names.
 * speichern() does not check the name itself, so name_pruefen() belongs before it. Database calls
 * open their own connection and share no state.
 */
#include "main/core/verbindung.h"
#include "main/reports/auswertung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

#include <QUrl>

namespace auswertung::gespeichert {

namespace {

// First line of a stored text and the test by which lesen() recognises its own format. Changing it
// makes rows already stored unreadable, and laden() then answers with a message.
const QString kennung = QStringLiteral("vexa-auswertung 1");

// The text fields of a filter by their stored names.
const std::vector<std::pair<const char *, QString Filter::*>> &textfelder()
{
    // The names are part of the stored format: after a rename, lesen() meets the old name as
    // unknown and refuses the row. A new text field of Filter needs an entry here, or it comes
    // back with its default.
    static const std::vector<std::pair<const char *, QString Filter::*>> f = {
        {"zahlung_status", &Filter::zahlung_status},
        {"rechnung_status", &Filter::rechnung_status},
        {"verkaufsart", &Filter::verkaufsart},
        {"datum", &Filter::datum},
        {"von_stunde", &Filter::von_stunde},
        {"von_minute", &Filter::von_minute},
        {"bis_stunde", &Filter::bis_stunde},
        {"bis_minute", &Filter::bis_minute},
        {"kunde_spalte", &Filter::kunde_spalte},
        {"kunde_operator", &Filter::kunde_operator},
        {"kunde_text", &Filter::kunde_text},
        {"kontakt_spalte", &Filter::kontakt_spalte},
        {"kontakt_operator", &Filter::kontakt_operator},
        {"kontakt_text", &Filter::kontakt_text},
        {"stadtteil_operator", &Filter::stadtteil_operator},
        {"stadtteil_text", &Filter::stadtteil_text},
        {"land_operator", &Filter::land_operator},
        {"land_text", &Filter::land_text},
        {"plz_operator", &Filter::plz_operator},
        {"plz_text", &Filter::plz_text},
        {"ort_operator", &Filter::ort_operator},
        {"ort_text", &Filter::ort_text},
        {"mitarbeiter", &Filter::mitarbeiter},
        {"arbeitsplatz", &Filter::arbeitsplatz},
        {"artikelbezeichnung", &Filter::artikelbezeichnung},
        {"ean", &Filter::ean},
        {"artikel_nr", &Filter::artikel_nr},
        {"lagerort", &Filter::lagerort},
        {"vk_brutto", &Filter::vk_brutto},
        {"kategorie", &Filter::kategorie},
        {"sortierung", &Filter::sortierung}};
    return f;
}

QString kodiert(const QString &wert)
{
    // Encoding keeps line breaks and "=" in user text from being taken for structure: "a=b"
    // becomes "a%3Db". Only ASCII is left ("ä" becomes "%C3%A4"), so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(wert));
}

void ausfuehren(const QString &sql, const QVariantList &werte)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    v.Execute(sql, werte);
}

} // namespace

QString text(const Filter &eingabe, const QDateTime &jetzt)
{
    Filter f = eingabe;
    // A preset is stored as the days it meant when the pair was built.
    const QDate heute = jetzt.date();
    // Replaces a preset by whole days, 00:00 to 23:59. The change of datum matters as much as the
    // dates: with the preset left in, the period would count from the day the query is started.
    const auto fest = [&f](QDate von, QDate bis) {
        f.datum = QStringLiteral("von Datum bis Datum");
        f.von_tag = von;
        f.bis_tag = bis;
        f.von_stunde = f.von_minute = QStringLiteral("00");
        f.bis_stunde = QStringLiteral("23");
        f.bis_minute = QStringLiteral("59");
    };
    // On 14 June "letzte 30 Tage" loses 7 characters in front and 5 behind, leaving 30, and gives
    // 15 May to 14 June. "ALLE" and an explicit period match no branch and stay as they are.
    if (f.datum == QLatin1String("Heute"))
        fest(heute, heute);
    else if (f.datum == QLatin1String("Gestern"))
        fest(heute.addDays(-1), heute.addDays(-1));
    else if (f.datum.startsWith(QLatin1String("letzte "))
             && f.datum.endsWith(QLatin1String(" Tage")))
        fest(heute.addDays(-f.datum.mid(7).chopped(5).toInt()), heute);
    QStringList zeilen {kennung};
    for (const auto &[name, feld] : textfelder())
        zeilen << QLatin1String(name) + QLatin1Char('=') + kodiert(f.*feld);
    // These values need no encoding, since ISO dates and numbers contain neither "=" nor a line
    // break. An unset date is written as empty and read back as an invalid date.
    zeilen << QStringLiteral("von_tag=") + f.von_tag.toString(Qt::ISODate)
           << QStringLiteral("bis_tag=") + f.bis_tag.toString(Qt::ISODate)
           << QStringLiteral("mitarbeiter_id=") + QString::number(f.mitarbeiter_id)
           << QStringLiteral("kategorie_nr=") + QString::number(f.kategorie_nr)
           << QStringLiteral("absteigend=")
            + (f.absteigend ? QStringLiteral("1") : QStringLiteral("0"));
    // No line break at the end: lesen() would see an empty line without "=" and refuse the text.
    return zeilen.join(QLatin1Char('\n'));
}

std::optional<Filter> lesen(const QString &text)
{
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    // An empty text splits into one empty line, so it fails at the comparison.
    if (zeilen.isEmpty() || zeilen.front() != kennung)
        return std::nullopt;
    // Starts from the defaults, so a field the text does not mention keeps its default instead of
    // causing a refusal.
    Filter f;
    for (const QString &zeile : zeilen.mid(1)) {
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        if (gleich < 0)
            return std::nullopt;
        const QString name = zeile.left(gleich);
        const QString wert = zeile.mid(gleich + 1);
        // Remembers a hit in the field table, because the chain below handles only the fields that
        // are not text and would otherwise refuse a text field as unknown.
        bool bekannt = false;
        for (const auto &[n, feld] : textfelder()) {
            if (name == QLatin1String(n)) {
                f.*feld = QUrl::fromPercentEncoding(wert.toLatin1());
                bekannt = true;
            }
        }
        if (name == QLatin1String("von_tag"))
            f.von_tag = QDate::fromString(wert, Qt::ISODate);
        else if (name == QLatin1String("bis_tag"))
            f.bis_tag = QDate::fromString(wert, Qt::ISODate);
        else if (name == QLatin1String("mitarbeiter_id"))
            f.mitarbeiter_id = wert.toLongLong();
        else if (name == QLatin1String("kategorie_nr"))
            f.kategorie_nr = wert.toInt();
        else if (name == QLatin1String("absteigend"))
            f.absteigend = wert == QLatin1String("1");
        else if (!bekannt)
            return std::nullopt;
    }
    return f;
}

std::optional<Meldung> name_pruefen(const QString &name)
{
    // Blanks alone count as empty, but the length is taken untrimmed, so surrounding blanks use up
    // the 50 characters.
    if (name.trimmed().isEmpty() || name.size() > 50)
        return Meldung {QStringLiteral("Bitte geben Sie einen Namen mit 1 bis 50 Zeichen ein."),
                        QStringLiteral("Abfrage - speichern")};
    return std::nullopt;
}

QStringList namen()
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT Name FROM Abfragen ORDER BY Name"));
    QStringList n;
    for (; !rs.Eof(); rs.MoveNext())
        n << rs.Fields(0).Value().toString();
    return n;
}

void speichern(const QString &name, const QString &typ, const QString &filter1,
               const QString &filter2)
{
    // The second filter goes into SQL_Anweisung1_Summe, not SQL_Anweisung2; laden() reads the same
    // two columns, so both statements must change together. Nothing here looks for an existing row
    // with that name.
    ausfuehren(QStringLiteral("INSERT INTO Abfragen (Name, Box, Typ, SQL_Anweisung1, "
                              "SQL_Anweisung2, SQL_Anweisung1_Summe, SQL_Anweisung2_Summe) VALUES "
                              "(?, ?, ?, ?, ?, ?, ?)"),
               {name, box, typ, filter1, QString(), filter2, QString()});
}

std::variant<std::pair<Filter, std::optional<Filter>>, Meldung> laden(const QString &name)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    // Several rows can share a name; the one with the lowest timestamp1 is used.
    ado::Recordset rs = v.Execute(
        QStringLiteral("SELECT SQL_Anweisung1, SQL_Anweisung1_Summe FROM Abfragen WHERE Name = ? "
                       "ORDER BY timestamp1"),
        {name});
    const QString titel = QStringLiteral("Auswertung - gespeicherte Abfrage");
    if (rs.Eof())
        return Meldung {QStringLiteral("Es gibt keine gespeicherte Abfrage mit dem Namen „") + name
                            + QStringLiteral("“."),
                        titel};
    const std::optional<Filter> erste = lesen(rs.Fields(0).Value().toString());
    const QString zweite_text = rs.Fields(1).Value().toString();
    const std::optional<Filter> zweite = lesen(zweite_text);
    // lesen() gives none both for an empty and for an unreadable text, so the raw text decides:
    // empty means there is no second query, anything else unreadable refuses the whole pair rather
    // than starting half of it.
    if (!erste || (!zweite_text.isEmpty() && !zweite))
        return Meldung {QStringLiteral("Die gespeicherte Abfrage „") + name
                            + QStringLiteral("“ stammt aus einer älteren Version und kann nicht "
                                             "gestartet werden. Bitte erstellen Sie sie neu."),
                        titel};
    return std::pair {*erste, zweite};
}

void loeschen(const QString &name)
{
    // A name without rows is no error here; the statement then simply deletes nothing.
    ausfuehren(QStringLiteral("DELETE FROM Abfragen WHERE Name = ?"), {name});
}

} // namespace auswertung::gespeichert
