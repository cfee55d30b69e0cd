#pragma once

// The report designer of a print form, for the code that prints a document or a closing with a
// report: it creates the designer (its set-up runs on the first touch), fills the labels the
// layout leaves to it, binds the rows and previews, prints or exports.

#include "platform/report/datareport.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace berichte {

// The print forms that have a designer, as the settings name them ("Rechnung_001").
QStringList druckformulare();

// The designer "DataReport_" + print form (case ignored, as config.ini matches its sections),
// new and not yet set up; null for a print form without a designer.
std::unique_ptr<report::DataReport> bericht_zum_formular(const QString &formular);

} // namespace berichte
