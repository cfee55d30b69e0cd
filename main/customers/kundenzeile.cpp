/*
 * Turns a row of Kunden into box texts and box texts back into bound values, driven by one table
 * that gives each box its column, length and kind. Reading goes from kunde_lesen through feldtext.
 * Saving starts with felder_pruefen, which the caller has to run itself, and goes on to
 * kunde_einfuegen or kunde_aendern, which take their values from spaltenwert. The password stays
 * off this path: feldtext blanks it, and the writers get it as a separate argument. What a read
 * puts in geladen is handed back to kunde_aendern for the comparison with the stored row.
 */
#include "main/customers/kundenzeile.h"

#include "main/articles/artikelzeile.h"
#include "platform/ado/recordset.h"
#include "platform/text/vb.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace kunden {

namespace {

using A = Feldart;

// By box index; the box lengths are the boxes' MaxLength as designed, never more than the column
// holds.
const std::array<Kundenspalte, anzahl_felder> spalten = {{
    {0, "Ku_Nr", 9, A::Ganzzahl},
    {1, "Anrede", 10, A::Text},
    {2, "Name", 30, A::Text},
    {3, "Strasse", 30, A::Text},
    {4, "Ort", 30, A::Text},
    {5, "Tel1", 30, A::Text},
    {6, "Tel2", 30, A::Text},
    {7, "mobil", 30, A::Text},
    {8, "Fax", 30, A::Text},
    {9, "E_Mail", 50, A::Text},
    {10, "Kunde_Info1", 10000, A::Langtext},
    {11, "Kunde_Info2", 10000, A::Langtext},
    {12, "Kunde_Info3", 10000, A::Langtext},
    {13, "Geburtsdatum", 30, A::Datum},
    {14, "Anrede_Liefer_Adr", 10, A::Text},
    {15, "Name_Liefer_Adr", 30, A::Text},
    {16, "Strasse_Liefer_Adr", 30, A::Text},
    {17, "Ort_Liefer_Adr", 30, A::Text},
    {18, "Tel1_Liefer_Adr", 30, A::Text},
    {19, "Tel2_Liefer_Adr", 30, A::Text},
    {20, "mobil_Liefer_Adr", 30, A::Text},
    {21, "Fax_Liefer_Adr", 30, A::Text},
    {22, "E_Mail_Liefer_Adr", 50, A::Text},
    {23, "Internet", 30, A::Text},
    {24, "FTP", 30, A::Text},
    {25, "SSH", 30, A::Text},
    {26, "TELNET", 30, A::Text},
    {27, "IP", 30, A::Text},
    {28, "Rechner_Name", 30, A::Text},
    {29, "Login_Name", 30, A::Text},
    {30, "Login_PW", 30, A::Kennwort},
    {31, "STATUS", 30, A::Text},
    {32, "Kreditkarte_Nr", 30, A::Text},
    {33, "Kreditkarte_Institut", 30, A::Text},
    {34, "Kreditkarte_gueltig_bis", 30, A::Text},
    {35, "Kreditkarte_Limit", 30, A::Text},
    {36, "Kreditkarte_Inhaber", 30, A::Text},
    {37, "Bankname", 30, A::Text},
    {38, "KTO", 30, A::Text},
    {39, "BLZ", 30, A::Text},
    {40, "Kto_Inhaber", 30, A::Text},
    {41, "Bundesland", 30, A::Text},
    {42, "Land", 30, A::Text},
    {43, "Bundesland_Liefer_Adr", 30, A::Text},
    {44, "Land_Liefer_Adr", 30, A::Text},
    // The picture path: the column holds 150 characters on the Access kind.
    {45, "Bild1", 150, A::Text},
    {46, "PLZ", 13, A::Text},
    {47, "PLZ_Liefer_Adr", 13, A::Text},
    {48, "Name2", 30, A::Text},
    {49, "Name_Spez_Name", 30, A::Text},
    {50, "Name2_Liefer_Adr", 30, A::Text},
    {51, "Name_Liefer_Adr_Spez_Name", 30, A::Text},
    {52, "Kundenberater", 30, A::Text},
    {53, "KU_STATUS", 10, A::Text},
    {54, "B1", 10, A::Text},
    {55, "B2", 10, A::Text},
    {56, "B3", 10, A::Text},
    {57, "B4", 10, A::Text},
    {58, "B5", 10, A::Text},
    {59, "B10", 10, A::Text},
    {60, "B9", 10, A::Text},
    {61, "B8", 10, A::Text},
    {62, "B7", 10, A::Text},
    {63, "B6", 10, A::Text},
    {64, "B24", 50, A::Text},
    {65, "B25", 10000, A::Langtext},
    {66, "B26", 10000, A::Langtext},
    {67, "B11", 10, A::Text},
    {68, "B12", 10, A::Text},
    {69, "B13", 10, A::Text},
    {70, "B14", 10, A::Text},
    {71, "B15", 10, A::Text},
    {72, "B16", 10, A::Text},
    {73, "B17", 10, A::Text},
    {74, "B18", 10, A::Text},
    {75, "B20", 10, A::Text},
    {76, "B19", 10, A::Text},
    {77, "B21", 10, A::Text},
    {78, "B27", 10000, A::Langtext},
    {79, "B22", 10, A::Text},
    {80, "B23", 10, A::Text},
    {81, "B28", 10000, A::Langtext},
    {82, "Stadtteil_Liefer_Adr", 30, A::Text},
    {83, "Stadtteil", 30, A::Text},
    {84, "z1", 30, A::Text},
    {85, "z2", 30, A::Text},
    {86, "z3", 30, A::Text},
    {87, "z4", 30, A::Text},
    {88, "z5", 30, A::Text},
    {89, "z6", 30, A::Text},
    {90, "Preisgruppe", 1, A::Ganzzahl},
    {91, "Kunde_Zahlung_ZIEL_Hinweis", 10000, A::Langtext},
    {92, "Kunde_Zahlung_ZIEL", 3, A::Ganzzahl},
    {93, "Preisgruppe_zuletzt_verwendet", 1, A::Ganzzahl},
    {94, "individuell_preis_Teilnahme", 10, A::Text},
    {95, "Titel", 10, A::Text},
    {96, "Titel_Liefer_Adr", 10, A::Text},
    {97, "Pauschal_Rabatt", 6, A::Zahl},
    {98, "IBAN", 40, A::Text},
    {99, "BIC", 20, A::Text},
}};

// Written by the sales windows only; the save leaves it.
bool nicht_geschrieben(int feld)
{
    // Reading still fills this box. The check, the INSERT and the UPDATE skip it, and kunde_lesen
    // keeps it out of geladen, so a new use of the table for saving has to ask here too.
    return feld == feld::Preisgruppe_zuletzt_verwendet;
}

// The flat discount's column is DECIMAL(12,2).
const text::Currency groesster_rabatt = text::Currency::fromTenThousandths(99999999999900);

// Gives 0 for an empty box, not Null. Fractions are rounded with halves away from zero, so a value
// of 2.5 is stored as 3. llround needs a value that fits its result; the limit of 2147483647 in
// felder_pruefen ensures that when the check has run first.
QVariant ganzzahl(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant(0);
    const double wert = text::Val(t);
    return QVariant(static_cast<qint64>(std::llround(wert)));
}

// Gives conversion failures the same type as database failures, so one handler for ado::Error
// around a save catches both.
ado::Error fehler(const QString &text)
{
    return ado::Error(ado::hr::MultipleStep, text);
}

} // namespace

const std::array<Kundenspalte, anzahl_felder> &kundenspalten()
{
    return spalten;
}

const Kundenspalte *spalte_von_feld(int feld)
{
    if (feld < 0 || feld >= anzahl_felder)
        return nullptr;
    // The index is used directly as the table position, so row i of the table must carry box
    // number i. A row put in the wrong place would silently feed another column, and a row left
    // out would leave a zeroed last entry with a null column name.
    return &spalten.at(static_cast<std::size_t>(feld));
}

int bankname_breite()
{
    // Needs no null test, because the constant 37 lies inside the table; the result is that row's
    // length, 30.
    return spalte_von_feld(feld::Bankname)->laenge;
}

// Searches the table from the start, so the answer follows the table and not the number in a
// column name: "b10" gives box 59, while "B6" gives 63.
int feld_von_spalte(const QString &spalte)
{
    for (const Kundenspalte &s : spalten)
        if (spalte.compare(QLatin1String(s.spalte), Qt::CaseInsensitive) == 0)
            return s.feld;
    return -1;
}

bool mehrzeilig(int feld)
{
    const Kundenspalte *s = spalte_von_feld(feld);
    // An index outside the table counts as a single-line box, because the null pointer ends the
    // test before art is read.
    return s && s->art == Feldart::Langtext;
}

// An index outside the table gives an empty name. felder_pruefen puts the result into its
// messages, so renaming a column also changes what the user reads.
QString feldname(int feld)
{
    const Kundenspalte *s = spalte_von_feld(feld);
    if (!s)
        return QString();
    QString name = QString::fromLatin1(s->spalte);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return name;
}

// Roughly the reverse of spaltenwert. An empty result can stand for Null, for a date up to the
// year 1000 or for a password, so callers can't tell from the text alone what is stored.
QString feldtext(const Kundenspalte &spalte, const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return QString();
    switch (spalte.art) {
    case Feldart::Datum: {
        QDate d = wert.toDate();
        // A value that doesn't convert straight to a date gets a second try as date and time, of
        // which the date part is kept.
        if (!d.isValid())
            d = wert.toDateTime().date();
        // 1000-01-01 was stored for "no birthday".
        if (!d.isValid() || d.year() <= 1000)
            return QString();
        return d.toString(QStringLiteral("dd.MM.yyyy"));
    }
    case Feldart::Ganzzahl:
        return QString::number(wert.toLongLong());
    case Feldart::Zahl:
        return text::CStr(wert.toDouble());
    case Feldart::Kennwort:
        // Leaves the box empty even when a password is stored. An empty password box after loading
        // therefore says nothing about the row and must not be saved as an empty password.
        return QString();
    case Feldart::Text:
    case Feldart::Langtext:
        break;
    }
    return wert.toString();
}

std::optional<Kundenfelder> kunde_lesen(ado::Connection &verbindung, qint64 id,
                                        Public::Spaltenwerte *geladen)
{
    ado::Recordset rs =
        verbindung.Execute(QStringLiteral("SELECT * FROM Kunden WHERE ID = ?"), {id});
    // Returns before geladen is touched, so after a missing row the caller's map still has its
    // earlier contents.
    if (rs.Eof())
        return std::nullopt;
    Kundenfelder felder;
    QStringList geprueft;
    for (const Kundenspalte &s : spalten) {
        felder.at(static_cast<std::size_t>(s.feld)) =
            feldtext(s, rs.Fields(QString::fromLatin1(s.spalte)).Value());
        // Two columns stay out of the comparison values: the one the save doesn't write, and the
        // password, whose stored value is thus not handed to the caller.
        if (!nicht_geschrieben(s.feld) && s.art != Feldart::Kennwort)
            geprueft << QString::fromLatin1(s.spalte);
    }
    if (geladen)
        *geladen = Public::spaltenwerte_aus(rs, geprueft);
    return felder;
}

// Has three outcomes that callers must keep apart: no value for an empty text, a valid date, and
// an invalid QDate for a text that can't be read. Testing only whether the optional holds
// something would let the third case through.
std::optional<QDate> datum_lesen(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression deutsch(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    // Takes the ISO form with or without "#" around it, so "#1980-05-17#" and "1980-05-17" give
    // the same date.
    static const QRegularExpression iso(QStringLiteral("^#?(\\d{4})-(\\d{2})-(\\d{2})#?$"));
    if (const auto m = deutsch.match(t); m.hasMatch()) {
        int jahr = m.captured(3).toInt();
        // Two-digit years as the regional format reads them: 00-29 this century, else the last.
        if (m.captured(3).size() == 2)
            jahr += jahr < 30 ? 2000 : 1900;
        // The pattern checks digits only; the calendar check is left to QDate. "31.02.1980"
        // matches and comes back as an invalid date. For short years, "3.4.29" gives 2029 and
        // "3.4.30" gives 1930.
        return QDate(jahr, m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return QDate();
}

std::optional<Feldfehler> felder_pruefen(const Kundenfelder &felder)
{
    for (const Kundenspalte &s : spalten) {
        const QString &text = felder.at(static_cast<std::size_t>(s.feld));
        if (nicht_geschrieben(s.feld))
            continue;
        const QString name = feldname(s.feld);
        // Counts the text as typed, including blanks at either end, in QString units of 16 bits.
        // The test comes before the kind is looked at, so it covers number, date and password
        // boxes as well.
        if (text.size() > s.laenge)
            return Feldfehler {s.feld,
                               QStringLiteral("Das Feld \"%1\" darf höchstens %2 Zeichen "
                                              "lang sein; eingegeben sind %3.")
                                   .arg(name)
                                   .arg(s.laenge)
                                   .arg(text.size())};
        switch (s.art) {
        case Feldart::Datum:
            // An empty text yields no value and passes. The lower limit of 1800 refuses "1.1.1799"
            // and also keeps out years up to 1000, which feldtext would show as an empty box after
            // the next load.
            if (const auto d = datum_lesen(text); d && (!d->isValid() || d->year() < 1800))
                return Feldfehler {s.feld,
                                   QStringLiteral("\"%1\" ist kein gültiges Geburtsdatum. Bitte "
                                                  "das Datum als TT.MM.JJJJ eingeben (z.B. "
                                                  "17.05.1980) oder das Feld leer lassen.")
                                       .arg(text.trimmed())};
            break;
        case Feldart::Zahl: {
            if (text.trimmed().isEmpty())
                break;
            const auto z = artikel::feldzahl_lesen(text, true);
            // The limits are 9999999999.99 on both sides of zero, the largest amount that twelve
            // digits with two decimals can hold. The message fills both places in one arg call, so
            // a "%2" typed by the user is shown as it is and not replaced by the box name.
            if (!z || *z > groesster_rabatt || *z < -groesster_rabatt)
                return Feldfehler {s.feld,
                                   QStringLiteral("\"%1\" ist im Feld \"%2\" keine "
                                                  "gültige Zahl. Bitte z.B. 2,5 eingeben.")
                                       .arg(text.trimmed(), name)};
            break;
        }
        case Feldart::Ganzzahl: {
            const double w = text::Val(text);
            // Keeps the amount within 2147483647 in both directions; ganzzahl relies on this bound
            // when it rounds.
            if (std::fabs(w) > std::numeric_limits<qint32>::max())
                return Feldfehler {
                    s.feld, QStringLiteral("Die Zahl im Feld \"%1\" ist zu groß.").arg(name)};
            break;
        }
        case Feldart::Text:
        case Feldart::Langtext:
        case Feldart::Kennwort:
            break;
        }
    }
    return std::nullopt;
}

// Refuses only what it can't convert. Box lengths, the year 1800 and the discount limit are tested
// in felder_pruefen alone, so a caller that skips the check could send values the column doesn't
// take.
QVariant spaltenwert(const Kundenspalte &s, const Kundenfelder &felder)
{
    const QString &text = felder.at(static_cast<std::size_t>(s.feld));
    switch (s.art) {
    case Feldart::Datum: {
        const auto d = datum_lesen(text);
        // An empty date box becomes a Null that still carries the date type, which keeps it
        // distinct from an empty text.
        if (!d)
            return QVariant(QMetaType(QMetaType::QDate));
        if (!d->isValid())
            throw fehler(QStringLiteral("Kein gültiges Datum: %1").arg(text));
        return QVariant(*d);
    }
    case Feldart::Ganzzahl:
        return ganzzahl(text);
    case Feldart::Zahl: {
        // An empty discount is stored as zero, so after the next load the box shows a number where
        // it was blank.
        if (text.trimmed().isEmpty())
            return text::Currency().toVariant();
        const auto z = artikel::feldzahl_lesen(text, true);
        if (!z)
            throw fehler(QStringLiteral("Keine Zahl: %1").arg(text));
        // Rounds to the two decimals of the column before binding: "2,504" is sent as 2.50.
        return z->rounded(2).toVariant();
    }
    case Feldart::Kennwort:
        // Both writers handle the password column before they call this function. Reaching this
        // line means a new caller forgot to, and the throw keeps the typed password from being
        // stored.
        throw fehler(QStringLiteral("Das Kennwort wird nicht als Text gespeichert."));
    case Feldart::Text:
    case Feldart::Langtext:
        break;
    }
    return QVariant(text);
}

qint64 kunde_einfuegen(ado::Connection &verbindung, const Kundenfelder &felder,
                       const QVariant &kennwort)
{
    QStringList namen;
    QStringList marken;
    QVariantList werte;
    // The three lists grow together, one entry per written column, so that the n-th marker belongs
    // to the n-th name and value. The password value is chosen before spaltenwert is called, which
    // would throw for that column.
    for (const Kundenspalte &s : spalten) {
        if (nicht_geschrieben(s.feld))
            continue;
        namen << QString::fromLatin1(s.spalte);
        marken << QStringLiteral("?");
        werte << (s.art == Feldart::Kennwort ? kennwort : spaltenwert(s, felder));
    }
    verbindung.Execute(QStringLiteral("INSERT INTO Kunden (") + namen.join(QStringLiteral(", "))
                           + QStringLiteral(") VALUES (") + marken.join(QStringLiteral(", "))
                           + QLatin1Char(')'),
                       werte);
    // Has to be asked on the connection that ran the INSERT and before another statement there,
    // since it reports that connection's last insert.
    const qint64 id = verbindung.engine().lastInsertId();
    if (id <= 0)
        throw ado::Error(ado::hr::Fail,
                         QStringLiteral("Die neue Kundenzeile hat keine gültige ID (%1).").arg(id));
    return id;
}

Public::Datensatzaenderung::Art kunde_aendern(ado::Connection &verbindung, qint64 id,
                                              const Kundenfelder &felder,
                                              const std::optional<QVariant> &kennwort,
                                              const Public::Spaltenwerte &geladen)
{
    Public::Spaltenwerte neu;
    for (const Kundenspalte &s : spalten) {
        if (nicht_geschrieben(s.feld))
            continue;
        // No value leaves the column out of the change altogether. An optional that holds a Null
        // variant is something else: it is put into the new values like any other content.
        if (s.art == Feldart::Kennwort) {
            if (kennwort)
                neu.insert(QString::fromLatin1(s.spalte), *kennwort);
            continue;
        }
        neu.insert(QString::fromLatin1(s.spalte), spaltenwert(s, felder));
    }
    // Passes the outcome on as a result, so callers must look at it: a return without an exception
    // doesn't by itself mean that the row was changed.
    return Public::datensatz_aendern(verbindung, QStringLiteral("Kunden"), id, geladen, neu).art;
}

} // namespace kunden
