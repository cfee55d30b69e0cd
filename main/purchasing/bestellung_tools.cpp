/*
 * Decides whether an article may be taken in a given quantity and asks the user when the minimum
 * stock would be undercut. Both bestand_pruefen_nachbestellen overloads lead to bt_pruefen, which
 * hands a confirmed article to bundle_bestand_pruefen; that calls bt_pruefen again for the parts
 * not yet visited. One set of visited article IDs is passed by reference through this recursion
 * and ends it. Answers travel back as return values, and Nachbestellung_bestaetigt is written once
 * the outermost check has finished. einrichten has to run before the article search and the
 * article window can reach the check through their hooks.
 */
#include "main/purchasing/bestellung_tools.h"

#include "main/articles/artikelsuche_uebernahme.h"
#include "main/articles/artikelverweise.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/purchasing/Bestellung_Artikel_Nachbestellung.h"
#include "platform/ado/connection.h"
#include "platform/text/vb.h"

#include <QVector>

namespace Bestellung_Tools {

namespace {

// bt_pruefen skips both settings gates for a module equal to this text, so the literal passed in
// einrichten must stay identical.
const QString artikelverwaltung = QStringLiteral("Artikelverwaltung");

// For "Kasse" and "Bestandspflege_" this reads the key "Bestandspflege_Kasse" in the section
// "Kasse". A text without a leading number counts as 0, which bt_pruefen takes as switched off.
double bt_einstellung(const QString &modul, const QString &praefix)
{
    return zahl(Public::config_ini_lesen(modul, praefix + modul));
}

double bt_wert(const QString &sql, qint64 id)
{
    return zahl(Public::Datenbank_Abfrage(sql, {id}));
}

// True comes either from a gate that ends the check early or from the user's consent. Only consent
// leads on to the bundle parts; an early true leaves them unchecked.
bool bt_pruefen(qint64 artikel_id, const QString &modul, double menge, bool immer_vorschlagen,
                bool abbruch_ausblenden, std::set<qint64> &besucht)
{
    const bool av = modul == artikelverwaltung;
    if (!av && bt_einstellung(modul, QStringLiteral("Bestandspflege_")) == 0)
        return true;
    // This gate holds for every module, so "nein" also stops a proposal requested with
    // immer_vorschlagen.
    if (Public::Datenbank_Abfrage(QStringLiteral("SELECT POS FROM Artikel WHERE ID = ?"),
                                  {artikel_id})
        == QLatin1String("nein"))
        return true;
    if (!av && bt_einstellung(modul, QStringLiteral("Bestandkontrolle_")) != 1)
        return true;

    const Bestandswerte w = bestandswerte_laden(artikel_id);
    // The sale leaves at least the minimum stock, counting queued quantities as stock.
    if (!immer_vorschlagen && w.Differenz - menge >= 0)
        return true;

    // Either the proposal or the plain warning supplies the answer. With a Differenz of 8 and a
    // menge of 9, the warning names a shortfall of 9 - 8 = 1.
    bool bestaetigt;
    if (immer_vorschlagen
        || bt_einstellung(modul, QStringLiteral("Nachbestellung_Vorschlagen_")) == 1)
        bestaetigt = Bestellung_Artikel_Nachbestellung::vorschlagen(artikel_id, menge, w,
                                                                    abbruch_ausblenden);
    else
        bestaetigt =
            forms::MsgBox(warnung_text(menge, menge - w.Differenz), forms::vbYesNo, warnung_titel)
            == forms::vbYes;
    if (!bestaetigt)
        return false;
    besucht.insert(artikel_id);
    return bundle_bestand_pruefen(artikel_id, besucht);
}

} // namespace

// "2,5 kg" gives 2.5. Thousands separators are not understood: "1.234,5" becomes "1.234.5", whose
// leading number is 1.234.
double zahl(const QString &text)
{
    return text::Val(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

QString warnung_text(double menge, double unterschreitung)
{
    return QStringLiteral("Beim Abverkauf ") + text::CStr(menge)
        + QStringLiteral(" dieser Artikel würde der Bestand des Artikel aufgrund der "
                         "eingestellten Mindest Bestand Grenze um ")
        + text::CStr(unterschreitung)
        + QStringLiteral(" unterschritten werden! Soll der Artikel trotzdem übernommen werden?");
}

// The figures come from separate queries, so they are not one snapshot if stock or queue changes
// in between.
Bestandswerte bestandswerte_laden(qint64 artikel_id)
{
    Bestandswerte w;
    w.Bestand = bt_wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), artikel_id);
    w.Mindest_Bestand =
        bt_wert(QStringLiteral("SELECT Mindest_Bestand FROM Artikel WHERE ID = ?"), artikel_id);
    w.in_Bestellung = bt_wert(
        QStringLiteral("SELECT SUM(Menge) FROM Bestellung_Warteschlange WHERE Artikel_ID = ?"),
        artikel_id);
    if (w.in_Bestellung > 0)
        w.Hinweis = QStringLiteral("\nZur Bestellung bereits vorgeschlagen: ")
            + text::CStr(w.in_Bestellung);
    // Stock 10, minimum 4 and 2 queued give 8: a sale of 8 passes, a sale of 9 asks. The value is
    // negative when the stock is already too low, the only case in which a bundle part, checked
    // with quantity 0, asks.
    w.Differenz = w.Bestand - w.Mindest_Bestand + w.in_Bestellung;
    return w;
}

bool bundle_bestand_pruefen(qint64 artikel_id, std::set<qint64> &besucht)
{
    if (artikel_id <= 0)
        return true;
    // Every part is read before any check runs: a check may open windows that query again.
    QVector<qint64> teile;
    // The connection lives only in this block and is gone before a dialog can open. A failed read
    // is logged and does not block the bundle.
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        // Parts without a stock or minimum figure (NULL) are left out and never asked about.
        for (ado::Recordset rs = v.Execute(
                 QStringLiteral("SELECT Artikel_Bundle_ZUORDNUNGEN.ZUSATZ_ARTIKEL FROM "
                                "Artikel_Bundle_ZUORDNUNGEN, Artikel WHERE "
                                "Artikel_Bundle_ZUORDNUNGEN.ARTIKEL_ID = ? AND Artikel.ID = "
                                "Artikel_Bundle_ZUORDNUNGEN.ZUSATZ_ARTIKEL AND Artikel.Bestand "
                                "IS NOT NULL AND Artikel.Mindest_Bestand IS NOT NULL ORDER BY "
                                "Artikel_Bundle_ZUORDNUNGEN.ID"),
                 {artikel_id});
             !rs.Eof(); rs.MoveNext())
            teile << rs.Fields(0).Value().toLongLong();
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description,
                                      QStringLiteral("bundle_bestand_pruefen"));
        return true;
    }
    // One declined part makes the result false, but the loop goes on, so the remaining parts are
    // still asked about.
    bool alle = true;
    for (const qint64 teil : teile) {
        // A part met again (a bundle inside itself, or a part listed twice) is not asked again.
        if (teil <= 0 || !besucht.insert(teil).second)
            continue;
        // A check that throws is logged and does not count as declined; the other parts still get
        // their turn.
        try {
            // The till's settings apply to the parts, whoever checked the bundle.
            if (!bt_pruefen(teil, QStringLiteral("Kasse"), 0, false, true, besucht))
                alle = false;
        } catch (const std::exception &f) {
            Public::fehler_protokollieren(0, QString::fromUtf8(f.what()),
                                          QStringLiteral("bundle_bestand_pruefen"));
        }
    }
    return alle;
}

bool bestand_pruefen_nachbestellen(qint64 artikel_id, const QString &modul, double &menge,
                                   bool immer_vorschlagen, bool abbruch_ausblenden)
{
    // The starting article is entered first, so a bundle that lists itself is not asked about
    // twice.
    std::set<qint64> besucht {artikel_id};
    Nachbestellung_bestaetigt =
        bt_pruefen(artikel_id, modul, menge, immer_vorschlagen, abbruch_ausblenden, besucht);
    return Nachbestellung_bestaetigt;
}

bool bestand_pruefen_nachbestellen(qint64 artikel_id, const QString &modul, QString &menge,
                                   bool immer_vorschlagen, bool abbruch_ausblenden)
{
    double zahlwert = zahl(menge);
    const bool ok = bestand_pruefen_nachbestellen(artikel_id, modul, zahlwert, immer_vorschlagen,
                                                  abbruch_ausblenden);
    // The text is rewritten even when the article was declined, so "2 Stk" loses its unit and an
    // empty text becomes the number 0.
    menge = text::CStr(zahlwert);
    return ok;
}

void einrichten()
{
    artikelsuche::umgebung().bestand_pruefen = [](int id, const QString &modul, double &menge) {
        return bestand_pruefen_nachbestellen(id, modul, menge, false, false);
    };
    // The article window's "diesen Artikel für Bestellung vormerken": the proposal in any case.
    artikel::Artikelverweise verweise = artikel::artikelverweise();
    // Works on a copy of the links already set and puts it back whole, so the other links survive.
    verweise.nachbestellung_vormerken = [](const QString &id) {
        double menge = 0;
        bestand_pruefen_nachbestellen(static_cast<qint64>(zahl(id)),
                                      QStringLiteral("Artikelverwaltung"), menge, true, false);
    };
    artikel::artikelverweise_setzen(std::move(verweise));
}

} // namespace Bestellung_Tools
