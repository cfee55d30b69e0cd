/*
 * Supplies the choice of text variables in steps: an object's name gives a mode, the mode a list
 * of categories, a category its variable names, and a name the placeholder for the text. The
 * functions keep no state and are tied together only by their strings, which must match exactly.
 * The names must also equal the keys filled in textvariablen.cpp, because a placeholder with an
 * unknown name stays in the text unreplaced.
 */
#include "main/letters/textvariablen_katalog.h"

namespace textvariablen_katalog {

// Looks for the marks anywhere in the name, case counting, so "Kopf_Freitext01" gives "ALL". A
// name without a mark gives "", for which kategorien returns just its first entry.
QString kategorie_modus(const QString &objName)
{
    // Later marks override earlier ones.
    QString modus;
    if (objName.contains(QLatin1String("Kopf_Freitext0")))
        modus = QStringLiteral("ALL");
    if (objName.contains(QLatin1String("Fuss_Freitext0")))
        modus = QStringLiteral("ALL");
    // This mark limits the choice to the customer's variables, unless "txt_mail_" occurs in the
    // name as well, which sets "ALL" again.
    if (objName.contains(QLatin1String("Kunde_Adresskopf")))
        modus = QStringLiteral("KUNDE");
    if (objName.contains(QLatin1String("txt_mail_")))
        modus = QStringLiteral("ALL");
    return modus;
}

QStringList kategorien(const QString &modus)
{
    // The first entry is there for any mode, so the list is not empty even for "" or an unknown
    // mode.
    QStringList l {keine_kategorie};
    if (modus == QLatin1String("ALL"))
        l << QStringLiteral("Angaben zum Verkauf") << QStringLiteral("Angaben zum Kunden")
          << QStringLiteral("Angaben zur eigenen Person") << QStringLiteral("Allgemeine Angaben");
    else if (modus == QLatin1String("KUNDE"))
        l << QStringLiteral("Angaben zum Kunden");
    return l;
}

// Returns the names without the marks that platzhalter adds. An empty string is a gap between
// groups, not a variable; code walking the list has to expect several, even two in a row.
QStringList namen(const QString &kategorie)
{
    if (kategorie == QLatin1String("Angaben zum Verkauf"))
        return {"LS_NR",
                "RE_NR",
                "",
                "RE_Summe_Brutto",
                "RE_Summe_Netto",
                "RE_Summe_Versandkosten",
                "RE_Summe_Beschaffungskosten",
                "RE_Summe_Brutto+Nebenkosten",
                "",
                "RE_ARTIKEL_Auftrag(Art)NR",
                "RE_ARTIKEL_LISTE_MINI",
                "RE_ARTIKEL_LISTE_KLEIN",
                "RE_ARTIKEL_LISTE_KLEIN_Bezeichnung",
                "RE_ARTIKEL_LISTE",
                "RE_ARTIKEL_LISTE_Bezeichnung",
                "RE_ARTIKEL_LISTE_Art_NR",
                "",
                "",
                "RE_ZAHLUNG_STATUS",
                "RE_ZAHLUNG_ZIEL",
                "RE_ZAHLUNG_DATUM",
                "RE_ERSTELLUNG_DATUM",
                "RE_ZAHLUNG_ART",
                "RE_VERKAUF_ART",
                "",
                "",
                "LS_Summe_Brutto",
                "LS_Summe_Netto",
                "LS_Summe_Versandkosten",
                "LS_Summe_Beschaffungskosten",
                "",
                "LS_ARTIKEL_LISTE_MINI",
                "LS_ARTIKEL_LISTE_KLEIN",
                "LS_ARTIKEL_LISTE_KLEIN_Bezeichnung",
                "LS_ARTIKEL_LISTE",
                "LS_ARTIKEL_LISTE_Bezeichnung"};
    // Supplier texts fill these names too: adressvariablen returns the same keys for both tables,
    // with the bank details empty for a supplier.
    if (kategorie == QLatin1String("Angaben zum Kunden"))
        return {"Anrede",
                "Sehr geehrte/r",
                "Name1",
                "Name2",
                "Name_Spez_Name",
                "Strasse",
                "PLZ",
                "Ort",
                "Land",
                "E_Mail",
                "Tel1",
                "Tel2",
                "Anrede_Liefer_Adr",
                "Name_Liefer_Adr",
                "Strasse_Liefer_Adr",
                "PLZ_Liefer_Adr",
                "Ort_Liefer_Adr",
                "Land_Liefer_Adr",
                "E_Mail_Liefer_Adr",
                "Tel1_Liefer_Adr",
                "",
                "Kunde_Bankname",
                "Kunde_KTO",
                "Kunde_BLZ",
                "Kunde_Kto_Inhaber",
                "Kunde_IBAN",
                "Kunde_BIC",
                "Kunde_Info1",
                "Kunde_Info2",
                "Kunde_Info3",
                "Kunde_Zahlung_ZIEL",
                "Kunde_Zahlung_ZIEL_Hinweis",
                "",
                "Kundenberater"};
    // The full names are listed here, while mandant_variablen adds the prefix to its short ones:
    // "NR" there is "Mandant_NR" here.
    if (kategorie == QLatin1String("Angaben zur eigenen Person"))
        return {"Mandant_Anrede",
                "Mandant_Name",
                "Mandant_Name2",
                "Mandant_NR",
                "Mandant_Strasse",
                "Mandant_PLZ",
                "Mandant_Ort",
                "Mandant_Land",
                "Mandant_E_Mail",
                "Mandant_Tel1",
                "",
                "Mandant_Anrede_Liefer_Adr",
                "Mandant_Name_Liefer_Adr",
                "Mandant_Name2_Liefer_Adr",
                "Mandant_Strasse_Liefer_Adr",
                "Mandant_PLZ_Liefer_Adr",
                "Mandant_Ort_Liefer_Adr",
                "Mandant_Land_Liefer_Adr",
                "Mandant_E_Mail_Liefer_Adr",
                "Mandant_Tel1_Liefer_Adr",
                "",
                "Mandant_Info1",
                "Mandant_Info2",
                "Mandant_Info3",
                "",
                "Mandant_Kreditkarte_Nr",
                "Mandant_Kreditkarte_Institut",
                "Mandant_Kreditkarte_Inhaber",
                "",
                "Mandant_Bankname",
                "Mandant_KTO",
                "Mandant_BLZ",
                "Mandant_Kto_Inhaber",
                "Mandant_IBAN",
                "Mandant_BIC",
                "",
                "Mandant_STEUERNR",
                "",
                "Mandant_Internet",
                "Mandant_FTP",
                "Mandant_SSH",
                "Mandant_Telnet",
                "Mandant_IP_Adresse"};
    // These three are filled for customer texts even without an invoice.
    if (kategorie == QLatin1String("Allgemeine Angaben"))
        return {"DATUM", "UHRZEIT", "WAEHRUNG"};
    // An unknown category gives an empty list, not an error.
    return {};
}

QString platzhalter(const QString &name)
{
    // "Name1" becomes "<$Name1$>"; a gap entry stays empty, so choosing one adds no bare "<$$>" to
    // the text.
    return name.isEmpty() ? QString() : QStringLiteral("<$") + name + QStringLiteral("$>");
}

} // namespace textvariablen_katalog
