/*
 * Saves the customer in the edit window, as a new row or as a change to an existing one. The typed
 * fields are first completed and checked in place, so the caller sees the adjusted texts even when
 * saving fails later. Writing, number assignment and reading back then happen in one transaction.
 * Conflicts with other workstations leave it as exceptions before the commit. `gespeichert` is set
 * only after the commit, so callers must go by it and not by `kunden_id`.
 */
#include "main/customers/kunden_speichern.h"

#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/verbindung.h"
#include "main/customers/kundenkennwort.h"
#include "main/customers/kundenmaske.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <cmath>
#include <stdexcept>

namespace kunden {

namespace {

const QString cr = QStringLiteral("\r");

void warnen(const QString &text, const QString &titel = speichern_titel)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, titel);
}

// A customer deleted at another workstation while it was edited.
struct KundeFehlt
{
};
// A customer changed at another workstation since it was loaded.
struct KundeGeaendert
{
};

} // namespace

QString speicherfehler_text(const QString &beschreibung)
{
    return QStringLiteral("Der Kunde konnte nicht gespeichert werden. Es wurde nichts geändert; "
                          "Ihre Eingaben stehen noch im Fenster.")
        + cr + cr + QStringLiteral("Fehler: ") + beschreibung;
}

void lieferadresse_vorbereiten(Kundenfelder &felder)
{
    // Copies the billing address only if the delivery address is empty; one that was typed stays
    // as it is.
    if (lieferadresse_leer(felder))
        rechnungsadresse_uebernehmen(felder);
}

// Keeps the whole number at the start of the text: "0012" gives "12", "12.9" gives "12", and an
// empty text gives "0", which makes a new customer draw a number.
QString kundennummer_text(const QString &text)
{
    const double wert = text::Val(text);
    return QString::number(static_cast<qint64>(std::trunc(wert)));
}

// Ensures a group from 1 to 5. Empty or "0" quietly becomes "1" and returns true; "7" also becomes
// "1" but returns false, so that the caller can tell the user. "3" stays.
bool preisgruppe_vorbereiten(Kundenfelder &felder)
{
    QString &gruppe = felder.at(feld::Preisgruppe);
    const double r = text::Val(gruppe);
    if (r == 0) {
        gruppe = QStringLiteral("1");
        return true;
    }
    if (r > 5 || r < 1) {
        gruppe = QStringLiteral("1");
        return false;
    }
    return true;
}

Kundenspeicherung::Ergebnis
Kundenspeicherung::Datensatz_speichern(const QString &status, Kundenfelder &txtFields,
                                       const QString &id_nummer,
                                       const Public::Spaltenwerte &geladen)
{
    Ergebnis ergebnis;
    const bool neu = status == QLatin1String("NEU");
    // A call during a running save, or with another status, returns without a message. This must
    // come before the guard below, or the inner call would clear the flag of the outer one.
    if (laeuft_ || (!neu && status != QLatin1String("BEARBEITEN")))
        return ergebnis;
    laeuft_ = true;
    // Resets the flag on every way out, including the early returns and exceptions.
    struct Ende
    {
        bool &l;
        ~Ende() { l = false; }
    } ende {laeuft_};

    // An edit needs its customer before anything is rewritten.
    Kundenmaske id_leser;
    id_leser.ID_Nummer = id_nummer;
    const std::optional<qint64> id = neu ? std::optional<qint64>(0) : id_leser.gezeigte_id();
    if (!id) {
        warnen(kein_datensatz_text, kein_datensatz_titel);
        return ergebnis;
    }

    // A customer without a name could never be found again.
    if (txtFields.at(feld::Name).trimmed().isEmpty()) {
        warnen(eingabe::pflichtfeld_meldung(QStringLiteral("Name")));
        return ergebnis;
    }
    lieferadresse_vorbereiten(txtFields);
    // A reference into the fields: the number assigned further down reaches both the row and the
    // window.
    QString &nummer = txtFields.at(feld::Ku_Nr);
    nummer = kundennummer_text(nummer);
    // A wrong price group doesn't stop the save; it goes on with group 1 after the message.
    if (!preisgruppe_vorbereiten(txtFields))
        warnen(preisgruppe_text, QString());
    if (txtFields.at(feld::Pauschal_Rabatt).isEmpty())
        txtFields.at(feld::Pauschal_Rabatt) = QStringLiteral("0");
    // Runs after the defaults are filled in, so it checks the values that will be stored.
    if (const auto fehler = felder_pruefen(txtFields)) {
        warnen(fehler->meldung);
        return ergebnis;
    }
    // The birthday in the form the window shows dates.
    QString &geburtstag = txtFields.at(feld::Geburtsdatum);
    // A text that can't be read as a date is left unchanged here.
    if (const auto d = datum_lesen(geburtstag))
        geburtstag = d->toString(QStringLiteral("dd.MM.yyyy"));

    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // Encrypted by the secret store; an empty box keeps the stored one.
        const std::optional<QVariant> kennwort =
            kennwort_speicherform(v, *id, neu, txtFields.at(feld::Login_PW));
        if (neu) {
            // No number typed: the next one of the range, taken with the row.
            if (text::Val(nummer) == 0) {
                const Public::Nummer n = Public::nummer_vergeben(Public::kundennummern());
                // Turned into an ado::Error so that it takes the same way as a failed statement:
                // logged, shown, and no commit.
                if (!n.ok())
                    throw ado::Error(ado::hr::Fail, n.meldung);
                nummer = QString::number(n.wert);
            }
            // `kennwort` is read without a test, so kennwort_speicherform() must return a value
            // for a new customer. In an edit it may be empty and is passed on as it is.
            ergebnis.kunden_id = kunde_einfuegen(v, txtFields, *kennwort);
        } else {
            // `geladen` holds the row as the window loaded it, for comparison with the row as it
            // is now. The two conflict results are thrown to leave the transaction without a
            // commit.
            switch (kunde_aendern(v, *id, txtFields, kennwort, geladen)) {
            case Public::Datensatzaenderung::Art::Geloescht:
                throw KundeFehlt {};
            case Public::Datensatzaenderung::Art::Geaendert:
                throw KundeGeaendert {};
            case Public::Datensatzaenderung::Art::Gespeichert:
                break;
            }
            ergebnis.kunden_id = *id;
        }
        // Read on the same connection before the commit, so `geladen` shows the row as this save
        // left it.
        kunde_lesen(v, ergebnis.kunden_id, &ergebnis.geladen);
        v.Close();
        transaktion->Commit();
    } catch (const KundeFehlt &) {
        warnen(kunde_fehlt_text);
        return ergebnis;
    } catch (const KundeGeaendert &) {
        // If the user agrees, the row is read again on a new connection, outside the abandoned
        // transaction. The result stays unsaved; `neu_geladen` tells the caller whether fresh
        // values are there.
        if (Public::datensatz_geaendert_fragen()) {
            try {
                ado::Connection v;
                Public::verbindung_oeffnen(v);
                ergebnis.neu_geladen = kunde_lesen(v, *id, &ergebnis.geladen);
            } catch (const ado::Error &e) {
                warnen(speicherfehler_text(e.description));
            }
        }
        return ergebnis;
    } catch (const ado::Error &e) {
        // Database errors are logged and shown. The conflicts above and the plain runtime errors
        // below are only shown.
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("Datensatz_speichern"));
        warnen(speicherfehler_text(e.description));
        return ergebnis;
    } catch (const std::runtime_error &e) {
        warnen(speicherfehler_text(QString::fromUtf8(e.what())));
        return ergebnis;
    }
    // The secret never stays in the window.
    txtFields.at(feld::Login_PW).clear();
    ergebnis.gespeichert = true;
    return ergebnis;
}

} // namespace kunden
