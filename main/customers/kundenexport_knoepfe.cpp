#include "main/customers/kundenexport_knoepfe.h"

#include "main/articles/fensterbau.h"
#include "main/customers/kunden_massenaenderung_fenster.h"
#include "main/customers/kundenexport.h"
#include "platform/forms/forms.h"

#include <utility>

namespace kunden {

namespace {

using artikel::fensterbau::benannt;

QPushButton *knopf(QWidget *eltern, const char *name, const QString &text, int links, int breite)
{
    auto *b = benannt(new QPushButton(text, eltern), name);
    b->setGeometry(forms::twipsRect(links, 0, breite, 315));
    return b;
}

} // namespace

Listenknoepfe::Listenknoepfe(QWidget *eltern, Liste liste)
    : QWidget(eltern)
    , cmd_export_grid_to_csv(
          knopf(this, "cmd_export_grid_to_csv", QStringLiteral("csv Export"), 0, 900))
    , cmd_alle_versandaufkleber(
          knopf(this, "cmd_alle_versandaufkleber", QStringLiteral("Versandaufkleber"), 960, 1450))
    , cmd_Massendatenverarbeitung(knopf(this, "cmd_Massendatenverarbeitung",
                                        QStringLiteral("Massendaten Bearbeitung"), 2470, 2100))
    , cmd_Postausgang(knopf(this, "cmd_Postausgang", QStringLiteral("E-Mail"), 4630, 900))
    , liste_(std::move(liste))
{
    setObjectName(QStringLiteral("Listenknoepfe"));
    resize(forms::twips(5530), forms::twips(315));
    cmd_export_grid_to_csv->setToolTip(
        QStringLiteral("Die angezeigten Kunden als CSV-Datei exportieren"));
    cmd_alle_versandaufkleber->setToolTip(
        QStringLiteral("Die angezeigten Kunden an den Versandscheindruck übergeben"));
    cmd_Massendatenverarbeitung->setToolTip(
        QStringLiteral("Die Massendatenbearbeitung wird auf ALLE aktuell angezeigten Kunden "
                       "angewendet!"));
    cmd_Postausgang->setToolTip(
        QStringLiteral("Alle angezeigten Kunden im E-Mail Adressenfenster übertragen"));
    cmd_Postausgang->setEnabled(static_cast<bool>(listenuebergaben().adressauswahl));
    // The label window is not there yet when no hook is set: its button stays disabled.
    cmd_alle_versandaufkleber->setEnabled(static_cast<bool>(listenuebergaben().versandaufkleber));

    forms::onClick(cmd_export_grid_to_csv, this, [this] { cmd_export_grid_to_csv_Click(); });
    forms::onClick(cmd_alle_versandaufkleber, this, [this] { cmd_alle_versandaufkleber_Click(); });
    forms::onClick(cmd_Postausgang, this, [this] { cmd_Postausgang_Click(); });
    forms::onClick(cmd_Massendatenverarbeitung, this,
                   [this] { cmd_Massendatenverarbeitung_Click(); });
}

QVector<qint64> Listenknoepfe::ids() const
{
    return liste_.ids ? liste_.ids() : QVector<qint64>();
}

void Listenknoepfe::cmd_export_grid_to_csv_Click()
{
    if (liste_.auswahl)
        kundenliste_csv_exportieren(liste_.auswahl());
}

void Listenknoepfe::cmd_alle_versandaufkleber_Click()
{
    versandaufkleber_uebergeben(ids());
}

void Listenknoepfe::cmd_Massendatenverarbeitung_Click()
{
    const QVector<qint64> gelistet = ids();
    if (gelistet.isEmpty())
        return;
    massendaten_bearbeiten(gelistet, liste_.bedingung ? liste_.bedingung() : QString());
    if (liste_.suche_start)
        liste_.suche_start();
}

} // namespace kunden

namespace kunden {

void Listenknoepfe::cmd_Postausgang_Click()
{
    if (listenuebergaben().adressauswahl)
        listenuebergaben().adressauswahl(ids());
}

} // namespace kunden
