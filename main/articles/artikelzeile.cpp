/*
 * Converts between the article window's field texts and one row of the table Artikel. A central
 * list ties each field number to its column and kind, and checking, inserting and updating all
 * work from it. The rules p1 to p8 rewrite texts in place, felder_pruefen reports the first field
 * that can't be stored, and artikel_einfuegen and artikel_aendern convert through the same helpers
 * for range, rounding and dates, throwing when a value doesn't fit. An insert writes the stock,
 * while an update leaves it out.
 */
#include "main/articles/artikelzeile.h"

#include "main/core/eingabehilfen.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "platform/text/vb.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace artikel {

namespace {

using A = Feldart;

// The first number of a row is the index into Artikelfelder. Each index below anzahl_felder needs
// its row, because felder_pruefen dereferences the lookup without a null test. The order of the
// rows is free of the field numbers; it sets the column order of the INSERT and of the SELECT in
// artikel_geladen.
const std::array<Artikelspalte, anzahl_felder> spalten = {{
    {0, "Artikel_Nr", A::Text},
    {1, "Artikel_Bezeichnung", A::Text},
    {60, "Artikel_Hinweis1", A::Text},
    {61, "Artikel_Hinweis2", A::Text},
    {23, "Hauptlager", A::Text},
    {59, "Lagerort", A::Text},
    {2, "Bestand", A::Zahl},
    {3, "Mindest_Bestand", A::Zahl},
    {4, "Artikel_Info1", A::Langtext},
    {5, "Artikel_Info2", A::Langtext},
    {6, "Artikel_Info3", A::Langtext},
    {7, "Artikel_Info4", A::Langtext},
    {8, "EK", A::Zahl},
    {9, "VK", A::Zahl},
    {31, "VK2", A::Zahl},
    {32, "VK3", A::Zahl},
    {33, "VK4", A::Zahl},
    {34, "VK5", A::Zahl},
    {10, "MwSt_Satz", A::Zahl},
    {19, "VK_brutto", A::Zahl},
    {11, "Artikel_Verfall", A::Datum},
    {12, "Herstellungs_Datum", A::Datum},
    {13, "Herstellungs_Ort", A::Text},
    {14, "Lieferant1", A::Text},
    {15, "Lieferant2", A::Text},
    {16, "Lieferant3", A::Text},
    {20, "Kategorie1", A::Text},
    {35, "Kategorie2", A::Text},
    {36, "Kategorie3", A::Text},
    {24, "Gewicht_brutto", A::Zahl},
    {28, "Gewicht_netto", A::Zahl},
    {29, "Form", A::Text},
    {30, "Farbe", A::Text},
    {25, "Laenge", A::Zahl},
    {26, "Breite", A::Zahl},
    {27, "Hoehe", A::Zahl},
    {58, "Einheit", A::Text},
    {41, "VPE1", A::Text},
    {43, "VPE2", A::Text},
    {46, "VPE3", A::Text},
    {42, "VPE1_Menge", A::Zahl},
    {44, "VPE2_Menge", A::Zahl},
    {47, "VPE3_Menge", A::Zahl},
    {49, "VPE1_VK", A::Zahl},
    {50, "VPE2_VK", A::Zahl},
    {51, "VPE3_VK", A::Zahl},
    {52, "VPE1_VK_brutto", A::Zahl},
    {53, "VPE2_VK_brutto", A::Zahl},
    {54, "VPE3_VK_brutto", A::Zahl},
    {55, "VPE1_VK_Mehrpreis", A::Zahl},
    {56, "VPE2_VK_Mehrpreis", A::Zahl},
    {57, "VPE3_VK_Mehrpreis", A::Zahl},
    {17, "EAN", A::Text},
    {18, "SN", A::Text},
    {21, "Bild2", A::Langtext},
    {22, "Bild3", A::Langtext},
    {45, "Bild1", A::Langtext},
    {39, "Pfand_Bezeichnung", A::Text},
    {38, "Pfand_brutto", A::Zahl},
    {37, "Pfand_MwST_Satz", A::Zahl},
    {48, "Lagerartikel", A::Text},
    {40, "POS", A::Text},
    {62, "ermaessigter_Steuersatz_erlaubt", A::Text},
}};

const QString ja = QStringLiteral("ja");
const QString nein = QStringLiteral("nein");
// Stands for "no date" and must name the same day that gespeichertes_datum falls back to, 1
// January 1000.
const QString kein_datum = QStringLiteral("#1000-01-01#");

// These two fields may carry a trailing percent sign, which feldzahl_lesen strips.
bool ist_mwst_feld(int f)
{
    return f == feld::MwSt_Satz || f == feld::Pfand_MwST_Satz;
}

// Digits before and after the decimal point of a number column, from its schema type.
struct Zahlformat
{
    int vorkomma = 15;
    int nachkomma = 4;
};

// Null when the schema has no such column; zahlformat then keeps its defaults and felder_pruefen
// skips the length test.
const schema::Spalte *schemaspalte(const Artikelspalte &s)
{
    return schema::spalte_finden(pruef_DB_Artikelverwaltung::tabellen(), QStringLiteral("Artikel"),
                                 QString::fromLatin1(s.spalte));
}

Zahlformat zahlformat(const Artikelspalte &s)
{
    Zahlformat f;
    const schema::Spalte *sp = schemaspalte(s);
    if (!sp)
        return f;
    static const QRegularExpression dezimal(
        QStringLiteral("^\\s*DECIMAL\\s*\\(\\s*(\\d+)\\s*,\\s*(\\d+)"
                       "\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // The first number in DECIMAL counts all digits, so the decimals are taken off it:
    // DECIMAL(10,2) gives 2 decimals and 8 digits before the point. The decimals have to be set
    // first, as the next line uses them.
    if (const auto m = dezimal.match(sp->access); m.hasMatch()) {
        f.nachkomma = m.captured(2).toInt();
        f.vorkomma = m.captured(1).toInt() - f.nachkomma;
    }
    return f; // CURRENCY: four decimals, range as Currency's
}

// With 8 digits before and 2 after the point this is 99999999.99. It serves only the limits shown
// in the message; gespeicherte_zahl compares in exact fixed point.
double groesste_zahl(const Zahlformat &f)
{
    return std::pow(10.0, f.vorkomma) - std::pow(10.0, -f.nachkomma);
}

// Fits 64 bits up to n = 18, which is the most gespeicherte_zahl asks for: at most 14 digits
// before the point plus 4.
qint64 zehn_hoch(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The number a box stores, rounded to its column; no value when it is no number, too large, or a
// sale price below 0.
std::optional<text::Currency> gespeicherte_zahl(const Artikelspalte &s, const QString &text,
                                                bool getippt = false)
{
    const auto wert = feldzahl_lesen(text, ist_mwst_feld(s.feld), getippt);
    if (!wert)
        return std::nullopt;
    const Zahlformat f = zahlformat(s);
    // Currency holds four decimals, so a column with more is rounded to four.
    const int stellen = std::clamp(f.nachkomma, 0, 4);
    const text::Currency gerundet = wert->rounded(stellen);
    // From 15 digits before the point on, the Currency range itself is the limit.
    if (f.vorkomma < 15) {
        // Counted in ten-thousandths: for DECIMAL(10,2) it is 10^12 - 10^2 = 999999999900, that is
        // 99999999.99. Since rounding comes first, 99999999.994 still fits, while 99999999.996
        // becomes 100000000.00 and is refused.
        const text::Currency groesste =
            text::Currency::fromTenThousandths(zehn_hoch(f.vorkomma + 4) - zehn_hoch(4 - stellen));
        if (gerundet > groesste || gerundet < -groesste)
            return std::nullopt;
    }
    // Tested after rounding, so -0.004 in a column with two decimals counts as 0 and passes.
    if (verkaufspreis(s.feld) && gerundet < text::Currency())
        return std::nullopt;
    return gerundet;
}

// "#yyyy-MM-dd#", the form rule P7 writes.
std::optional<QDate> datumsliteral(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^#(\\d{4})-(\\d{2})-(\\d{2})#$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits only; a day such as #2024-02-30# is caught here.
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// The date a date box stores after rule P7; no value for a "#" text that is no date literal.
std::optional<QDate> gespeichertes_datum(const QString &text)
{
    // The order mirrors p7_daten: a readable date wins, a text with "#" must be a proper literal,
    // and any other text becomes the no-date day. Only a malformed "#" text is therefore reported
    // as an error.
    if (const auto d = text::CDate(text))
        return d->date();
    if (text.contains(QLatin1Char('#')))
        return datumsliteral(text);
    return QDate(1000, 1, 1);
}

// The text a text column stores.
QString gespeicherter_text(const Artikelspalte &s, const QString &text)
{
    // A unit such as "1,5 l" is stored as "1.5 l". The swap is one character for one, so the
    // length stays the same.
    if (s.feld == feld::Einheit) {
        QString t = text;
        return t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return text;
}

// Being noreturn, it lets spaltenwert dereference its optional right after the test.
[[noreturn]] void nicht_speicherbar(int f, const QString &text)
{
    throw ado::Error(ado::hr::MultipleStep,
                     QStringLiteral("Der Wert \"%1\" des Feldes \"%2\" kann nicht gespeichert "
                                    "werden.")
                         .arg(text, feldname(f)));
}

} // namespace

const std::array<Artikelspalte, anzahl_felder> &artikelspalten()
{
    return spalten;
}

// Searches the rows, because their position differs from the field number. Null for a number
// without a row.
const Artikelspalte *spalte_von_feld(int f)
{
    for (const Artikelspalte &s : spalten)
        if (s.feld == f)
            return &s;
    return nullptr;
}

// Besides VK and VK_brutto these are VK2 to VK5 (31 to 34) and the net and gross VPE prices (49 to
// 54). EK, Pfand_brutto and the VPE surcharges (55 to 57) are not among them, so gespeicherte_zahl
// accepts negative values there.
bool verkaufspreis(int f)
{
    // A return is a cancellation, never a price below 0.
    static constexpr int preise[] = {feld::VK, 31, 32, 33, 34, feld::VK_brutto,
                                     49,       50, 51, 52, 53, 54};
    return std::find(std::begin(preise), std::end(preise), f) != std::end(preise);
}

bool geldfeld(int f)
{
    return verkaufspreis(f) || f == feld::EK || f == feld::Pfand_brutto || (f >= 55 && f <= 57);
}

// Derives the name for messages from the column, for example "VK brutto" from VK_brutto; empty for
// an unknown number.
QString feldname(int f)
{
    const Artikelspalte *s = spalte_von_feld(f);
    if (!s)
        return {};
    return QString::fromLatin1(s->spalte).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// An empty text is the number 0, while no value means unreadable. With prozent set, "19 %" is read
// as "19", and a lone "%" counts as empty. getippt picks the parser: one for text the user typed,
// one for text the window displays.
std::optional<text::Currency> feldzahl_lesen(const QString &text, bool prozent, bool getippt)
{
    QString t = text.trimmed();
    if (prozent && t.endsWith(QLatin1Char('%')))
        t = t.chopped(1).trimmed();
    if (t.isEmpty())
        return text::Currency();
    return getippt ? eingabe::zahl_lesen(t) : eingabe::gezeigte_zahl_lesen(t);
}

// Replaces the apostrophe by the acute accent in all fields, whatever their kind; text lengths
// stay as they are.
void p1_apostrophe(Artikelfelder &felder)
{
    for (QString &t : felder)
        t.replace(QLatin1Char('\''), QChar(0x00B4));
}

// An unreadable text stays untouched and yields false, so a later check can still show what was
// entered. An empty field turns into the text of 0.
bool p2_zahltext(Artikelfelder &felder, int f)
{
    const auto wert = feldzahl_lesen(felder.at(f), ist_mwst_feld(f));
    if (!wert)
        return false;
    felder.at(f) = wert->toText();
    return true;
}

// Fills only fields that are entirely empty. The stock fields 2 and 3 are not in the list; left
// empty, they are read as 0 when saved. Fields 19 and 38 are filled by p4_nullpreise, the two VAT
// rates by p6_mwst_saetze.
void p3_leere_zahlen(Artikelfelder &felder)
{
    static constexpr int reihenfolge[] = {8,  9,  31, 32, 33, 34, 49, 50, 51, 52, 53, 54,
                                          55, 56, 57, 24, 25, 26, 27, 28, 42, 44, 47};
    for (int f : reihenfolge)
        if (felder.at(f).isEmpty())
            felder.at(f) = QStringLiteral("0");
}

// Matches only an empty text or exactly "0"; other spellings of zero stay. A "0" that
// p3_leere_zahlen put into 8, 9 or 31 to 34 becomes "0.00" here, whereas the VPE prices keep their
// "0".
void p4_nullpreise(Artikelfelder &felder)
{
    static constexpr int reihenfolge[] = {19, 38, 9, 8, 31, 32, 33, 34};
    for (int f : reihenfolge)
        if (felder.at(f).isEmpty() || felder.at(f) == QLatin1String("0"))
            felder.at(f) = QStringLiteral("0.00");
}

// The match is exact, so "Ja" and an empty field both end as "nein".
void p5_ermaessigter_satz(Artikelfelder &felder)
{
    QString &t = felder.at(feld::ermaessigter_Steuersatz_erlaubt);
    if (t != ja && t != nein)
        t = nein;
}

// The results are ignored on purpose of the flow: an unreadable rate remains in its field, where
// felder_pruefen reports it.
void p6_mwst_saetze(Artikelfelder &felder)
{
    p2_zahltext(felder, feld::MwSt_Satz);
    p2_zahltext(felder, feld::Pfand_MwST_Satz);
}

// 1 May 2024 becomes #2024-05-01#. A text with "#" that can't be read as a date is kept, so
// running the rule again doesn't wipe a literal it wrote before; a malformed one is left for
// gespeichertes_datum to refuse.
void p7_daten(Artikelfelder &felder)
{
    for (int f : {feld::Artikel_Verfall, feld::Herstellungs_Datum}) {
        QString &t = felder.at(f);
        if (const auto d = text::CDate(t))
            t = d->date().toString(QStringLiteral("'#'yyyy-MM-dd'#'"));
        else if (!t.contains(QLatin1Char('#')))
            t = kein_datum;
    }
}

// An empty field counts as yes; any other text is kept, even if it is neither "ja" nor "nein".
void p8_lagerkennzeichen(Artikelfelder &felder)
{
    for (int f : {feld::Lagerartikel, feld::POS})
        if (felder.at(f).isEmpty())
            felder.at(f) = ja;
}

// p1_apostrophe is not part of this, and p2_zahltext is applied to the two VAT rates alone; a
// caller that needs more calls them itself.
void p3_bis_p8(Artikelfelder &felder)
{
    p3_leere_zahlen(felder);
    p4_nullpreise(felder);
    p5_ermaessigter_satz(felder);
    p6_mwst_saetze(felder);
    p7_daten(felder);
    p8_lagerkennzeichen(felder);
}

// Walks the fields by number, not in row order, and stops at the first one that can't be stored.
// No value means that all fields passed. The texts are only read, never corrected.
std::optional<Feldfehler> felder_pruefen(const Artikelfelder &felder,
                                         const eingabe::Getippte_zahlen &getippt)
{
    for (int f = 0; f < anzahl_felder; ++f) {
        const Artikelspalte &s = *spalte_von_feld(f);
        const QString &t = felder.at(f);
        switch (s.art) {
        case Feldart::Zahl:
            // Whether the text was typed or is still as displayed decides how its number is read,
            // so both facts go into the test.
            if (!gespeicherte_zahl(s, t, getippt.getippt(f, t))) {
                // Sale prices get 0 as the lower limit in the message, matching the refusal of
                // negative ones; other numbers get the mirrored upper limit.
                const double grenze = groesste_zahl(zahlformat(s));
                return Feldfehler {f,
                                   eingabe::zahlenfeld_meldung(
                                       feldname(f), t, verkaufspreis(f) ? 0 : -grenze, grenze)};
            }
            break;
        case Feldart::Datum:
            if (!gespeichertes_datum(t))
                return Feldfehler {f, eingabe::datumsfeld_meldung(feldname(f), t)};
            break;
        case Feldart::Text:
        case Feldart::Langtext:
            if (const schema::Spalte *sp = schemaspalte(s)) {
                // A column without an input length is not limited here.
                const auto laenge = schema::eingabelaenge(*sp);
                // Measured on what is stored; the rules P5 and P8 only shorten or fill.
                if (laenge && gespeicherter_text(s, t).size() > *laenge
                    && f != feld::ermaessigter_Steuersatz_erlaubt)
                    return Feldfehler {f,
                                       QStringLiteral("Im Feld \"%1\" stehen %2 Zeichen. Es "
                                                      "sind höchstens %3 Zeichen möglich; bitte "
                                                      "kürzen Sie den Text.")
                                           .arg(feldname(f))
                                           .arg(t.size())
                                           .arg(*laenge)};
            }
            break;
        }
    }
    return std::nullopt;
}

// Uses the reading that saving uses, so an empty stock is 0 and an unreadable one gives no value.
std::optional<text::Currency> bestand_lesen(const QString &text)
{
    return feldzahl_lesen(text);
}

// Throws ado::Error for a number or date that can't be stored. Numbers are read here as displayed
// text; only felder_pruefen distinguishes typed ones.
QVariant spaltenwert(const Artikelspalte &s, const Artikelfelder &felder)
{
    const QString &t = felder.at(s.feld);
    switch (s.art) {
    case Feldart::Zahl: {
        const auto betrag = gespeicherte_zahl(s, t);
        if (!betrag)
            nicht_speicherbar(s.feld, t);
        return betrag->toVariant();
    }
    case Feldart::Datum: {
        const auto d = gespeichertes_datum(t);
        if (!d)
            nicht_speicherbar(s.feld, t);
        return *d;
    }
    case Feldart::Text:
    case Feldart::Langtext:
        break;
    }
    return gespeicherter_text(s, t);
}

qint32 artikel_einfuegen(ado::Connection &verbindung, const Artikelfelder &felder)
{
    QStringList namen;
    QStringList marken;
    QVariantList werte;
    // One pass fills the three lists, so the nth name, marker and value belong together. All
    // values are converted before the statement runs, so a field that doesn't fit throws before
    // anything is written.
    for (const Artikelspalte &s : spalten) {
        namen << QString::fromLatin1(s.spalte);
        marken << QStringLiteral("?");
        werte << spaltenwert(s, felder);
    }
    verbindung.Execute(QStringLiteral("INSERT INTO Artikel (") + namen.join(QStringLiteral(", "))
                           + QStringLiteral(") VALUES (") + marken.join(QStringLiteral(", "))
                           + QLatin1Char(')'),
                       werte);
    // Has to be read right after the INSERT on the same connection, before another insert replaces
    // it.
    const qint64 id = verbindung.engine().lastInsertId();
    // The row is already inserted when this throws; a caller that wants it undone needs a
    // transaction around the call.
    if (id <= 0 || id > std::numeric_limits<qint32>::max())
        throw ado::Error(
            ado::hr::Fail,
            QStringLiteral("Die neue Artikelzeile hat keine gültige ID (%1).").arg(id));
    return static_cast<qint32>(id);
}

// Bestand is left out, so the stock is neither part of the loaded state nor written by
// artikel_aendern. Saving an article window that has been open for a while thus doesn't put back
// an old stock.
const QStringList &gepruefte_spalten()
{
    static const QStringList namen = [] {
        QStringList n;
        for (const Artikelspalte &s : spalten)
            if (s.feld != feld::Bestand)
                n << QString::fromLatin1(s.spalte);
        return n;
    }();
    return namen;
}

// Takes the snapshot that artikel_aendern later expects as geladen. Names and query share one
// list, which keeps values and columns matched.
Public::Spaltenwerte artikel_geladen(ado::Connection &verbindung, qint32 id)
{
    ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT ")
                                               + gepruefte_spalten().join(QStringLiteral(", "))
                                               + QStringLiteral(" FROM Artikel WHERE ID = ?"),
                                           {id});
    return Public::spaltenwerte_aus(rs, gepruefte_spalten());
}

Public::Datensatzaenderung::Art artikel_aendern(ado::Connection &verbindung, qint32 id,
                                                const Artikelfelder &felder,
                                                const Public::Spaltenwerte &geladen)
{
    Public::Spaltenwerte neu;
    // The filter must stay the same as in gepruefte_spalten, so that the new values and the loaded
    // ones cover the same columns. A value that can't be stored throws here, before the record is
    // touched.
    for (const Artikelspalte &s : spalten)
        if (s.feld != feld::Bestand)
            neu.insert(QString::fromLatin1(s.spalte), spaltenwert(s, felder));
    return Public::datensatz_aendern(verbindung, QStringLiteral("Artikel"), id, geladen, neu).art;
}

} // namespace artikel
