#include "main/documents/rechnung_posten.h"

#include "main/articles/lagerbestand.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/core/verkaufszeile.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <memory>
#include <optional>

namespace belege {

namespace {

const QString postenmodul = QStringLiteral("Belegverwaltung.posten");

using text::Currency;

Currency geld_von(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromVariant(v).value_or(Currency());
}

double satz_von(const QVariant &v)
{
    return v.isNull() ? 0 : text::Val(Public::komma_zu_punkt(v.toString()));
}

// One line of the document as the corrections need it.
struct Postenzeile
{
    qint64 id = 0;
    qint32 art_id = 0;
    Currency menge;
    QString vpe;
    QString lager;
    qint64 andere_nummer = 0;
    QVariant vk, vk_brutto, mwst_satz;
    Currency gesamt, gesamt_netto;
};

const QString zeilenfelder = QStringLiteral(
    "ID, ART_ID, Menge, VPE, Lagerort, %1, VK, VK_brutto, MwST_Satz, VK_GESAMT, VK_GESAMT_netto");

Postenzeile zeile_aus(const ado::Recordset &rs)
{
    Postenzeile z;
    z.id = rs.Fields(0).Value().toLongLong();
    z.art_id = static_cast<qint32>(rs.Fields(1).Value().toLongLong());
    z.menge = geld_von(rs.Fields(2).Value());
    z.vpe = rs.Fields(3).Value().toString().trimmed();
    z.lager = rs.Fields(4).Value().toString().trimmed();
    z.andere_nummer = rs.Fields(5).Value().toLongLong();
    z.vk = rs.Fields(6).Value();
    z.vk_brutto = rs.Fields(7).Value();
    z.mwst_satz = rs.Fields(8).Value();
    z.gesamt = geld_von(rs.Fields(9).Value());
    z.gesamt_netto = geld_von(rs.Fields(10).Value());
    return z;
}

// The transaction of one correction with its connection; the document's status is read (on
// MariaDB locked) first.
class Korrektur
{
public:
    Korrektur(const Belegsorte &sorte, qint64 nummer, int mandant)
        : sorte_(sorte)
        , nummer_(nummer)
        , mandant_(mandant)
        , transaktion_(Public::transaktion_beginnen())
    {
        Public::verbindung_oeffnen(v);
    }
    ~Korrektur()
    {
        if (v.State() != 0)
            v.Close();
    }

    bool offen()
    {
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT Status FROM %1 WHERE %2 = ? AND Mandant_ID = ?%3")
                          .arg(sorte_.art, sorte_.nummer_spalte,
                               Public::ist_mysql() ? QStringLiteral(" FOR UPDATE") : QString()),
                      {nummer_, mandant_});
        return !rs.Eof() && rs.Fields(0).Value().toString().trimmed() == QLatin1String("OFFEN");
    }

    // The line's document of the other kind exists and is no longer open (read, on MariaDB
    // locked, inside this transaction, so it cannot be printed meanwhile).
    bool andere_erstellt(const Postenzeile &z)
    {
        if (z.andere_nummer <= 0)
            return false;
        const Belegsorte &andere = sorte_.lieferschein ? rechnungen() : lieferscheine();
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT Status FROM %1 WHERE %2 = ? AND Mandant_ID = ?%3")
                          .arg(andere.art, andere.nummer_spalte,
                               Public::ist_mysql() ? QStringLiteral(" FOR UPDATE") : QString()),
                      {z.andere_nummer, mandant_});
        return !rs.Eof() && rs.Fields(0).Value().toString().trimmed() != QLatin1String("OFFEN");
    }

    QVector<Postenzeile> zeilen(qint64 posten_id)
    {
        QString sql = QStringLiteral("SELECT ") + zeilenfelder.arg(sorte_.andere_spalte)
            + QStringLiteral(" FROM Verkauf WHERE %1 = ? AND Mandant_ID = ?")
                  .arg(sorte_.nummer_spalte);
        QVariantList werte {nummer_, mandant_};
        if (posten_id > 0) {
            sql += QStringLiteral(" AND ID = ?");
            werte << posten_id;
        }
        QVector<Postenzeile> z;
        for (ado::Recordset rs = v.Execute(sql + QStringLiteral(" ORDER BY ID"), werte); !rs.Eof();
             rs.MoveNext())
            z << zeile_aus(rs);
        return z;
    }

    // Takes the line off this document: deleted when it belongs to no other document, else
    // only its number of this kind is cleared (the other document keeps the line and its goods).
    void entfernen(const Postenzeile &z)
    {
        if (z.andere_nummer > 0) {
            v.Execute(QStringLiteral("UPDATE Verkauf SET %1 = 0 WHERE ID = ? AND %1 = ? AND "
                                     "Mandant_ID = ?")
                          .arg(sorte_.nummer_spalte),
                      {z.id, nummer_, mandant_});
            return;
        }
        loeschen(z);
    }

    // Deletes the line from every document; its goods go back into stock.
    void loeschen(const Postenzeile &z)
    {
        v.Execute(QStringLiteral("DELETE FROM Verkauf WHERE ID = ? AND %1 = ? AND Mandant_ID = ?")
                      .arg(sorte_.nummer_spalte),
                  {z.id, nummer_, mandant_});
        bestand_buchen(z, z.menge, QStringLiteral(" Pos. gelöscht"));
    }

    // Books `stueck` units of the line (in its packaging unit) back into stock; negative takes
    // them out. Parts of a bundle follow as the sale booked them.
    void bestand_buchen(const Postenzeile &z, Currency stueck, const QString &anlass)
    {
        if (!bestandspflege() || z.art_id <= 0 || stueck == Currency())
            return;
        ado::Recordset a = v.Execute(QStringLiteral("SELECT POS, VPE1, VPE1_Menge, VPE2, "
                                                    "VPE2_Menge, VPE3, VPE3_Menge FROM Artikel "
                                                    "WHERE ID = ?"),
                                     {z.art_id});
        if (a.Eof() || a.Fields(0).Value().toString() == QLatin1String("nein"))
            return;
        double inhalt = 1;
        for (int i = 1; i <= 5; i += 2) {
            const QString name = a.Fields(i).Value().toString().trimmed();
            const double menge = text::Val(a.Fields(i + 1).Value().toString());
            if (!z.vpe.isEmpty() && name.compare(z.vpe, Qt::CaseInsensitive) == 0 && menge > 0) {
                inhalt = menge;
                break;
            }
        }
        const QString grund = sorte_.art + QStringLiteral("verwaltung ")
            + (sorte_.lieferschein ? QStringLiteral("LSNr. ") : QStringLiteral("ReNr. "))
            + QString::number(nummer_) + anlass;
        artikel_buchen(z.art_id, z.lager, stueck * inhalt, grund);

        // Every part, whatever stock values the parts keep: the sale took every part.
        ado::Recordset teile = v.Execute(
            QStringLiteral("SELECT z.ZUSATZ_ARTIKEL, z.Menge, a.Hauptlager FROM "
                           "Artikel_Bundle_ZUORDNUNGEN z, Artikel a WHERE z.ARTIKEL_ID = ? AND "
                           "a.ID = z.ZUSATZ_ARTIKEL ORDER BY z.ID"),
            {z.art_id});
        for (; !teile.Eof(); teile.MoveNext()) {
            const QVariant m = teile.Fields(1).Value();
            const double je_bundle = m.isNull() || m.toString().trimmed().isEmpty()
                ? 1
                : text::Val(Public::komma_zu_punkt(m.toString()));
            artikel_buchen(static_cast<qint32>(teile.Fields(0).Value().toLongLong()),
                           teile.Fields(2).Value().toString(), stueck * (inhalt * je_bundle),
                           grund + QStringLiteral(" Bundle"));
        }
    }

    // After lines were taken off: the VAT of each rate they had, computed once from the rate's
    // total of the lines left, shared out over those lines again (the sale rule), so that the
    // lines still add up to it.
    void mwst_neu_verteilen(const QVector<Postenzeile> &weg)
    {
        QList<double> saetze;
        for (const Postenzeile &z : weg)
            saetze << satz_von(z.mwst_satz);
        const bool netto_primaer = Public::MwSt_Summe_Gesamtpreis_Lagerverkauf != 0;
        QVector<posten::Zeile> werte;
        QVector<qint64> ids;
        for (const Postenzeile &z : zeilen(0)) {
            const double satz = satz_von(z.mwst_satz);
            if (!saetze.contains(satz))
                continue;
            posten::Zeile w;
            w.basis = netto_primaer ? posten::Basis::netto : posten::Basis::brutto;
            w.preis = netto_primaer ? z.gesamt_netto : z.gesamt;
            w.satz = posten::Dezimal::aus_double(satz).value_or(posten::Dezimal());
            werte << w;
            ids << z.id;
        }
        const posten::Belegsummen b = posten::beleg_rechnen(werte, netto_primaer);
        for (int i = 0; i < ids.size(); ++i)
            v.Execute(QStringLiteral("UPDATE Verkauf SET VK_GESAMT = ?, VK_GESAMT_netto = ?, "
                                     "MwSt = ? WHERE ID = ?"),
                      {b.zeilen.at(i).brutto.toVariant(), b.zeilen.at(i).netto.toVariant(),
                       b.zeilen.at(i).mwst.toVariant(), ids.at(i)});
    }

    void commit()
    {
        v.Close();
        transaktion_->Commit();
    }

    ado::Connection v;

private:
    void artikel_buchen(qint32 artikel_id, const QString &lager, Currency menge,
                        const QString &grund)
    {
        v.Execute(QStringLiteral("UPDATE Artikel SET Bestand = 0 WHERE ID = ? AND Bestand IS NULL"),
                  {artikel_id});
        QString ziel;
        if (!lager.isEmpty()) {
            ado::Recordset rs =
                v.Execute(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE Artikel_ID = ? "
                                         "AND Lager = ?"),
                          {artikel_id, lager});
            if (!rs.Eof() && rs.Fields(0).Value().toLongLong() > 0)
                ziel = lager;
        }
        artikel::Relativbuchung_angaben a;
        a.artikel_id = artikel_id;
        a.lager = ziel;
        a.menge = menge;
        a.geaendert_durch = grund;
        artikel::bestand_relativ_buchen(v, a);
    }

    const Belegsorte &sorte_;
    qint64 nummer_;
    int mandant_;
    std::unique_ptr<ado::Transaktion> transaktion_;
};

Postenergebnis fehlschlag(const ado::Error &e, const QString &was)
{
    Public::fehler_protokollieren(e.number,
                                  was + QStringLiteral(" (zurückgerollt): ") + e.description,
                                  postenmodul, QStringLiteral("nein"));
    return {Postenergebnis::Art::fehlgeschlagen, {}};
}

Currency einzel(const QVariant &preis, Currency gesamt, Currency menge)
{
    if (!preis.isNull())
        return geld_von(preis);
    return menge == Currency() ? Currency() : gesamt / menge.toDouble();
}

} // namespace

QString andere_erstellt_text(const Belegsorte &sorte, qint64 andere_nummer)
{
    const QString beleg = sorte.lieferschein ? QStringLiteral("zur erstellten Rechnung")
                                             : QStringLiteral("zum erstellten Lieferschein");
    return QStringLiteral("Diese Position gehört auch %1 Nr. %2 und kann deshalb nicht geändert "
                          "werden. Ein erstellter Beleg wird nur über seine Stornierung "
                          "korrigiert.")
        .arg(beleg)
        .arg(andere_nummer);
}

bool bestandspflege()
{
    return Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                    QStringLiteral("Bestandspflege_Lagerverkauf"))
               .trimmed()
        == QLatin1String("1");
}

QString verkaufsspalte(const QString &spalte)
{
    static const QStringList spalten = {
        QStringLiteral("Menge"),           QStringLiteral("Artikel_Nr"),
        QStringLiteral("VerkArtikel_Nr"),  QStringLiteral("Artikel_Bezeichnung"),
        QStringLiteral("MwSt_Satz"),       QStringLiteral("MwSt"),
        QStringLiteral("Versandkosten"),   QStringLiteral("Beschaffungskosten"),
        QStringLiteral("Angebotsgebuehr"), QStringLiteral("Verkaufsprovision"),
        QStringLiteral("Startpreis"),      QStringLiteral("Verkauf_Datum"),
    };
    if (spalte == QLatin1String("G_Brutto"))
        return QStringLiteral("VK_GESAMT");
    if (spalte == QLatin1String("G_Netto"))
        return QStringLiteral("VK_GESAMT_netto");
    for (const QString &s : spalten)
        if (s.compare(spalte, Qt::CaseInsensitive) == 0)
            return s;
    return {};
}

bool zahlenspalte(const QString &spalte)
{
    static const QStringList zahlen = {
        QStringLiteral("Menge"),           QStringLiteral("VK"),
        QStringLiteral("VK_GESAMT"),       QStringLiteral("VK_GESAMT_netto"),
        QStringLiteral("MwSt_Satz"),       QStringLiteral("VK_brutto"),
        QStringLiteral("RECHNUNG_NR"),     QStringLiteral("Lieferschein_Nr"),
        QStringLiteral("Angebotsgebuehr"), QStringLiteral("Verkaufsprovision"),
        QStringLiteral("Versandkosten"),   QStringLiteral("Beschaffungskosten"),
        QStringLiteral("startpreis"),      QStringLiteral("MwSt"),
    };
    return zahlen.contains(spalte, Qt::CaseInsensitive);
}

namespace {

// One line of an open document taken off in one transaction, its rate's VAT shared out again;
// `weg` says how (taken off with its stock, or deleted as a sale line).
Postenergebnis zeile_wegnehmen(const Belegsorte &sorte, qint64 nummer, int mandant,
                               qint64 posten_id, void (Korrektur::*weg)(const Postenzeile &))
{
    if (nummer <= 0 || posten_id <= 0)
        return {Postenergebnis::Art::nicht_gefunden, {}};
    try {
        Korrektur k(sorte, nummer, mandant);
        if (!k.offen())
            return {Postenergebnis::Art::nicht_offen, {}};
        const QVector<Postenzeile> zeilen = k.zeilen(posten_id);
        if (zeilen.isEmpty())
            return {Postenergebnis::Art::nicht_gefunden, {}};
        (k.*weg)(zeilen.first());
        k.mwst_neu_verteilen(zeilen);
        k.commit();
        return {Postenergebnis::Art::ausgefuehrt, {}};
    } catch (const ado::Error &e) {
        return fehlschlag(e, QStringLiteral("Position nicht gelöscht"));
    }
}

} // namespace

Postenergebnis posten_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant,
                               qint64 posten_id)
{
    return zeile_wegnehmen(sorte, nummer, mandant, posten_id, &Korrektur::entfernen);
}

Postenergebnis verkaufszeile_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant,
                                      qint64 posten_id)
{
    return zeile_wegnehmen(sorte, nummer, mandant, posten_id, &Korrektur::loeschen);
}

Postenergebnis alle_posten_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant)
{
    if (nummer <= 0)
        return {Postenergebnis::Art::nicht_gefunden, {}};
    try {
        Korrektur k(sorte, nummer, mandant);
        if (!k.offen())
            return {Postenergebnis::Art::nicht_offen, {}};
        for (const Postenzeile &z : k.zeilen(0))
            k.entfernen(z);
        k.commit();
        return {Postenergebnis::Art::ausgefuehrt, {}};
    } catch (const ado::Error &e) {
        return fehlschlag(e, QStringLiteral("Positionen nicht gelöscht"));
    }
}

Postenergebnis kopf_loeschen(const Belegsorte &sorte, qint64 nummer, int mandant)
{
    if (nummer <= 0)
        return {Postenergebnis::Art::nicht_gefunden, {}};
    try {
        Korrektur k(sorte, nummer, mandant);
        if (!k.offen())
            return {Postenergebnis::Art::nicht_offen, {}};
        k.v.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND Mandant_ID = ?")
                        .arg(sorte.art, sorte.nummer_spalte),
                    {nummer, mandant});
        if (!sorte.lieferschein)
            k.v.Execute(QStringLiteral("UPDATE Lieferschein SET Rechnung_Nr = 0 WHERE "
                                       "Rechnung_Nr = ? AND Mandant_ID = ?"),
                        {nummer, mandant});
        k.commit();
        return {Postenergebnis::Art::ausgefuehrt, {}};
    } catch (const ado::Error &e) {
        return fehlschlag(e, QStringLiteral("Beleg nicht gelöscht"));
    }
}

Postenergebnis posten_aendern(const Belegsorte &sorte, qint64 nummer, int mandant, qint64 posten_id,
                              const QString &spalte, const QString &antwort)
{
    const QString ziel = verkaufsspalte(spalte);
    if (ziel.isEmpty())
        return {Postenergebnis::Art::ungueltig, {}};
    const bool zahl = zahlenspalte(ziel);
    QString wert = antwort;
    std::optional<Currency> betrag;
    if (zahl) {
        // A decimal comma is taken; grouping ("1.234,50") is not a number.
        wert = Public::komma_zu_punkt(antwort);
        betrag = Currency::fromText(wert);
        if (!betrag)
            return {Postenergebnis::Art::ungueltig, {}};
        wert = betrag->toText();
    }
    if (nummer <= 0 || posten_id <= 0)
        return {Postenergebnis::Art::nicht_gefunden, {}};
    try {
        Korrektur k(sorte, nummer, mandant);
        if (!k.offen())
            return {Postenergebnis::Art::nicht_offen, {}};
        const QVector<Postenzeile> zeilen = k.zeilen(posten_id);
        if (zeilen.isEmpty())
            return {Postenergebnis::Art::nicht_gefunden, {}};
        const Postenzeile &z = zeilen.first();
        if (k.andere_erstellt(z)) {
            Postenergebnis r {Postenergebnis::Art::andere_erstellt, {}};
            r.andere_nummer = z.andere_nummer;
            return r;
        }

        const QString setzen =
            QStringLiteral("UPDATE Verkauf SET VK_GESAMT = ?, VK_GESAMT_netto = ?, MwSt = ?, "
                           "VK = ?, VK_brutto = ?, %1 = ? WHERE ID = ? AND %2 = ? AND "
                           "Mandant_ID = ?");
        const auto summen_schreiben = [&](Currency gesamt, Currency netto, Currency vk,
                                          Currency vk_brutto, const QVariant &neu) {
            k.v.Execute(setzen.arg(ziel, sorte.nummer_spalte),
                        {gesamt.toVariant(), netto.toVariant(), (gesamt - netto).toVariant(),
                         vk.toVariant(), vk_brutto.toVariant(), neu, z.id, nummer, mandant});
        };
        const double satz = satz_von(z.mwst_satz);
        const auto einheit = [&](Currency gesamt) {
            return z.menge == Currency() ? Currency() : gesamt / z.menge.toDouble();
        };

        if (ziel == QLatin1String("Menge")) {
            const Currency brutto = einzel(z.vk_brutto, z.gesamt, z.menge);
            const Currency netto = einzel(z.vk, z.gesamt_netto, z.menge);
            summen_schreiben((brutto * betrag->toDouble()).rounded(2),
                             (netto * betrag->toDouble()).rounded(2), netto, brutto,
                             betrag->toVariant());
            k.bestand_buchen(z, z.menge - *betrag, QStringLiteral(" Menge geändert"));
        } else if (ziel == QLatin1String("VK_GESAMT")) {
            const Currency netto = betrag->dividedBy(1 + satz / 100, 2);
            summen_schreiben(*betrag, netto, einheit(netto), einheit(*betrag), betrag->toVariant());
        } else if (ziel == QLatin1String("VK_GESAMT_netto")) {
            const Currency brutto = (*betrag * (1 + satz / 100)).rounded(2);
            summen_schreiben(brutto, *betrag, einheit(*betrag), einheit(brutto),
                             betrag->toVariant());
        } else if (ziel == QLatin1String("MwSt_Satz")) {
            const Currency netto = z.gesamt.dividedBy(1 + betrag->toDouble() / 100, 2);
            summen_schreiben(z.gesamt, netto, einheit(netto), einheit(z.gesamt),
                             betrag->toVariant());
        } else if (ziel == QLatin1String("MwSt")) {
            // The VAT amount is the difference of gross and net: the net follows it.
            const Currency netto = z.gesamt - *betrag;
            k.v.Execute(QStringLiteral("UPDATE Verkauf SET VK_GESAMT_netto = ?, MwSt = ?, VK = ? "
                                       "WHERE ID = ? AND %1 = ? AND Mandant_ID = ?")
                            .arg(sorte.nummer_spalte),
                        {netto.toVariant(), betrag->toVariant(), einheit(netto).toVariant(), z.id,
                         nummer, mandant});
        } else {
            QVariant neu = zahl ? betrag->toVariant() : QVariant(wert);
            if (ziel == QLatin1String("Verkauf_Datum")) {
                // A date column: the German spelling the user types, or nothing at all.
                const QDate d = QDate::fromString(wert.trimmed(), QStringLiteral("d.M.yyyy"));
                if (!wert.trimmed().isEmpty() && !d.isValid())
                    return {Postenergebnis::Art::ungueltig, {}};
                neu = d.isValid() ? QVariant(d) : QVariant();
            }
            k.v.Execute(QStringLiteral("UPDATE Verkauf SET %1 = ? WHERE ID = ? AND %2 = ? AND "
                                       "Mandant_ID = ?")
                            .arg(ziel, sorte.nummer_spalte),
                        {neu, z.id, nummer, mandant});
        }
        k.commit();
        return {Postenergebnis::Art::ausgefuehrt, wert};
    } catch (const ado::Error &e) {
        return fehlschlag(e, QStringLiteral("Position nicht geändert"));
    }
}

} // namespace belege
