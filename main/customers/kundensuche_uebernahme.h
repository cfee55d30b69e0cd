#pragma once

// The take-over of the customer search: the chosen customer, read whole from Kunden, goes into
// the shared customer values of the letter texts and to the window that registered itself by
// name. Each kind of caller receives through its own interface below, which that window
// implements; the program connects the open windows in Umgebung. With no caller the customer is
// shown in the customer window after the right check.
//
// Values come as the column holds them: a NULL column is "nicht gesetzt" (std::nullopt) and the
// receiver leaves its control as it is; the till and the ticket window get their customer fields
// emptied first, so there a NULL column ends up empty.

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace kundensuche {

// A column's value for a control: nullopt for NULL (the control keeps what it shows).
using Feldwert = std::optional<QString>;

// The customer row as the take-over reads it (every column it hands on; never Login_PW).
class Kundendaten
{
public:
    // The columns read, in statement order.
    static const QStringList &spalten();

    QVariant wert(const QString &spalte) const; // the value as read (NULL: a null QVariant)
    Feldwert feld(const QString &spalte) const; // as text for a control; NULL: nullopt
    QString text(const QString &spalte) const; // as text; NULL: ""
    qint64 id() const;

    QVector<QVariant> werte; // by spalten()
};

// Reads the customer with that ID (bound); nullopt when there is none or the query fails.
std::optional<Kundendaten> kunde_lesen(qint64 id);

// The shared customer values of the letter and document text variables, set by every take-over.
// TV_Uebergabe is the search windows' common hand-over of the picture path.
struct Textvariablen
{
    QVariant TV_Anrede, TV_Name1, TV_Name2, TV_Name_Spez_Name, TV_Strasse, TV_PLZ, TV_Ort, TV_Land,
        TV_E_Mail, TV_Tel1, TV_Tel2, TV_Kunde_Info1, TV_Kunde_Info2, TV_Kunde_Info3,
        TV_Kunde_Spalte22, TV_Kunde_Spalte23, TV_Kunde_Spalte24, TV_Kunde_Wert_52, TV_Kunde_Wert_53,
        TV_Kunde_Wert_54, TV_Kunde_Wert_55, TV_Kunde_Wert_56, TV_Kunde_Wert_57, TV_Kunde_Wert_61,
        TV_Kunde_Wert_62, TV_Kunde_Wert_63, TV_Uebergabe;
};
Textvariablen &textvariablen();
// The customer's values, without touching the shared ones.
Textvariablen textvariablen_von(const Kundendaten &kunde);
void textvariablen_setzen(const Kundendaten &kunde);
// A supplier as the addressee: Anrede, Name, Strasse, Ort, PLZ, Tel1, Tel2, E_Mail and Land from
// its columns of those names; the values only a customer has are emptied, so an earlier
// customer's never fill a supplier's letter. TV_Uebergabe stays.
void textvariablen_setzen(const QHash<QString, QVariant> &lieferant);

// --- What each caller kind receives ----------------------------------------------------------

// A window whose customer fields are its control array txtFields by index. The hand-back calls
// txtFields once per written field, in the documented order; NULL columns are not written.
class Feldempfaenger
{
public:
    virtual ~Feldempfaenger() = default;
    virtual void txtFields(int index, const QString &text) = 0;
};

// The appointment book: 106 Anrede, 107 Name, 108 Name2, 124 Name_Spez_Name, then KUNDEN_ID,
// then 102 "" and 102 Bild1, 109 Strasse, 110 PLZ, 111 Ort, 112 Land, 113 E_Mail, 114 Tel1.
class Terminbuchempfaenger : public Feldempfaenger
{
public:
    virtual void KUNDEN_ID(const QVariant &id) = 0;
};

// The counter sale: the appointment book's fields (KUNDEN_ID after 124), the delivery address
// (115 to 123, 125), the info texts (103 to 105), then the payment term.
struct Zahlungsziel
{
    QString text;
    QColor hintergrund; // yellow for the customer's own term, else white
    QString tooltip;
};
class Lagerverkaufempfaenger : public Feldempfaenger
{
public:
    virtual void KUNDEN_ID(const QVariant &id) = 0;
    virtual void Combo_Verkauf_Rechnung_ZAHLUNG_Ziel(const Zahlungsziel &ziel) = 0;
    // Every field is filled: what the window now shows is the customer as stored.
    virtual void kunde_uebernommen() = 0;
};

// The shipping label: 0 name, 6 second name, 1 street, 2 postcode and town (two blanks),
// 3 country, 4 telephone; of the billing or, for "Versandaufkleber_Liefer", the delivery address.
// Then KUNDEN_ID: the customer whose address it is, for the window's address switch.
class Versandaufkleberempfaenger : public Feldempfaenger
{
public:
    virtual void KUNDEN_ID(qint64 id) = 0;
};

// The bank transfer: 1 Name, 10 ID, 0 Ku_NR, 2 Kto_Inhaber, 3 KTO, 4 BLZ, then 5 Bankname (after
// the bank code, whose change looks a bank name up that the stored one then replaces).
using Ueberweisungsempfaenger = Feldempfaenger;

// The till's customer: its fields txtFields(7) Kunde, (6) Kunde_ID, (15) Bild1 and the labels
// lbl_name2, lbl_Strasse, lbl_Ort. The receiver empties them all, then writes these values (NULL
// columns as ""), in this order, and sets Schnellkunde to false.
struct Kassenkunde
{
    QString Kunde, Kunde_ID, Bild1;
    QString lbl_name2, lbl_Strasse, lbl_Ort; // lbl_Ort: PLZ + " " + Ort
};
class Kassenempfaenger
{
public:
    virtual ~Kassenempfaenger() = default;
    virtual void kunde_uebernehmen(const Kassenkunde &kunde) = 0;
};

// The ticket window: empties Kunde_Suche and Kunde_Bild_Pfad, then Kunde_Suche = Name,
// KUNDE_ID = ID, Kunde_Bild_Pfad = Bild1 (NULL columns as "").
struct Ticketkunde
{
    QString Kunde_Suche;
    QVariant KUNDE_ID;
    QString Kunde_Bild_Pfad;
};
class Ticketempfaenger
{
public:
    virtual ~Ticketempfaenger() = default;
    virtual void kunde_uebernehmen(const Ticketkunde &kunde) = 0;
};

// The settings window's till quick key: Schnellwahl_belegen_akt_name and _akt_ID.
class Schnellwahlempfaenger
{
public:
    virtual ~Schnellwahlempfaenger() = default;
    virtual void kunde_uebernehmen(const QString &name, const QString &id) = 0;
};

// The letter editor's public customer values, each the column's value (NULL included).
struct Briefempfaenger
{
    QVariant Anrede, Name1, Name2, Name_Spez_Name, KUNDE_ID, Bild1, Strasse, PLZ, Ort, Land, E_Mail,
        Tel1, Tel2, Anrede_Liefer_Adr, Name_Liefer_Adr, Name2_Liefer_Adr, Strasse_Liefer_Adr,
        PLZ_Liefer_Adr, Ort_Liefer_Adr, Land_Liefer_Adr, E_Mail_Liefer_Adr, Tel1_Liefer_Adr,
        Kunde_Info1, Kunde_Info2, Kunde_Info3, Kundenberater;
};
class Texteditorempfaenger
{
public:
    virtual ~Texteditorempfaenger() = default;
    virtual void kunde_uebernehmen(const Briefempfaenger &kunde) = 0;
};

// The text-template list: the person whose templates it shows next, at full width.
class Vorlagenempfaenger
{
public:
    virtual ~Vorlagenempfaenger() = default;
    virtual void ID_Nummer(qint64 id) = 0;
};

// The customer window (no caller registered): shows the customer with this ID. It refuses on its
// own while a record is being created or edited.
class Kundenfensterempfaenger
{
public:
    virtual ~Kundenfensterempfaenger() = default;
    virtual void kunde_zeigen(qint64 id) = 0;
};

// --- The take-over ----------------------------------------------------------------------------

// What the program connects: the receivers of the windows that are open (or loaded on demand).
// A caller whose receiver is missing gets nothing, and the search stays open. The right check and
// the operator's name come from kunden::kundenverwaltung_umgebung(), the search on Enter only
// from kunden::kundenliste_umgebung().
struct Umgebung
{
    std::function<Terminbuchempfaenger *()> terminbuch;
    std::function<Schnellwahlempfaenger *()> konfiguration_schnellwahl;
    std::function<Kassenempfaenger *()> kasse;
    std::function<Ticketempfaenger *()> ticketverwaltung;
    std::function<Lagerverkaufempfaenger *()> lagerverkauf;
    std::function<Versandaufkleberempfaenger *()> versandaufkleber;
    std::function<Texteditorempfaenger *()> texteditor;
    std::function<Ueberweisungsempfaenger *()> ueberweisung;
    std::function<Vorlagenempfaenger *()> default_texte;
    std::function<Kundenfensterempfaenger *()> kundenverwaltung;
};
void umgebung_setzen(Umgebung umgebung);
Umgebung &umgebung();

enum class Ergebnis {
    kein_datensatz, // no valid row: the message was shown; the window stays open
    nicht_gefunden, // the customer is gone (deleted elsewhere): message shown, nothing written
    unbekannter_aufrufer, // no branch (or no receiver) for the name; the window stays open
    verweigert, // no caller, the right was refused; the window stays open
    im_kundenfenster, // no caller: shown in the customer window; the window stays open
    uebergeben, // handed over: the window unloads
};

// What happens to the registration after a take-over with this result.
bool registrierung_bleibt(const QString &aufrufer, Ergebnis ergebnis);

// The common part and the branch of the registered caller; `id` is the grid's current customer
// (0 for none).
Ergebnis uebernehmen(const QString &aufrufer, qint64 id);

} // namespace kundensuche
