#include "main/customers/kundenexport.h"

#include "main/core/dateien.h"
#include "main/exchange/Datenexport.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/listview.h"

#include <optional>

namespace kunden {

namespace {

Listenuebergaben &uebergaben()
{
    static Listenuebergaben u;
    return u;
}

} // namespace

QStringList einkaeufe_csv_zeilen(const forms::ListView &einkaeufe)
{
    QStringList zeilen;
    for (int i = 1; i <= einkaeufe.ListItems.Count(); ++i) {
        const forms::ListItem *z = einkaeufe.ListItems(i);
        QString zeile;
        for (int spalte : {6, 1, 2, 3, 4, 5})
            zeile += Public::csv_feld(z->SubItems(spalte)) + QLatin1Char(';');
        zeilen << zeile;
    }
    return zeilen;
}

void einkaeufe_csv_exportieren(const forms::ListView &einkaeufe, const QString &kundenname)
{
    if (einkaeufe.ListItems.Count() == 0)
        return;
    const QStringList zeilen = einkaeufe_csv_zeilen(einkaeufe);
    Public::csv_zeilen_exportieren([&zeilen] { return std::optional<QStringList>(zeilen); },
                                   QStringLiteral("kunden"),
                                   QStringLiteral("Kunden_Verkäufe_") + kundenname, false);
}

void kundenliste_csv_exportieren(const Kundenauswahl &auswahl)
{
    const QString name = QStringLiteral("KundenVerwaltung");
    datenexport_oeffnen(
        {name, QStringLiteral("Kunden"), true, auswahl.text(), auswahl.werte, name});
}

void listenuebergaben_setzen(Listenuebergaben u)
{
    uebergaben() = std::move(u);
}

const Listenuebergaben &listenuebergaben()
{
    return uebergaben();
}

void versandaufkleber_uebergeben(const QVector<qint64> &ids)
{
    const auto &uebergeben = uebergaben().versandaufkleber;
    if (ids.isEmpty() || !uebergeben)
        return;
    if (forms::MsgBox(QStringLiteral("Wollen Sie die insgesamt ") + QString::number(ids.size())
                          + QStringLiteral(" selektrierten Adressen jetzt an den "
                                           "Versandscheindruck übergeben?"),
                      forms::vbYesNo, QStringLiteral("Versandscheine drucken"))
        != forms::vbYes)
        return;
    uebergeben(ids);
}

} // namespace kunden
