#include "main/customers/kundenexport.h"

#include "main/core/dateien.h"
#include "main/customers/kundenliste.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/listview.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace kunden {

namespace {

// IDs bound to one statement of the list export: well below what either engine takes.
constexpr qsizetype ids_je_abfrage = 500;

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

const QStringList &exportspalten()
{
    static const QStringList spalten = [] {
        QStringList s {QStringLiteral("ID")};
        for (const schema::Spalte &spalte : pruef_DB_Kunden::tabellen().first().spalten)
            if (const std::optional<QString> name = listenspalte(spalte.name))
                s << *name;
        return s;
    }();
    return spalten;
}

QStringList kundenliste_csv_zeilen(const QVector<qint64> &ids)
{
    QStringList namen;
    for (const QString &s : exportspalten())
        namen << Public::csv_feld(s);
    QHash<qint64, QString> zeile_von;
    const schema::Datenbankart art = artikel::aktuelle_datenbankart();
    for (qsizetype von = 0; von < ids.size(); von += ids_je_abfrage) {
        ado::Recordset r =
            kunden_nach_ids(ids.mid(von, ids_je_abfrage), art).auswahl(exportspalten()).oeffnen();
        if (r.RecordCount() > 0)
            r.MoveFirst();
        while (!r.Eof()) {
            QStringList felder;
            for (int i = 0; i < r.FieldCount(); ++i)
                felder << Public::csv_feld(r.Fields(i).Value());
            zeile_von.insert(r.Fields(0).Value().toLongLong(), felder.join(QLatin1Char(';')));
            r.MoveNext();
        }
    }
    QStringList zeilen {namen.join(QLatin1Char(';'))};
    for (qint64 id : ids)
        if (const auto z = zeile_von.constFind(id); z != zeile_von.cend())
            zeilen << *z;
    return zeilen;
}

void kundenliste_csv_exportieren(const QVector<qint64> &ids)
{
    if (ids.isEmpty())
        return;
    Public::csv_zeilen_exportieren(
        [&ids]() -> std::optional<QStringList> {
            try {
                return kundenliste_csv_zeilen(ids);
            } catch (const ado::Error &e) {
                qWarning("kundenliste_csv_exportieren: %s", qPrintable(e.description));
                return std::nullopt;
            }
        },
        QStringLiteral("KundenVerwaltung"), QStringLiteral("Kundenliste"), true);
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
