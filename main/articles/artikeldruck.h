#pragma once

// Printed and exported output of the article window: the statistics print of the shown
// article, the single-article and article-list catalogues (reports whose header section
// "Kopfteil" is filled by control name), the bar-code labels of the list for the label window's
// queue, the CSV export of the list and the chart copies.

#include "main/articles/artikelliste.h"
#include "platform/report/datareport.h"

#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

namespace chart {
class RMChart;
}
namespace forms {
class ListView;
}

namespace artikel {

// --- Reports -----------------------------------------------------------------------------------

class Datareport_Artikel_Statistik_001 : public report::DataReport
{
    Q_OBJECT

public:
    Datareport_Artikel_Statistik_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};

class Datareport_Artikel_Katalog_001 : public report::DataReport
{
    Q_OBJECT

public:
    Datareport_Artikel_Katalog_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};

class Datareport_Artikel_Katalog_002 : public report::DataReport
{
    Q_OBJECT

public:
    Datareport_Artikel_Katalog_002();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};

enum class Artikelbericht { Statistik, Einzelartikel, Artikelliste };

// What the header shows of the shown article (txtFields 0, 1, 4, 9, 19 and 45).
struct Kopfartikel
{
    QString Artikel_Nr;
    QString Artikel_Bezeichnung;
    QString Artikel_Info1;
    QString VK;
    QString VK_brutto;
    QString Bild1; // picture file
};

// Fills the controls of the header section "Kopfteil" that the kind of report shows, from the
// company data (Public::Mandant_*, loaded by the caller) and the article. Each control is set on
// its own: one that fails is logged and the others are still set; a picture file that is
// missing leaves its picture empty.
void kopfteil_fuellen(report::DataReport &bericht, Artikelbericht art, const Kopfartikel &artikel);

// Sets one control of a report section, found by name; a failure is logged and the caller goes
// on with the next control.
void steuerelement_setzen(report::DataReport &bericht, const QString &abschnitt,
                          const QString &name,
                          const std::function<void(report::ReportControl &)> &f);
// The picture of a file for a report; a null picture when there is no such file.
QImage berichtsbild(const QString &pfad);

// An empty data source with the fields the report reads: a report whose rows could not be read
// is still shown, without rows.
void ohne_daten(report::DataReport &bericht);

// The sender block of the header: three lines joined by carriage returns.
QString absender_adresse(Artikelbericht art);

// The invoiced sale lines of the statistics print ("Vorhandene Verkäufe dieses Artikel"): the
// lines of every created invoice of company `mandant` dated from 1 February 2008 to 28 February
// 2998, whatever year the statistics tab shows, whose article name is `name`, with or without a
// customer row, with the buyer's name.
Abfrage statistik_verkaeufe(const QString &name, int mandant);

// The rows of the article-list catalogue: the articles of the list's selection, in its order.
Abfrage katalog_artikel(const Artikelauswahl &auswahl);

// --- Labels ------------------------------------------------------------------------------------

// The entries of Combo_bar_Code_auswahl: the article column printed as bar code.
const QStringList &barcode_spalten();

struct Etikett
{
    QString code;
    QString id;
};

// The labels of the list's articles: ID and the code column, under the list's condition
// without its sort order; rows without ID or with an empty code are left out. Nothing when the
// selection has no sort order (no list was searched yet). Throws ado::Error.
QVector<Etikett> etiketten_lesen(const Artikelauswahl &auswahl, const QString &codespalte);

// Appends the labels to the label window's queue (text: the code, sub-item 1: the ID); the
// queue is not cleared first. Returns the count caption "Anzahl: " + rows now queued.
QString etiketten_anhaengen(forms::ListView &warteschlange, const QVector<Etikett> &etiketten);

// --- Export and charts -------------------------------------------------------------------------

// The CSV export of the list's articles: the export designer for table Artikel with the list's
// condition, values and order; the user picks the columns and the file there.
void artikelliste_csv_exportieren(const Artikelauswahl &auswahl);

// The chart on the clipboard, then the notice that says so.
void grafik_in_zwischenablage(chart::RMChart &grafik);

} // namespace artikel
