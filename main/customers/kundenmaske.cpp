/*
 * Holds the rules of the customer record without touching a control. The edit state is turned into
 * tables of enabled and locked values, which a caller then applies. The box texts are changed in
 * the mask and can be brought back from a snapshot. The address rules work on a plain set of box
 * texts and share one table of box pairs, so the test for an empty delivery address and the copy
 * into it cannot drift apart.
 */
#include "main/customers/kundenmaske.h"

#include "platform/text/vb.h"

#include <cmath>

namespace kunden {

namespace {

// Delivery box <- billing box, in the order the copy runs. The first fourteen decide whether the
// delivery address is empty; the title is copied but does not count, the district neither.
constexpr std::pair<int, int> adresspaare[] = {
    {14, 1}, {15, 2}, {50, 48}, {51, 49}, {16, 3},  {47, 46}, {17, 4},  {18, 5},
    {19, 6}, {20, 7}, {21, 8},  {22, 9},  {43, 41}, {44, 42}, {96, 95},
};

// An Enabled entry for a single control. Index -1 stands where the txtFields entries carry their
// box number.
Steuerwert an(const char *name, bool wert)
{
    return {QString::fromLatin1(name), -1, Eigenschaft::Enabled, wert};
}

} // namespace

// RUHE leaves the switch and shares the final return, so a value outside the enum also gives
// "RUHE".
QString status_text(Status status)
{
    switch (status) {
    case Status::NEU:
        return QStringLiteral("NEU");
    case Status::BEARBEITEN:
        return QStringLiteral("BEARBEITEN");
    case Status::RUHE:
        break;
    }
    return QStringLiteral("RUHE");
}

Steuerzustand datensatzknoepfe(Status status)
{
    const bool ruhe = status == Status::RUHE;
    return {an("cmd_neu_DS", ruhe),     an("cmd_bearbeite_DS", ruhe),
            an("cmd_loesche_DS", ruhe), an("cmd_bearbeiten_ABBRUCH", !ruhe),
            an("cmd_SPEICHERN", !ruhe), an("cmd_SPEICHERN_exit", !ruhe)};
}

// NEU and BEARBEITEN give the same table, since only rest or not rest counts. Navigation and the
// list work at rest and are shut while editing, so the shown customer cannot change under an open
// entry; the input controls are the reverse.
Steuerzustand schaltflaechen_sperre(Status status)
{
    const bool ruhe = status == Status::RUHE;
    Steuerzustand z = {an("Command_weiter", ruhe),  an("Command_zurueck", ruhe),
                       an("cmd_suche_Bild", !ruhe), an("bild_scannen_2", !ruhe),
                       an("grdDataGrid", ruhe),     an("Frame_Liste", ruhe),
                       an("cmd_alle_loesch", ruhe)};
    for (const char *name :
         {"Combo_Mitarbeiter", "Combo_Anrede", "Combo_Anrede_Liefer_Adr", "Combo_Bundesland",
          "Combo_Bundesland_Liefer_Adr", "Combo_Land", "Combo_Land_Liefer_Adr", "Combo_Bankname",
          "Combo_Ku_Status", "DTPicker_Geburtsdatum", "cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr",
          "cmd_suche_Bank", "Combo_individuell_preis_Kunde_auswahl"})
        z << an(name, !ruhe);
    return z;
}

// The table has 126 entries: 6 record buttons, 20 other controls and 100 boxes. Locked runs
// opposite to Enabled: at rest it is true for the boxes while the input controls have Enabled
// false.
Steuerzustand steuerzustand(Status status)
{
    Steuerzustand z = datensatzknoepfe(status);
    z << schaltflaechen_sperre(status);
    for (int i = 0; i < anzahl_felder; ++i)
        z << Steuerwert {QStringLiteral("txtFields"), i, Eigenschaft::Locked,
                         status == Status::RUHE};
    return z;
}

std::optional<Kundenfelder> Textfeldsicherung::wiederherstellen()
{
    if (!texte_)
        return std::nullopt;
    // Copied before the slots are emptied. The optional itself stays set, so texte() also returns
    // empty texts from here on, not "no snapshot".
    const Kundenfelder texte = *texte_;
    texte_ = Kundenfelder {};
    return texte;
}

// Case and spaces count: "schnellkunde" or a trailing blank is an ordinary customer.
bool ist_schnellkunde(const QString &name)
{
    return name == schnellkunde_name;
}

// A box number outside the range changes nothing and returns false, just like an equal text. A
// null and an empty QString compare equal, so swapping one for the other is no change either.
bool Kundenmaske::setzen(int feld, const QString &text)
{
    if (feld < 0 || feld >= anzahl_felder)
        return false;
    QString &alt = txtFields.at(static_cast<std::size_t>(feld));
    if (alt == text)
        return false;
    alt = text;
    return true;
}

void Kundenmaske::alle_setzen(const Kundenfelder &texte)
{
    for (int i = 0; i < anzahl_felder; ++i)
        setzen(i, texte.at(static_cast<std::size_t>(i)));
}

// The label's leading zeros do not matter: "0042" gives 42, while the initial "0000" gives 0 and
// so none.
std::optional<qint64> Kundenmaske::gezeigte_id() const
{
    const double wert = text::Val(ID_Nummer);
    // The upper limit lies just below 2^53, up to which a double holds every whole number exactly,
    // so the cast below neither rounds nor overflows.
    if (wert < 1 || wert != std::floor(wert) || wert > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(wert);
}

void Kundenmaske::kundenberater_stempeln(const QString &bediener)
{
    QString &berater = txtFields.at(feld::Kundenberater);
    if (berater.isEmpty()) {
        berater = bediener;
        lbl_Kundenberater.clear();
    } else if (berater != bediener) {
        // Built before the box is overwritten, because the text needs the previous adviser's name.
        lbl_Kundenberater =
            QStringLiteral("Achtung. Der Datensatz wurde zuletzt von einem anderen Mitarbeiter (")
            + berater + QStringLiteral(") geändert!");
        berater = bediener;
    }
}

bool lieferadresse_leer(const Kundenfelder &felder)
{
    // Stops before the fifteenth pair, the title in box 96: a delivery address with only a title
    // still counts as empty. The test is isEmpty(), so a single blank already counts as filled.
    for (std::size_t i = 0; i < 14; ++i)
        if (!felder.at(static_cast<std::size_t>(adresspaare[i].first)).isEmpty())
            return false;
    return true;
}

// Empty billing boxes are copied too and wipe what the delivery box held. No target box is also a
// source, so no pair reads a value that an earlier one wrote.
void rechnungsadresse_uebernehmen(Kundenfelder &felder)
{
    for (const auto &[ziel, quelle] : adresspaare)
        felder.at(static_cast<std::size_t>(ziel)) = felder.at(static_cast<std::size_t>(quelle));
}

// Built on the first call and kept until the program ends, so the returned reference stays valid;
// the other two lists work the same way.
const QStringList &anreden()
{
    static const QStringList l = {QStringLiteral("Herr"), QStringLiteral("Frau"),
                                  QStringLiteral("Firma"), QStringLiteral("Fa."),
                                  QStringLiteral("Familie")};
    return l;
}

const QStringList &bundeslaender()
{
    static const QStringList l = {QStringLiteral("Baden-Württemberg"),
                                  QStringLiteral("Bayern"),
                                  QStringLiteral("Berlin"),
                                  QStringLiteral("Brandenburg"),
                                  QStringLiteral("Bremen"),
                                  QStringLiteral("Hamburg"),
                                  QStringLiteral("Hessen"),
                                  QStringLiteral("Mecklenburg-Vorpommern"),
                                  QStringLiteral("Niedersachsen"),
                                  QStringLiteral("Nordrhein-Westfalen"),
                                  QStringLiteral("Rheinland-Pfalz"),
                                  QStringLiteral("Saarland"),
                                  QStringLiteral("Sachsen"),
                                  QStringLiteral("Sachsen-Anhalt"),
                                  QStringLiteral("Schleswig-Holstein"),
                                  QStringLiteral("Thüringen")};
    return l;
}

const QStringList &laender()
{
    static const QStringList l = {QStringLiteral("Deutschland"), QStringLiteral("Schweiz"),
                                  QStringLiteral("Österreich"),  QStringLiteral("Schweden"),
                                  QStringLiteral("Holland"),     QStringLiteral("Polen"),
                                  QStringLiteral("USA")};
    return l;
}

// No value means the switch is allowed; otherwise the text is the whole message, with the shared
// second sentence on its own line.
std::optional<QString> erweiterte_suche_sperre(Status status)
{
    const QString zweite = QStringLiteral("\r\nBeenden Sie bitte zuerst die aktuelle Eingabe.");
    if (status == Status::NEU)
        return QStringLiteral("Es wird gerade ein neuer Kunde angelegt. Deshalb ist jetzt kein "
                              "Wechsel zum gewünschten Kunden möglich.")
            + zweite;
    if (status == Status::BEARBEITEN)
        return QStringLiteral("Es wird gerade ein Kunde bearbeitet. Deshalb ist jetzt kein "
                              "Wechsel zum gewünschten Kunden möglich.")
            + zweite;
    return std::nullopt;
}

} // namespace kunden
