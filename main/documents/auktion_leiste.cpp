/*
 * Builds the row of auction buttons for a document window and connects each to a page of the
 * auction platform. The buttons keep no data of their own: on a click they ask the window, through
 * the functions in Auktionswerte, for the current article or customer, and the buyer's buttons
 * then look up the member name in the database. Whether the row is shown is decided separately by
 * auktionsleiste_einstellen, which needs the frame built first.
 */
#include "main/documents/auktion_leiste.h"

#include "main/articles/fensterbau.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/core/auktion_seiten.h"
#include "platform/ado/connection.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"
#include "platform/text/vb.h"

#include <QFrame>
#include <QPushButton>

namespace belege {

std::optional<QString> mitgliedsname(qint64 kunde)
{
    // Without a selected customer the id is 0, and no connection is opened for it.
    if (kunde <= 0)
        return std::nullopt;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset rs = v.Execute(
            QStringLiteral("SELECT Name_spez_Name FROM Kunden WHERE Kunden.ID = ?"), {kunde});
        // Eof is tested before the field is read, because an empty result has no current row. A
        // stored empty text is not Null and is returned as a name, so the page function then shows
        // its warning.
        if (rs.Eof() || rs.Fields(0).Value().isNull())
            return std::nullopt;
        return rs.Fields(0).Value().toString();
    } catch (const ado::Error &e) {
        // A failed read is logged and then looks to the button like a missing name: the click
        // opens nothing.
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Mitgliedsname nicht gelesen: ") + e.description,
            QStringLiteral("Belegverwaltung.auktion"), QStringLiteral("nein"));
        return std::nullopt;
    }
}

Auktionsleiste auktionsleiste_anlegen(QWidget *eltern, int links, int oben, Auktionswerte werte)
{
    using artikel::fensterbau::benannt;
    using artikel::fensterbau::knopf;
    Auktionsleiste l;
    l.Frame_Ebay_Tools1 = benannt(new QFrame(eltern), "Frame_Ebay_Tools1");
    // Seven steps of 440 plus 40 make 3120 twips. The last button starts at 2640 and ends at 3060,
    // so all of them fit.
    l.Frame_Ebay_Tools1->setGeometry(forms::twipsRect(links, oben, 7 * 440 + 40, 375));
    int x = 0;
    // Each call places its button at x and moves x on by 440, so the order of the calls below is
    // the order on screen.
    const auto anlegen = [&](const char *name, const QString &text, const QString &tipp,
                             std::function<void()> klick) {
        QPushButton *b = knopf(l.Frame_Ebay_Tools1, name, text, x, 0, 420, 375);
        b->setToolTip(tipp);
        forms::onClick(b, b, std::move(klick));
        x += 440;
        return b;
    };
    // The buyer's pages: nothing at all without a member name (no customer, no row, Null).
    const auto mitglied = [werte](void (*seite)(const QString &)) {
        // Holds its own copy of werte, because the click comes long after this function has
        // returned. The functions in werte must be set, as calling an empty std::function throws.
        return [werte, seite] {
            if (const auto name = mitgliedsname(werte.kunde()))
                seite(*name);
        };
    };
    l.cmd_web_artikel =
        anlegen("cmd_web_artikel", QStringLiteral("A"), QStringLiteral("Artikel aufrufen"),
                [werte] { auktion::auktion_artikel_zeigen(werte.artikel_nr()); });
    l.cmd_web_artikel_suche =
        anlegen("cmd_web_artikel_suche", QStringLiteral("S"),
                QStringLiteral("gleiche Artikel bei EBAY suchen..."),
                [werte] { auktion::auktion_suche_starten(werte.bezeichnung()); });
    l.cmd_web_user_bisherige_mitgliedsnamen =
        anlegen("cmd_web_user_bisherige_mitgliedsnamen", QStringLiteral("H"),
                QStringLiteral("bisherige Mitgliedsnamen anzeigen"),
                mitglied(auktion::auktion_nutzer_historie_zeigen));
    l.cmd_web_user_bewertungen = anlegen("cmd_web_user_bewertungen", QStringLiteral("B"),
                                         QStringLiteral("Bewertungen des Käufer aufrufen"),
                                         mitglied(auktion::auktion_bewertungen_zeigen));
    l.cmd_web_user_angebote = anlegen("cmd_web_user_angebote", QStringLiteral("V"),
                                      QStringLiteral("Angebotene Artikel des Käufer"),
                                      mitglied(auktion::auktion_andere_artikel_zeigen));
    l.cmd_web_user_mich_seite = anlegen("cmd_web_user_mich_seite", QStringLiteral("M"),
                                        QStringLiteral("Mich Seite des Käufer aufrufen"),
                                        mitglied(auktion::auktion_mich_seite_zeigen));
    // Written out instead of using mitglied(), which passes on only the name; this page also takes
    // the article number.
    l.cmd_web_user_bewertung_abgeben =
        anlegen("cmd_web_user_bewertung_abgeben", QStringLiteral("+"),
                QStringLiteral("Bewertung abgeben"), [werte] {
                    if (const auto name = mitgliedsname(werte.kunde()))
                        auktion::auktion_bewertung_abgeben(*name, werte.artikel_nr());
                });
    return l;
}

void auktionsleiste_einstellen(const Auktionsleiste &leiste)
{
    // A missing or non-numeric setting gives 0 and hides the frame; "1" shows it.
    const double zeigen = text::Val(Public::config_ini_lesen(
        QStringLiteral("Programmeinstellungen"), QStringLiteral("Check_Zeige_Ebay_tools")));
    leiste.Frame_Ebay_Tools1->setVisible(zeigen != 0);
}

} // namespace belege
