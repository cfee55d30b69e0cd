/*
 * Turns a print form's name into its stored layout, default captions, data fields and texts. The
 * form name is the key throughout: it builds the section name in abschnitt(), and its membership
 * in a few fixed groups selects the tables. schreiben() passes a filled Layout to an ini batch key
 * by key, while the default functions only return values and store nothing. Forms or columns
 * outside the tables yield std::nullopt, which callers must tell apart from an empty text.
 */
#include "main/settings/druckformular.h"

#include "platform/ini/ini.h"
#include "platform/text/vb.h"

namespace druckform {

namespace {

// These six share one set of column captions and fields. The delivery note and the purchase order
// stay outside the list because their tables differ in length or wording; ist_belegformular()
// joins all three groups.
const QStringList verkaufsbelege = {QStringLiteral("Rechnung_001"), QStringLiteral("Rechnung_002"),
                                    QStringLiteral("Angebot_001"),  QStringLiteral("Angebot_002"),
                                    QStringLiteral("Mahnung_001"),  QStringLiteral("Mahnung_002")};

const QString lieferschein = QStringLiteral("Lieferschein_001");
const QString bestellung = QStringLiteral("Bestellung_001");

const QString bankzeile = QStringLiteral("Bankname: Musterbank, Kto: 111111, BLZ: 22222");

} // namespace

const QStringList &formulare()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // later callers.
    static const QStringList liste = {QStringLiteral("Lieferschein_001"),
                                      QStringLiteral("Rechnung_001"),
                                      QStringLiteral("Rechnung_002"),
                                      QStringLiteral("Bestellung_001"),
                                      QStringLiteral("Mahnung_001"),
                                      QStringLiteral("Mahnung_002"),
                                      QStringLiteral("Angebot_001"),
                                      QStringLiteral("Angebot_002"),
                                      QStringLiteral("Aktion_Status_001"),
                                      QStringLiteral("kassenbuch_statistik_001"),
                                      QStringLiteral("Artikel_Statistik_001"),
                                      QStringLiteral("Artikel_Katalog_001"),
                                      QStringLiteral("Kassenbon_0001"),
                                      kassenbon_direkt,
                                      quittung};
    return liste;
}

bool ist_fenstereintrag(const QString &eintrag)
{
    return eintrag == kassenbon_direkt || eintrag == quittung;
}

bool ist_belegformular(const QString &formular)
{
    return formular == lieferschein || formular == bestellung || verkaufsbelege.contains(formular);
}

QString abschnitt(const QString &formular)
{
    return QStringLiteral("Datareport_") + formular;
}

QString randwert(const QString &eingabe)
{
    // The conversion happens when storing, so Layout::rand can keep the raw input while the
    // section receives a plain number.
    return text::numberText(text::Val(eingabe));
}

// Empty texts are passed on like any other value, so a field the user cleared is written as empty
// rather than skipped. The Layout must therefore be filled completely beforehand.
void schreiben(ini::Batch &batch, const QString &formular, const Layout &layout)
{
    const QString s = abschnitt(formular);
    const auto setzen = [&](const QString &schluessel, const QString &wert) {
        batch.set(s, schluessel, wert);
    };
    // Index 0 of kopf and fuss is unused, so that array index and key number agree: kopf[1] goes
    // to Kopf_Freitext01. The zero is a fixed part of the key, not padding; a tenth entry would
    // become Kopf_Freitext010.
    for (int i = 1; i <= 4; ++i)
        setzen(QStringLiteral("Kopf_Freitext0%1").arg(i), layout.kopf[i]);
    for (int i = 1; i <= 7; ++i)
        setzen(QStringLiteral("Fuss_Freitext0%1").arg(i), layout.fuss[i]);
    setzen(QStringLiteral("StandardDrucker"), layout.drucker);
    // Names and values are paired by index alone, here and for the margins below. Reordering one
    // array without the code that fills the other would store values under the wrong key.
    for (std::size_t i = 0; i < schalter.size(); ++i)
        setzen(QLatin1String(schalter[i]),
               layout.schalter_an[i] ? QStringLiteral("1") : QStringLiteral("0"));
    for (std::size_t i = 0; i < raender.size(); ++i)
        setzen(QLatin1String(raender[i]), randwert(layout.rand[i]));
    // Stops at titelspalten: the full-width rows 10 and 11 have no caption, so a titel set there
    // is not stored.
    for (int i = 0; i < titelspalten; ++i)
        setzen(QStringLiteral("Label_Artikel_KZ%1").arg(i), layout.spalte[i].titel);
    for (int i = 0; i < spalten; ++i) {
        setzen(QStringLiteral("Artikel_KZ%1").arg(i), layout.spalte[i].feld);
        // The key spellings differ in case, Width against left, and must match what readers look
        // up.
        setzen(QStringLiteral("Artikel_KZ_Width%1").arg(i),
               QString::number(layout.spalte[i].width));
        setzen(QStringLiteral("Artikel_KZ_left%1").arg(i), QString::number(layout.spalte[i].left));
    }
    for (int i = 0; i < 5; ++i)
        setzen(QStringLiteral("Kunde_Adresskopf%1").arg(i), layout.adresse[i]);
}

Platz standardplatz(int spalte)
{
    return public_pdf_tools::spalten_standardplatz(spalte);
}

// The number of captions depends on the form: column 5 gives "E.netto" for Rechnung_001 but
// nothing for Lieferschein_001, whose captions end at column 4.
std::optional<QString> standardtitel(const QString &formular, int spalte)
{
    static const std::array<const char *, 10> verkauf = {
        "Menge",   "VPE",       "Einheit", "Artikel Nr",  "Artikel Bezeichnung",
        "E.netto", "Ges.netto", "MwSt%",   "Einzelpreis", "Ges.brutto"};
    static const std::array<const char *, 5> bestell = {"Menge", "EK Gesamt", "MwSt.Satz",
                                                        "Artikel Nr", "Artikel Bezeichnung"};
    // Must come before the casts below, since a negative number converted to std::size_t becomes a
    // huge index.
    if (spalte < 0)
        return std::nullopt;
    if (verkaufsbelege.contains(formular) && spalte < 10)
        return QString::fromUtf8(verkauf[std::size_t(spalte)]);
    // The delivery note reuses the first five sales captions and stops before the price columns.
    if (formular == lieferschein && spalte < 5)
        return QString::fromUtf8(verkauf[std::size_t(spalte)]);
    if (formular == bestellung && spalte < 5)
        return QString::fromUtf8(bestell[std::size_t(spalte)]);
    return std::nullopt;
}

// Fields are defined for columns 0 to 4 only, even on forms with ten captions. Rechnung_001 column
// 7 thus has the caption "MwSt%" but no default field, so callers must handle the two results
// separately.
std::optional<QString> standardfeld(const QString &formular, int spalte)
{
    static const std::array<const char *, 5> verkauf = {"Menge", "VPE", "Einheit", "Artikel_Nr",
                                                        "Artikel_Bezeichnung"};
    static const std::array<const char *, 5> bestell = {"Menge", "EK", "MwSt_Satz", "Artikel_Nr",
                                                        "Artikel_Bezeichnung"};
    if (spalte < 0 || spalte >= 5)
        return std::nullopt;
    if (verkaufsbelege.contains(formular) || formular == lieferschein)
        return QString::fromUtf8(verkauf[std::size_t(spalte)]);
    if (formular == bestellung)
        return QString::fromUtf8(bestell[std::size_t(spalte)]);
    return std::nullopt;
}

QString belegnummer_text(const QString &formular, bool mit_jahr, const QString &trennzeichen,
                         int jahr)
{
    QString text;
    // A reminder carries the number of the invoice it refers to, hence the invoice label for
    // "Mahnung".
    const std::array<std::pair<const char *, const char *>, 5> woerter {{
        {"Angebot", "[Angebot Nr.]"},
        {"Rechnung", "[Rechnung Nr.]"},
        {"Mahnung", "[Rechnung Nr.]"},
        {"Lieferschein", "[Lieferschein Nr.]"},
        {"Bestellung", "[Bestellung Nr.]"},
    }};
    // The search does not stop at a hit, so the last matching word decides. A form matching none
    // keeps an empty label.
    for (const auto &[wort, beschriftung] : woerter) {
        if (formular.contains(QLatin1String(wort)))
            text = QLatin1String(beschriftung);
    }
    // With year 2024 and separator "-", Rechnung_001 gives "2024-[Rechnung Nr.]". The prefix is
    // added even when no word matched, leaving "2024-".
    if (mit_jahr)
        text = QString::number(jahr) + trennzeichen + text;
    return text;
}

std::optional<Texte> standardtexte(const QString &formular)
{
    // After this check only the eight document forms remain, which the prefix tests and the plain
    // else below rely on. Bestellung_001 matches no branch and gets the address head alone.
    if (!ist_belegformular(formular))
        return std::nullopt;
    Texte t;
    // Entry 3 is deliberately empty and leaves a blank line between street and town.
    t.adresse = {QStringLiteral("<$Anrede$>"), QStringLiteral("<$Name1$> <$Name2$>"),
                 QStringLiteral("<$Strasse$>"), QString(), QStringLiteral("<$PLZ$> <$Ort$>")};
    const QString vereinbarung = QStringLiteral(
        "Vereinbarungsgemäß erlaube ich mir folgende Leistungen in Rechnung zu stellen.");
    const QString ueberweisen =
        QStringLiteral("Bitte überweisen Sie den Gesamtbetrag umgehend auf unser Konto:");
    const QString kleinunternehmer = QStringLiteral("Bankverbindung des Kleinunternehmers:");
    // Lines a branch does not set stay empty, so the result describes the complete set of texts
    // and not just changes to existing ones.
    if (formular == lieferschein) {
        t.kopf[1] = QStringLiteral("vielen Dank für Ihr Interesse am gewählten Produkt.");
        t.kopf[2] = QStringLiteral("Anbei erhalten Sie nun den Lieferschein.");
    } else if (formular == QLatin1String("Rechnung_001")) {
        t.kopf[1] = QStringLiteral("vielen Dank für Ihre Bestellung.");
        t.kopf[2] = vereinbarung;
        t.fuss[1] = QStringLiteral("Die Artikel werden an Ihre Lieferadresse verschickt.");
        t.fuss[5] = kleinunternehmer;
        t.fuss[6] = bankzeile;
    } else if (formular == QLatin1String("Rechnung_002")) {
        t.kopf[1] = QStringLiteral("Vielen Dank für Ihren Auftrag!");
        t.kopf[2] = vereinbarung;
        t.kopf[4] = QStringLiteral("LIEFERDATUM=RECHNUNGSDATUM");
        t.fuss[1] = QStringLiteral("Zahlungskonditionen: innerhalb von 14 Kalendertagen ab "
                                   "Rechnungsdatum ohne jeden Abzug.");
        t.fuss[3] = QStringLiteral("Es erfolgt kein Ausweis der Umsatzsteuer aufgrund der "
                                   "Anwendung der Kleinunternehmerregelung");
        t.fuss[4] = QStringLiteral("gem. § 19 UStG.");
        t.fuss[5] = kleinunternehmer;
        t.fuss[6] = bankzeile;
    } else if (formular.startsWith(QLatin1String("Mahnung_"))) {
        // The only other form that can get here is Mahnung_002, so the else branch holds the
        // wording of the second reminder. Payment request, bank line and closing remark are common
        // to both.
        if (formular == QLatin1String("Mahnung_001")) {
            t.kopf[1] = QStringLiteral("für die folgenden Leistungen bzw. Artikel sind leider "
                                       "noch keine Zahlungen auf unserem Konto");
            t.kopf[2] = QStringLiteral("eingegangen.");
        } else {
            t.kopf[1] = QStringLiteral(
                "leider konnten wir auch nach unserem ersten Hinweis auf die offene Zahlung");
            t.kopf[2] = QStringLiteral(" bis heute keinen Zahlungseingang verbuchen.");
        }
        t.kopf[3] = ueberweisen;
        t.kopf[4] = bankzeile;
        t.fuss[3] = QStringLiteral("Sollte sich diese Zahlungsaufforderung mit einer von Ihnen "
                                   "bereits gezahlten Zahlung überschnitten");
        t.fuss[4] =
            QStringLiteral("haben, dann betrachten Sie dieses Schreiben als gegenstandslos.");
    } else if (formular.startsWith(QLatin1String("Angebot_"))) {
        t.kopf[1] = QStringLiteral(
            "gerne unterbreiten wir Ihnen hiermit ein Angebot für folgende Artikel:");
        t.fuss[5] = QStringLiteral("Weitere Angebote zu Dienstleistungen und Software auf "
                                   "www.ihr-geschaeft.de");
    }
    return t;
}

bool ohne_standardtexte_melden(const QString &formular)
{
    // Kassenbon_0001 and the two window entries give false here and also get nothing from
    // standardtexte(), so a missing template does not by itself mean that the message applies.
    return formular == QLatin1String("Aktion_Status_001")
        || formular == QLatin1String("kassenbuch_statistik_001")
        || formular == QLatin1String("Artikel_Statistik_001")
        || formular == QLatin1String("Artikel_Katalog_001");
}

} // namespace druckform
