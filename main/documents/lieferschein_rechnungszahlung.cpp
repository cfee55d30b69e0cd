/*
 * Builds a fixed-size dialog and carries its answer back in public fields. The constructor creates
 * the controls and fills both boxes; vorbereiten then sets the question and the presets, so it
 * belongs before the dialog is shown. The click handlers hide the window and leave the object
 * alive, since the caller still has to read gewaehlt, zahlung_art and bezahlt from it.
 */
#include "main/documents/lieferschein_rechnungszahlung.h"

#include "main/documents/zahlung_buchung.h"
#include "platform/forms/geometry.h"

namespace {

// The label is handed to `eltern`, which deletes it as its Qt parent; callers that place a fixed
// caption can drop the returned pointer.
QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite,
                     int hoehe = 255)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

// Returns the pointer it was given, so a control can be created, named and stored within one
// member initializer.
template<class T> T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

} // namespace

Lieferscheinverwaltung_zahlung::Lieferscheinverwaltung_zahlung()
    : lbl_Frage(benannt(new QLabel(this), "lbl_Frage"))
    , Combo_Zahlung_Art(benannt(new forms::ComboBox(this), "Combo_Zahlung_Art"))
    , Combo_Zahlung_Status(benannt(new forms::ComboBox(this), "Combo_Zahlung_Status"))
    , cmd_erstellen(
          benannt(new QPushButton(QStringLiteral("Rechnung erstellen"), this), "cmd_erstellen"))
    , cmd_abbruch(benannt(new QPushButton(QStringLiteral("Abbruch"), this), "cmd_abbruch"))
{
    setMdiChild(false);
    setWindowTitle(QStringLiteral("Zahlung der Rechnung"));
    setFixedSize(forms::twips(6000), forms::twips(3360));
    // Left edge 240 plus width 5520 ends at 5760, which leaves 240 twips of the 6000 wide window
    // as right margin; cmd_abbruch ends there too (4000 + 1760).
    lbl_Frage->setGeometry(forms::twipsRect(240, 180, 5520, 1020));
    lbl_Frage->setWordWrap(true);
    lbl_Frage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    beschriftung(this, QStringLiteral("Zahlungsmethode"), 240, 1380, 1700);
    Combo_Zahlung_Art->setGeometry(forms::twipsRect(2040, 1340, 1900, 315));
    Combo_Zahlung_Art->setToolTip(
        QStringLiteral("Die Zahlungsart, unter der die Rechnung geführt wird"));
    beschriftung(this, QStringLiteral("Zahlung Status"), 240, 1800, 1700);
    Combo_Zahlung_Status->setGeometry(forms::twipsRect(2040, 1760, 1900, 315));
    Combo_Zahlung_Status->setToolTip(
        QStringLiteral("GEBUCHT: der nicht bezahlte Teil wird jetzt bezahlt; OFFEN: die Zahlung "
                       "wird später gebucht"));
    for (const QString &art : belege::zahlungsarten())
        Combo_Zahlung_Art->AddItem(art);
    // The order counts: vorbereiten presets by position, 0 for GEBUCHT and 1 for OFFEN, while the
    // click handler compares the text. A renamed or moved entry has to be changed in both places.
    for (const char *status : {"GEBUCHT", "OFFEN"})
        Combo_Zahlung_Status->AddItem(QString::fromLatin1(status));
    cmd_erstellen->setGeometry(forms::twipsRect(1920, 2460, 2000, 450));
    cmd_abbruch->setGeometry(forms::twipsRect(4000, 2460, 1760, 450));
    forms::onClick(cmd_erstellen, this, [this] {
        zahlung_art = Combo_Zahlung_Art->currentText();
        bezahlt = Combo_Zahlung_Status->currentText() == QLatin1String("GEBUCHT");
        gewaehlt = true;
        Hide(); // the caller reads the choice, then unloads
    });
    // Leaves gewaehlt untouched, so its default false tells the caller that no invoice is wanted.
    forms::onClick(cmd_abbruch, this, [this] { Hide(); });
}

void Lieferscheinverwaltung_zahlung::vorbereiten(const belege::Zahlungslage &lage,
                                                 const QString &zahlung_status)
{
    const bool offen = lage.teil_offen();
    lbl_Frage->setText(lage.frage_text() + QStringLiteral("\n\n")
                       + (offen ? QStringLiteral("Unter welcher Zahlungsart wird die Rechnung "
                                                 "geführt, und ist der nicht bezahlte Teil jetzt "
                                                 "bezahlt?")
                                : QStringLiteral("Unter welcher Zahlungsart wird die Rechnung "
                                                 "geführt?")));
    // The position in zahlungsarten() is also the position in the box, because the constructor
    // filled it from the same list. A suggestion that is not in the list gives -1 and falls back
    // to the first kind.
    const qsizetype i = belege::zahlungsarten().indexOf(lage.art_vorschlag());
    Combo_Zahlung_Art->setListIndex(i < 0 ? 0 : int(i));
    // Nothing unpaid: the invoice is paid, whatever the window's box says.
    Combo_Zahlung_Status->setListIndex(
        !offen || zahlung_status.trimmed() == QLatin1String("GEBUCHT") ? 0 : 1);
    // With nothing unpaid the box is locked on GEBUCHT, so cmd_erstellen then reports bezahlt as
    // true.
    Combo_Zahlung_Status->setEnabled(offen);
}
