#pragma once

// What the progress bar's property page does with its fields: it reads six properties of the
// first selected control into them and writes them back. It reaches the control only by
// property name, so any object with these properties can be edited. Every step stands on its
// own: a property that cannot be read leaves its field as it was, and a field the control does
// not accept leaves its property as it was, without a message.

#include <QList>
#include <QObject>
#include <QString>

namespace farbleiste {

// One entry of the page's two lists and the property value it stands for.
struct Listeneintrag
{
    QString text;
    int wert;
};

// "0 - Normal" ... "5 - Picture" for Styling; "0 - Horizontal", "1 - Vertical" for UserStyle.
const QList<Listeneintrag> &stylingEintraege();
const QList<Listeneintrag> &userStyleEintraege();

// The page's fields.
struct Seitenfelder
{
    bool percentage = false; // chkPercentage ticked
    bool enabled = false; // chkEnabled ticked
    QString value; // txtValue
    QString max; // txtmax
    QString styling; // what Combo1 shows, empty while no entry
    QString userStyle; // what Combo2 shows
};

// Selection changed: the fields from the first control of the selection.
void seiteLaden(Seitenfelder &felder, const QList<QObject *> &auswahl);

// Apply: the fields to the first control, in the order Percentage, Enabled, Value, MAX,
// Styling, UserStyle. Value comes before MAX, so the bar shows the new value against the old
// maximum. Numbers are read in the German format and rounded to whole numbers.
void seiteAnwenden(const Seitenfelder &felder, const QList<QObject *> &auswahl);

} // namespace farbleiste
