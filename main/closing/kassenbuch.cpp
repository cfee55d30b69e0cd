/*
 * Keeps one table per company in which every row carries its month, its year and an open or closed
 * status. A month counts as open as long as it has an open row: the opening balance or the
 * carry-over creates the first one, eintrag_speichern adds rows only beside an open one, and
 * monat_abschliessen closes them all and starts the next month. Writing functions check their
 * input first, re-read the state they depend on inside the transaction or booking run, and report
 * refusals as an Ergebnis. The yearly evaluation at the end only reads and goes by booking date
 * instead of the month columns.
 */
#include "main/closing/kassenbuch.h"

#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/people/eingriffsprotokoll.h"
#include "platform/ado/connection.h"

namespace kassenbuch {

namespace {

// The name under which errors are logged and entries are booked.
const QString kassenbuch_modul = QStringLiteral("Kassenbuch");

// Common ending of the catch blocks: `was` and the database's description go to the log only,
// while the user gets the general text that nothing was saved.
Ergebnis fehlgeschlagen(const ado::Error &fehler, const QString &was)
{
    Public::fehler_protokollieren(fehler.number, was + QStringLiteral(": ") + fehler.description,
                                  kassenbuch_modul);
    return {false, nicht_gespeichert};
}

// Null and unreadable values count as 0. The sums need this, because SUM over no rows yields null
// and not 0.
text::Currency kassen_geld(const QVariant &wert)
{
    return text::Currency::fromVariant(wert).value_or(text::Currency());
}

// Writes the first row of a month, dated the 1st with the present time of day. It is stored as
// open, and that is what makes the month accept entries in eintrag_speichern. The balance goes
// into the income column even when negative, so bestand includes it without a special case. The
// caller must pass a valid month and year and commit the transaction.
void uebertrag_schreiben(ado::Connection &v, qint64 mandant, int monat, int jahr,
                         text::Currency betrag)
{
    v.Execute(QStringLiteral("INSERT INTO ") + tabelle(mandant)
                  + QStringLiteral(" (Buchungstag, Beleg_Nr, Geschäftsvorfall, Beleg_Art, "
                                   "Einnahme_in_Kasse, Ausgabe_durch_Kasse, MwST_Satz, "
                                   "Umsatzsteuer, STATUS, Monat, Jahr) VALUES (?, '', ?, ?, ?, 0, "
                                   "0, 0, ?, ?, ?)"),
              {QDateTime(QDate(jahr, monat, 1), uhr::zeit()), uebertrag_geschaeftsvorfall,
               uebertrag_beleg_art, betrag.rounded(2).toVariant(), offen, Public::monat_name(monat),
               QString::number(jahr)});
}

// Turns a month name into 1..12, ignoring case and surrounding blanks, or 0 when no name matches.
// Callers convert the number back with monat_name, so queries and rows use one spelling whatever
// was passed in.
int monatsnummer(const QString &name)
{
    for (int i = 1; i <= 12; ++i)
        if (Public::monat_name(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

} // namespace

QString nur_aktueller_zeitraum()
{
    return QStringLiteral("Neue Einträge können nur im aktuellen (noch nicht abgeschlossenem) "
                          "Kassenbuch Zeitraum erstellt werden. Nicht möglich sind Eingaben in "
                          "der Vergangenheit und auch keine in der Zukunft.\r\rBitte wechseln Sie "
                          "zuerst den angezeigten Monat in den wo die letzten Eingaben gemacht "
                          "wurden.");
}

QString tabelle(qint64 mandant)
{
    return QStringLiteral("Kassenbuch") + QString::number(mandant);
}

// Adds up open and closed rows alike, so closing a month does not change its balance. A carry-over
// of 120, further income of 500 and payments of 80 give 540. A month without rows gives 0. The
// name and year must be spelled as stored, since both are compared as text.
text::Currency bestand(qint64 mandant, const QString &monat, const QString &jahr)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs =
        v.Execute(QStringLiteral("SELECT SUM(Einnahme_in_Kasse), "
                                 "SUM(Ausgabe_durch_Kasse) FROM ")
                      + tabelle(mandant) + QStringLiteral(" WHERE Monat = ? AND Jahr = ?"),
                  {monat, jahr});
    return kassen_geld(rs.Fields(0).Value()) - kassen_geld(rs.Fields(1).Value());
}

bool leer(qint64 mandant)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    return v.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle(mandant))
               .Fields(0)
               .Value()
               .toLongLong()
        == 0;
}

Ergebnis anfangsbestand_eintragen(qint64 mandant, int monat, int jahr, text::Currency betrag)
{
    // Checked before any database work: uebertrag_schreiben builds a QDate from these numbers, and
    // an invalid month would give an invalid date.
    if (monat < 1 || monat > 12 || jahr < 1000)
        return {false, kein_zeitraum};
    try {
        // Begun before leer reads, so that the check for an empty book and the insert belong to
        // one transaction.
        std::unique_ptr<ado::Transaktion> t = Public::transaktion_beginnen();
        if (!leer(mandant))
            return {false, nur_aktueller_zeitraum()};
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        uebertrag_schreiben(v, mandant, monat, jahr, betrag);
        t->Commit();
        return {true, {}};
    } catch (const ado::Error &fehler) {
        return fehlgeschlagen(fehler, QStringLiteral("Anfangsbestand nicht gespeichert"));
    }
}

Ergebnis monat_abschliessen(qint64 mandant, const QString &monat, const QString &jahr)
{
    // A year that is not a number becomes 0 through toInt and is refused together with years below
    // 1000.
    const int nummer = monatsnummer(monat);
    const int jahreszahl = jahr.trimmed().toInt();
    if (nummer == 0 || jahreszahl < 1000)
        return {false, kein_zeitraum};
    try {
        std::unique_ptr<ado::Transaktion> t = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        const QString name = Public::monat_name(nummer), jahrtext = QString::number(jahreszahl);
        // The number of rows the UPDATE changed decides whether there was anything to close. The
        // status in its WHERE lets one closing win: a second one finds no open rows, changes 0 and
        // stops before a carry-over is written.
        qint64 geaendert = 0;
        v.Execute(QStringLiteral("UPDATE ") + tabelle(mandant)
                      + QStringLiteral(" SET STATUS = ? WHERE Monat = ? AND Jahr = ? AND STATUS = "
                                       "?"),
                  {abgeschlossen, name, jahrtext, offen}, &geaendert);
        // Already closed (here or at another workstation): nothing is carried twice.
        if (geaendert == 0)
            return {false, monat_nicht_offen};
        // The balance as the entries stand now, inside the transaction.
        const text::Currency saldo = bestand(mandant, name, jahrtext);
        // addMonths also turns the year: closing December 2024 puts the carry-over into January
        // 2025.
        const QDate folgend = QDate(jahreszahl, nummer, 1).addMonths(1);
        uebertrag_schreiben(v, mandant, folgend.month(), folgend.year(), saldo);
        // Reached only when the closed rows and the carry-over are both written; either one alone
        // would break the chain of balances.
        t->Commit();
        return {true, {}};
    } catch (const ado::Error &fehler) {
        return fehlgeschlagen(fehler, QStringLiteral("Monatsabschluss nicht gespeichert"));
    }
}

QString text_zu_lang(const QString &feld, qsizetype laenge, int erlaubt)
{
    return QStringLiteral("Der Text im Feld \"") + feld + QStringLiteral("\" ist ")
        + QString::number(laenge) + QStringLiteral(" Zeichen lang; das Kassenbuch nimmt höchstens ")
        + QString::number(erlaubt) + QStringLiteral(" Zeichen auf. Bitte kürzen Sie ihn.");
}

Ergebnis eintrag_speichern(qint64 mandant, const QString &monat, const QString &jahr,
                           const Eintrag &e)
{
    const int nummer = monatsnummer(monat);
    const int jahreszahl = jahr.trimmed().toInt();
    if (nummer == 0 || jahreszahl < 1000)
        return {false, kein_zeitraum};
    // Each text with its column name for the message and its limit. The lengths are checked before
    // the booking run starts, so a refusal leaves nothing behind. Exactly 50 characters in
    // Beleg_Nr still pass, 51 do not.
    const std::tuple<const char *, const QString *, int> texte[] = {
        {"Beleg_Nr", &e.beleg_nr, beleg_nr_laenge},
        {"Geschäftsvorfall", &e.geschaeftsvorfall, text_laenge},
        {"Beleg_Art", &e.beleg_art, text_laenge},
    };
    for (const auto &[feld, wert, erlaubt] : texte)
        if (wert->size() > erlaubt)
            return {false, text_zu_lang(QString::fromUtf8(feld), wert->size(), erlaubt)};
    const QString name = Public::monat_name(nummer), jahrtext = QString::number(jahreszahl);
    // In the booking run under the window's key: a retry after a lost commit answer finds the
    // entry stored and does not write it twice.
    const Public::Buchungslauf l =
        Public::buchung_ausfuehren(e.schluessel, kassenbuch_modul, [&](ado::Connection &v) {
            // Asked inside the booking run, because another workstation may have closed the month
            // since the window showed it. One open row is enough. A month without rows is refused
            // too, so an empty book needs its opening balance first.
            const bool monat_ist_offen =
                v.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle(mandant)
                              + QStringLiteral(" WHERE Monat = ? AND Jahr = ? AND STATUS = ?"),
                          {name, jahrtext, offen})
                    .Fields(0)
                    .Value()
                    .toLongLong()
                > 0;
            if (!monat_ist_offen)
                throw Public::Buchungsabbruch {nur_aktueller_zeitraum()};
            // Amounts and tax are rounded to two places, the tax rate is stored as given. The row
            // takes the status open and the month's normalised name, the values by which bestand
            // and monat_abschliessen find it.
            v.Execute(QStringLiteral("INSERT INTO ") + tabelle(mandant)
                          + QStringLiteral(" (Buchungstag, Beleg_Nr, Geschäftsvorfall, Beleg_Art, "
                                           "Einnahme_in_Kasse, Ausgabe_durch_Kasse, MwST_Satz, "
                                           "Umsatzsteuer, STATUS, Monat, Jahr) VALUES (?, ?, ?, "
                                           "?, ?, ?, ?, ?, ?, ?, ?)"),
                      {e.buchungstag, e.beleg_nr, e.geschaeftsvorfall, e.beleg_art,
                       e.einnahme.rounded(2).toVariant(), e.ausgabe.rounded(2).toVariant(),
                       e.mwst_satz.toVariant(), e.umsatzsteuer.rounded(2).toVariant(), offen, name,
                       jahrtext});
            Public::Buchungsbeleg b;
            b.mandant = mandant;
            return b;
        });
    switch (l.ausgang) {
    case Public::Buchungsausgang::gebucht:
        return {true, {}};
    case Public::Buchungsausgang::schon_gebucht:
        // Stored by the try whose answer was lost: as it stood then, not as it stands now.
        return {true, eintrag_schon_gespeichert};
    // The third value sets `unbekannt`, which tells the window to keep the entry's key for the
    // next try. A new key would let an entry that was in fact stored be booked a second time.
    case Public::Buchungsausgang::unbekannt:
        return {false, eintrag_ausgang_unbekannt, true};
    case Public::Buchungsausgang::nicht_gebucht:
        break;
    }
    // A message from the booking run itself takes precedence; without one the user gets the
    // general text together with the cause.
    return {false,
            l.meldung.isEmpty() ? Public::meldung_mit_ursache(nicht_gespeichert, l.ursache)
                                : l.meldung};
}

namespace {

// `loeschen` false: only what eintrag_loeschen would answer, nothing deleted or logged.
Ergebnis eintrag_loeschen_oder_pruefen(qint64 mandant, qint64 id, bool loeschen)
{
    // Check and deletion share this one path, so their answers follow the same rules. The order
    // matters: closed rows are refused first, then carry-overs, then rows of a Z closing, and only
    // what passes all three is logged and deleted.
    try {
        std::unique_ptr<ado::Transaktion> t = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        QString lesen = QStringLiteral("SELECT STATUS, Geschäftsvorfall, Beleg_Art, Beleg_Nr, "
                                       "Einnahme_in_Kasse, Ausgabe_durch_Kasse, Umsatzsteuer, "
                                       "MwST_Satz, Monat, Jahr FROM ")
            + tabelle(mandant) + QStringLiteral(" WHERE ID = ?");
        // On MySQL the row stays locked until the transaction ends, so no other workstation can
        // close or change it between this read and the DELETE.
        if (Public::ist_mysql())
            lesen += QStringLiteral(" FOR UPDATE");
        ado::Recordset rs = v.Execute(lesen, {id});
        // A row that no longer exists gets the same answer as a closed one.
        if (rs.Eof()
            || rs.Fields(0).Value().toString().trimmed().compare(offen, Qt::CaseInsensitive) != 0)
            return {false, eintrag_abgeschlossen};
        const QString vorfall = rs.Fields(1).Value().toString();
        const QString beleg = rs.Fields(3).Value().toString();
        const text::Currency einnahme = kassen_geld(rs.Fields(4).Value());
        const text::Currency ausgabe = kassen_geld(rs.Fields(5).Value());
        // A carry-over is the balance its closed month ended with: without it the open month's
        // balance would drop by that much. Before any month is closed it can only be the typed
        // opening balance, which may be typed again.
        if (vorfall == uebertrag_geschaeftsvorfall
            && rs.Fields(2).Value().toString() == uebertrag_beleg_art
            && v.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle(mandant)
                             + QStringLiteral(" WHERE STATUS = ?"),
                         {abgeschlossen})
                    .Fields(0)
                    .Value()
                    .toLongLong()
                > 0)
            return {false, uebertrag_bleibt};
        // Such a row is recognised by its two texts alone, which must match exactly. The refusal
        // carries a prepared counter-entry; nothing is written here, and the window saves it
        // through eintrag_speichern if the user agrees.
        if (vorfall == zbon_geschaeftsvorfall
            && rs.Fields(2).Value().toString() == zbon_beleg_art) {
            // The same cash the other way round, as income or expense by its sign.
            Eintrag g;
            g.buchungstag = uhr::jetzt();
            // The cut keeps the text within text_laenge: 22 characters of wording, at most 50 of
            // the receipt number, and 19 for the bracketed text make 91 of the 100 allowed.
            g.geschaeftsvorfall = QStringLiteral("Gegenbuchung zu Beleg ") + beleg.left(50)
                + QStringLiteral(" (") + vorfall + QLatin1Char(')');
            // The prefix makes this text differ from zbon_beleg_art, so the saved counter-entry is
            // not itself taken for a row of a Z closing.
            g.beleg_art = QStringLiteral("Korrektur ") + zbon_beleg_art;
            // Income of 100 gives a balance of 100 and thus an expense of 100; a row with an
            // expense of 20 gives -20 and thus an income of 20. Either way both rows together add
            // up to 0.
            const text::Currency saldo = einnahme - ausgabe;
            (saldo < text::Currency() ? g.einnahme : g.ausgabe) =
                saldo < text::Currency() ? -saldo : saldo;
            // The tax changes its sign so that the two rows cancel out in the tax sum as well; the
            // rate stays the same.
            g.umsatzsteuer = -kassen_geld(rs.Fields(6).Value());
            g.mwst_satz = kassen_geld(rs.Fields(7).Value());
            Ergebnis e {false, eintrag_vom_zbon};
            e.gegenbuchung = std::move(g);
            return e;
        }
        // The check leaves here, after every refusal but before the audit line, so asking leaves
        // no trace in the log.
        if (!loeschen)
            return {true, {}};
        // Written from the values read above, over the same connection as the DELETE, so the audit
        // line and the deletion are committed together.
        eingriff::protokollieren(
            v,
            QStringLiteral("Kassenbuch Mandant %1: Eintrag %2 gelöscht (%3 %4, Beleg %5, „%6“, "
                           "Einnahme %7, Ausgabe %8)")
                .arg(mandant)
                .arg(id)
                .arg(rs.Fields(8).Value().toString().trimmed(),
                     rs.Fields(9).Value().toString().trimmed(), beleg, vorfall,
                     einnahme.toGermanText(2, false), ausgabe.toGermanText(2, false)),
            1);
        // The status is tested once more in the DELETE itself. If no row was hit, the function
        // returns before Commit and reports the entry as closed.
        qint64 geloescht = 0;
        v.Execute(QStringLiteral("DELETE FROM ") + tabelle(mandant)
                      + QStringLiteral(" WHERE ID = ? AND STATUS = ?"),
                  {id, offen}, &geloescht);
        if (geloescht == 0)
            return {false, eintrag_abgeschlossen};
        t->Commit();
        return {true, {}};
    } catch (const ado::Error &fehler) {
        return fehlgeschlagen(fehler, QStringLiteral("Eintrag nicht gelöscht"));
    }
}

} // namespace

Ergebnis eintrag_loeschen_pruefen(qint64 mandant, qint64 id)
{
    return eintrag_loeschen_oder_pruefen(mandant, id, false);
}

// Does not rely on an earlier eintrag_loeschen_pruefen: the row is read and judged again, since it
// may have changed while the user was being asked.
Ergebnis eintrag_loeschen(qint64 mandant, qint64 id)
{
    return eintrag_loeschen_oder_pruefen(mandant, id, true);
}

// The order is binding: auswerten uses the position in this list as the column number of its
// query. The last kind has no column of its own and is handled separately.
QStringList kennzahlen()
{
    return {QStringLiteral("Einnahmen"),
            QStringLiteral("Ausgaben"),
            QStringLiteral("USt."),
            QStringLiteral("Anzahl Einnahmen"),
            QStringLiteral("Anzahl Ausgaben"),
            QStringLiteral("Einnahmen+Ausgaben")};
}

QString auswertung_nicht_gelesen_text(const QString &monat)
{
    return QStringLiteral("Die Auswertung des Kassenbuchs konnte nicht gelesen werden: Der Monat ")
        + monat
        + QStringLiteral(" ließ sich nicht lesen. Es wird keine Auswertung angezeigt; die genaue "
                         "Ursache steht im Fehlerprotokoll.");
}

// Brings a number to at least two decimals without rounding: "12,5" becomes "12.50", "7" becomes
// "7.00", and "1234.5678" stays as it is. Text that is not a number reads as 0 and gives "0.00".
QString auswertungswert(const QString &wert)
{
    QString t = QString(wert).replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.toDouble() == 0)
        return QStringLiteral("0.00");
    const qsizetype punkt = t.indexOf(QLatin1Char('.'));
    // Fewer than three characters from the point onwards means one decimal at most: in "12.5" the
    // point is at 2 and the size is 4, so one zero is added.
    if (punkt >= 0 && t.size() - punkt < 3)
        t += QLatin1Char('0');
    if (punkt < 0)
        t += QStringLiteral(".00");
    return t;
}

Auswertung auswerten(qint64 mandant, int jahr, const QString &kennzahl, bool nur_abgeschlossen)
{
    // indexOf gives -1 for an unknown kind, which max lifts to 0, the income column.
    const qsizetype art = std::max<qsizetype>(0, kennzahlen().indexOf(kennzahl));
    // Position 5 asks for income and expenses side by side. It must never be used as an index into
    // `werte`, which ends at 4.
    const bool beide = art == 5;
    Auswertung a;
    a.beschriftungen = beide
        ? QStringLiteral("Jan* Jan* Feb*  Feb* März*  März* April*  April* Mai*  Mai* Juni* "
                         "Juni* Juli* Juli* Aug* Aug* Sep* Sep* Okt* Okt* Nov* Nov* Dez* "
                         "Dez")
        : QStringLiteral("Januar* Februar* März* April* Mai* Juni* Juli* August* "
                         "September* Oktober* November* Dezember");
    // Income and expense entries are counted by their amount: every entry holds both columns,
    // the one it does not use as 0.
    const QString sql =
        QStringLiteral("SELECT SUM(Einnahme_in_Kasse), SUM(Ausgabe_durch_Kasse), "
                       "SUM(Umsatzsteuer), SUM(CASE WHEN Einnahme_in_Kasse <> 0 THEN 1 ELSE 0 "
                       "END), SUM(CASE WHEN Ausgabe_durch_Kasse <> 0 THEN 1 ELSE 0 END) FROM ")
        + tabelle(mandant) + QStringLiteral(" WHERE ID <> 0")
        + (nur_abgeschlossen ? QStringLiteral(" AND STATUS = 'ABGESCHLOSSEN'") : QString())
        + QStringLiteral(" AND Buchungstag >= ? AND Buchungstag < ?");
    // Appends one figure to the chart's values and the list together, so both keep the same order
    // and number. A null sum, from a month without entries, becomes 0. The maximum starts at 0, so
    // negative figures never change it.
    const auto eintragen = [&a](const QString &zeitraum, const QVariant &wert) {
        const std::optional<text::Currency> c = text::Currency::fromVariant(wert);
        if (!c || wert.isNull()) {
            a.daten += QStringLiteral("0*");
            a.zeilen.append({zeitraum, QStringLiteral("0.00")});
            return;
        }
        a.daten += c->toText() + u'*';
        a.zeilen.append({zeitraum, auswertungswert(c->toText())});
        a.maximum = std::max(a.maximum, c->toDouble());
    };
    ado::Connection v;
    // Inside this function the name means that the connection is open; it hides the status
    // constant.
    bool offen = false;
    for (int m = 1; m <= 12; ++m) {
        const QDate erster(jahr, m, 1);
        const QString zeitraum = QStringLiteral("%1.%2").arg(m).arg(jahr);
        // Created anew for each month, so no figure of the month before can remain.
        QVariantList werte(5);
        try {
            // Opened on the first pass inside the try, so a failed connection is logged and
            // reported like a month that could not be read.
            if (!offen) {
                Public::verbindung_oeffnen(v);
                offen = true;
            }
            // The end is exclusive: March runs from the 1st at 0:00 up to but not including 1
            // April at 0:00, so entries from late on the 31st are counted and none falls into two
            // months.
            ado::Recordset rs = v.Execute(
                sql, {QDateTime(erster, QTime(0, 0)), QDateTime(erster.addMonths(1), QTime(0, 0))});
            if (!rs.Eof())
                for (int i = 0; i < 5; ++i)
                    werte[i] = rs.Fields(i).Value();
        } catch (const ado::Error &fehler) {
            Public::fehler_protokollieren(
                fehler.number,
                QStringLiteral("Auswertung %1 des Kassenbuchs %2, Monat %3: %4")
                    .arg(kennzahl, tabelle(mandant), zeitraum, fehler.description),
                kassenbuch_modul);
            // A fresh result is returned, which drops the months already collected; a partial year
            // would look like a complete one.
            Auswertung leer;
            leer.fehler = auswertung_nicht_gelesen_text(zeitraum);
            return leer;
        }
        if (beide) {
            eintragen(QStringLiteral("Einnahmen ") + zeitraum, werte[0]);
            eintragen(QStringLiteral("Ausgaben ") + zeitraum, werte[1]);
        } else {
            eintragen(zeitraum, werte[art]);
        }
    }
    // Removes the trailing "*", so that it only stands between values: "0*5.5*" becomes "0*5.5".
    // The loop has added at least twelve values, so there is always one to remove.
    a.daten.chop(1);
    return a;
}

} // namespace kassenbuch
