#pragma once

// A customer's bonus points without a window: points are collected with invoices
// (Rechnung.Bonuspunkte) and paid out as premiums (a bonus row with the points as a negative
// number); the balance is the sum of both. Reading the balance and the two lists, checking a
// redemption as typed, and storing it.
//
// Every operation works on the configured database (both kinds), with bound values, and throws
// ado::Error when the database fails.

#include "platform/ado/recordset.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace kunden {

struct Bonusstand
{
    qint64 gesammelt = 0; // points of the customer's invoices
    qint64 eingeloest = 0; // points of the paid-out premiums, negative
    qint64 stand() const { return gesammelt + eingeloest; }
};

// Over all companies, as the points belong to the customer. Zero for a customer without points.
Bonusstand bonusstand_lesen(qint64 ku_id);

struct Bonusabfrage
{
    QString sql;
    QVariantList werte;
};
// Rechnung_Nr, Rechnung_Datum, Zahlung_status, BONUSPUNKTE of the invoices with points.
Bonusabfrage bonusrechnungen_abfrage(qint64 ku_id);
// Praemie, EingelösteBonusPkt, EingelöstDatum of the paid-out premiums, oldest first.
Bonusabfrage praemien_abfrage(qint64 ku_id);
// The rows of a query, as a static snapshot for a grid.
ado::Recordset bonus_lesen(const Bonusabfrage &abfrage);

inline const QString zu_viele_punkte_text =
    QStringLiteral("Sie können nicht mehr Punkte einlösen als der Kunde gesammelt hat!");

// A redemption as the user typed it: the points to redeem now, the balance shown and the
// premium's text. Points are a whole number in the German form ("1.000" is 1000); anything else
// ("12,5", "12abc", empty) is refused.
struct Einloesung
{
    qint64 punkte = 0; // when it may be stored
    QString meldung; // why not, for the user (exclamation, empty title)
    bool ok() const { return meldung.isEmpty(); }
};
Einloesung einloesung_pruefen(const QString &punkte_text, const QString &stand_text,
                              const QString &praemie);
// Points as the messages show them ("1.000").
QString punkte_text(qint64 punkte);

// Stores the redemption of `punkte` (from einloesung_pruefen) for the customer, after checking
// the stored balance once more under a lock, so that points redeemed meanwhile at another
// workstation count. False, and nothing stored, when the stored balance is too small or no
// customer is given.
bool bonus_einloesen(qint64 ku_id, qint64 punkte, const QString &praemie);

} // namespace kunden
