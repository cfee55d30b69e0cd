#include "main/articles/artikel_speichern.h"

#include "main/articles/artikelsperre.h"
#include "main/articles/lagerbestand.h"
#include "main/core/betraege.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <optional>

namespace artikel {

namespace {

const QString cr = QStringLiteral("\r");

// Clears the running flag on every way out.
struct Laufmarke
{
    bool &laeuft;
    explicit Laufmarke(bool &l)
        : laeuft(l)
    {
        laeuft = true;
    }
    ~Laufmarke() { laeuft = false; }
    Laufmarke(const Laufmarke &) = delete;
    Laufmarke &operator=(const Laufmarke &) = delete;
};

// The ID the label shows: its leading number, when it is a 32-bit ID above 0.
std::optional<qint32> artikel_id(const QString &id_nummer)
{
    const auto id = text::CLng(text::Val(id_nummer));
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

text::Currency bestand_lesen_in(ado::Connection &v, qint32 id)
{
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {id});
    if (rs.Eof())
        throw Public::Buchungsabbruch {artikel_fehlt_text};
    return text::Currency::fromVariant(rs.Fields(0).Value()).value_or(text::Currency());
}

// The stored stock before the save, as ALT_BESTAND holds it; "0" when there is none.
QString bestand_vor_dem_speichern(qint32 id)
{
    const QString bestand = Public::komma_zu_punkt(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {id}));
    return bestand.isEmpty() ? QStringLiteral("0") : bestand;
}

void warnen(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, speichern_titel);
}

} // namespace

QString bestandsfrage_text(const QString &alter_haupt_bestand, const QString &alt_bestand,
                           const QString &bestand_neu)
{
    return QStringLiteral("Achtung! Der Bestand dieses Artikel wurde zwischenzeitlich bereits von "
                          "einem anderen Programm Modul (z.B. Wareneingang, Verkauf,usw.) "
                          "verändert.")
        + cr + cr
        + QStringLiteral("Bestand vor Beginn der Änderung des Artikel in der Artikelverwaltung: ")
        + alter_haupt_bestand + cr + QStringLiteral("aktueller Bestand zum momentanen Zeitpunkt: ")
        + alt_bestand + cr + QStringLiteral("Bestand der gespeichert werden soll: ") + bestand_neu
        + cr + cr
        + QStringLiteral("Bestätigen Sie mit [Ja] um mit dem Speichervorgang fortfahren zu können "
                         "oder brechen Sie den Speichervorgang alternativ ab und korrigieren Sie "
                         "ggf. Ihre Eingaben.");
}

QString speicherfehler_text(const QString &beschreibung)
{
    return QStringLiteral("Der Artikel konnte nicht gespeichert werden. Es wurde nichts geändert; "
                          "Ihre Eingaben stehen noch im Fenster.")
        + cr + cr + QStringLiteral("Fehler: ") + beschreibung;
}

Artikelspeicherung::Ergebnis Artikelspeicherung::Datensatz_speichern(const QString &status,
                                                                     Artikelfelder &txtFields,
                                                                     const QString &id_nummer)
{
    Ergebnis ergebnis;
    const bool neu = status == QLatin1String("NEU");
    // A click while a save waits (in the question, in a runner) starts no second one.
    if (laeuft_ || (!neu && status != QLatin1String("BEARBEITEN")))
        return ergebnis;

    p1_apostrophe(txtFields);
    if (nach_p1)
        nach_p1(txtFields);
    const Laufmarke marke(laeuft_);

    // Before anything is asked or rewritten: an edit needs its article, every box a storable value.
    const std::optional<qint32> id = neu ? std::optional<qint32>(0) : artikel_id(id_nummer);
    if (!id) {
        forms::MsgBox(kein_datensatz_text, forms::vbOKOnly | forms::vbExclamation,
                      kein_datensatz_titel);
        return ergebnis;
    }
    if (const auto fehler = felder_pruefen(txtFields, getippte_zahlen)) {
        warnen(fehler->meldung);
        return ergebnis;
    }

    p2_zahltext(txtFields, feld::Bestand);
    p2_zahltext(txtFields, feld::Mindest_Bestand);

    ALT_BESTAND = neu ? QStringLiteral("0") : bestand_vor_dem_speichern(*id);
    const std::optional<text::Currency> gesehen = bestand_lesen(ALT_BESTAND);
    const std::optional<text::Currency> anfang = bestand_lesen(ALTER_HAUPT_BESTAND);
    const text::Currency getippt = *bestand_lesen(txtFields.at(feld::Bestand)); // checked above
    // A stock box left as the edit began writes no stock: what the till or another workstation
    // booked meanwhile stays, and there is nothing to ask about.
    const bool bestand_unberuehrt = !neu && anfang && getippt == *anfang;
    if (!neu && !bestand_unberuehrt && (!gesehen || !anfang || *gesehen != *anfang)
        && forms::MsgBox(
               bestandsfrage_text(ALTER_HAUPT_BESTAND, ALT_BESTAND, txtFields.at(feld::Bestand)),
               forms::vbYesNo)
            != forms::vbYes)
        return ergebnis;

    p3_bis_p8(txtFields);

    // The key stays while the same save is tried again: a save stored under it (its answer
    // lost) is not stored twice.
    const QString &schluessel_jetzt = schluessel.fuer(
        neu ? QStringLiteral("NEU")
            : QStringLiteral("BEARBEITEN ") + QString::number(*id) + QChar(0x1f)
                + QStringList(txtFields.begin(), txtFields.end()).join(QChar(0x1f)));
    text::Currency gespeichert;
    bool geaendert = false;
    const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
        schluessel_jetzt, QStringLiteral("Datensatz_speichern"),
        [&](ado::Connection &v) {
            geaendert = false;
            text::Currency differenz;
            if (neu) {
                // The stock comes in by the booking below, with its log row.
                Artikelfelder ohne_bestand = txtFields;
                ohne_bestand.at(feld::Bestand) = QStringLiteral("0");
                ergebnis.artikel_id = artikel_einfuegen(v, ohne_bestand);
                differenz = getippt;
            } else {
                ergebnis.artikel_id = *id;
                artikel_sperren(v, {*id});
                switch (artikel_aendern(v, *id, txtFields, geladen)) {
                case Public::Datensatzaenderung::Art::Geloescht:
                    throw Public::Buchungsabbruch {artikel_fehlt_text};
                case Public::Datensatzaenderung::Art::Geaendert:
                    geaendert = true;
                    throw Public::Buchungsabbruch {QStringLiteral("an einem anderen Arbeitsplatz "
                                                                  "geändert")};
                case Public::Datensatzaenderung::Art::Gespeichert:
                    break;
                }
                if (!bestand_unberuehrt)
                    differenz = getippt - gesehen.value_or(text::Currency());
            }
            if (differenz == text::Currency()) {
                gespeichert = bestand_lesen_in(v, ergebnis.artikel_id);
                return Public::Buchungsbeleg {};
            }
            // Into the store a booking of the article goes to, so its store rows keep adding up.
            Relativbuchung_angaben a;
            a.artikel_id = ergebnis.artikel_id;
            a.lager = buchungslager(v, a.artikel_id, QString());
            a.menge = differenz;
            a.geaendert_durch = fenstername;
            gespeichert = bestand_relativ_buchen(v, a).gesamt_neu;
            return Public::Buchungsbeleg {};
        },
        schluessel.aufgegeben());
    schluessel.nach(lauf.ausgang);
    switch (lauf.ausgang) {
    case Public::Buchungsausgang::gebucht:
        break;
    case Public::Buchungsausgang::schon_gebucht:
        // Stored by the try whose answer was lost; a new article's ID is not known here.
        forms::MsgBox(schon_gespeichert_text, forms::vbOKOnly | forms::vbInformation,
                      speichern_titel);
        ergebnis.gespeichert = true;
        ergebnis.artikel_id = neu ? 0 : *id;
        if (!neu)
            txtFields.at(feld::Bestand) = bestand_vor_dem_speichern(*id);
        return ergebnis;
    case Public::Buchungsausgang::unbekannt:
        warnen(ausgang_unbekannt_text);
        ergebnis.artikel_id = 0;
        return ergebnis;
    case Public::Buchungsausgang::nicht_gebucht:
        ergebnis.artikel_id = 0;
        if (geaendert)
            ergebnis.neu_laden = Public::datensatz_geaendert_fragen();
        else if (lauf.meldung == artikel_fehlt_text)
            warnen(artikel_fehlt_text);
        else
            warnen(speicherfehler_text(lauf.meldung.isEmpty() ? lauf.fehler.description
                                                              : lauf.meldung));
        return ergebnis;
    }

    txtFields.at(feld::Bestand) = gespeichert.toText();
    ergebnis.gespeichert = true;
    return ergebnis;
}

} // namespace artikel
