#include "main/documents/rechnung_storno.h"

#include "main/articles/lagerbestand.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"
#include "platform/forms/dialogs.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QThread>
#include <QVector>
#include <memory>
#include <optional>

namespace belege {

namespace {

using text::Currency;

const QString stornomodul = QStringLiteral("Zahlungseingänge.storno");

Currency storno_betrag(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromVariant(v).value_or(Currency());
}

bool storno_leer(const QVariant &wert)
{
    return wert.isNull() || wert.toString().trimmed().isEmpty();
}

// One line of the cancelled invoice as stored.
struct Stornozeile
{
    qint32 art_id = 0;
    Currency menge;
    QString vpe;
    QString artikel_nr;
    QString bezeichnung;
    QString lagerort;
    QVariant mwst_satz;
    Currency mwst, netto, brutto;
};

class Stornolauf
{
public:
    explicit Stornolauf(const Stornoauftrag &a)
        : a_(a)
    { }

    Stornoergebnis ausfuehren()
    {
        int verklemmt = 0;
        for (int versuch = 1;; ++versuch) {
            // A first look without a lock says whether a reversing invoice is needed: its number
            // is then drawn before the invoice and the stock are locked, the lock order of every
            // booking. Changed in between (printed meanwhile): the whole run starts again.
            const std::optional<bool> offen = offen_ohne_sperre();
            if (!offen)
                return {Stornoergebnis::Art::nicht_gefunden};
            std::optional<Stornoergebnis> e;
            try {
                e = versuchen(*offen);
            } catch (const ado::Error &f) {
                // A deadlock victim runs again whole, as every booking, a few times.
                if (!Public::erneut_versuchen(f) || ++verklemmt > 3)
                    throw;
                Public::fehler_protokollieren(
                    f.number,
                    QStringLiteral("Storno der Rechnung %1 wird wiederholt: %2")
                        .arg(a_.nummer)
                        .arg(f.description),
                    stornomodul, QStringLiteral("nein"));
                QThread::msleep(20 * verklemmt);
                --versuch;
                continue;
            }
            if (e)
                return *e;
            if (versuch == 3)
                throw ado::Error(ado::hr::Fail,
                                 QStringLiteral("Die Rechnung wurde während des Stornierens "
                                                "mehrmals geändert"),
                                 stornomodul);
        }
    }

    ~Stornolauf()
    {
        if (v_.State() != 0)
            v_.Close();
    }

private:
    // Whether the invoice is "OFFEN", or none when there is no such invoice.
    std::optional<bool> offen_ohne_sperre() const
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        ado::Recordset kopf = c.Execute(QStringLiteral("SELECT Status FROM Rechnung WHERE "
                                                       "Rechnung_Nr = ? AND Mandant_ID = ?"),
                                        {a_.nummer, a_.mandant});
        if (kopf.Eof())
            return std::nullopt;
        return kopf.Fields(0).Value().toString().trimmed() == QLatin1String("OFFEN");
    }

    // One run in a transaction; none when the invoice changed since `offen_vorher` was read.
    std::optional<Stornoergebnis> versuchen(bool offen_vorher)
    {
        Stornoergebnis e;
        hinweise_.clear();
        buendel_text_.clear();
        if (v_.State() != 0)
            v_.Close();
        transaktion_.reset();
        transaktion_ = Public::transaktion_beginnen();
        Public::verbindung_oeffnen(v_);
        const qint64 neue_nummer =
            offen_vorher ? 0 : Public::nummer_ziehen(Public::rechnungsnummern(a_.mandant));
        ado::Recordset kopf = v_.Execute(
            QStringLiteral("SELECT Status, Zahlung_Status, Ku_ID, Zahlung_Art FROM Rechnung WHERE "
                           "Rechnung_Nr = ? AND Mandant_ID = ?%1")
                .arg(Public::ist_mysql() ? QStringLiteral(" FOR UPDATE") : QString()),
            {a_.nummer, a_.mandant});
        if (kopf.Eof()) {
            e.art = Stornoergebnis::Art::nicht_gefunden;
            return e;
        }
        if (kopf.Fields(1).Value().toString().trimmed() == QLatin1String("STORNIERT")) {
            e.art = Stornoergebnis::Art::bereits_storniert;
            return e;
        }
        const bool offen = kopf.Fields(0).Value().toString().trimmed() == QLatin1String("OFFEN");
        if (offen != offen_vorher)
            return std::nullopt;
        const qint64 kunde = kopf.Fields(2).Value().toLongLong();
        // The reversal takes the payment kind off the block the cancelled sale was counted in.
        const QVariant zahlart = kopf.Fields(3).Value();
        const QVector<Stornozeile> zeilen = zeilen_lesen();

        // An open invoice never reached a closing and gets no reversal: it must not become
        // "ERSTELLT", or the next closing and the statistics would count it as turnover.
        QString sql = QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'STORNIERT', Status = ")
            + (offen ? QStringLiteral("'STORNIERT'") : QStringLiteral("'ERSTELLT'"));
        QVariantList werte;
        if (!offen) {
            sql += QStringLiteral(", Zahlung_Datum = ?");
            werte << uhr::heute();
        }
        werte << a_.nummer << a_.mandant;
        v_.Execute(sql + QStringLiteral(" WHERE Rechnung_Nr = ? AND Mandant_ID = ?"), werte);

        if (a_.bestand_zurueck) {
            for (const Stornozeile &z : zeilen)
                bestand_zurueckbuchen(z);
            if (!buendel_text_.isEmpty())
                hinweise_ << Stornohinweis {
                    buendel_text_, forms::vbInformation,
                    QStringLiteral(
                        "automatische Buchung zugehöriger Artikel des akt. Sammelartikels")};
        }
        if (!offen)
            e.neue_nummer = gegenbuchen(zeilen, kunde, zahlart, neue_nummer);
        v_.Close();
        transaktion_->Commit();
        e.art = offen ? Stornoergebnis::Art::war_offen : Stornoergebnis::Art::storniert;
        e.hinweise = hinweise_;
        return e;
    }

    QVector<Stornozeile> zeilen_lesen()
    {
        QVector<Stornozeile> zeilen;
        for (ado::Recordset rs = v_.Execute(
                 QStringLiteral("SELECT ART_ID, Menge, VPE, Artikel_Nr, Artikel_Bezeichnung, "
                                "Lagerort, MwST_Satz, MwSt, VK_GESAMT_netto, VK_GESAMT FROM "
                                "Verkauf WHERE Rechnung_Nr = ? AND Mandant_ID = ? ORDER BY ID"),
                 {a_.nummer, a_.mandant});
             !rs.Eof(); rs.MoveNext()) {
            Stornozeile z;
            z.art_id = static_cast<qint32>(rs.Fields(0).Value().toLongLong());
            z.menge = storno_betrag(rs.Fields(1).Value());
            z.vpe = rs.Fields(2).Value().toString().trimmed();
            z.artikel_nr = rs.Fields(3).Value().toString().trimmed();
            z.bezeichnung = rs.Fields(4).Value().toString();
            z.lagerort = rs.Fields(5).Value().toString().trimmed();
            z.mwst_satz = rs.Fields(6).Value();
            z.mwst = storno_betrag(rs.Fields(7).Value());
            z.netto = storno_betrag(rs.Fields(8).Value());
            z.brutto = storno_betrag(rs.Fields(9).Value());
            zeilen << z;
        }
        return zeilen;
    }

    QString grund(const QString &wer) const
    {
        return wer + QStringLiteral(" STORNO ReNr.") + QString::number(a_.nummer);
    }

    void bestand_zurueckbuchen(const Stornozeile &z)
    {
        if (z.art_id <= 0) {
            if (z.artikel_nr.isEmpty())
                hinweise_ << Stornohinweis {
                    QStringLiteral("Der Bestand des Artikel ") + z.bezeichnung
                        + QStringLiteral(
                            "\r\rkann nicht im Lager korrigiert werden, da dieser Artikel keine "
                            "Artikelnummer hat und somit die Zuordnung nicht möglich ist.\r"
                            "Korrigieren Sie den Bestand in der Artikelverwaltung für diesen "
                            "Artikel bitte ggf. manuell!"),
                    forms::vbOKOnly, QString()};
            else
                artikel_fehlt();
            return;
        }
        ado::Recordset a = v_.Execute(
            QStringLiteral("SELECT POS, Hauptlager, VPE1, VPE1_Menge, VPE2, VPE2_Menge, VPE3, "
                           "VPE3_Menge FROM Artikel WHERE ID = ?"),
            {z.art_id});
        if (a.Eof()) {
            artikel_fehlt();
            return;
        }
        if (a.Fields(0).Value().toString() == QLatin1String("nein")) {
            hinweise_ << Stornohinweis {
                QStringLiteral("Dieser Artikel hat das POS Kennzeichen=NEIN. Diese als nicht "
                               "bestandsgpflegten Artikel werden unabhängig vom Schalter "
                               "[Bestandspflege Lagerverkauf] niemals im Lager korrigiert."),
                forms::vbInformation, QString()};
            return;
        }
        Currency menge = z.menge;
        const double faktor = vpe_faktor(a, z.vpe);
        if (faktor > 1)
            menge = menge * faktor;
        // Back into the store the sale took the goods from; without one, the main store.
        const QString lager = z.lagerort.isEmpty() ? a.Fields(1).Value().toString() : z.lagerort;
        artikel::verkauf_abbuchen(v_, z.art_id, lager, -menge,
                                  grund(QStringLiteral("Zahlungseingänge")));
        bestandteile_zurueckbuchen(z.art_id, menge);
    }

    void artikel_fehlt()
    {
        hinweise_ << Stornohinweis {
            QStringLiteral("Die Artikel ID wurde anhand der Artikelnummer nicht gefunden. Bestand "
                           "Korrektur kann nicht ordnungsgemäß durchgeführt werden."),
            forms::vbInformation, QString()};
    }

    // The pieces in one packaging unit: VPE1 or VPE2 containing the unit, else VPE3 beginning
    // with it; 1 for "Stück", no unit or none found.
    static double vpe_faktor(const ado::Recordset &a, const QString &vpe)
    {
        if (vpe.isEmpty() || vpe == QStringLiteral("Stück"))
            return 1;
        for (int i = 2; i <= 6; i += 2) {
            const QString name = a.Fields(i).Value().toString();
            const QVariant menge = a.Fields(i + 1).Value();
            const bool passt = i == 6 ? name.startsWith(vpe, Qt::CaseInsensitive)
                                      : name.contains(vpe, Qt::CaseInsensitive);
            if (passt && !storno_leer(menge))
                return text::Val(
                    QString(menge.toString()).replace(QLatin1Char(','), QLatin1Char('.')));
        }
        return 1;
    }

    void bestandteile_zurueckbuchen(qint32 buendel, Currency menge)
    {
        ado::Recordset teile = v_.Execute(
            QStringLiteral("SELECT z.ZUSATZ_ARTIKEL, a.Artikel_Bezeichnung, a.Bestand, "
                           "a.Mindest_Bestand, a.Artikel_nr, z.Menge, a.Hauptlager FROM "
                           "Artikel_Bundle_ZUORDNUNGEN z, Artikel a WHERE z.ARTIKEL_ID = ? AND "
                           "a.ID = z.ZUSATZ_ARTIKEL ORDER BY z.ID"),
            {buendel});
        // As the sale: every part moves, whatever stock values the parts keep.
        if (teile.Eof())
            return;
        if (teile.Fields(4).Value().isNull()) {
            hinweise_ << Stornohinweis {
                QStringLiteral("Der Bestand des zugehörigen Artikel ")
                    + teile.Fields(1).Value().toString()
                    + QStringLiteral(
                        "\r\r zum aktuellen Bundle/SammelArtikel kann nicht im Lager korrigiert "
                        "werden, da er keine Artikelnummer hat und somit die Zuordnung nicht "
                        "möglich ist.\rKorrigieren Sie den Bestand in der Artikelverwaltung für "
                        "diesen Artikel bitte ggf. manuell!"),
                forms::vbOKOnly, QString()};
            return;
        }
        for (; !teile.Eof(); teile.MoveNext()) {
            const QVariant m = teile.Fields(5).Value();
            const Currency stueck = storno_leer(m) ? menge : menge * storno_betrag(m).toDouble();
            const artikel::Relativbuchung b = artikel::verkauf_abbuchen(
                v_, static_cast<qint32>(teile.Fields(0).Value().toLongLong()),
                teile.Fields(6).Value().toString(), -stueck,
                grund(QStringLiteral("Zahlungseingänge_Bundle")));
            buendel_text_ += QStringLiteral("Menge des zugehörigen Artikel ")
                + teile.Fields(1).Value().toString()
                + QStringLiteral(" des aktuellen Bundle/Sammel Artikel wurde ebenfalls gebucht.\r"
                                 "Neuer Bestand (Gesamt) : ")
                + b.gesamt_neu.toText() + QStringLiteral("\r\r");
        }
    }

    // The reversing invoice: one line per position with its negated totals.
    qint64 gegenbuchen(const QVector<Stornozeile> &zeilen, qint64 kunde, const QVariant &zahlart,
                       qint64 nummer)
    {
        const QDateTime jetzt = uhr::jetzt();
        const QString text = QStringLiteral("STORNO Rechnung Nr. ") + QString::number(a_.nummer);
        for (const Stornozeile &z : zeilen)
            v_.Execute(QStringLiteral("INSERT INTO Verkauf (Menge, EAN, Artikel_Nr, "
                                      "Artikel_Bezeichnung, VK, VK_brutto, VK_GESAMT, "
                                      "VK_GESAMT_netto, MwST_Satz, MwSt, Kunde_ID, Rechnung_Nr, "
                                      "Lieferschein_Nr, Verkauf_Datum, Verkauf_Zeit, Verkauf_Art, "
                                      "Mandant_ID, Mitarbeiter_ID) VALUES (1, '', '', ?, ?, ?, ?, "
                                      "?, ?, ?, ?, ?, 0, ?, ?, 'Storno', ?, ?)"),
                       {text, (-z.netto).toVariant(), (-z.brutto).toVariant(),
                        (-z.brutto).toVariant(), (-z.netto).toVariant(), z.mwst_satz,
                        (-z.mwst).toVariant(), kunde, nummer, jetzt.date(), jetzt.time(),
                        a_.mandant, a_.mitarbeiter_id});
        v_.Execute(QStringLiteral("INSERT INTO Rechnung (Ku_ID, Mandant_ID, Status, Rechnung_Nr, "
                                  "Rechnung_Datum, Zahlung_Status, Zahlung_Datum, Zahlung_ZIEL, "
                                  "Zahlung_Art) VALUES (?, ?, 'ERSTELLT', ?, ?, 'STORNIERT', ?, ?, "
                                  "?)"),
                   {kunde, a_.mandant, nummer, jetzt, jetzt.date(), jetzt.date(), zahlart});
        return nummer;
    }

    const Stornoauftrag &a_;
    // The connection is closed before the transaction ends; without a commit it rolls back.
    std::unique_ptr<ado::Transaktion> transaktion_;
    ado::Connection v_;
    QList<Stornohinweis> hinweise_;
    QString buendel_text_;
};

} // namespace

Stornoergebnis rechnung_stornieren(const Stornoauftrag &auftrag)
{
    try {
        Stornolauf lauf(auftrag);
        return lauf.ausfuehren();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number,
                                      QStringLiteral("Rechnung %1 nicht storniert: %2")
                                          .arg(auftrag.nummer)
                                          .arg(e.description),
                                      stornomodul, QStringLiteral("nein"));
    } catch (const text::CurrencyOverflow &) {
        Public::fehler_protokollieren(
            0, QStringLiteral("Rechnung %1 nicht storniert: Überlauf").arg(auftrag.nummer),
            stornomodul, QStringLiteral("nein"));
    }
    return {};
}

QString storno_frage_text(const QString &nummer, bool bestandspflege)
{
    return QStringLiteral("Soll die aktuelle Zahlung der Rechnungsnummer ") + nummer
        + QStringLiteral(" wirklich storniert werden?\r\rEs wird der Zahlungsstatus von MAHNUNG "
                         "auf STORNIERT gesetzt ")
        + (bestandspflege ? QStringLiteral("und der Bestand im Lager korrigiert") : QString())
        + QStringLiteral(".\r\rEs wird ein Stornoverkauf mit der Rechnungssumme erzeugt und somit "
                         "der Umsatz von bereits erstellten Rechnungsabschlüssen wieder "
                         "korrigiert.");
}

QString storno_meldung_text(const QString &nummer, const Stornosummen &s, bool war_offen)
{
    QString t = QStringLiteral("Rechnung wurde storniert.\r\rRechnungsnummer ") + nummer
        + QStringLiteral("\rAnzahl Artikel: ") + s.anzahl + QStringLiteral("\rGesamt Netto: ")
        + s.netto + QLatin1Char(' ') + s.waehrung + QStringLiteral(" (Brutto: ") + s.brutto
        + QLatin1Char(' ') + s.waehrung + QLatin1Char(')');
    if (war_offen)
        t += QStringLiteral(
            "\r\r Die Rechnung war bisher noch OFFEN, d.h. der Umsatz war noch nicht auf einem "
            "Rechnungsabschluss sichtbar. Deshalb brauchte auch keine Storno Buchung erzeugt "
            "werden. ");
    return t;
}

} // namespace belege
