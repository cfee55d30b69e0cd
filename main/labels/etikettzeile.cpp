/*
 * Resolves a scanned or typed code to an article ID and builds the label's second line from that
 * article's columns. artikel_zum_code and zeile2_aus_artikel each open their own connection, and
 * both turn an ado::Error into a log entry plus a description in their result, so database errors
 * do not leave them as exceptions. The ID found by the first is what the second expects, while
 * trennzeichen supplies its separator. Callers have to look at the result's flags, since an empty
 * text alone does not tell a failure from an article without values.
 */
#include "main/labels/etikettzeile.h"

#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/recordsource.h"

#include <QSet>
#include <QStringList>

namespace etiketten {

namespace {

// The set holds lower-case names, so the name is lowered before the lookup and "VK_Brutto" counts
// as a price too.
bool ist_preisspalte(const QString &name)
{
    static const QSet<QString> preise = {QStringLiteral("vk"),  QStringLiteral("vk_brutto"),
                                         QStringLiteral("ek"),  QStringLiteral("vk2"),
                                         QStringLiteral("vk3"), QStringLiteral("vk4"),
                                         QStringLiteral("vk5")};
    return preise.contains(name.toLower());
}

// The column names of Artikel as the database spells them, keyed by their lower case.
QHash<QString, QString> artikelspalten(ado::Connection &verbindung)
{
    ado::Recordset rs;
    // The condition matches no row; the empty result still describes the columns, which is all
    // that is needed.
    rs.Open(QStringLiteral("SELECT * FROM Artikel WHERE 1 = 0"), verbindung);
    QHash<QString, QString> spalten;
    for (int i = 0; i < rs.FieldCount(); ++i)
        spalten.insert(rs.Fields(i).Name().toLower(), rs.Fields(i).Name());
    return spalten;
}

} // namespace

Artikelfund artikel_zum_code(const QString &code)
{
    Artikelfund fund;
    if (code.isEmpty())
        return fund;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        ado::Recordset rs;
        // The code is bound three times, once per column. An article carrying it both as
        // Artikel_Nr and as EAN still comes back as one row and is not ambiguous.
        rs.Open(QStringLiteral("SELECT DISTINCT ID FROM Artikel WHERE Artikel_Nr = ? OR EAN = ? "
                               "OR SN = ? ORDER BY ID"),
                verbindung, QVariantList {code, code, code});
        if (rs.Eof())
            return fund;
        fund.id = rs.Fields(0).Value().toLongLong();
        // A second row is enough to prove ambiguity. With the articles 7 and 12, id is first 7,
        // then goes back to 0 and mehrdeutig is set, so no caller can take the first hit for the
        // answer.
        rs.MoveNext();
        if (!rs.Eof()) {
            fund.id = 0;
            fund.mehrdeutig = true;
        }
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("barcode.artikel_zum_code"));
        // A fresh result drops an ID that was read before the failure.
        return Artikelfund {.fehler = e.description};
    }
    return fund;
}

QString mehrdeutig_meldung(const QString &code)
{
    return QStringLiteral("Der Code \"%1\" gehört zu mehreren Artikeln (als Artikelnummer, EAN "
                          "oder Seriennummer). Die zweite Zeile kann keinem Artikel zugeordnet "
                          "werden und das Etikett wird nicht gedruckt. Bitte das Etikett aus dem "
                          "Artikelfenster drucken oder einen eindeutigen Code eingeben.")
        .arg(code);
}

QString trennzeichen(const QString &wahl, const QString &eigenes)
{
    if (wahl.isEmpty() || wahl == QLatin1String("Leerzeichen"))
        return QStringLiteral("  ");
    if (wahl == QLatin1String("neue Zeile"))
        return QStringLiteral("\r\n");
    if (wahl == QLatin1String("Benutzerdefiniert"))
        return eigenes;
    return {};
}

bool wie_zeile_1(const QString &datenwahl)
{
    return datenwahl.isEmpty() || datenwahl == QLatin1String("wie Zeile 1");
}

Zeile2 zeile2_aus_artikel(qint64 artikel_id, const QString &spaltenliste, const QString &trenner,
                          const QString &markierung)
{
    Zeile2 z;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        const QHash<QString, QString> bekannt = artikelspalten(verbindung);
        // An empty entry repeats the name before it.
        QStringList namen;
        // "vk,,ek" becomes vk, vk, ek. An empty entry at the very start has no name to repeat, so
        // it falls through to the lookup, finds no column and ends the read; an empty list ends
        // the same way.
        for (const QString &eintrag : spaltenliste.split(QLatin1Char(','))) {
            const QString name = eintrag.trimmed();
            if (name.isEmpty() && !namen.isEmpty()) {
                namen << namen.last();
                continue;
            }
            // Column names cannot be bound as parameters, so they are put into the SQL text below.
            // The typed name serves as a lookup key, and what enters the statement is the
            // database's own spelling.
            const auto spalte = bekannt.constFind(name.toLower());
            if (spalte == bekannt.constEnd()) {
                qWarning("Etikett Zeile 2: keine Spalte von Artikel: \"%s\"", qPrintable(name));
                return z;
            }
            namen << *spalte;
        }
        ado::Recordset rs;
        // The values are read back by position, which keeps field i and namen[i] together even
        // when a column is named twice.
        rs.Open(QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?").arg(namen.join(u", ")),
                verbindung, QVariantList {artikel_id});
        if (rs.Eof())
            return z;
        QString zuletzt; // the separator put before the previous value
        for (int i = 0; i < namen.size(); ++i) {
            const QVariant wert = rs.Fields(i).Value();
            // With the separator "-", the values A, B, Null, C give "A-B--C", but A, Null, C gives
            // "A-C", because no separator stood before A.
            if (wert.isNull()) {
                z.text += zuletzt;
                continue;
            }
            QString text = forms::RecordSource::displayText(wert);
            if (ist_preisspalte(namen[i]))
                text =
                    Public::betrag_formatieren(text) + QLatin1Char(' ') + Public::Waehrung_Kurzname;
            // No separator while the line is still empty. An empty value without a marking leaves
            // it empty, so the next value starts without a separator as well.
            zuletzt = z.text.isEmpty() ? QString() : trenner;
            z.text += zuletzt + markierung + text + markierung;
        }
        // Set as the last step, so each early return above and each database error leaves it
        // false.
        z.gelesen = true;
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("barcode.zeile2_aus_artikel"));
        // Values collected before the failure are dropped; half a line must not look like a
        // result.
        z.text.clear();
        z.fehler = e.description;
    }
    return z;
}

} // namespace etiketten
