/*
 * Changes document states by turning a rule into a single UPDATE whose WHERE clause carries the
 * rule's conditions, then judging the outcome by the number of rows hit. If no row was hit, the
 * document is read again to tell a missing one from one already in the target state or one that
 * refuses the change, and a message for the user is built. Line changes, the payment kind and the
 * payment of a delivery note use fixed statements but end in the same judgement. The Z count only
 * returns its number of rows. Booking steps pass their result to verlangen(), which turns a
 * failure into an exception.
 */
#include "main/documents/belegzustand.h"

#include "main/core/buchungslauf.h"
#include "main/core/verbindung.h"

#include <QRegularExpression>

namespace belegzustand {

namespace {

// These texts are both written to the database and compared exactly with what is read back, so a
// changed spelling would no longer match stored rows. regeln() copies them on its first call,
// which therefore must not happen while another file's statics are being initialised.
const QString offen_text = QStringLiteral("OFFEN");
const QString erstellt_text = QStringLiteral("ERSTELLT");
const QString storniert_text = QStringLiteral("STORNIERT");
const QString fertig_text = QStringLiteral("FERTIG");
const QString gebucht_text = QStringLiteral("GEBUCHT");
const QString mahnung_1_text = QStringLiteral("MAHNUNG_1");
const QString mahnung_2_text = QStringLiteral("MAHNUNG_2");

struct Tabelle
{
    QString name;
    QString nummer;
    bool rechnung = false;
};

// Quotes and orders share one table and differ only in the number column, so the kind decides
// which number is matched. `rechnung` marks the table for which the payment state and ZBON_Nr are
// read and tested.
Tabelle tabelle(Art art)
{
    switch (art) {
    case Art::rechnung:
        return {QStringLiteral("Rechnung"), QStringLiteral("Rechnung_Nr"), true};
    case Art::lieferschein:
        return {QStringLiteral("Lieferschein"), QStringLiteral("Lieferschein_Nr")};
    case Art::angebot:
        return {QStringLiteral("angebote_auftraege"), QStringLiteral("Angebot_Nr")};
    case Art::auftrag:
        return {QStringLiteral("angebote_auftraege"), QStringLiteral("Auftrag_Nr")};
    }
    return {};
}

// The state in which a document's lines may change.
QString offener_zustand(Art art)
{
    // ERSTELLT has two meanings: a quote or order can still be edited in it, while an invoice or
    // delivery note is closed by it.
    return art == Art::angebot || art == Art::auftrag ? erstellt_text : offen_text;
}

// "Status IN (?, ...)" for the states of `von`; "" stands for a head without a state.
QString status_bedingung(const QVector<QString> &von, QVariantList &werte)
{
    // Appends its values to `werte`, so it must be called when the list holds exactly the values
    // of the placeholders before it. The outer parentheses keep the OR from splitting the AND
    // conditions around it.
    QStringList teile;
    for (const QString &s : von) {
        teile << QStringLiteral("COALESCE(Status, '') = ?");
        werte << s;
    }
    return QStringLiteral("(") + teile.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// The pointer leads into the static table and stays valid. Each pair of kind and change occurs
// there once, so the first match is the only one; nullptr means the change does not exist for this
// kind.
const Regel *regel_von(Art art, Wechsel wechsel)
{
    for (const Regel &r : regeln())
        if (r.art == art && r.wechsel == wechsel)
            return &r;
    return nullptr;
}

// Column names cannot be bound as values and go into the SQL text itself, so a name that is no
// plain identifier, such as one with a space, counts as protected too. The state columns are
// matched in any case: "zbon_nr" is refused like "ZBON_Nr".
bool geschuetzte_spalte(const QString &spalte)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const char *s : {"Status", "Zahlung_Status", "ZBON_Nr", "Zahlung_Art"})
        if (spalte.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return true;
    return !name.match(spalte).hasMatch();
}

// Whether the document already is where the change leads.
bool schon_dort(const Regel &r, const Zustand &z)
{
    switch (r.wechsel) {
    case Wechsel::erstellen:
        // Paying an open invoice also sets ERSTELLT, so creating it afterwards ends here as
        // already done.
        return z.status == erstellt_text;
    case Wechsel::stornieren_offen:
        return z.status == storniert_text;
    case Wechsel::stornieren:
        // A created invoice keeps its Status when cancelled; only Zahlung_Status shows the
        // cancellation.
        return z.zahlung_status == storniert_text;
    case Wechsel::bezahlen:
        return z.zahlung_status == gebucht_text;
    case Wechsel::umwandeln:
        return z.status == fertig_text;
    case Wechsel::berechnen:
        // ERSTELLT does not prove that a delivery note was invoiced, so a miss is reported as a
        // refusal, which can name the existing invoice.
        return false;
    case Wechsel::mahnen_1:
        return z.zahlung_status == mahnung_1_text;
    case Wechsel::mahnen_2:
        return z.zahlung_status == mahnung_2_text;
    }
    return false;
}

// Follows the article used in bezeichnung(): "Die" gives "sie", "Das" gives "es", "Der" gives
// "er".
QString pronomen(Art art)
{
    switch (art) {
    case Art::rechnung:
        return QStringLiteral("sie");
    case Art::angebot:
        return QStringLiteral("es");
    case Art::lieferschein:
    case Art::auftrag:
        break;
    }
    return QStringLiteral("er");
}

// Why a change from this state is not allowed.
QString ablehnung(Art art, qint64 nummer, const Zustand &z, const Regel *r)
{
    // The first matching reason wins, so the order matters. An invoice that is both cancelled and
    // counted is reported as cancelled, and a counted one, which is also ERSTELLT, is reported
    // with its Z number.
    const QString beleg = bezeichnung(art, nummer);
    if (!z.vorhanden)
        return beleg + QStringLiteral(" wurde nicht gefunden; ") + pronomen(art)
            + QStringLiteral(" wurde vielleicht an einem anderen Arbeitsplatz gelöscht.");
    if (z.status == storniert_text || z.zahlung_status == storniert_text)
        return beleg + QStringLiteral(" ist storniert und wird nicht mehr geändert.");
    // Without a rule, as for line changes, an existing invoice number is not given as the reason.
    if (r && r->ohne_rechnung && z.rechnung_nr > 0)
        return beleg
            + QStringLiteral(" ist bereits mit der Rechnung Nr. %1 berechnet.").arg(z.rechnung_nr);
    if (z.status == fertig_text)
        return beleg
            + QStringLiteral(" wurde bereits in einen Verkauf umgewandelt und wird nicht mehr "
                             "geändert.");
    if (z.zbon_nr)
        return beleg
            + QStringLiteral(" ist mit dem Z-BON Nr. %1 abgerechnet und wird nicht mehr "
                             "geändert. Ein abgerechneter Beleg wird nur über seine Stornierung "
                             "korrigiert.")
                  .arg(*z.zbon_nr);
    if (z.status == erstellt_text && art != Art::angebot && art != Art::auftrag)
        return beleg
            + QStringLiteral(" ist bereits erstellt und wird nicht mehr geändert. Ein erstellter "
                             "Beleg wird nur über seine Stornierung korrigiert.");
    if (z.zahlung_status == gebucht_text)
        return beleg + QStringLiteral(" ist bereits bezahlt.");
    return beleg + QStringLiteral(" ist noch nicht erstellt.");
}

// Reads after the failed UPDATE, so `vorher` is the state found then. The message is filled for
// `schon` as well, because verlangen() may throw it. Without a rule there is no target state to
// compare, so an existing document always gives `abgelehnt`.
Ergebnis nicht_geschrieben(ado::Connection &v, Art art, qint64 nummer, qint64 mandant,
                           const Regel *r)
{
    Ergebnis e;
    e.vorher = lesen(v, art, nummer, mandant);
    if (!e.vorher.vorhanden)
        e.art = Ergebnis::Art::nicht_gefunden;
    else if (r && schon_dort(*r, e.vorher))
        e.art = Ergebnis::Art::schon;
    else
        e.art = Ergebnis::Art::abgelehnt;
    e.meldung = ablehnung(art, nummer, e.vorher, r);
    return e;
}

Ergebnis geaendert(qint64 zeilen, ado::Connection &v, Art art, qint64 nummer, qint64 mandant,
                   const Regel *r)
{
    // On success nothing is read: `vorher` keeps its defaults, with `vorhanden` false, and must
    // not be used.
    if (zeilen > 0) {
        Ergebnis e;
        e.art = Ergebnis::Art::ausgefuehrt;
        return e;
    }
    return nicht_geschrieben(v, art, nummer, mandant, r);
}

} // namespace

const QVector<Regel> &regeln()
{
    // The entries are positional and must follow the field order of Regel; the four flags are
    // ungezaehlt, nicht_storniert, unbezahlt, ohne_rechnung. An empty entry in the list of start
    // states means a head without a state, but as a target it means "leave unchanged". Only
    // stornieren_offen demands an uncounted invoice, so a created one can still be cancelled after
    // its Z closing.
    static const QVector<Regel> r = {
        {Art::rechnung, Wechsel::erstellen, {offen_text, {}}, erstellt_text, {}, false, true},
        {Art::lieferschein, Wechsel::erstellen, {offen_text, {}}, erstellt_text, {}},
        {Art::rechnung,
         Wechsel::stornieren_offen,
         {offen_text, {}},
         storniert_text,
         storniert_text,
         true,
         true},
        {Art::rechnung, Wechsel::stornieren, {erstellt_text}, {}, storniert_text, false, true},
        {Art::rechnung,
         Wechsel::bezahlen,
         {offen_text, {}, erstellt_text},
         erstellt_text,
         gebucht_text,
         false,
         true,
         true},
        {Art::angebot, Wechsel::umwandeln, {erstellt_text}, fertig_text, {}},
        {Art::auftrag, Wechsel::umwandeln, {erstellt_text}, fertig_text, {}},
        {Art::lieferschein,
         Wechsel::berechnen,
         {offen_text, {}, erstellt_text},
         erstellt_text,
         {},
         false,
         false,
         false,
         true},
        {Art::rechnung,
         Wechsel::mahnen_1,
         {offen_text, {}, erstellt_text},
         {},
         mahnung_1_text,
         false,
         true,
         true},
        {Art::rechnung,
         Wechsel::mahnen_2,
         {offen_text, {}, erstellt_text},
         {},
         mahnung_2_text,
         false,
         true,
         true},
    };
    return r;
}

QString bezeichnung(Art art, qint64 nummer)
{
    switch (art) {
    case Art::rechnung:
        return QStringLiteral("Die Rechnung Nr. %1").arg(nummer);
    case Art::lieferschein:
        return QStringLiteral("Der Lieferschein Nr. %1").arg(nummer);
    case Art::angebot:
        return QStringLiteral("Das Angebot Nr. %1").arg(nummer);
    case Art::auftrag:
        return QStringLiteral("Der Auftrag Nr. %1").arg(nummer);
    }
    return {};
}

Zustand lesen(ado::Connection &v, Art art, qint64 nummer, qint64 mandant)
{
    // `spalten` brings its own leading comma, so a quote reads just "SELECT Status FROM
    // angebote_auftraege". Field 1 is Zahlung_Status for an invoice but Rechnung_Nr for a delivery
    // note.
    const Tabelle t = tabelle(art);
    QString spalten;
    if (t.rechnung)
        spalten = QStringLiteral(", Zahlung_Status, ZBON_Nr");
    else if (art == Art::lieferschein)
        spalten = QStringLiteral(", Rechnung_Nr");
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT Status%1 FROM %2 WHERE %3 = ? AND Mandant_ID = ?")
                      .arg(spalten, t.name, t.nummer),
                  {nummer, mandant});
    Zustand z;
    if (rs.Eof())
        return z;
    z.vorhanden = true;
    z.status = rs.Fields(0).Value().toString().trimmed();
    if (t.rechnung) {
        z.zahlung_status = rs.Fields(1).Value().toString().trimmed();
        // NULL has to stay an empty optional: converted to a number it would be 0 and the invoice
        // would look counted.
        if (!rs.Fields(2).Value().isNull())
            z.zbon_nr = rs.Fields(2).Value().toLongLong();
    } else if (art == Art::lieferschein) {
        z.rechnung_nr = rs.Fields(1).Value().toLongLong();
    }
    const QString offen = offener_zustand(art);
    // A missing state counts as open only where the open state is OFFEN; a quote or order without
    // one is not open.
    z.offen = (z.status == offen || (z.status.isEmpty() && offen == offen_text)) && !z.zbon_nr
        && z.zahlung_status != storniert_text;
    return z;
}

Ergebnis wechseln(ado::Connection &v, Art art, qint64 nummer, qint64 mandant, Wechsel wechsel,
                  const Zusatz &zusatz)
{
    const Regel *r = regel_von(art, wechsel);
    // An unknown pair, such as stornieren for a delivery note, is an error of the calling code and
    // not a refusal for the user, so it throws before any SQL runs.
    if (!r)
        throw ado::Error(ado::hr::Fail,
                         bezeichnung(art, nummer)
                             + QStringLiteral(": dieser Zustandswechsel ist nicht vorgesehen"),
                         QStringLiteral("Belegzustand"));
    const Tabelle t = tabelle(art);
    QStringList setzen;
    QVariantList werte;
    // An empty target leaves the column out, as stornieren does with Status. Every rule names at
    // least one target, so the SET list is never empty.
    if (!r->nach.isEmpty()) {
        setzen << QStringLiteral("Status = ?");
        werte << r->nach;
    }
    if (!r->zahlung_nach.isEmpty()) {
        setzen << QStringLiteral("Zahlung_Status = ?");
        werte << r->zahlung_nach;
    }
    for (const auto &[spalte, wert] : zusatz) {
        if (geschuetzte_spalte(spalte))
            throw ado::Error(
                ado::hr::Fail,
                QStringLiteral("Spalte %1 wird nur vom Belegzustand geschrieben").arg(spalte),
                QStringLiteral("Belegzustand"));
        setzen << spalte + QStringLiteral(" = ?");
        werte << wert;
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND Mandant_ID = ? AND ")
                      .arg(t.name, setzen.join(QStringLiteral(", ")), t.nummer);
    // Values are bound by position: SET values first, then number and company, then the states.
    // Converting quote 8 of company 1 binds FERTIG, 8, 1, ERSTELLT.
    werte << nummer << mandant;
    sql += status_bedingung(r->von, werte);
    if (r->ohne_rechnung)
        sql += QStringLiteral(" AND COALESCE(Rechnung_Nr, 0) = 0");
    if (t.rechnung) {
        if (r->ungezaehlt)
            sql += QStringLiteral(" AND ZBON_Nr IS NULL");
        if (r->nicht_storniert) {
            // COALESCE is needed because NULL <> 'STORNIERT' is not true in SQL, and an invoice
            // without a payment state would never match.
            sql += QStringLiteral(" AND COALESCE(Zahlung_Status, '') <> ?");
            werte << storniert_text;
        }
        if (r->unbezahlt) {
            sql += QStringLiteral(" AND COALESCE(Zahlung_Status, '') <> ?");
            werte << gebucht_text;
        }
    }
    qint64 zeilen = 0;
    v.Execute(sql, werte, &zeilen);
    return geaendert(zeilen, v, art, nummer, mandant, r);
}

Ergebnis zeilen_aendern(ado::Connection &v, Art art, qint64 nummer, qint64 mandant)
{
    const Tabelle t = tabelle(art);
    const QString offen = offener_zustand(art);
    QVariantList werte {nummer, mandant};
    // Setting Status to itself keeps the value but makes the statement a write, which is what
    // takes the lock. The row count must cover matched rows: a count of changed rows would be 0
    // here and an open document would be refused.
    QString sql =
        QStringLiteral("UPDATE %1 SET Status = Status WHERE %2 = ? AND Mandant_ID = ? AND ")
            .arg(t.name, t.nummer)
        + status_bedingung(
            offen == offen_text ? QVector<QString> {offen, {}} : QVector<QString> {offen}, werte);
    if (t.rechnung) {
        sql += QStringLiteral(" AND ZBON_Nr IS NULL AND COALESCE(Zahlung_Status, '') <> ?");
        werte << storniert_text;
    }
    qint64 zeilen = 0;
    v.Execute(sql, werte, &zeilen);
    return geaendert(zeilen, v, art, nummer, mandant, nullptr);
}

Ergebnis zahlungsart_setzen(ado::Connection &v, qint64 nummer, qint64 mandant,
                            const QString &zahlung_art)
{
    qint64 zeilen = 0;
    // wechseln() refuses Zahlung_Art as an extra column, so an invoice's kind is written here
    // under the conditions for an open invoice. The text is trimmed first and then cut to 20
    // characters.
    v.Execute(QStringLiteral("UPDATE Rechnung SET Zahlung_Art = ? WHERE Rechnung_Nr = ? AND "
                             "Mandant_ID = ? AND (COALESCE(Status, '') = ? OR COALESCE(Status, "
                             "'') = '') AND ZBON_Nr IS NULL AND COALESCE(Zahlung_Status, '') <> ?"),
              {zahlung_art.trimmed().left(20), nummer, mandant, offen_text, storniert_text},
              &zeilen);
    return geaendert(zeilen, v, Art::rechnung, nummer, mandant, nullptr);
}

Ergebnis lieferschein_bezahlen(ado::Connection &v, qint64 nummer, qint64 mandant,
                               qint64 rechnung_nr, const QString &zahlung_art)
{
    qint64 zeilen = 0;
    // The note must name this very invoice, so another invoice's payment cannot mark it. A note
    // already GEBUCHT matches no row and, with no rule passed, comes back as `abgelehnt`, not as
    // `schon`.
    v.Execute(
        QStringLiteral("UPDATE Lieferschein SET Zahlung_Status = ?, Zahlung_Art = ? WHERE "
                       "Lieferschein_Nr = ? AND Mandant_ID = ? AND Rechnung_Nr = ? AND "
                       "TRIM(COALESCE(Zahlung_Status, '')) <> ?"),
        {gebucht_text, zahlung_art.trimmed().left(20), nummer, mandant, rechnung_nr, gebucht_text},
        &zeilen);
    return geaendert(zeilen, v, Art::lieferschein, nummer, mandant, nullptr);
}

qint64 zaehlen(ado::Connection &v, qint64 mandant, qint64 zbon_nr, std::optional<qint64> bis_nummer,
               const QDateTime &bis_zeit)
{
    // Invoices that already carry a Z number are passed over, so repeating a closing marks only
    // those created since. Zahlung_Status is not tested: a created invoice cancelled later is
    // still counted, while one cancelled when open is STORNIERT and is not.
    QString sql = QStringLiteral("UPDATE Rechnung SET ZBON_Nr = ? WHERE Mandant_ID = ? AND Status "
                                 "= ? AND ZBON_Nr IS NULL");
    QVariantList werte {zbon_nr, mandant, erstellt_text};
    // The number limit is inclusive and the time limit exclusive: with 100, invoice 100 is marked,
    // but one dated exactly `bis_zeit` is not. If both are given, both must hold.
    if (bis_nummer) {
        sql += QStringLiteral(" AND Rechnung_Nr <= ?");
        werte << *bis_nummer;
    }
    if (bis_zeit.isValid()) {
        sql += QStringLiteral(" AND Rechnung_Datum < ?");
        werte << bis_zeit;
    }
    qint64 zeilen = 0;
    v.Execute(sql, werte, &zeilen);
    return zeilen;
}

void verlangen(const Ergebnis &e, bool schon_erlaubt)
{
    // By default `schon` throws as well; a step that may be repeated has to pass `schon_erlaubt`.
    if (e.ok() || (schon_erlaubt && e.art == Ergebnis::Art::schon))
        return;
    throw Public::Buchungsabbruch {e.meldung};
}

} // namespace belegzustand
