/*
 * Carries a customer picked in the search to the window that asked for it. uebernehmen() reads the
 * row once into a Kundendaten, replaces the shared text variables from it and then branches on the
 * caller's name. The branch fetches its receiver from the shared Umgebung, which must be connected
 * beforehand, and passes the values through a mapping function or directly. The row keeps its
 * values by position in the column list, while the mappings look them up by column name. The
 * returned Ergebnis also decides, through registrierung_bleibt(), whether the caller stays
 * registered.
 */
#include "main/customers/kundensuche_uebernahme.h"

#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/customers/Kundenverwaltung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <limits>

namespace kundensuche {

namespace {

const QString recht_kundenverwaltung = QStringLiteral("PW_Kundenverwaltung");

// One list serves both as the SELECT list of kunde_lesen() and as the index into
// Kundendaten::werte. A column that a mapping asks for must stand here, spelled the same way, or
// wert() answers as if it were NULL.
QStringList spaltenliste()
{
    QStringList l;
    for (const char *s : {"ID",
                          "Ku_NR",
                          "Name",
                          "Name2",
                          "Name_Spez_Name",
                          "Anrede",
                          "Strasse",
                          "Ort",
                          "PLZ",
                          "Tel1",
                          "Tel2",
                          "mobil",
                          "Fax",
                          "E_Mail",
                          "Bundesland",
                          "Land",
                          "Kunde_Info1",
                          "Kunde_Info2",
                          "Kunde_Info3",
                          "Geburtsdatum",
                          "Kunde_seit_Dat",
                          "timestamp1",
                          "Name_Liefer_Adr",
                          "Name2_Liefer_Adr",
                          "Name_Liefer_Adr_Spez_Name",
                          "Anrede_Liefer_Adr",
                          "Strasse_Liefer_Adr",
                          "Ort_Liefer_Adr",
                          "PLZ_Liefer_Adr",
                          "Tel1_Liefer_Adr",
                          "Tel2_Liefer_Adr",
                          "mobil_Liefer_Adr",
                          "Fax_Liefer_Adr",
                          "E_Mail_Liefer_Adr",
                          "Bundesland_Liefer_Adr",
                          "Land_Liefer_Adr",
                          "Internet",
                          "FTP",
                          "SSH",
                          "TELNET",
                          "IP",
                          "Rechner_Name",
                          "Login_Name",
                          "STATUS",
                          "Bankname",
                          "KTO",
                          "BLZ",
                          "Kto_Inhaber",
                          "Kundenberater",
                          "Bild1",
                          "Kunde_Zahlung_ZIEL",
                          "Kunde_Zahlung_ZIEL_Hinweis"})
        l << QString::fromLatin1(s);
    return l;
}

// Writes the fields whose column is not NULL, in the order given.
struct Feldfolge
{
    // Both members are references, so a Feldfolge must not outlive the receiver and the row it was
    // made from; the mappings use it only as a local.
    Feldempfaenger &ziel;
    const Kundendaten &kunde;

    void operator()(int index, const QString &spalte) const
    {
        // The condition tests whether there is a value, not whether the text is empty: a stored ""
        // is written and clears the control, a NULL makes no call at all.
        if (const Feldwert w = kunde.feld(spalte))
            ziel.txtFields(index, *w);
    }
    void operator()(int index, const char *spalte) const
    {
        (*this)(index, QString::fromLatin1(spalte));
    }
};

// Two columns joined; a NULL part counts as empty text.
QString verbunden(const Kundendaten &k, const char *a, const char *trenner, const char *b)
{
    // The separator is added even when both parts are NULL, so the till's town line is then a
    // single blank.
    return k.text(QString::fromLatin1(a)) + QString::fromLatin1(trenner)
        + k.text(QString::fromLatin1(b));
}

// Calling an empty std::function would throw. An unconnected source therefore gives nullptr, the
// same answer as a source that currently has no window, and callers need one check for both.
template<class T> T *empfaenger(const std::function<T *()> &quelle)
{
    return quelle ? quelle() : nullptr;
}

// The appointment book's fields, which the counter sale takes first as well.
template<class Empfaenger> void terminbuchfelder(Empfaenger &e, const Kundendaten &k)
{
    // A template is used because the two receiver interfaces each declare their own KUNDEN_ID();
    // their common base has only txtFields().
    const Feldfolge f {e, k};
    f(106, "Anrede");
    f(107, "Name");
    f(108, "Name2");
    f(124, "Name_Spez_Name");
    e.KUNDEN_ID(k.wert(QStringLiteral("ID")));
    // A NULL Bild1 writes nothing, so without this clearing the previous customer's picture path
    // would stay in field 102.
    e.txtFields(102, QString());
    f(102, "Bild1");
    f(109, "Strasse");
    f(110, "PLZ");
    f(111, "Ort");
    f(112, "Land");
    f(113, "E_Mail");
    f(114, "Tel1");
}

void terminbuch(Terminbuchempfaenger &e, const Kundendaten &k)
{
    terminbuchfelder(e, k);
}

// Picks the payment term by its numeric value: a stored "30" is above 0 and is handed on as the
// stored text with a yellow background. NULL or "0" falls back to the configured default in white,
// and an empty default becomes "07".
Zahlungsziel zahlungsziel(const Kundendaten &k)
{
    const QVariant ziel = k.wert(QStringLiteral("Kunde_Zahlung_ZIEL"));
    const double tage = ziel.isNull() ? 0 : text::Val(ziel.toString());
    if (tage > 0)
        return {ziel.toString(), QColor(255, 255, 0),
                QStringLiteral("Kunde hat individuelle Zahlungsfrist in seinen Finanzen "
                               "EInstellungen hinterlegt...")};
    QString vorgabe = Public::config_ini_lesen(
        QStringLiteral("Lagerverkauf"), QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel"));
    if (vorgabe.isEmpty())
        vorgabe = QStringLiteral("07");
    return {vorgabe, QColor(255, 255, 255), QString()};
}

void lagerverkauf(Lagerverkaufempfaenger &e, const Kundendaten &k)
{
    terminbuchfelder(e, k);
    const Feldfolge f {e, k};
    f(115, "Anrede_Liefer_Adr");
    f(116, "Name_Liefer_Adr");
    f(117, "Name2_Liefer_Adr");
    f(125, "Name_Liefer_Adr_Spez_Name");
    f(118, "Strasse_Liefer_Adr");
    f(119, "PLZ_Liefer_Adr");
    f(120, "Ort_Liefer_Adr");
    f(121, "Land_Liefer_Adr");
    f(122, "E_Mail_Liefer_Adr");
    f(123, "Tel1_Liefer_Adr");
    f(103, "Kunde_Info1");
    f(104, "Kunde_Info2");
    f(105, "Kunde_Info3");
    // The term is passed as one struct in either case, so text, colour and tooltip are replaced
    // together and no yellow or tooltip is carried over from an earlier customer.
    e.Combo_Verkauf_Rechnung_ZAHLUNG_Ziel(zahlungsziel(k));
    // This must stay the last call, since it tells the window that all fields are in place.
    e.kunde_uebernommen();
}

void versandaufkleber(Versandaufkleberempfaenger &e, const Kundendaten &k, bool liefer)
{
    const Feldfolge f {e, k};
    // The delivery address's columns carry the suffix "_Liefer_Adr".
    const QString zusatz = liefer ? QStringLiteral("_Liefer_Adr") : QString();
    f(0, QStringLiteral("Name") + zusatz);
    f(6, QStringLiteral("Name2") + zusatz);
    f(1, QStringLiteral("Strasse") + zusatz);
    // This field is written on every take-over, unlike its neighbours: with both columns NULL it
    // receives just the two blanks, and an old town does not remain.
    e.txtFields(2,
                k.text(QStringLiteral("PLZ") + zusatz) + QStringLiteral("  ")
                    + k.text(QStringLiteral("Ort") + zusatz));
    f(3, QStringLiteral("Land") + zusatz);
    f(4, QStringLiteral("Tel1") + zusatz);
    // The ID column has no delivery variant, so the same customer ID goes out for both addresses.
    e.KUNDEN_ID(k.wert(QStringLiteral("ID")).toLongLong());
}

// Field 2 can be written twice, and the order matters: the name goes in first, then a differing
// account holder replaces it. Trimming serves only the test, so a holder of blanks keeps the name,
// while a real one is written as stored.
void ueberweisung(Ueberweisungsempfaenger &e, const Kundendaten &k)
{
    const Feldfolge f {e, k};
    f(1, "Name");
    // The customer's name is the account holder unless the customer names another one.
    f(2, "Name");
    f(10, "ID");
    f(0, "Ku_NR");
    if (!k.text(QStringLiteral("Kto_Inhaber")).trimmed().isEmpty())
        f(2, "Kto_Inhaber");
    f(3, "KTO");
    f(4, "BLZ");
    f(5, "Bankname");
}

// Copies the raw values instead of display texts, so a NULL column arrives as a null QVariant and
// the editor can tell it from an empty text. The only renamed members are Name1, from Name, and
// KUNDE_ID, from ID.
Briefempfaenger brief(const Kundendaten &k)
{
    const auto w = [&](const char *spalte) {
        return k.wert(QString::fromLatin1(spalte));
    };
    Briefempfaenger b;
    b.Anrede = w("Anrede");
    b.Name1 = w("Name");
    b.Name2 = w("Name2");
    b.Name_Spez_Name = w("Name_Spez_Name");
    b.KUNDE_ID = w("ID");
    b.Bild1 = w("Bild1");
    b.Strasse = w("Strasse");
    b.PLZ = w("PLZ");
    b.Ort = w("Ort");
    b.Land = w("Land");
    b.E_Mail = w("E_Mail");
    b.Tel1 = w("Tel1");
    b.Tel2 = w("Tel2");
    b.Anrede_Liefer_Adr = w("Anrede_Liefer_Adr");
    b.Name_Liefer_Adr = w("Name_Liefer_Adr");
    b.Name2_Liefer_Adr = w("Name2_Liefer_Adr");
    b.Strasse_Liefer_Adr = w("Strasse_Liefer_Adr");
    b.PLZ_Liefer_Adr = w("PLZ_Liefer_Adr");
    b.Ort_Liefer_Adr = w("Ort_Liefer_Adr");
    b.Land_Liefer_Adr = w("Land_Liefer_Adr");
    b.E_Mail_Liefer_Adr = w("E_Mail_Liefer_Adr");
    b.Tel1_Liefer_Adr = w("Tel1_Liefer_Adr");
    b.Kunde_Info1 = w("Kunde_Info1");
    b.Kunde_Info2 = w("Kunde_Info2");
    b.Kunde_Info3 = w("Kunde_Info3");
    b.Kundenberater = w("Kundenberater");
    return b;
}

} // namespace

// --- The customer row ---------------------------------------------------------------------------

const QStringList &Kundendaten::spalten()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later lookups do not build the list again.
    static const QStringList l = spaltenliste();
    return l;
}

// Finds the value by the column's position: "PLZ" is at index 8, so werte.at(8) is returned. The
// search respects case. An unknown name, or a Kundendaten whose werte is still empty, gives a null
// QVariant, which callers cannot tell from a NULL column.
QVariant Kundendaten::wert(const QString &spalte) const
{
    const qsizetype i = spalten().indexOf(spalte);
    return i >= 0 && i < werte.size() ? werte.at(i) : QVariant();
}

Feldwert Kundendaten::feld(const QString &spalte) const
{
    const QVariant w = wert(spalte);
    if (w.isNull())
        return std::nullopt;
    return forms::RecordSource::displayText(w);
}

// Here NULL and empty text become the same. Use feld() where a receiver has to keep its control
// unchanged for NULL.
QString Kundendaten::text(const QString &spalte) const
{
    return feld(spalte).value_or(QString());
}

// A NULL or non-numeric ID becomes 0, the number that uebernehmen() treats as no selection.
qint64 Kundendaten::id() const
{
    return wert(QStringLiteral("ID")).toLongLong();
}

std::optional<Kundendaten> kunde_lesen(qint64 id)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        ado::Recordset zeile;
        // The column names come from the fixed list and are joined into the statement, while the
        // ID is bound as a parameter.
        zeile.Open(QStringLiteral("SELECT ") + Kundendaten::spalten().join(QStringLiteral(", "))
                       + QStringLiteral(" FROM Kunden WHERE ID = ?"),
                   verbindung, QVariantList {id});
        if (zeile.RecordCount() == 0)
            return std::nullopt;
        Kundendaten k;
        // Appending in list order is what makes werte match spalten(); skipping a column here
        // would shift every value after it.
        for (int i = 0; i < Kundendaten::spalten().size(); ++i)
            k.werte << zeile.value(0, i);
        return k;
    } catch (const ado::Error &e) {
        qWarning().noquote() << "KundenSuche: Kunde" << id << "nicht gelesen -" << e.description;
    }
    // A failed query ends here and looks to the caller like a missing customer; the difference is
    // only in the log.
    return std::nullopt;
}

// Returns the single shared instance. The setters assign into it, so a reference taken earlier
// sees the values of the latest take-over.
Textvariablen &textvariablen()
{
    static Textvariablen t;
    return t;
}

// This is where the numbered members get their meaning, and the numbers do not follow the column
// order: 52 is the delivery street, 53 its postcode and 56 its town. Check each pair here before
// using one in a text.
Textvariablen textvariablen_von(const Kundendaten &k)
{
    const auto w = [&](const char *spalte) {
        return k.wert(QString::fromLatin1(spalte));
    };
    Textvariablen t;
    t.TV_Name1 = w("Name");
    t.TV_Name2 = w("Name2");
    t.TV_Name_Spez_Name = w("Name_Spez_Name");
    t.TV_Anrede = w("Anrede");
    t.TV_Strasse = w("Strasse");
    t.TV_Ort = w("Ort");
    t.TV_PLZ = w("PLZ");
    t.TV_Tel1 = w("Tel1");
    t.TV_Tel2 = w("Tel2");
    t.TV_E_Mail = w("E_Mail");
    t.TV_Land = w("Land");
    t.TV_Kunde_Info1 = w("Kunde_Info1");
    t.TV_Kunde_Info2 = w("Kunde_Info2");
    t.TV_Kunde_Info3 = w("Kunde_Info3");
    t.TV_Kunde_Spalte22 = w("Name_Liefer_Adr");
    t.TV_Kunde_Spalte23 = w("Name2_Liefer_Adr");
    t.TV_Kunde_Spalte24 = w("Anrede_Liefer_Adr");
    t.TV_Kunde_Wert_52 = w("Strasse_Liefer_Adr");
    t.TV_Kunde_Wert_56 = w("Ort_Liefer_Adr");
    t.TV_Kunde_Wert_53 = w("PLZ_Liefer_Adr");
    t.TV_Kunde_Wert_57 = w("Tel1_Liefer_Adr");
    t.TV_Kunde_Wert_55 = w("E_Mail_Liefer_Adr");
    t.TV_Kunde_Wert_54 = w("Land_Liefer_Adr");
    t.TV_Kunde_Wert_61 = w("Kundenberater");
    t.TV_Uebergabe = w("Bild1");
    t.TV_Kunde_Wert_62 = w("Kunde_Zahlung_ZIEL");
    t.TV_Kunde_Wert_63 = w("Kunde_Zahlung_ZIEL_Hinweis");
    return t;
}

void textvariablen_setzen(const Kundendaten &k)
{
    // The whole struct is replaced, so a column that is NULL for this customer does not keep the
    // previous customer's value.
    textvariablen() = textvariablen_von(k);
}

void textvariablen_setzen(const QHash<QString, QVariant> &l)
{
    Textvariablen &t = textvariablen();
    // This has to be a copy taken before the reset, because t refers to the shared instance and
    // the next line empties it.
    const QVariant uebergabe = t.TV_Uebergabe;
    t = Textvariablen {};
    t.TV_Uebergabe = uebergabe;
    // A key missing from the hash gives an invalid QVariant, so the supplier's map need not
    // contain all nine columns.
    t.TV_Anrede = l.value(QStringLiteral("Anrede"));
    t.TV_Name1 = l.value(QStringLiteral("Name"));
    t.TV_Strasse = l.value(QStringLiteral("Strasse"));
    t.TV_Ort = l.value(QStringLiteral("Ort"));
    t.TV_PLZ = l.value(QStringLiteral("PLZ"));
    t.TV_Tel1 = l.value(QStringLiteral("Tel1"));
    t.TV_Tel2 = l.value(QStringLiteral("Tel2"));
    t.TV_E_Mail = l.value(QStringLiteral("E_Mail"));
    t.TV_Land = l.value(QStringLiteral("Land"));
}

// --- The take-over ----------------------------------------------------------------------------

void umgebung_setzen(Umgebung u)
{
    // Replaces all connections at once: a member left unset in u disconnects that window, even if
    // it was connected before. To change a single one, assign through umgebung().
    umgebung() = std::move(u);
}

Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

// Only a completed hand-over can end a registration. "Kasse" with nicht_gefunden stays registered
// and can search again, while "Kasse" with uebergeben is dropped. The two names below stay
// registered even then.
bool registrierung_bleibt(const QString &aufrufer, Ergebnis ergebnis)
{
    if (ergebnis != Ergebnis::uebergeben)
        return true;
    return aufrufer == QLatin1String("Konfiguration_Kasse_SCHNELLWAHL")
        || aufrufer == QLatin1String("Default_Texte_Uebersicht");
}

// Runs in a fixed order: check the ID, read the row, set the shared values, then serve the caller.
// The first two steps return before anything is written, so an invalid or vanished customer leaves
// the shared values and all windows as they were.
Ergebnis uebernehmen(const QString &name, qint64 id)
{
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Es wurde kein gültiger Datensatz ausgewählt!"),
                      forms::vbExclamation, QStringLiteral("Abbruch"));
        return Ergebnis::kein_datensatz;
    }
    const std::optional<Kundendaten> gelesen = kunde_lesen(id);
    if (!gelesen) {
        // Deleted at another workstation since the search: nothing to hand over.
        forms::MsgBox(QStringLiteral("Der gewählte Kunde ist nicht mehr vorhanden. Bitte suchen "
                                     "Sie erneut."),
                      forms::vbExclamation, QStringLiteral("Abbruch"));
        return Ergebnis::nicht_gefunden;
    }
    const Kundendaten &k = *gelesen;
    // Set before the branches, so a receiver can already use the shared values during its call.
    // They also remain set when a branch ends with unbekannter_aufrufer or verweigert.
    textvariablen_setzen(k);
    Umgebung &u = umgebung();

    if (name == QLatin1String("Terminbuch")) {
        Terminbuchempfaenger *e = empfaenger(u.terminbuch);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        terminbuch(*e, k);
        return Ergebnis::uebergeben;
    }
    if (name == QLatin1String("Konfiguration_Kasse_SCHNELLWAHL")) {
        Schnellwahlempfaenger *e = empfaenger(u.konfiguration_schnellwahl);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        // This receiver takes the ID as text, so the number is converted here.
        e->kunde_uebernehmen(k.text(QStringLiteral("Name")), QString::number(k.id()));
        return Ergebnis::uebergeben;
    }
    if (name == QLatin1String("Kasse")) {
        Kassenempfaenger *e = empfaenger(u.kasse);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        // The braces fill Kassenkunde by position, so these arguments must keep the order in which
        // its members are declared: name, ID, picture, second name, street, town line.
        e->kunde_uebernehmen({k.text(QStringLiteral("Name")), k.text(QStringLiteral("ID")),
                              k.text(QStringLiteral("Bild1")), k.text(QStringLiteral("Name2")),
                              k.text(QStringLiteral("Strasse")), verbunden(k, "PLZ", " ", "Ort")});
        return Ergebnis::uebergeben;
    }
    if (name == QLatin1String("Ticketverwaltung")) {
        Ticketempfaenger *e = empfaenger(u.ticketverwaltung);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        e->kunde_uebernehmen({k.text(QStringLiteral("Name")), k.wert(QStringLiteral("ID")),
                              k.text(QStringLiteral("Bild1"))});
        return Ergebnis::uebergeben;
    }
    if (name == QLatin1String("Lagerverkauf")) {
        Lagerverkaufempfaenger *e = empfaenger(u.lagerverkauf);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        lagerverkauf(*e, k);
        return Ergebnis::uebergeben;
    }
    // Both names lead to the same window and receiver; the name only selects which of the two
    // addresses is written.
    if (name == QLatin1String("Versandaufkleber")
        || name == QLatin1String("Versandaufkleber_Liefer")) {
        Versandaufkleberempfaenger *e = empfaenger(u.versandaufkleber);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        versandaufkleber(*e, k, name == QLatin1String("Versandaufkleber_Liefer"));
        return Ergebnis::uebergeben;
    }
    if (name == QLatin1String("Texteditor")) {
        Texteditorempfaenger *e = empfaenger(u.texteditor);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        e->kunde_uebernehmen(brief(k));
        return Ergebnis::uebergeben;
    }
    if (name == QLatin1String("Ueberweisung")) {
        Ueberweisungsempfaenger *e = empfaenger(u.ueberweisung);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        ueberweisung(*e, k);
        return Ergebnis::uebergeben;
    }
    if (name == QLatin1String("Default_Texte_Uebersicht")) {
        Vorlagenempfaenger *e = empfaenger(u.default_texte);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        e->ID_Nummer(k.id());
        return Ergebnis::uebergeben;
    }
    // An empty name means that no window has registered. The right is checked before the receiver
    // is requested, so a refusal does not cause a customer window to be loaded on demand.
    if (name.isEmpty()) {
        const auto &recht = kunden::kundenverwaltung_umgebung().recht_pruefen;
        if (recht && !recht(recht_kundenverwaltung))
            return Ergebnis::verweigert;
        Kundenfensterempfaenger *e = empfaenger(u.kundenverwaltung);
        if (!e)
            return Ergebnis::unbekannter_aufrufer;
        e->kunde_zeigen(k.id());
        return Ergebnis::im_kundenfenster;
    }
    // Reached only by a non-empty name without a branch. A known name whose receiver is missing
    // returns the same result earlier, without this log entry.
    qWarning().noquote() << "KundenSuche: kein Empfänger für den Aufrufer" << name;
    return Ergebnis::unbekannter_aufrufer;
}

} // namespace kundensuche
