#include "main/articles/ek_statistik.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QDateTime>
#include <QDebug>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace artikel {

namespace {

using text::Currency;

const QString abfrage =
    QStringLiteral("SELECT EK_Netto, WE_Menge, timestamp1 FROM Wareneingaenge WHERE Art_ID = ?");

// A period from the start of one day to the start of another (end excluded); no start: every
// receipt, also one without a time.
struct Zeitraum
{
    std::optional<QDateTime> ab;
    QDateTime bis;
    bool leer = false; // an own period without both dates, or ending before it starts

    bool enthaelt(const QDateTime &zeit) const
    {
        if (leer)
            return false;
        if (!ab)
            return true;
        return zeit.isValid() && zeit >= *ab && zeit < bis;
    }
};

Zeitraum tage(const QDate &von, const QDate &bis)
{
    if (!von.isValid() || !bis.isValid() || bis < von)
        return {std::nullopt, {}, true};
    return {QDateTime(von, QTime(0, 0)), QDateTime(bis.addDays(1), QTime(0, 0)), false};
}

struct Summen
{
    Currency wert; // sum of price x quantity
    Currency menge;
    bool vorhanden = false;
};

// zaehler / nenner rounded to whole cents, a half to the even cent (as the figures were always
// shown), computed exactly; no value beyond the money range.
std::optional<qint64> gerade_gerundet(__int128 zaehler, __int128 nenner)
{
    if (nenner < 0) {
        zaehler = -zaehler;
        nenner = -nenner;
    }
    __int128 q = zaehler / nenner;
    const __int128 rest = zaehler % nenner; // same sign as zaehler
    const __int128 doppelt = 2 * (rest < 0 ? -rest : rest);
    if (doppelt > nenner || (doppelt == nenner && q % 2 != 0))
        q += rest < 0 ? -1 : 1;
    constexpr __int128 grenze = std::numeric_limits<qint64>::max() / 100;
    if (q > grenze || q < -grenze)
        return std::nullopt;
    return qint64(q);
}

// Cents with "." as decimal point and two decimals; "" for no value.
QString betragstext(std::optional<qint64> cent)
{
    if (!cent)
        return {};
    return Currency::fromTenThousandths(*cent * 100)
        .toGermanText(2, false)
        .replace(QLatin1Char(','), QLatin1Char('.'));
}

Ek_Werte werte_von(const Summen &s)
{
    Ek_Werte w;
    if (!s.vorhanden)
        return w;
    const __int128 wert = s.wert.tenThousandths();
    w.summe = betragstext(gerade_gerundet(wert, 100));
    // Both in ten-thousandths: wert / menge units are wert * 100 / menge cents.
    if (s.menge != Currency())
        w.durchschnitt = betragstext(gerade_gerundet(wert * 100, s.menge.tenThousandths()));
    return w;
}

} // namespace

Ek_Statistik ek_statistik_laden(const QString &id_nummer, const QString &ek, const QDate &von,
                                const QDate &bis, const QDate &heute)
{
    Ek_Statistik st;
    st.lbl_EK_Durchschnitt = ek;
    st.txt_neuEK << ek;
    if (id_nummer.isEmpty())
        return st;

    const std::array<Zeitraum, 6> zeitraeume = {
        Zeitraum {},
        tage(heute.addDays(-30), heute),
        tage(heute.addDays(-90), heute),
        tage(heute.addDays(-180), heute),
        tage(heute.addDays(-365), heute),
        tage(von, bis),
    };
    std::array<Summen, 6> summen;
    const qint64 id = std::llround(text::Val(id_nummer));
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        ado::Recordset rs;
        rs.Open(abfrage, verbindung, QVariantList {QVariant(id)});
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::optional<Currency> preis = Currency::fromVariant(rs.Fields(0).Value());
            const std::optional<Currency> menge = Currency::fromVariant(rs.Fields(1).Value());
            if (!preis || !menge)
                continue; // a receipt without price or quantity says nothing about the price
            const QVariant zeitwert = rs.Fields(2).Value();
            const QDateTime zeit = zeitwert.isNull() ? QDateTime() : zeitwert.toDateTime();
            const Currency wert = *preis * menge->toDouble();
            for (std::size_t i = 0; i < zeitraeume.size(); ++i) {
                if (!zeitraeume.at(i).enthaelt(zeit))
                    continue;
                summen.at(i).wert += wert;
                summen.at(i).menge += *menge;
                summen.at(i).vorhanden = true;
            }
        }
    } catch (const ado::Error &e) {
        qWarning().noquote() << "ek_statistik_laden: Artikel" << id << "-" << e.description;
        Public::fehler_protokollieren(e.number,
                                      e.description + QStringLiteral("\rSQL Befehl:\r") + abfrage,
                                      QStringLiteral("ek_statistik_laden"));
        st.fehler = ek_lesefehler_text;
        return st;
    } catch (const std::exception &e) {
        // A sum beyond the money range: no figure is better than a wrong one.
        qWarning().noquote() << "ek_statistik_laden: Artikel" << id << "-" << e.what();
        st.fehler = ek_bereichsfehler_text;
        return st;
    }

    Ek_Werte *felder[] = {&st.seit_beginn, &st.tage_30,  &st.tage_90,
                          &st.tage_180,    &st.tage_365, &st.von_bis};
    for (std::size_t i = 0; i < summen.size(); ++i) {
        *felder[i] = werte_von(summen.at(i));
        st.txt_neuEK << felder[i]->durchschnitt;
    }
    return st;
}

} // namespace artikel
