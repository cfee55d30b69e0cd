#pragma once

// A till receipt printed again from what was stored with the sale: the till's own receipt (its
// line rule, its values, the VAT per rate, CR LF ends) in the standard receipt template, naming
// the seller who sold it and marked as a copy.

#include "main/till/kassenbon_vorlage.h"

#include <QString>

namespace nachdruck {

// The first line of every receipt printed again.
inline const QString kopie_vermerk = QStringLiteral("Kopie");

// The receipt values of the stored invoice of the company (invoice number and customer id as
// the journal's cells show them), read as the till reads them for its receipt, with the seller
// of the sale as the operator. A read that fails is logged and leaves its values empty.
bonvorlage::Bonwerte lesen(int mandant, const QString &rechnung_nr, const QString &kunde_id,
                           const QString &waehrung);

// The finished receipt text: the copy mark, then the till's receipt; every line ended by CR LF.
QString bon_text(const bonvorlage::Bonwerte &bon, const bonvorlage::Vorlage &vorlage);

} // namespace nachdruck
