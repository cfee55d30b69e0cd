#include "main/articles/artikel_speichern.h"

#include "main/core/betraege.h"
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

// The largest stock the column holds (DECIMAL(12,4)).
constexpr text::Currency groesster_bestand = text::Currency::fromTenThousandths(999999999999);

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

// The article's row is gone (deleted at another workstation meanwhile).
struct ArtikelFehlt
{
};
// The article was changed at another workstation since the edit loaded it.
struct ArtikelGeaendert
{
};

// The ID the label shows: its leading number, when it is a 32-bit ID above 0.
std::optional<qint32> artikel_id(const QString &id_nummer)
{
    const auto id = text::CLng(text::Val(id_nummer));
    if (!id || *id <= 0)
        return std::nullopt;
    return id;
}

bool protokoll_aus()
{
    return Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren == 1;
}

// The stored stock of the article inside the save's transaction, the row locked for it.
text::Currency bestand_sperren(ado::Connection &v, qint32 id)
{
    QString sql = QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?");
    // The Access kind holds the file's write lock since the transaction began.
    if (v.engine().kind() == ado::EngineKind::Odbc)
        sql += QStringLiteral(" FOR UPDATE");
    ado::Recordset rs = v.Execute(sql, {id});
    if (rs.Eof())
        throw ArtikelFehlt {};
    return text::Currency::fromVariant(rs.Fields(0).Value()).value_or(text::Currency());
}

text::Currency bestand_lesen_in(ado::Connection &v, qint32 id)
{
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {id});
    if (rs.Eof())
        throw ArtikelFehlt {};
    return text::Currency::fromVariant(rs.Fields(0).Value()).value_or(text::Currency());
}

void bestand_protokollieren(ado::Connection &v, qint32 id, text::Currency alt, text::Currency neu)
{
    const text::Currency menge = neu - alt;
    if (menge == text::Currency() || protokoll_aus())
        return;
    const QVariant null = text::Currency().toVariant();
    v.Execute(QStringLiteral("INSERT INTO Bestandsaenderungen (Art_ID, Bestand_alt, "
                             "Best_Buchung_Menge, Bestand_neu, Ziellager, Bestand_alt_Ziellager, "
                             "Bestand_neu_Ziellager, Mitarbeiter, geaendert_durch, Bemerkung) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, alt.toVariant(), menge.toVariant(), neu.toVariant(), QString(), null, null,
               Hauptfenster::lbl_Mitarbeiter_Name.left(30), fenstername.left(45), QString()});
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
    if (const auto fehler = felder_pruefen(txtFields)) {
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

    text::Currency gespeichert;
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        text::Currency vorher;
        if (neu) {
            ergebnis.artikel_id = artikel_einfuegen(v, txtFields);
        } else {
            ergebnis.artikel_id = *id;
            vorher = bestand_sperren(v, *id);
            switch (artikel_aendern(v, *id, txtFields, geladen)) {
            case Public::Datensatzaenderung::Art::Geloescht:
                throw ArtikelFehlt {};
            case Public::Datensatzaenderung::Art::Geaendert:
                throw ArtikelGeaendert {};
            case Public::Datensatzaenderung::Art::Gespeichert:
                break;
            }
            const text::Currency differenz = bestand_unberuehrt
                ? text::Currency()
                : getippt - gesehen.value_or(text::Currency());
            if (differenz != text::Currency()) {
                const text::Currency bestand = vorher + differenz;
                // The column's range; MariaDB would clip a larger stock without a word.
                if (bestand > groesster_bestand || bestand < -groesster_bestand)
                    throw ado::Error(ado::hr::MultipleStep,
                                     QStringLiteral("Der neue Bestand %1 ist zu groß.")
                                         .arg(bestand.toGermanText(4, true)));
                v.Execute(QStringLiteral("UPDATE Artikel SET Bestand = ? WHERE ID = ?"),
                          {bestand.toVariant(), *id});
            }
        }
        gespeichert = bestand_lesen_in(v, ergebnis.artikel_id);
        bestand_protokollieren(v, ergebnis.artikel_id, vorher, gespeichert);
        v.Close();
        transaktion->Commit();
    } catch (const ArtikelGeaendert &) {
        ergebnis.neu_laden = Public::datensatz_geaendert_fragen();
        ergebnis.artikel_id = 0;
        return ergebnis;
    } catch (const ArtikelFehlt &) {
        warnen(artikel_fehlt_text);
        ergebnis.artikel_id = 0;
        return ergebnis;
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      QStringLiteral("Datensatz_speichern"));
        warnen(speicherfehler_text(e.description));
        ergebnis.artikel_id = 0;
        return ergebnis;
    }

    txtFields.at(feld::Bestand) = gespeichert.toText();
    ergebnis.gespeichert = true;
    return ergebnis;
}

} // namespace artikel
